/*
 * Reads a chart of accounts from a text file with one account per line, number then name, into a
 * fresh chart element, and swaps it in for a live chart's accounts. velReadChartFile decodes and
 * splits the file and hands each non-blank line to velImportLine. A refused line only logs a
 * warning, and the whole read fails only when the file cannot be read or gives no account.
 * velImportChart fills the fresh element first and replaces the live accounts only on success, so
 * a failed import leaves the chart as it was. velReplaceAccounts hands the nodes over without
 * copying them.
 */
#include "velChartImport.h"

#include "velChart.h"
#include "velFileFormat.h"
#include "velTextFile.h"
#include "velTranslate.h"
#include "velXml.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/tokenzr.h>

namespace
{
// One line read into the new chart; false when it is refused.
bool velImportLine(wxXmlNode* chart, const wxString& line, int lineNumber,
                   wxArrayString& created)
{
    // Only the first space splits: "401 Fournisseurs divers" gives the number "401" and the name
    // "Fournisseurs divers"; a line without a space is a number with an empty name.
    const size_t space = line.find(' ');
    wxString number = space == wxString::npos ? line : line.substr(0, space);
    wxString name = space == wxString::npos ? wxString() : line.substr(space + 1);
    number.Trim(true).Trim(false);
    name.Trim(true).Trim(false);
    // The line is not quoted: the character could cut the message short.
    const wxString& faulty = velFindNonXmlChar(number) != wxString::npos ? number : name;
    const size_t at = velFindNonXmlChar(faulty);
    if (at != wxString::npos)
    {
        const unsigned code = faulty[at].GetValue();
        // TRANSLATORS: %04X is the character's code, as in U+001B.
        wxLogWarning("%s", wxString::Format(velTranslate("Line %d is refused: it holds the "
                                                         "character U+%04X, which a document "
                                                         "cannot hold."),
                                            lineNumber, code));
        return false;
    }
    // Trimming has removed outer tabs, so a tab found here stands inside the number.
    if (number.empty() || number.Contains("\t"))
    {
        wxLogWarning(velTranslate("Line %d is refused: its account number is empty or holds a "
                                  "tab. \"%s\""),
                     lineNumber, line);
        return false;
    }
    // Each character of a number is a level of the chart: the document must stay readable.
    if (number.length() > velMaxAccountNumberLength)
    {
        wxLogWarning("%s", wxString::Format(velTranslate("Line %d is refused: its account "
                                                         "number has more than %d characters. "
                                                         "\"%s\""),
                                            lineNumber, static_cast<int>(velMaxAccountNumberLength),
                                            line));
        return false;
    }
    // A number already in the fresh chart is either a repeat of an earlier line or a parent
    // created along the way.
    if (wxXmlNode* existing = velFindAccountNode(chart, number, 0))
    {
        // A parent created for an earlier line takes its name from its own line.
        const int index = created.Index(number);
        if (index == wxNOT_FOUND)
        {
            wxLogWarning(velTranslate("Line %d is refused: the account %s is already given. "
                                      "\"%s\""),
                         lineNumber, number, line);
            return false;
        }
        // Taken off the list, so a later line with the same number is refused as a repeat.
        created.RemoveAt(static_cast<size_t>(index));
        existing->DeleteAttribute(velChartName::name);
        existing->AddAttribute(velChartName::name, name);
        return true;
    }
    // created is passed so that parents added for this line can be named by their own lines later,
    // through the branch above.
    return velAddChartAccount(chart, number, name, &created) != nullptr;
}

} // namespace

void velReplaceAccounts(wxXmlNode* chart, wxXmlNode& fresh)
{
    // The fresh element is emptied before its children go to the chart, so its destructor does not
    // free nodes that the chart now owns.
    wxXmlNode* accounts = fresh.GetChildren();
    fresh.SetChildren(nullptr);
    // Only the top-level accounts need a new parent; deeper accounts keep theirs.
    for (wxXmlNode* account = accounts; account; account = account->GetNext())
        account->SetParent(chart);
    wxXmlNode* old = chart->GetChildren();
    chart->SetChildren(accounts);
    // The old accounts are freed only after the swap, and each delete takes its subtree with it.
    while (old)
    {
        wxXmlNode* next = old->GetNext();
        delete old;
        old = next;
    }
}

bool velImportChart(wxXmlNode* chart, const wxString& path)
{
    if (!chart)
    {
        wxLogError("%s", _(wxS("Erreur n°601: Plan invalide")));
        return false;
    }
    // Lives on the stack: if reading fails, it is freed here and the live chart is never touched.
    wxXmlNode fresh(wxXML_ELEMENT_NODE, velChartName::chart);
    if (!velReadChartFile(path, fresh))
        return false;
    velReplaceAccounts(chart, fresh);
    return true;
}

bool velReadChartFile(const wxString& path, wxXmlNode& fresh)
{
    std::string bytes;
    velFileReading reading;
    {
        wxLogNull quiet; // our own messages say why
        reading = velReadFileBytes(path, bytes);
    }
    if (reading == velFileReading::cannotOpen)
    {
        wxLogError(wxS("Erreur 850b: Impossible d'ouvrir le fichier"));
        return false;
    }
    if (reading == velFileReading::cannotRead)
    {
        wxLogError(velTranslate("The file \"%s\" could not be read. The chart of accounts is "
                                "unchanged."),
                   path);
        return false;
    }

    wxArrayString created;
    // Empty tokens are kept so that lineNumber stays equal to the file's line number across blank
    // lines.
    wxStringTokenizer lines(velNormaliseLines(velDecodeText(bytes)), "\n", wxTOKEN_RET_EMPTY_ALL);
    for (int lineNumber = 1; lines.HasMoreTokens(); ++lineNumber)
    {
        const wxString line = lines.GetNextToken();
        if (!wxString(line).Trim(true).Trim(false).empty())
            velImportLine(&fresh, line, lineNumber, created);
    }
    // Fails only when no line gave an account, so a file with some refused lines still imports.
    if (!velFirstElementChild(&fresh))
    {
        wxLogError(velTranslate("The file \"%s\" gives no account. The chart of accounts is "
                                "unchanged."),
                   path);
        return false;
    }
    return true;
}

size_t velCountAccounts(const wxXmlNode* parent)
{
    size_t count = 0;
    // Only account elements are counted and descended into; the parent itself is not counted.
    // Account 4 with child 40, which has child 401, gives 2.
    for (const wxXmlNode* child = velFirstElementChild(parent); child;
         child = velNextElement(child))
        if (child->GetName() == velChartName::account)
            count += 1 + velCountAccounts(child);
    return count;
}

void velReplaceChartAccounts(wxXmlNode* chart, wxXmlNode& fresh)
{
    if (chart)
        velReplaceAccounts(chart, fresh);
}
