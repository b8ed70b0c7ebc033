/*
 * Writes a journal report as an XHTML page and, alongside it, a semicolon-separated export text,
 * in one pass over the entries. velJrnReportTexts drives velJrnReportWriter: reserve,
 * writeReportHeader (which resets totals and texts), writeEntry for each entry, close, then
 * takeTexts. Each entry gives a date row, a row per line and a reference row, and debit and credit
 * cents are summed for the total row. velJrnPrintHtml later finds this writer's cells to regroup
 * the page for printing, so the two must stay in step.
 */
#include "veljournal/velJrnReport.h"

#include "velAmount.h"
#include "velGlobals.h"
#include "velPeriodDates.h"
#include "velReport/velReportText.h"
#include "velTranslate.h"

#include <wx/filefn.h>

#include <cmath>
#include <cstdint>
#include <utility>

namespace
{
// The cells of the entries table, converted once.
const wxString velCell = wxS("<td class=\"BorderRight\" WIDTH=\"15%\">");
const wxString velWideCell = wxS("<td class=\"BorderRight\" WIDTH=\"40%\">");
const wxString velAmountCell = wxS("<td class=\"BorderRight\" WIDTH=\"15%\" NOWRAP=\"NOWRAP\">");
const wxString velEmptyCell = wxS("<td class=\"BorderRight\" WIDTH=\"15%\"></td>");
// Only the date row uses this cell, which is how velJrnPrintHtml tells where each entry starts.
// Any other row using the same text would split an entry there.
const wxString velDateCell =
    wxS("<td class=\"BorderRight\" WIDTH=\"40%\" align=\"center\" NOWRAP=\"NOWRAP\">");
const wxString velReferenceCell = wxS("<td class=\"BorderRight BorderBottom\" WIDTH=\"40%\">");
const wxString velEnd = wxS("</td>");
const wxString velRowStart = wxS("<tr>");
const wxString velRowEnd = wxS("</tr>");
// A credit line's name is set off from the debit lines' names.
const wxString velCreditIndent = wxS("          ");
// Room for the text of one entry, so that a long journal's text grows few times.
const size_t velCodePerEntry = 1300;
const size_t velExportPerEntry = 160;

// Appends the text with "&", "<", ">" and '"' written as entities.
void velAppendEscaped(wxString& out, const wxString& text)
{
    // Text with none of the four characters is appended whole instead of one character at a time.
    if (text.find_first_of(wxS("&<>\"")) == wxString::npos)
    {
        out += text;
        return;
    }
    for (const wxUniChar c : text)
    {
        switch (c.GetValue())
        {
        case '&':
            out += wxS("&amp;");
            break;
        case '<':
            out += wxS("&lt;");
            break;
        case '>':
            out += wxS("&gt;");
            break;
        case '"':
            out += wxS("&quot;");
            break;
        default:
            out += c;
        }
    }
}

void velAppendCell(wxString& out, const wxString& cell, const wxString& text)
{
    out += cell;
    velAppendEscaped(out, text);
    out += velEnd;
}

void velAppendStyleLink(wxString& out, const wxString& base, const char* file, const char* media)
{
    out += "<link rel=\"stylesheet\" type=\"text/css\" href=\"";
    // The base ends in a slash, so the file name joins it directly. A null media leaves the
    // attribute out.
    velAppendEscaped(out, base + file);
    out += "\"";
    if (media)
        out << " media=\"" << media << "\"";
    out += "/>";
}

wxString velReportDate(const wxDateTime& date)
{
    // %x is the current locale's date form. An invalid date gives an empty text.
    return date.IsValid() ? date.Format("%x") : wxString();
}

// The displayed amount of a line; "" for zero.
wxString velReportAmount(const wxString& stored)
{
    // The stored text is read with the C locale's decimal point and shown in the current locale's
    // form.
    const double value = velDoubleFromCLocale(stored);
    return value == 0.0 ? wxString() : velDoubleToCurrentLocale(value);
}

// The days of the period, both ends counted: 365 from 1 January to 31 December.
wxString velReportDays(const wxDateTime& start, const wxDateTime& end)
{
    if (!start.IsValid() || !end.IsValid())
        return wxString();
    // Whole days between the two midnights; an hour of summer time is rounded away.
    const double hours =
        (end.GetDateOnly() - start.GetDateOnly()).GetValue().ToDouble() / 3600000.0;
    // GetValue counts milliseconds. From 1 January to 31 December is 8736 hours, or 364 days, plus
    // the first day. Across a change to summer time, 8735 hours give 363.96, which rounds to 364
    // as well.
    return wxString::Format("%ld", std::lround(hours / 24) + 1);
}

// The voucher number of an entry: the one typed in its dialog or read from an import.
wxString velEntryVoucher(const velArticle& entry)
{
    const wxString label = entry.getStoredLabel();
    return label.empty() ? entry.getVoucher() : label;
}
} // namespace

