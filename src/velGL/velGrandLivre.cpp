/*
 * Builds a general ledger from an XML document of opening balances and from posted journal
 * entries. reset clears every cache and list and then has load read the counted balance elements
 * into opening amounts and account records. expect sizes storage for the entries about to be
 * posted. proceed then files each entry's lines as operations in accounts chosen by the exercise
 * of its value date, and remembers the accounts touched so unpost and repost can undo or redo it.
 * refresh rebuilds number-sorted views, and writeXml emits each shown account with its totals and
 * its operations from the user's start date.
 */
#include "velGL/velGrandLivre.h"

#include "velAmount.h"
#include "velAttrReader.h"
#include "velChart.h"
#include "velGlobals.h"
#include "velOpeningBalance.h"
#include "velPeriodDates.h"
#include "velXml.h"
#include "veljournal/velJrnData.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <climits>

namespace
{
// A revaluation is credited to the revaluation surplus; the rest of 10 is capital, which a
// contribution in kind credits.
const wxString velPrefixRevaluation = "106";
// An account counts as a fixed asset when its number starts with this prefix and with neither of
// the two prefixes below.
const wxString velPrefixImmobilisation = "2";
// Depreciation and impairment of fixed assets, in class 2 but no fixed assets.
const wxString velPrefixDepreciation = "28";
const wxString velPrefixImpairment = "29";

// False when either date is invalid, so an invalid limit date never matches a day.
bool velSameDay(const wxDateTime& a, const wxDateTime& b)
{
    return a.IsValid() && b.IsValid() && a.IsSameDate(b);
}

// The element's child elements of that name, in document order.
template <typename Visit> void velEachChild(const wxXmlNode* parent, Visit visit)
{
    // A null parent visits nothing, and text or comment children are skipped.
    for (const wxXmlNode* child = parent ? parent->GetChildren() : nullptr; child;
         child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE)
            visit(*child);
}

// The tag of a two-line entry: a transfer between fixed assets, or a revaluation between
// fixed assets and the revaluation surplus; empty for any other entry.
wxString velTransferTag(const velArticle& entry)
{
    // Only entries of exactly two lines can be tagged.
    if (entry.mouvements.GetCount() != 2)
        return wxString();
    bool debitSurplus = false, debitAsset = false, creditSurplus = false, creditAsset = false;
    for (size_t i = 0; i < 2; ++i)
    {
        const velMouvement& line = entry.mouvements[i];
        // Lines that are neither debit (0) nor credit (1) set no flag.
        if (line.type != 0 && line.type != 1)
            continue;
        const wxString number = line.getNumber();
        const bool surplus = number.StartsWith(velPrefixRevaluation);
        const bool asset = number.StartsWith(velPrefixImmobilisation) &&
                           !number.StartsWith(velPrefixDepreciation) &&
                           !number.StartsWith(velPrefixImpairment);
        (line.type == 0 ? debitSurplus : creditSurplus) |= surplus;
        (line.type == 0 ? debitAsset : creditAsset) |= asset;
    }
    // A transfer is checked first. For example, a debit on 2154 and a credit on 2183 give
    // "virement", a debit on 2183 and a credit on 1061 give "reevaluation", and a debit on 2815
    // counts as no asset.
    if (debitAsset && creditAsset)
        return "virement";
    if ((debitAsset && creditSurplus) || (debitSurplus && creditAsset))
        return "reevaluation";
    return wxString();
}

// Appends the operation, or with inOrder puts it after every operation of the account that
// is not later by value date, then record date: where a posting of all entries in date order
// would have put it.
void velInsertOperation(velAccount& account, velOperation operation, bool inOrder)
{
    std::vector<velOperation>& operations = account.operations;
    if (!inOrder)
    {
        operations.push_back(std::move(operation));
        return;
    }
    // upper_bound places the operation after every one with an equal key, so equal dates keep
    // their posting order; the binary search relies on the vector already being ordered by that
    // key.
    const auto at = std::upper_bound(
        operations.begin(), operations.end(), operation,
        [](const velOperation& a, const velOperation& b) {
            const int byDate = velDateTimeCompare(a.date, b.date);
            return byDate != 0 ? byDate < 0
                               : velDateTimeCompare(a.secondDate(), b.secondDate()) < 0;
        });
    operations.insert(at, std::move(operation));
}

// Whether every line's amount reads as an amount.
bool velAmountsRead(const velArticle& entry)
{
    for (size_t i = 0; i < entry.mouvements.GetCount(); ++i)
        if (!entry.mouvements[i].isAmountRead())
            return false;
    return true;
}

// The figures of an account's total rows, in cents: what its opening row and listed
// operations add up to, side by side, and the same from the start of the exercise.
struct velLedgerTotals
{
    std::int64_t periodDebit = 0;
    std::int64_t periodCredit = 0;
    std::int64_t yearDebit = 0;
    std::int64_t yearCredit = 0;
};

// An absolute balance text put on the side its code gives.
void velAddOnSide(const wxString& balance, int side, std::int64_t* debit, std::int64_t* credit)
{
    std::int64_t cents = 0;
    // A zero side code (2) or a text that does not read as cents adds nothing.
    if (side == 2 || !velReadTotalCents(balance, &cents))
        return;
    (side == 0 ? *debit : *credit) += cents;
}

// The period figures are the opening-of-period balance plus every listed operation on or after the
// user start date. For example, a debit opening of 100.00 (10000 cents) and a 2500-cent debit give
// periodDebit 12500. The year figures are the carried-forward balance plus the account's total
// debit and credit.
velLedgerTotals velLedgerAccountTotals(const velAccount& account,
                                       const std::vector<const velOperation*>& operations)
{
    // An empty criteria list, so each getter takes every operation into account.
    const wxArrayString none;
    velLedgerTotals sums;
    velAddOnSide(account.getSoldeDebutPeriode(none), account.getTypeSoldeDebutPeriode(none),
                 &sums.periodDebit, &sums.periodCredit);
    for (const velOperation* operation : operations)
        if (!velIsBefore(operation->date, velUserStartDate()))
            (operation->type == 0 ? sums.periodDebit : sums.periodCredit) += operation->cents;
    velAddOnSide(account.getSoldeANouveau(none), account.getTypeSoldeANouveau(none),
                 &sums.yearDebit, &sums.yearCredit);
    std::int64_t cents = 0;
    if (velReadTotalCents(account.getTotalDebit(none), &cents))
        sums.yearDebit += cents;
    if (velReadTotalCents(account.getTotalCredit(none), &cents))
        sums.yearCredit += cents;
    return sums;
}

// "%x" texts of dates, made once per instant: a ledger has many operations on few dates.
class velDayTexts
{
public:
    const wxString& text(const wxDateTime& date)
    {
        // The key is the full instant, so two times on one day get separate entries; all invalid
        // dates share LLONG_MIN and map to an empty text.
        const long long key = date.IsValid() ? date.GetValue().GetValue() : LLONG_MIN;
        auto found = m_texts.find(key);
        if (found == m_texts.end())
            found = m_texts.emplace(key, date.IsValid() ? date.Format("%x") : wxString()).first;
        return found->second;
    }

private:
    std::unordered_map<long long, wxString> m_texts;
};
} // namespace

