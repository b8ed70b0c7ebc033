#include "velGL/velFirstBalanceSheet.h"

#include "velAmount.h"
#include "velChart.h"
#include "velGL/velGrandLivre.h"
#include "velGlobals.h"
#include "velTranslate.h"
#include "velXml.h"

#include <wx/log.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace
{
wxString velFind(const wxStringToStringHashMap& map, const wxString& number)
{
    const auto found = map.find(number);
    return found == map.end() ? wxString() : found->second;
}

bool velHasElementChild(const wxXmlNode* node)
{
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE)
            return true;
    return false;
}

wxXmlNode* velChildElement(const wxXmlNode* node, const wxString& name)
{
    for (wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
        if (velIsElement(child, name))
            return child;
    return nullptr;
}

const wxXmlNode* velChartOf(const wxXmlNode* root)
{
    const wxXmlNode* exercice = velExerciceOf(root);
    return exercice ? velChildElement(exercice, "plan_comptable") : nullptr;
}

bool velHasAmounts(const wxXmlNode* balance)
{
    for (const wxXmlNode* line = balance->GetChildren(); line; line = line->GetNext())
        if (velIsElement(line, "debit") || velIsElement(line, "credit"))
            return true;
    return false;
}

// Why the counted balances cannot be one sheet, or empty. The ledger files the amounts of each
// balance from its own opening moment (a date that does not read keeps the one before, unknown
// here before the first), and takes the last balance's moment as the opening date; a sheet
// has that one date only.
wxString velMixedDates(const std::vector<const wxXmlNode*>& counted)
{
    if (counted.empty())
        return wxString();
    std::vector<wxDateTime> moments;
    wxDateTime moment;
    for (const wxXmlNode* balance : counted)
    {
        const wxDateTime read = velOpeningBalance::read(*balance).moment();
        if (read.IsValid())
            moment = read;
        moments.push_back(moment);
    }
    const wxDateTime& last = moments.back();
    const auto same = [&last](const wxDateTime& other) {
        return last.IsValid() == other.IsValid() && (!last.IsValid() || last.IsEqualTo(other));
    };
    bool mixed = false;
    wxString dates;
    for (size_t i = 0; i < counted.size(); ++i)
    {
        if (!velHasAmounts(counted[i]) && i + 1 < counted.size())
            continue;
        mixed |= !same(moments[i]);
        const wxString text = "\"" + counted[i]->GetAttribute("date") + "\"";
        if (!dates.Contains(text))
            dates << (dates.empty() ? "" : ", ") << text;
    }
    if (!mixed)
        return wxString();
    // TRANSLATORS: %s lists the stored dates, each in double quotes, separated by commas.
    return wxString::Format(velTranslate("The opening balances are stored under several dates "
                                         "(%s): one sheet of one date cannot show them, so they "
                                         "cannot be edited here."),
                            dates);
}

// The amounts of one side that the counted balances give an account.
struct velOpeningSum
{
    std::int64_t cents = 0;
    bool counted = true; // every amount reads and the sum stays within what can be counted
    wxString stored;     // the first stored amounts as written, joined by " + "
    int lines = 0;
};

// The amounts of one side that the counted balances give each account, added up in cents as
// the ledger adds its records. An account's lines may together pass the amount limit.
std::map<wxString, velOpeningSum> velOpeningSums(const std::vector<const wxXmlNode*>& counted,
                                                 const wxString& side)
{
    std::map<wxString, velOpeningSum> sums;
    for (const wxXmlNode* balance : counted)
        for (const wxXmlNode* line = balance->GetChildren(); line; line = line->GetNext())
            if (velIsElement(line, side))
            {
                velOpeningSum& sum = sums[line->GetAttribute("num")];
                const wxString text = line->GetAttribute("solde");
                if (text.empty())
                    continue;
                // A cell shows a few; a crafted file may hold thousands.
                if (++sum.lines <= 4)
                    sum.stored << (sum.stored.empty() ? "" : " + ") << text;
                else if (sum.lines == 5)
                    sum.stored << " + ...";
                std::int64_t cents = 0;
                if (!velReadStoredCents(text, &cents) ||
                    __builtin_add_overflow(sum.cents, cents, &sum.cents))
                    sum.counted = false;
            }
    return sums;
}

// The cells of one side: the sum in the user's locale, or the stored amounts as written when
// they cannot be counted (those accounts are added to uncounted).
wxStringToStringHashMap velOpeningCells(const std::map<wxString, velOpeningSum>& sums,
                                        std::set<wxString>* uncounted)
{
    wxStringToStringHashMap texts;
    for (const auto& sum : sums)
    {
        // A sum that its cell cannot give back (past 10^16) would count 0 there.
        const wxString text = velCentsToCurrentLocale(sum.second.cents);
        std::int64_t shown = 0;
        if (sum.second.counted && velReadDisplayedTotalCents(text, &shown) &&
            shown == sum.second.cents)
            texts[sum.first] = text;
        else
        {
            texts[sum.first] = sum.second.stored;
            uncounted->insert(sum.first);
        }
    }
    return texts;
}

// The cents of a cell: a typed amount, or a sum of stored lines, which may pass the limit.
bool velCellCents(const wxString& cell, std::int64_t* cents)
{
    return velGetCurrentLocalCents(cell, cents) || velReadDisplayedTotalCents(cell, cents);
}

// The stored amounts of a cell: one, or as many as it takes when the cell passes the amount
// limit, each within it; the ledger adds up an account's lines of one side.
std::vector<wxString> velStoredAmounts(const wxString& cell)
{
    std::int64_t cents = 0;
    if (!velCellCents(cell, &cents))
        return {velCurrentToCLocale(cell)};
    std::vector<wxString> amounts;
    const std::int64_t part = cents < 0 ? -velAmountLimitCents : velAmountLimitCents;
    while (cents > velAmountLimitCents || cents < -velAmountLimitCents)
    {
        amounts.push_back(velCentsToCLocale(part));
        cents -= part;
    }
    amounts.push_back(velCentsToCLocale(cents));
    return amounts;
}
} // namespace