// Closes the entries table, the page's div, the body and the page. velJrnPrintHtml falls back on
// this text to find where the rows end when there is no total row.
const char velJrnReportClosing[] = "</table></div></body></html>";

// Rewrites the report so that no entry is split across printed pages. The rows after the entries
// table's opening tag are cut at each entry's first row, and each run is wrapped in its own table
// inside a page-break-inside:avoid block. The original table tag is dropped, since each block
// brings its own. A page without that table comes back unchanged.
wxString velJrnPrintHtml(const wxString& code)
{
    static const wxString entriesTable =
        wxS("<table class=\"tableau1 BorderBottom\" cellspacing=\"0\">");
    static const wxString totalRow = wxS("<tr class=\"total\">");
    static const wxString block = wxS("<div style=\"page-break-inside:avoid\">"
                                      "<table WIDTH=\"100%\" cellspacing=\"0\">");
    static const wxString blockEnd = wxS("</table></div>");
    const size_t table = code.find(entriesTable);
    if (table == wxString::npos)
        return code;
    const size_t rows = table + entriesTable.length();
    size_t end = code.find(totalRow, rows);
    if (end == wxString::npos)
        end = code.rfind(velJrnReportClosing);
    if (end == wxString::npos || end < rows)
        return code;

    // Each entry begins with the row of its date cell, which no other row has.
    wxString html(code, 0, table);
    // An eighth more than the page leaves room for the blocks' wrapping tags.
    html.reserve(code.length() + code.length() / 8);
    size_t entry = wxString::npos;
    for (size_t date = code.find(velDateCell, rows); date != wxString::npos && date < end;
         date = code.find(velDateCell, date + velDateCell.length()))
    {
        const size_t start = code.rfind(velRowStart, date);
        if (start == wxString::npos || start < rows)
            continue;
        // The previous entry runs up to this entry's first row: entries starting at A and B give
        // the blocks A to B, then B to the end.
        if (entry != wxString::npos)
            html << block << code.substr(entry, start - entry) << blockEnd;
        entry = start;
    }
    // The last entry runs to the total row, or to the closing text. The table opened after it
    // holds the total row, and the closing text's first </table> ends it.
    if (entry != wxString::npos)
        html << block << code.substr(entry, end - entry) << blockEnd;
    // The total row, and what closes the page.
    html << wxS("<table WIDTH=\"100%\" cellspacing=\"0\">") << code.substr(end);
    return html;
}

wxString velJrnReportBaseUrl(const wxString& folder)
{
    const wxString url = velFileNameToUrl(folder);
    // The slash is added only when missing, so style sheet names appended to the base land inside
    // the folder.
    return url.EndsWith("/") ? url : url + "/";
}

velJrnReportHeading velCurrentJrnReportHeading(const wxString& journal, const wxString& search)
{
    velJrnReportHeading heading;
    heading.search = search;
    heading.application = velAppName;
    heading.journal = journal;
    heading.enterprise = velTheEnterpriseName;
    heading.address = velTheEnterpriseAddress;
    heading.identification = velTheEnterpriseID;
    heading.start = velUserStartDate();
    heading.end = velUserLimitDate();
    heading.baseUrl = velJrnReportBaseUrl(wxGetCwd());
    return heading;
}