// The before bits are set whatever exerciseLists says. Only one exercise bit is set, for the
// newest exercise the date reaches. For example, a date in the previous exercise gets before and
// old.
velAccountLists::ListSet velFileByExercise(const wxDateTime& date, bool exerciseLists)
{
    velAccountLists::ListSet lists = 0;
    if (velIsBefore(date, velExerciseStart()))
        lists |= velAccountLists::bit(velAccountLists::before);
    if (velIsBefore(date, velPreviousExerciseStart()))
        lists |= velAccountLists::bit(velAccountLists::oldBefore);
    if (!exerciseLists)
        return lists;
    if (!velIsBefore(date, velExerciseStart()))
        lists |= velAccountLists::bit(velAccountLists::current);
    else if (!velIsBefore(date, velPreviousExerciseStart()))
        lists |= velAccountLists::bit(velAccountLists::old);
    else if (!velIsBefore(date, velPreviousExercise2Start()))
        lists |= velAccountLists::bit(velAccountLists::old2);
    return lists;
}

// budget selects which balance elements load counts: those whose realisation is "false".
velGrandLivre::velGrandLivre(bool budget) : m_budget(budget) {}

// Names come from m_lookup when it is set, otherwise from the nearest entry in the chart. They are
// cached until reset clears m_names.
const wxString& velGrandLivre::accountName(const wxString& number)
{
    // The chart does not change during a run: each number is looked up once.
    auto found = m_names.find(number);
    if (found == m_names.end())
        found = m_names
                    .emplace(number, m_lookup ? m_lookup(number)
                                              : velNearestAccountName(m_chart, number))
                    .first;
    return found->second;
}