wxXmlNode* velExerciceOf(const wxXmlNode* root)
{
    if (!root || root->GetName() != "velmora")
        return nullptr;
    wxXmlNode* first = root->GetChildren();
    return first && first->GetName() == "exercice" ? first : nullptr;
}

velOpeningUse velOpeningUseOf(const wxXmlNode* root, const wxString& number)
{
    const wxXmlNode* exercice = velExerciceOf(root);
    const wxXmlNode* balances = exercice ? velChildElement(exercice, "balances") : nullptr;
    velOpeningUse use;
    for (bool forecast : {false, true})
        for (const wxXmlNode* balance : velCountedBalances(balances, forecast, false))
            for (const wxXmlNode* line = balance->GetChildren(); line; line = line->GetNext())
            {
                const bool debit = velIsElement(line, "debit");
                if ((!debit && !velIsElement(line, "credit")) ||
                    !line->GetAttribute("num").StartsWith(number))
                    continue;
                ++use.lines;
                std::int64_t cents = 0;
                std::int64_t& sum = debit ? use.debitCents : use.creditCents;
                if (velReadStoredCents(line->GetAttribute("solde"), &cents) &&
                    __builtin_add_overflow(sum, cents, &sum))
                    sum = cents < 0 ? INT64_MIN : INT64_MAX; // past what can be counted
            }
    return use;
}

size_t velCountOpeningLinesOn(const wxXmlNode* root, const wxString& number)
{
    return velOpeningUseOf(root, number).lines;
}

