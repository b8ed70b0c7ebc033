#include "velGL/velFirstBalanceSheet.h"

#include "velAmount.h"
#include "velGlobals.h"
#include "velTranslate.h"
#include "velXml.h"

#include <wx/log.h>

#include <algorithm>
#include <set>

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
} // namespace

wxXmlNode* velExerciceOf(const wxXmlNode* root)
{
    if (!root || root->GetName() != "velmora")
        return nullptr;
    wxXmlNode* first = root->GetChildren();
    return first && first->GetName() == "exercice" ? first : nullptr;
}

void velFirstBalanceSheet::load(const wxXmlNode* root, const wxStringToStringHashMap& debits,
                                const wxStringToStringHashMap& credits)
{
    m_rows.clear();
    if (root && root->GetName() != "velmora")
        wxLogWarning("%s", wxString::FromUTF8("Echec du test d'intégrité. VELMORA est endommagé, "
                                              "veuillez le réinstaller."));
    if (const wxXmlNode* exercice = velExerciceOf(root))
        for (const wxXmlNode* chart = exercice->GetChildren(); chart; chart = chart->GetNext())
            if (velIsElement(chart, "plan_comptable"))
                fillAccounts(chart, debits, credits);

    // Stored amounts of accounts that are no leaf of the chart keep a row of their own.
    std::set<wxString> shown;
    for (const velFirstBalanceRow& row : m_rows)
        shown.insert(row.number);
    std::set<wxString> others;
    for (const auto* map : {&debits, &credits})
        for (const auto& entry : *map)
            if (!entry.second.empty() && !shown.count(entry.first))
                others.insert(entry.first);
    for (const wxString& number : others)
        m_rows.push_back({number, wxString(), velFind(debits, number), velFind(credits, number)});
}

void velFirstBalanceSheet::fillAccounts(const wxXmlNode* node,
                                        const wxStringToStringHashMap& debits,
                                        const wxStringToStringHashMap& credits)
{
    if (velHasElementChild(node))
    {
        for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
            if (child->GetType() == wxXML_ELEMENT_NODE)
                fillAccounts(child, debits, credits);
        return;
    }
    const wxString number = node->GetAttribute("num");
    m_rows.push_back(
        {number, node->GetAttribute("nom"), velFind(debits, number), velFind(credits, number)});
}

void velFirstBalanceSheet::startEdit(size_t row, int column)
{
    if (row >= m_rows.size())
        return;
    velFirstBalanceRow& cells = m_rows[row];
    if (column == debitColumn && cells.debit.empty())
        cells.credit.clear();
    else if (column == creditColumn && cells.credit.empty())
        cells.debit.clear();
}

velFirstBalanceSheet::Edit velFirstBalanceSheet::setAmount(size_t row, int column,
                                                           const wxString& text)
{
    if (row >= m_rows.size() || (column != debitColumn && column != creditColumn))
        return invalid;
    wxString& cell = column == debitColumn ? m_rows[row].debit : m_rows[row].credit;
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
    cell = result == accepted ? text : wxString();
    return result;
}

std::int64_t velFirstBalanceSheet::total(wxString velFirstBalanceRow::*cell) const
{
    std::int64_t sum = 0;
    for (const velFirstBalanceRow& row : m_rows)
    {
        std::int64_t value = 0;
        if (velGetCurrentLocalCents(row.*cell, &value))
            sum += value;
    }
    return sum;
}

double velFirstBalanceSheet::getDebitTotal() const
{
    return double(total(&velFirstBalanceRow::debit)) / 100;
}

double velFirstBalanceSheet::getCreditTotal() const
{
    return double(total(&velFirstBalanceRow::credit)) / 100;
}

bool velFirstBalanceSheet::isBalanced() const
{
    // A stored cell that is no amount (0.004) leaves the sheet unbalanced.
    std::int64_t cents = 0;
    for (const velFirstBalanceRow& row : m_rows)
        if (!velGetCurrentLocalCents(row.debit, &cents) ||
            !velGetCurrentLocalCents(row.credit, &cents))
            return false;
    return total(&velFirstBalanceRow::debit) == total(&velFirstBalanceRow::credit);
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
            auto* line = new wxXmlNode(wxXML_ELEMENT_NODE, side.first);
            line->AddAttribute("num", row.number);
            line->AddAttribute("solde", velCurrentToCLocale(*side.second));
            children.append(line);
        }
    return balance;
}

bool velFirstBalanceSheet::save(wxXmlNode* root, const wxDateTime& date, bool forecast) const
{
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
    const wxString kind = forecast ? "false" : "true";
    for (wxXmlNode* old = balances->GetChildren(); old; old = old->GetNext())
        if (velIsElement(old, "balance") && old->GetAttribute("realisation") == kind)
        {
            balances->RemoveChild(old);
            delete old;
            break;
        }
    balances->AddChild(toXml(date, forecast));
    return true;
}