// Everything derived from an earlier load is dropped, but m_opening is kept, so a balance whose
// date does not read keeps the previous moment. With null balances, the error is logged and the
// ledger stays empty.
void velGrandLivre::reset(const wxXmlNode* chart, const wxXmlNode* balances)
{
    m_chart = chart;
    m_names.clear();
    m_postedTo.clear();
    m_placeAccounts.clear();
    m_placeAccounts.shrink_to_fit();
    m_accountsChanged = true;
    m_lists.clear();
    for (velAccountView& view : m_views)
        view.clear();
    if (!balances)
    {
        wxLogError("E373b, noeud XML invalide");
        return;
    }
    load(balances);
}

// With budget set, only balances whose realisation is "false" are kept; otherwise any other value
// is kept. The scan stops at the first balance without a realisation attribute, so later ones are
// ignored. A missing date is only logged.
std::vector<const wxXmlNode*> velCountedBalances(const wxXmlNode* balances, bool budget,
                                                 bool log)
{
    std::vector<const wxXmlNode*> counted;
    for (const wxXmlNode* balance = balances ? balances->GetChildren() : nullptr; balance;
         balance = balance->GetNext())
    {
        if (!velIsElement(balance, "balance"))
            continue;
        if (log && !balance->HasAttribute("date"))
            wxLogError(wxS("E363a Atttribut date non trouvé"));
        wxString realisation;
        if (!balance->GetAttribute("realisation", &realisation))
        {
            if (log)
                wxLogError(wxS("E363b Atttribut realisation non trouvé"));
            break;
        }
        if ((realisation == "false") == budget)
            counted.push_back(balance);
    }
    return counted;
}

// Each counted balance in turn replaces m_opening and clears both opening maps, so the maps hold
// only the last balance's amounts. Account records accumulate in the lists from every balance.
void velGrandLivre::load(const wxXmlNode* balances)
{
    if (!balances->GetChildren())
        wxLogError("%s", wxGetTranslation(wxS("Erreur n 404a: Noeud XML invalide")));
    const std::vector<const wxXmlNode*> counted = velCountedBalances(balances, m_budget, true);
    for (const wxXmlNode* balance : counted)
    {
        const wxString dateText = balance->GetAttribute("date");
        // A date that does not read leaves the opening's moment as it was.
        const velOpeningBalance read = velOpeningBalance::read(*balance);
        // An unreadable date keeps the earlier moment but still takes the new takesOver flag.
        m_opening = read.moment().IsValid()
                        ? read
                        : velOpeningBalance(m_opening.moment(), read.takesOver());

        m_debitOpening.clear();
        m_creditOpening.clear();
        const velAccountLists::ListSet lists = m_opening.lists();
        velEachChild(balance, [&](const wxXmlNode& line) {
            const bool debit = line.GetName() == "debit";
            if (!debit && line.GetName() != "credit")
                return;
            const wxString number = line.GetAttribute("num");
            const wxString amount = line.GetAttribute("solde");
            (debit ? m_debitOpening : m_creditOpening)[number] = velCToCurrentLocale(amount);
            // Side 0 is debit and 1 is credit. The record always goes to the all list, and to each
            // other list only when the opening's set holds its bit.
            const velAccount record(number, accountName(number), amount, debit ? 0 : 1,
                                    dateText);
            for (size_t list = 0; list < velAccountLists::s_listCount; ++list)
                if (list == velAccountLists::all || (lists & velAccountLists::bit(list)))
                    m_lists.appendAccount(list, record);
        });
    }
    // Logged also when balances exist but none is of the requested kind.
    if (counted.empty())
        wxLogError(wxS("E3423 BalanceDate non trouvée"));
}