velJrnReportWriter::velJrnReportWriter(velAccountNameLookup accountName)
    : m_accountName(std::move(accountName)),
      m_referenceLabel(velTranslate("Reference:") + " "),
      m_criteriaLabel(velTranslate("Criteria:") + " "),
      m_voucherLabel(velTranslate("Voucher:") + " "),
      m_totalLabel(velTranslate("Total"))
{
}

void velJrnReportWriter::writeReportHeader(const velJrnReportHeading& h)
{
    // Everything a report accumulates is reset here, so this call must come before the entries. A
    // writer can also start another report after takeTexts.
    m_code.clear();
    m_export.clear();
    m_debitCents = m_creditCents = 0;
    m_entries = 0;
    m_search = h.search;
    wxString& out = m_code;
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE html>"
           "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\"><head>"
           "<meta http-equiv=\"Content-Type\" content=\"text/html; UTF-8\"/>";
    velAppendStyleLink(out, h.baseUrl, "style.css", nullptr);
    velAppendStyleLink(out, h.baseUrl, "screen.css", "screen");
    velAppendStyleLink(out, h.baseUrl, "print.css", "print");
    out += "</head><body><div class=\"glPage\"><font SIZE=\"6\"><strong>";
    velAppendEscaped(out, h.application);
    out += "<br/>";
    velAppendEscaped(out, h.journal);
    out += "</strong><br/></font><br/>";

    const wxString days = velReportDays(h.start, h.end);
    out += "<table WIDTH=\"100%\"><tr>";
    velAppendCell(out, "<td>", velTranslate("Company's name:") + " " + h.enterprise);
    velAppendCell(out, "<td WIDTH=\"30%\">", velTranslate("Address:") + " " + h.address);
    velAppendCell(out, "<td WIDTH=\"30%\">",
                  velTranslate("Identification Number:") + " " + h.identification);
    out += "</tr><tr>";
    velAppendCell(out, "<td>",
                  velTranslate("From:") + " " + velReportDate(h.start) + " " +
                      velTranslate("to:") + " " + velReportDate(h.end));
    velAppendCell(out, "<td>", velTranslate("Length (in days):") + " " + days);
    // A narrowed journal says so: its entries and total are the search's.
    if (h.search.empty())
        out += "<td/>";
    else
        velAppendCell(out, "<td class=\"search\">",
                      velTranslate("Search:") + wxS(" ") + h.search);
    // This opening tag must stay exactly as velJrnPrintHtml searches for it, or the printed page
    // keeps its single table.
    out += "</tr></table><br/><table class=\"tableau1 BorderBottom\" cellspacing=\"0\">";
}

void velJrnReportWriter::writeDateRow(const velArticle* entry)
{
    // A null entry writes nothing and is not counted, so it cannot turn an empty report into one
    // with a total row.
    if (!entry)
        return;
    ++m_entries;
    const wxString date = velReportDate(entry->valueDate);
    const wxString voucher = velEntryVoucher(*entry);
    m_code += velRowStart;
    if (voucher.empty())
        m_code += velEmptyCell;
    else
        velAppendCell(m_code, velCell, m_voucherLabel + voucher);
    m_code += velEmptyCell;
    velAppendCell(m_code, velDateCell, date);
    m_code << velEmptyCell << wxS("<td WIDTH=\"15%\"></td></tr>");
    // Here the export gets the voucher, an empty column and the date. An empty voucher leaves the
    // first column empty.
    m_export << voucher << wxS(";;") << date << wxS("\n");
}

