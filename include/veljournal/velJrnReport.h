// The journal report: an HTML page (title block, identification table, one table row per
// entry date, line and reference, a total row) and, beside it, the same rows but the total as
// ";"-separated export lines.
// Plain text builders; the page only shows the result. Every text of the document or of the
// user is escaped in the HTML; the export text keeps texts and stored amounts as they are.
#pragma once

#include "veljournal/velJrnData.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <cstdint>
#include <functional>

/// The account name of a number; "" when the chart does not know it.
using velAccountNameLookup = std::function<wxString(const wxString& number)>;

/// What the report shows above the entries.
struct velJrnReportHeading
{
    wxString application;    ///< the application's name
    wxString journal;        ///< the journal's display name
    wxString enterprise;     ///< the enterprise's name
    wxString address;        ///< the enterprise's address
    wxString identification; ///< the enterprise's identification number
    wxDateTime start;        ///< the period start
    wxDateTime end;          ///< the working date
    wxString baseUrl;        ///< the address the style sheets are taken from, ending in "/"
    wxString search;         ///< the search the entries are narrowed to; "" for none
};

/// The heading of the journal from the program-wide values, the style sheets taken from the
/// working folder; with the search its entries are narrowed to.
velJrnReportHeading velCurrentJrnReportHeading(const wxString& journal,
                                               const wxString& search = wxString());

/// The base address of the style sheets of a folder: its percent-encoded "file:///" address
/// followed by one "/".
wxString velJrnReportBaseUrl(const wxString& folder);

/// The text of the report's end: the entries table, the page, the body and the document close.
extern const char velJrnReportClosing[];

/// The report's text for the printer: the entries table cut into one block per entry, which a
/// page break does not cut (one taller than a page is cut all the same), the total row in a
/// table of its own; the same columns in each. A text that is no report is given back as it is.
wxString velJrnPrintHtml(const wxString& code);

/// Builds the report and its export text, row by row.
class velJrnReportWriter
{
public:
    explicit velJrnReportWriter(velAccountNameLookup accountName);

    /// Starts both texts again with the report's header; the entries table stays open.
    void writeReportHeader(const velJrnReportHeading& heading);
    /// The entry's value-date row, with its voucher number; nothing for a null entry.
    void writeDateRow(const velArticle* entry);
    /// The line's row: a debit line on the left, a credit line indented on the right; an
    /// amount of zero is an empty cell in the HTML and stays as stored in the export.
    void writeMouvementRow(const velMouvement& line);
    /// The entry's reference row (with its cost driver in the export).
    void writeReferenceRow(const velArticle& entry);
    /// Makes room for that many more entries.
    void reserve(size_t entries);
    /// Appends the total row of the entries written, when there are some (else, under a
    /// search, a row saying that none holds it), and the closing text.
    void close();
    /// The entry's rows: date, lines in stored order, reference.
    void writeEntry(const velArticle& entry);

    const wxString& getCode() const { return m_code; }
    const wxString& getExportText() const { return m_export; }
    /// Hands the texts over, leaving both empty.
    void takeTexts(wxString* code, wxString* exportText);

private:
    /// The debit and credit totals of the lines written.
    void writeTotalRow();

    velAccountNameLookup m_accountName;
    wxString m_referenceLabel; // translated once
    wxString m_criteriaLabel;
    wxString m_voucherLabel;
    wxString m_totalLabel;
    std::int64_t m_debitCents = 0; // of the lines written since the header
    std::int64_t m_creditCents = 0;
    size_t m_entries = 0;
    wxString m_search; // the heading's
    wxString m_code;
    wxString m_export;
};

/// The report and export texts of the entries, in the order given.
void velJrnReportTexts(const velJrnReportHeading& heading, const velArticlePtrArray& entries,
                       const velAccountNameLookup& accountName, wxString* code,
                       wxString* exportText);