// Posted only when the opening dated firstBalanceDate counts the value date and that date falls on
// or before the user limit day; a later time on the limit day still counts.
bool velIsPostedDate(const wxDateTime& valueDate, const wxDateTime& firstBalanceDate)
{
    if (!velOpeningBalance(firstBalanceDate).counts(valueDate))
        return false;
    return velIsBefore(valueDate, velUserLimitDate()) || velSameDay(valueDate, velUserLimitDate());
}

// Null and deleted entries, and those outside the posted dates, are skipped. Reservations are
// added to what is already held, so expect can be called again before more entries are posted.
void velGrandLivre::expect(const std::vector<const velArticle*>& entries)
{
    // The lines of each account number, as proceed posts them. An entry that proceed will
    // leave out for its amounts still counts: room too many, never too few.
    std::unordered_map<wxString, size_t, wxStringHash, wxStringEqual> counts;
    size_t posted = 0, places = 0;
    for (const velArticle* entry : entries)
    {
        if (!entry || entry->deleted || !velIsPostedDate(entry->valueDate, m_opening.moment()))
            continue;
        ++posted;
        for (size_t i = 0; i < entry->mouvements.GetCount(); ++i)
            ++counts[entry->mouvements[i].getNumber()];
        places += entry->mouvements.GetCount();
    }
    m_postedTo.reserve(m_postedTo.size() + posted);
    m_placeAccounts.reserve(m_placeAccounts.size() + places);
    for (const auto& [number, count] : counts)
        m_lists.expectOperations(number, count);
}

