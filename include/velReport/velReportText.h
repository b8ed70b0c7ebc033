// The text side of report pages: filling a template, the names of their temporary files, their
// file addresses and anchors, and which load a page asks of its view.
#pragma once

#include <wx/string.h>

/// The values that replace a report template's placeholders, as the program holds them.
struct velReportValues
{
    wxString enterpriseAddress; ///< "@enterpriseAddress", escaped for XML when filled
    wxString enterpriseID;      ///< "@enterpriseID", escaped for XML when filled
    wxString enterprise;        ///< "@enterprise", escaped for XML when filled
    wxString currentYear;       ///< "@currentYear"
    wxString length;            ///< "@length"
    wxString date;              ///< "@date"
    wxString instanceName;      ///< "@instanceName", escaped for XML when filled
    wxString instance;          ///< "@instance": an XML fragment, inserted as given
    wxString dataFile;          ///< "export.xml": the address of the statements data file
};

/// The values of the program-wide enterprise and period data for a page of the realised or
/// forecast module of the named document; instance and dataFile are left empty.
velReportValues velCurrentReportValues(const wxString& documentName, bool forecast);
/// The program-wide values that a filled template shows (enterprise, exercise, period), as one
/// text: a page filled under another text shows another period or enterprise.
wxString velReportValuesKey();

/// The template with every placeholder replaced in one pass, longer placeholders before their
/// prefixes; inserted values are never searched for placeholders.
wxString velFillReportTemplate(const wxString& text, const velReportValues& values);

/// The name template of a page's temporary file: velProcessTempPrefix(), the template file's
/// name up to its first "." and "-XXXXXX.xml".
wxString velReportTempTemplate(const wxString& templateFile);

/// The anchor of a statement caption "CODE - name": the text before the first "-", cut before
/// its last blank; empty when that text has no blank.
wxString velStatementAnchor(const wxString& caption);

/// The text percent-encoded in UTF-8, every byte but letters, digits, "-._~" and the kept
/// characters encoded with upper-case hexadecimal digits.
wxString velPercentEncode(const wxString& text, const char* kept = "");

/// The "file:///abs/path" address of a local file, percent-encoded; a relative path is taken
/// from the working folder.
wxString velFileNameToUrl(const wxString& path);

/// The address of a local file with "#" and the encoded anchor appended.
wxString velFileUrlWithAnchor(const wxString& path, const wxString& anchor);

/// The address without its fragment.
wxString velUrlWithoutFragment(const wxString& url);

/// What a report page asks of its view.
enum class velPageLoad
{
    none,            ///< leave the view as it is
    load,            ///< load the page's address
    reload,          ///< reload what the view shows
    reloadThenAnchor ///< reload, then move to the address's anchor once the page is loaded
};

/// A page load: a view that shows nothing yet ("" or "about:blank") loads the address, any
/// other view reloads what it shows.
velPageLoad velLoadPageAction(const wxString& currentUrl);

/// The statements page choosing the statement at address (the page's file with an anchor):
///
/// | out of date | the view shows             | action           |
/// |-------------|----------------------------|------------------|
/// | yes         | nothing                    | load             |
/// | yes         | the page's file            | reloadThenAnchor |
/// | yes         | another page               | reload           |
/// | no          | exactly this address       | none             |
/// | no          | anything else              | load             |
velPageLoad velStatementsAction(bool outOfDate, const wxString& currentUrl,
                                const wxString& address);
