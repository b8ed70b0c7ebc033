/*
 * Checks imported entries against the chart of accounts held as XML, and reports what it finds.
 * velChartNumbers indexes every account element of the chart by number, marks those with
 * sub-accounts as totals, and places a number under the longest chart account of two digits or
 * more that begins it. velRemoveUnplacedEntries uses this index in two passes. First it drops each
 * entry with an account or counterpart that no chart account begins, keeping its file lines and
 * reasons. Then, among the entries kept, it counts the numbers that are placed but are not leaves
 * of the chart. velImportAccountReport turns the resulting check into message text, and without a
 * chart nothing is refused or counted.
 */
#include "veljournal/velImportAccounts.h"

#include "velChart.h"
#include "velDateText.h"
#include "velTranslate.h"
#include "veljournal/velJrnImport.h"
#include "veljournal/velSaisiePiece.h"

#include <unordered_map>
#include <utility>

namespace
{
// Position of the side field in a tabular line; velSideCounterpart reads a counterpart account
// from that field.
const size_t velSidePosition = 3;
// Position of the account field in a tabular line, read through velImportedAccount as the entry
// file stores it.
const size_t velAccountPosition = 1;
// The statements pick accounts by prefixes of two digits or more.
const size_t velShortestPlacing = 2;

// What the index keeps of a chart account: its name, and whether any account element sits under
// it, which makes it a total account.
struct velChartAccount
{
    wxString name;
    bool total = false;
};

// Every account of the chart by number.
class velChartNumbers
{
public:
    explicit velChartNumbers(const wxXmlNode* chart)
    {
        // A null chart leaves the index empty, so placing finds nothing and isLeaf is false for
        // every number.
        if (chart)
            read(chart);
    }

    // The longest account of the chart, of two digits or more, that begins the number; null
    // when none does.
    const std::pair<const wxString, velChartAccount>* placing(const wxString& number) const
    {
        // Tries the whole number first, then drops one character at a time down to two: for 601200
        // with 60 and 601 in the chart, 601200, 60120 and 6012 miss and 601 is returned. A number
        // shorter than two characters never enters the loop.
        for (size_t length = number.length(); length >= velShortestPlacing; --length)
        {
            const auto found = m_accounts.find(number.Left(length));
            if (found != m_accounts.end())
                return &*found;
        }
        return nullptr;
    }

    // True only for a number that is itself in the chart with no sub-account; a number merely
    // placed under an account is not a leaf.
    bool isLeaf(const wxString& number) const
    {
        const auto found = m_accounts.find(number);
        return found != m_accounts.end() && !found->second.total;
    }

private:
    // Walks the chart depth first, so accounts at any depth are indexed; a child that is not an
    // account is skipped together with everything under it.
    void read(const wxXmlNode* parent)
    {
        for (const wxXmlNode* child = velFirstElementChild(parent); child;
             child = velNextElement(child))
        {
            if (child->GetName() != velChartName::account)
                continue;
            // An account is a total as soon as one of its element children is an account; the loop
            // stops at that child.
            bool total = false;
            for (const wxXmlNode* sub = velFirstElementChild(child); sub && !total;
                 sub = velNextElement(sub))
                total = sub->GetName() == velChartName::account;
            const wxString number = child->GetAttribute(velChartName::number);
            // An account without a number is not indexed, but its sub-accounts still are; a number
            // met twice keeps the name and flag of the element read later.
            if (!number.empty())
                m_accounts[number] = velChartAccount{child->GetAttribute(velChartName::name),
                                                     total};
            read(child);
        }
    }

    // Keyed by the number exactly as the chart's attribute writes it, so lookups need the same
    // spelling.
    std::unordered_map<wxString, velChartAccount, wxStringHash, wxStringEqual> m_accounts;
};

// The refusal text for a number that no chart account of two digits or more begins; "" when one
// does.
wxString velReason(const wxString& number, const velChartNumbers& chart)
{
    if (!chart.placing(number))
        return velRefusedAccountMessage(number) + " " +
               velTranslate("No account of the chart of two digits or more begins it.");
    return wxString();
}

// The numbers a tabular line puts lines on: its account and the counterpart its side names.
wxArrayString velLineNumbers(const wxArrayString& line)
{
    wxArrayString numbers;
    // A short line gives no number for the fields it lacks, and an empty account or counterpart
    // adds nothing, so the result holds zero, one or two numbers.
    const wxString account =
        line.size() > velAccountPosition ? velImportedAccount(line[velAccountPosition]) : "";
    if (!account.empty())
        numbers.Add(account);
    const wxString counterpart =
        line.size() > velSidePosition ? velSideCounterpart(line[velSidePosition]) : "";
    if (!counterpart.empty())
        numbers.Add(counterpart);
    return numbers;
}

wxString velJoinNumbers(const std::vector<size_t>& numbers)
{
    wxString text;
    // Joins line numbers with ", ": {4, 5, 9} gives "4, 5, 9".
    for (const size_t number : numbers)
        text << (text.empty() ? "" : ", ") << number;
    return text;
}
} // namespace

wxString velUnplacedAccountReason(const wxString& number, const wxXmlNode* chart)
{
    // Without a chart no number is refused.
    if (!chart)
        return wxString();
    return velReason(number, velChartNumbers(chart));
}