// An entry outside the posted dates, or with a line whose amount did not read, is left untouched
// and unposted.
void velGrandLivre::proceed(velArticle& entry)
{
    const wxDateTime& valueDate = entry.valueDate;
    if (!velIsPostedDate(valueDate, m_opening.moment()))
        return;
    // Left out whole and untouched: its document's reading named it.
    if (!velAmountsRead(entry))
        return;

    // The tag is the line's own from this run on, and given once.
    for (size_t i = 0; i < entry.mouvements.GetCount(); ++i)
    {
        // Earlier tags are removed before the tag is recomputed, so posting the same entry again
        // never stacks a stale or duplicate tag.
        velMouvement& line = entry.mouvements[i];
        if (line.attributeSet().empty())
            continue;
        wxArrayString attributes = line.getAttributes();
        static const wxString tags[] = {"virement", "reevaluation"};
        bool removed = false;
        for (const wxString& tag : tags)
        {
            const int at = attributes.Index(tag);
            if (at != wxNOT_FOUND)
            {
                attributes.RemoveAt(size_t(at));
                removed = true;
            }
        }
        if (removed)
            line.setAttributes(attributes);
    }
    const wxString tag = velTransferTag(entry);
    if (!tag.empty())
        entry.addMvtAttribute(tag);

    // Entries with sigMark set are filed only in the before lists, never in an exercise list.
    const velAccountLists::ListSet lists = velFileByExercise(valueDate, !entry.sigMark);
    const velPostedEntry posted(entry.getPostedLabel(), entry.recordDate, &entry);
    // The entry's run of places goes last, where its new places are added.
    std::pair<std::uint32_t, std::uint32_t>& run = m_postedTo[&entry];
    if (run.first + run.second != m_placeAccounts.size())
    {
        const std::uint32_t moved = std::uint32_t(m_placeAccounts.size());
        for (std::uint32_t i = run.first; i < run.first + run.second; ++i)
            m_placeAccounts.push_back(m_placeAccounts[i]);
        run.first = moved;
    }
    std::int64_t debitSum = 0, creditSum = 0;
    bool debitSeen = false, creditSeen = false;
    // Each line becomes one operation. A line of unknown type is logged yet still posted, but it
    // adds to neither side's total.
    for (size_t i = 0; i < entry.mouvements.GetCount(); ++i)
    {
        const velMouvement& line = entry.mouvements[i];
        const wxString number = line.getNumber();
        velOperation operation(line.type, valueDate, line.getCents(), posted, line.attributeSet());
        operation.lists = lists;
        if (line.type == 0 || line.type == 1)
        {
            (line.type == 0 ? debitSum : creditSum) += operation.cents; // side's total, positive
            (line.type == 0 ? debitSeen : creditSeen) |= line.hasValue();
        }
        else
            wxLogError("Erreur 3825: Type de mouvement inconnu");
        // When postingAccount needs a new account, this builds it with no balance and the zero
        // side code, and marks the views as stale.
        velAccount& account = m_lists.postingAccount(number, lists, [&] {
            m_accountsChanged = true;
            return velAccount(number, accountName(number), wxString(), 2, wxString());
        });
        velInsertOperation(account, std::move(operation), m_inOrder);
        const auto first = m_placeAccounts.begin() + run.first;
        // An account is recorded once per entry, however many of the entry's lines hit it.
        if (std::find(first, first + run.second, &account) == first + run.second)
        {
            m_placeAccounts.push_back(&account);
            ++run.second;
        }
    }
    entry.setDisplayedTotals(debitSeen, debitSum, creditSeen, creditSum);
}

// The entry is removed and posted again in date order; m_inOrder is cleared afterwards so plain
// proceed calls keep appending.
void velGrandLivre::repost(velArticle& entry)
{
    unpost(&entry);
    m_inOrder = true;
    proceed(entry);
    m_inOrder = false;
}

// Returns false for an entry that was never posted, or already unposted. Otherwise its operations
// are taken out of every account in its run, and its run is forgotten.
bool velGrandLivre::unpost(const velArticle* entry)
{
    const auto found = m_postedTo.find(entry);
    if (found == m_postedTo.end())
        return false;
    const std::pair<std::uint32_t, std::uint32_t> run = found->second;
    for (std::uint32_t i = run.first; i < run.first + run.second; ++i)
        if (m_lists.removeOperations(*m_placeAccounts[i], entry))
            m_accountsChanged = true;
    m_postedTo.erase(found);
    return true;
}

// Each list's view is rebuilt as pointers into that list's accounts, sorted by account number.
// stable_sort keeps list order for equal numbers. The pointers hold only as long as the lists are
// unchanged.
void velGrandLivre::refresh()
{
    m_accountsChanged = false;
    for (size_t list = 0; list < velAccountLists::s_listCount; ++list)
    {
        const velAccountObjContainer& accounts = m_lists.getList(list);
        velAccountView& view = m_views[list];
        view.clear();
        view.reserve(accounts.GetCount());
        for (size_t i = 0; i < accounts.GetCount(); ++i)
            view.push_back(&accounts[i]);
        std::stable_sort(view.begin(), view.end(), [](velAccount* a, velAccount* b) {
            return velAccountNumberCompare(&a, &b) < 0;
        });
    }
}

// The caller owns the returned node and its children.
wxXmlNode* velGrandLivre::toXml(const wxString& filter) const
{
    auto* gl = new wxXmlNode(wxXML_ELEMENT_NODE, "gl");
    velXmlNodeWriter out(gl);
    writeXml(filter, out);
    return gl;
}