void velFirstBalanceSheet::load(const wxXmlNode* root, const wxStringToStringHashMap& debits,
                                const wxStringToStringHashMap& credits)
{
    m_rows.clear();
    m_refusal.clear();
    if (root && root->GetName() != "velmora")
        wxLogWarning("%s", wxString::FromUTF8("Echec du test d'intégrité. VELMORA est endommagé, "
                                              "veuillez le réinstaller."));
    // Where each account of the chart ends: after its row and the rows of its sub-accounts.
    std::map<wxString, size_t> ends;
    if (const wxXmlNode* exercice = velExerciceOf(root))
        for (const wxXmlNode* chart = exercice->GetChildren(); chart; chart = chart->GetNext())
            if (velIsElement(chart, "plan_comptable"))
            {
                fillAccounts(chart, debits, credits, &ends);
                ends.erase(chart->GetAttribute("num"));
            }

    // An account listed twice shows its amounts once, or saving would count them twice.
    std::set<wxString> shown;
    for (velFirstBalanceRow& row : m_rows)
        if (!shown.insert(row.number).second)
        {
            row.debit.clear();
            row.credit.clear();
        }
    // Stored amounts of numbers outside the chart keep a row of their own, marked, after the
    // rows of the longest account of the chart that begins them (the account the statements
    // count them under); last when none does.
    std::set<wxString> others;
    for (const auto* map : {&debits, &credits})
        for (const auto& entry : *map)
            if (!entry.second.empty() && !shown.count(entry.first))
                others.insert(entry.first);
    const wxXmlNode* chart = velChartOf(root);
    std::vector<std::pair<size_t, velFirstBalanceRow>> placed;
    for (const wxString& number : others)
    {
        size_t at = m_rows.size();
        wxString title = velTranslate("Not in the chart");
        for (size_t length = number.length(); length-- > 1;)
        {
            const auto end = ends.find(number.Left(length));
            if (end == ends.end())
                continue;
            at = end->second;
            // TRANSLATORS: an account number and its name.
            title = wxString::Format(velTranslate("Not in the chart: counted under %s \"%s\""),
                                     end->first,
                                     chart ? velGetAccountName(chart, end->first, 0) : "");
            break;
        }
        placed.push_back({at, {number, title, velFind(debits, number), velFind(credits, number)}});
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<velFirstBalanceRow> rows;
    rows.reserve(m_rows.size() + placed.size());
    auto next = placed.begin();
    for (size_t i = 0; i <= m_rows.size(); ++i)
    {
        for (; next != placed.end() && next->first == i; ++next)
            rows.push_back(next->second);
        if (i < m_rows.size())
            rows.push_back(m_rows[i]);
    }
    m_rows = std::move(rows);
}

bool velFirstBalanceSheet::load(const wxXmlNode* root, bool forecast)
{
    const wxXmlNode* exercice = velExerciceOf(root);
    const wxXmlNode* balances = exercice ? velChildElement(exercice, "balances") : nullptr;
    const std::vector<const wxXmlNode*> counted = velCountedBalances(balances, forecast, false);
    wxStringToStringHashMap debits, credits;
    std::set<wxString> uncountedDebits, uncountedCredits;
    wxString refusal;
    {
        // The ledger's reset has reported the dates and amounts that do not read.
        wxLogNull quiet;
        debits = velOpeningCells(velOpeningSums(counted, "debit"), &uncountedDebits);
        credits = velOpeningCells(velOpeningSums(counted, "credit"), &uncountedCredits);
        refusal = velMixedDates(counted);
    }
    load(root, debits, credits);
    // Only the row that shows an account's amounts shows them uncounted.
    for (velFirstBalanceRow& row : m_rows)
    {
        row.debitUncounted = !row.debit.empty() && uncountedDebits.count(row.number);
        row.creditUncounted = !row.credit.empty() && uncountedCredits.count(row.number);
    }
    m_refusal = refusal;
    logRefusal();
    return isWhole();
}

void velFirstBalanceSheet::logRefusal() const
{
    if (!m_refusal.empty())
        wxLogMessage("%s", m_refusal);
}

wxString velFirstBalanceSheet::getUncounted() const
{
    wxString accounts;
    for (const velFirstBalanceRow& row : m_rows)
        if (row.debitUncounted || row.creditUncounted)
            accounts << (accounts.empty() ? "" : ", ") << row.number;
    if (!accounts.empty())
        // TRANSLATORS: %s lists account numbers, separated by commas.
        return wxString::Format(velTranslate("The stored opening amounts of the accounts %s "
                                             "cannot be counted: they are shown as stored. Type "
                                             "them again, or cancel to leave them as they are."),
                                accounts);
    std::int64_t cents = 0;
    wxString at;
    if (!total(true, &cents, &at))
        // TRANSLATORS: %s is an account number.
        return wxString::Format(velTranslate("The debit amounts add up past what can be counted "
                                             "(from the account %s on): the sheet cannot be "
                                             "saved."),
                                at);
    if (!total(false, &cents, &at))
        // TRANSLATORS: %s is an account number.
        return wxString::Format(velTranslate("The credit amounts add up past what can be "
                                             "counted (from the account %s on): the sheet cannot "
                                             "be saved."),
                                at);
    return wxString();
}

void velFirstBalanceSheet::fillAccounts(const wxXmlNode* node,
                                        const wxStringToStringHashMap& debits,
                                        const wxStringToStringHashMap& credits,
                                        std::map<wxString, size_t>* ends)
{
    if (velHasElementChild(node))
    {
        // An account given sub-accounts keeps the amounts stored on it: its row comes before
        // theirs, where they can be seen and moved.
        const wxString number = node->GetAttribute("num");
        const wxString debit = velFind(debits, number);
        const wxString credit = velFind(credits, number);
        if (!number.empty() && (!debit.empty() || !credit.empty()))
            m_rows.push_back({number, node->GetAttribute("nom"), debit, credit});
        for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
            if (child->GetType() == wxXML_ELEMENT_NODE)
                fillAccounts(child, debits, credits, ends);
        if (!number.empty())
            (*ends)[number] = m_rows.size();
        return;
    }
    const wxString number = node->GetAttribute("num");
    m_rows.push_back(
        {number, node->GetAttribute("nom"), velFind(debits, number), velFind(credits, number)});
    if (!number.empty())
        (*ends)[number] = m_rows.size();
}

void velFirstBalanceSheet::startEdit(size_t row, int column)
{
    if (row >= m_rows.size())
        return;
    velFirstBalanceRow& cells = m_rows[row];
    if (column == debitColumn && cells.debit.empty())
    {
        cells.credit.clear();
        cells.creditUncounted = false;
    }
    else if (column == creditColumn && cells.credit.empty())
    {
        cells.debit.clear();
        cells.debitUncounted = false;
    }
}

velFirstBalanceSheet::Edit velFirstBalanceSheet::setAmount(size_t row, int column,
                                                           const wxString& text)
{
    if (row >= m_rows.size() || (column != debitColumn && column != creditColumn))
        return invalid;
    wxString& cell = column == debitColumn ? m_rows[row].debit : m_rows[row].credit;
    (column == debitColumn ? m_rows[row].debitUncounted : m_rows[row].creditUncounted) = false;
    std::int64_t value = 0;
    Edit result = accepted;
    if (!velGetCurrentLocalCents(text, &value))
        result = invalid;
    else if (value < 0)
        result = negative;
    if (result == invalid)
        wxLogMessage("%s", velTranslate("This amount is not valid"));
    else if (result == negative)
        wxLogMessage("%s",
                     velTranslate("Negative values are not accepted. Please us Debit or Credit"));
    // Shown as loaded amounts are, grouped.
    cell = result == accepted && !text.empty() ? velCentsToCurrentLocale(value) : wxString();
    return result;
}

bool velFirstBalanceSheet::total(bool debit, std::int64_t* cents, wxString* overflowAt) const
{
    std::int64_t sum = 0;
    for (const velFirstBalanceRow& row : m_rows)
    {
        std::int64_t value = 0;
        if ((debit ? row.debitUncounted : row.creditUncounted) ||
            !velCellCents(debit ? row.debit : row.credit, &value))
            continue;
        if (__builtin_add_overflow(sum, value, &sum))
        {
            if (overflowAt)
                *overflowAt = row.number;
            return false;
        }
    }
    *cents = sum;
    return true;
}

double velFirstBalanceSheet::approximateTotal(bool debit) const
{
    double sum = 0;
    for (const velFirstBalanceRow& row : m_rows)
    {
        std::int64_t value = 0;
        if (!(debit ? row.debitUncounted : row.creditUncounted) &&
            velCellCents(debit ? row.debit : row.credit, &value))
            sum += double(value) / 100;
    }
    return sum;
}

double velFirstBalanceSheet::getDebitTotal() const
{
    std::int64_t cents = 0;
    return total(true, &cents) ? double(cents) / 100 : approximateTotal(true);
}

double velFirstBalanceSheet::getCreditTotal() const
{
    std::int64_t cents = 0;
    return total(false, &cents) ? double(cents) / 100 : approximateTotal(false);
}

bool velFirstBalanceSheet::isBalanced() const
{
    // A stored cell that is no amount (0.004) leaves the sheet unbalanced.
    std::int64_t cents = 0;
    for (const velFirstBalanceRow& row : m_rows)
        if (row.debitUncounted || row.creditUncounted || !velCellCents(row.debit, &cents) ||
            !velCellCents(row.credit, &cents))
            return false;
    std::int64_t debits = 0, credits = 0;
    return total(true, &debits) && total(false, &credits) && debits == credits;
}

bool velFirstBalanceSheet::changedFrom(const velFirstBalanceSheet& opened) const
{
    if (m_rows.size() != opened.m_rows.size())
        return true;
    const auto same = [](const wxString& before, const wxString& after) {
        std::int64_t was = 0, is = 0;
        return before == after || (!before.empty() && !after.empty() &&
                                   velCellCents(before, &was) && velCellCents(after, &is) &&
                                   was == is);
    };
    for (size_t i = 0; i < m_rows.size(); ++i)
    {
        const velFirstBalanceRow& before = opened.m_rows[i];
        const velFirstBalanceRow& after = m_rows[i];
        if (!same(before.debit, after.debit) || !same(before.credit, after.credit) ||
            before.debitUncounted != after.debitUncounted ||
            before.creditUncounted != after.creditUncounted)
            return true;
    }
    return false;
}

wxXmlNode* velFirstBalanceSheet::toXml(const wxDateTime& date, bool forecast) const
{
    auto* balance = new wxXmlNode(wxXML_ELEMENT_NODE, "balance");
    balance->AddAttribute("date", date.Format(velDateTimeFormat));
    balance->AddAttribute("realisation", forecast ? "false" : "true");
    velChildAppender children(balance);
    for (const velFirstBalanceRow& row : m_rows)
        for (const auto& side : {std::make_pair("debit", &row.debit),
                                 std::make_pair("credit", &row.credit)})
        {
            if (side.second->empty())
                continue;
            for (const wxString& amount : velStoredAmounts(*side.second))
            {
                auto* line = new wxXmlNode(wxXML_ELEMENT_NODE, side.first);
                line->AddAttribute("num", row.number);
                line->AddAttribute("solde", amount);
                children.append(line);
            }
        }
    return balance;
}

bool velFirstBalanceSheet::save(wxXmlNode* root, const wxDateTime& date, bool forecast) const
{
    if (!isWhole())
    {
        logRefusal();
        return false;
    }
    const wxString uncounted = getUncounted();
    if (!uncounted.empty())
    {
        wxLogMessage("%s", uncounted);
        return false;
    }
    if (!isBalanced())
    {
        wxLogWarning("%s", velTranslate("The sheet is not balanced."));
        return false;
    }
    wxXmlNode* exercice = velExerciceOf(root);
    if (!exercice)
    {
        wxLogError("%s", velTranslate("The opening balances could not be saved: the document "
                                      "has no accounting year."));
        return false;
    }
    wxXmlNode* balances = velChildElement(exercice, "balances");
    if (!balances)
    {
        balances = new wxXmlNode(wxXML_ELEMENT_NODE, "balances");
        exercice->AddChild(balances);
    }
    // Every balance that the ledger counts gives way to the new one, put at the first one's
    // place, or before the "balance" without "realisation" where the ledger stops reading.
    const std::vector<const wxXmlNode*> counted = velCountedBalances(balances, forecast, false);
    const auto isCounted = [&counted](const wxXmlNode* node) {
        return std::find(counted.begin(), counted.end(), node) != counted.end();
    };
    wxXmlNode* place = balances->GetChildren();
    while (place && !(counted.empty() ? velIsElement(place, "balance") &&
                                            !place->HasAttribute("realisation")
                                      : isCounted(place)))
        place = place->GetNext();
    wxXmlNode* saved = toXml(date, forecast);
    if (place)
        balances->InsertChild(saved, place);
    else
        balances->AddChild(saved);
    for (wxXmlNode* old = balances->GetChildren(); old;)
    {
        wxXmlNode* next = old->GetNext();
        if (isCounted(old))
        {
            balances->RemoveChild(old);
            delete old;
        }
        old = next;
    }
    return true;
}