// A debit line puts its account number in the first column and its amount in the fourth. A credit
// line, type 1, puts them in the second and fifth and indents its name. The export carries the
// stored value unformatted, and the name stays empty without a lookup.
void velJrnReportWriter::writeMouvementRow(const velMouvement& line)
{
    const wxString name = m_accountName ? m_accountName(line.getNumber()) : wxString();
    // An amount that does not read is shown as stored, without a message at each refresh.
    const wxString amount =
        line.isAmountRead() ? velReportAmount(line.getValue()) : line.getValue();
    // Only amounts that read add to the totals, in whole cents, so a line shown as stored is left
    // out of the total row.
    if (line.isAmountRead())
        (line.type == 1 ? m_creditCents : m_debitCents) += line.getCents();
    m_code += velRowStart;
    if (line.type == 1)
    {
        m_code += velEmptyCell;
        velAppendCell(m_code, velCell, line.getNumber());
        velAppendCell(m_code, velWideCell, velCreditIndent + name);
        m_code += velEmptyCell;
        velAppendCell(m_code, velAmountCell, amount);
        m_export << wxS(";") << line.getNumber() << wxS(";") << velCreditIndent << name << wxS(";;")
                 << line.getValue() << wxS("\n");
    }
    else
    {
        velAppendCell(m_code, velCell, line.getNumber());
        m_code += velEmptyCell;
        velAppendCell(m_code, velWideCell, name);
        velAppendCell(m_code, velAmountCell, amount);
        m_code += velEmptyCell;
        m_export << line.getNumber() << wxS(";;") << name << wxS(";") << line.getValue()
                 << wxS("\n");
    }
    m_code += velRowEnd;
}

void velJrnReportWriter::writeReferenceRow(const velArticle& entry)
{
    const wxString reference = entry.getLabel();
    m_code << velRowStart << velEmptyCell << velEmptyCell;
    velAppendCell(m_code, velReferenceCell, reference);
    m_code << velEmptyCell << wxS("<td class=\"BorderRight\"></td></tr>");
    m_export << wxS(";;") << m_referenceLabel << reference << wxS(" - ") << m_criteriaLabel
             << entry.getCostDriver() << wxS("\n");
}

void velJrnReportWriter::reserve(size_t entries)
{
    // For 100 entries, this adds room for 130000 characters of page and 16000 of export to what is
    // already there.
    m_code.reserve(m_code.length() + entries * velCodePerEntry);
    m_export.reserve(m_export.length() + entries * velExportPerEntry);
}

void velJrnReportWriter::writeTotalRow()
{
    const wxString debit = velCentsToCurrentLocale(m_debitCents);
    const wxString credit = velCentsToCurrentLocale(m_creditCents);
    m_code << wxS("<tr class=\"total\">") << velEmptyCell << velEmptyCell;
    velAppendCell(m_code, velWideCell, m_totalLabel);
    velAppendCell(m_code, velAmountCell, debit);
    velAppendCell(m_code, velAmountCell, credit);
    // The export holds the rows alone: a sum of its column would count a total twice.
    m_code += velRowEnd;
}

void velJrnReportWriter::close()
{
    // With no entry written there is no total row. A search that matched nothing gets a row saying
    // so, and an empty journal without a search gets neither. The closing text is always appended,
    // so close is called once, after the last entry.
    if (m_entries > 0)
        writeTotalRow();
    else if (!m_search.empty())
    {
        m_code << wxS("<tr class=\"none\">") << velEmptyCell << velEmptyCell;
        velAppendCell(m_code, velWideCell,
                      wxString::Format(velTranslate("No entry of the period holds \"%s\"."),
                                       m_search));
        m_code << velEmptyCell << velEmptyCell << velRowEnd;
    }
    m_code += velJrnReportClosing;
}

void velJrnReportWriter::writeEntry(const velArticle& entry)
{
    writeDateRow(&entry);
    for (size_t i = 0; i < entry.mouvements.GetCount(); ++i)
        writeMouvementRow(entry.mouvements[i]);
    writeReferenceRow(entry);
}

void velJrnReportWriter::takeTexts(wxString* code, wxString* exportText)
{
    // Swapping hands the texts over without copying them. The clears then drop whatever the
    // caller's strings held before.
    code->swap(m_code);
    exportText->swap(m_export);
    m_code.clear();
    m_export.clear();
}

void velJrnReportTexts(const velJrnReportHeading& heading, const velArticlePtrArray& entries,
                       const velAccountNameLookup& accountName, wxString* code,
                       wxString* exportText)
{
    velJrnReportWriter writer(accountName);
    writer.reserve(entries.GetCount());
    writer.writeReportHeader(heading);
    for (size_t i = 0; i < entries.GetCount(); ++i)
        writer.writeEntry(*entries[i]);
    writer.close();
    writer.takeTexts(code, exportText);
}