// An account is skipped when it has no operation from the user start date and a zero opening, or
// when it fails the filter. Operations dated before the start are left out of both the rows and
// the period totals.
void velGrandLivre::writeXml(const wxString& filter, velXmlElementWriter& out) const
{
    const wxArrayString none;
    const wxString lowerFilter = filter.Lower();
    const wxString startText = velUserStartDate().Format("%x");
    velDayTexts days;
    for (velAccount* account : sortedAll())
    {
        const std::vector<const velOperation*> operations = account->getSortedOperations();
        const bool active = std::any_of(operations.begin(), operations.end(),
                                        [](const velOperation* operation) {
                                            return !velIsBefore(operation->date,
                                                                velUserStartDate());
                                        });
        // An account with a nonzero opening is still listed even without any operation in the
        // period.
        if (!active && account->getSoldeDebutPeriodeAsDouble(none) == 0.0)
            continue;
        if (!velAccountMatchesFilter(*account, lowerFilter))
            continue;
        // A zero total is written as an empty text.
        const wxString total = velCToCurrentLocale(account->getTotal(none));
        const velLedgerTotals sums = velLedgerAccountTotals(*account, operations);
        out.start("compte");
        out.add("number", account->number)
            .add("name", account->name)
            .add("typeSoldeANouveau", velSoldeTypeText(account->getTypeSoldeDebutPeriode(none)))
            .add("soldeANouveau", velCToCurrentLocale(account->getSoldeDebutPeriode(none)))
            .add("dateSoldeANouveau", startText)
            .add("typeSoldeFinal", velSoldeTypeText(account->getTypeSoldeFinal(none)))
            .add("soldeFinal", velCToCurrentLocale(account->getSoldeFinal(none)))
            .add("total", total == "0" ? wxString() : total)
            .add("totalDebit", velCentsToCurrentLocale(sums.periodDebit))
            .add("totalCredit", velCentsToCurrentLocale(sums.periodCredit));
        // The year to date only where it differs from what the rows above add up to.
        if (sums.yearDebit != sums.periodDebit || sums.yearCredit != sums.periodCredit)
            out.add("cumulDebit", velCentsToCurrentLocale(sums.yearDebit))
                .add("cumulCredit", velCentsToCurrentLocale(sums.yearCredit));
        for (const velOperation* operation : operations)
        {
            if (velIsBefore(operation->date, velUserStartDate()))
                continue;
            out.start("operation");
            // An empty criteria list selects every operation: its amount as stored, read once.
            out.add("date", days.text(operation->date))
                .add("label", operation->getLabel())
                .add("mouvementType", operation->type == 0 ? "DEBIT" : "CREDIT")
                .add("value", velCentsToCurrentLocale(operation->cents));
            out.end();
        }
        out.end();
    }
}

// lowerFilter is expected already lowercased. A blank filter matches every account; otherwise any
// single keyword that starts the number or occurs in the name is enough. For example, "60 loyer"
// matches 6061 or any name containing "loyer".
bool velAccountMatchesFilter(const velAccount& account, const wxString& lowerFilter)
{
    wxStringTokenizer keywords(lowerFilter, wxS(" \t"), wxTOKEN_STRTOK);
    if (!keywords.HasMoreTokens())
        return true;
    const wxString number = account.number.Lower();
    const wxString name = account.name.Lower();
    while (keywords.HasMoreTokens())
    {
        const wxString keyword = keywords.GetNextToken();
        if (number.StartsWith(keyword) || name.Contains(keyword))
            return true;
    }
    return false;
}

// 0 is debit, 1 is credit, and every other code, including 2, reads as a zero balance.
wxString velSoldeTypeText(int side)
{
    switch (side)
    {
    case 0:
        return "SOLDE_DEBITEUR";
    case 1:
        return "SOLDE_CREDITEUR";
    default:
        return "SOLDE_NUL";
    }
}