velImportAccountCheck velRemoveUnplacedEntries(velArticleObjContainer& entries,
                                               const wxVector<wxArrayString>& lines,
                                               const std::vector<size_t>& entryOfLine,
                                               const std::vector<size_t>& fileLines,
                                               const wxXmlNode* chart)
{
    velImportAccountCheck check;
    // Without a chart the check stays empty and the entries are left as they are.
    if (!chart)
        return check;
    const velChartNumbers accounts(chart);
    // Each entry's file lines, and its numbers that cannot be placed.
    std::vector<std::vector<size_t>> lineNumbers(entries.size());
    std::vector<wxArrayString> unplaced(entries.size());
    std::vector<wxArrayString> reasons(entries.size());
    // Only lines that all three lists cover are read; entryOfLine gives each line's entry index,
    // and an index past the entries is skipped.
    for (size_t i = 0; i < lines.size() && i < entryOfLine.size() && i < fileLines.size(); ++i)
    {
        const size_t entry = entryOfLine[i];
        if (entry >= entries.size())
            continue;
        lineNumbers[entry].push_back(fileLines[i]);
        for (const wxString& number : velLineNumbers(lines[i]))
        {
            const wxString reason = velReason(number, accounts);
            // A number refused on several lines of one entry is listed and explained once for that
            // entry.
            if (!reason.empty() && unplaced[entry].Index(number) == wxNOT_FOUND)
            {
                unplaced[entry].Add(number);
                reasons[entry].Add(reason);
            }
        }
    }
    // Refused entries are recorded before any removal, while their indexes still match the
    // per-entry lists.
    for (size_t i = 0; i < entries.size(); ++i)
        if (!unplaced[i].empty())
            check.refused.push_back(velRefusedImportEntry{
                entries[i].getJournal(), entries[i].getVoucher(), entries[i].getStoredLabel(),
                entries[i].valueDate, lineNumbers[i], unplaced[i], reasons[i]});
    // Removing from the back keeps valid the indexes of the entries still to remove.
    for (size_t i = entries.size(); i-- > 0;)
        if (!unplaced[i].empty())
            entries.RemoveAt(i);

    // Maps each number to its slot in offChart, so a number met on many lines gets one record
    // whose count grows; records keep the order in which numbers are first met.
    std::unordered_map<wxString, size_t, wxStringHash, wxStringEqual> listed;
    for (size_t i = 0; i < entries.size(); ++i)
        for (size_t k = 0; k < entries[i].mouvements.GetCount(); ++k)
        {
            const wxString& number = entries[i].mouvements[k].getNumber();
            // Leaves pass, and numbers without a placing are skipped. What remains is a number
            // under a chart account, or a total account itself; total is set exactly when the
            // placing is the number itself.
            if (accounts.isLeaf(number))
                continue;
            const auto placing = accounts.placing(number);
            if (!placing)
                continue;
            const auto at = listed.emplace(number, check.offChart.size());
            if (at.second)
                check.offChart.push_back(velOffChartNumber{number, 0, placing->first,
                                                           placing->second.name,
                                                           placing->first == number});
            ++check.offChart[at.first->second].lines;
        }
    return check;
}

wxString velImportAccountReport(const velImportAccountCheck& check)
{
    wxString report;
    if (!check.refused.empty())
    {
        report << velTranslate("These entries were not imported: the statements cannot place an "
                               "account number of theirs.");
        for (const velRefusedImportEntry& entry : check.refused)
        {
            // An entry without a journal is reported under the name of the imports journal.
            const wxString journal =
                entry.journal.empty() ? wxString("Journal des imports") : entry.journal;
            // TRANSLATORS: the journal, the file's reference (the entry's voucher number on
            // the page) and voucher (which groups the lines), the entry's day, the file's line
            // number(s) and why the entry was left out.
            const wxString format =
                entry.fileLines.size() == 1
                    ? velTranslate("- Journal \"%s\", reference \"%s\", voucher \"%s\", %s, "
                                   "line %s: %s")
                    : velTranslate("- Journal \"%s\", reference \"%s\", voucher \"%s\", %s, "
                                   "lines %s: %s");
            // The singular wording is used when the entry has one file line; its reasons are
            // joined with spaces.
            report << "\n"
                   << wxString::Format(format, journal, entry.reference, entry.voucher,
                                       velDateAsShown(entry.date),
                                       velJoinNumbers(entry.fileLines),
                                       wxJoin(entry.reasons, ' ', '\0'));
        }
    }
    if (!check.offChart.empty())
    {
        report << (report.empty() ? "" : "\n")
               << velTranslate("These account numbers are not leaves of the chart: their lines "
                               "were imported, and the statements count them under the account "
                               "shown. Add them to the chart to post to them.");
        for (const velOffChartNumber& number : check.offChart)
        {
            // Four wordings: a total account or a number counted under a chart account, each with
            // one line or with a count of lines.
            report << "\n";
            // TRANSLATORS: the number, then the account's name (a total account) or the
            // account of the chart it is counted under and that account's name.
            if (number.total && number.lines == 1)
                report << wxString::Format(velTranslate("- %s (one line): total account "
                                                        "\"%s\", which has sub-accounts."),
                                           number.number, number.name);
            else if (number.total)
                // TRANSLATORS: %d is its count of lines, 2 or more.
                report << wxString::Format(velTranslate("- %s (%d lines): total account "
                                                        "\"%s\", which has sub-accounts."),
                                           number.number, int(number.lines), number.name);
            else if (number.lines == 1)
                report << wxString::Format(velTranslate("- %s (one line): counted under %s "
                                                        "\"%s\"."),
                                           number.number, number.countedUnder, number.name);
            else
                // TRANSLATORS: %d is its count of lines, 2 or more.
                report << wxString::Format(velTranslate("- %s (%d lines): counted under %s "
                                                        "\"%s\"."),
                                           number.number, int(number.lines), number.countedUnder,
                                           number.name);
        }
    }
    return report;
}
