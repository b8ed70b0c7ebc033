// The chart of accounts as one HTML text for printing: the page head with the enterprise's
// particulars and the date, one row per account indented by its depth, and the end.
#pragma once

#include <wx/string.h>
#include <wx/xml/xml.h>

/// The printout's title, translated.
wxString velPlanTitle();
/// The printout's footer: the date and time of printing, the page and the page count.
wxString velPlanPrintFooter();
/// The page head: application name, title, enterprise name, address and identification, the
/// exercise and its length, and the working date; every document text escaped.
wxString velStartPlanHtml(const wxString& appName);
/// Appends the element's row (8 non-breaking spaces per depth, "num - nom", escaped), then
/// the rows of its element children one level deeper. A null element logs error 49 and appends nothing.
void velAppendPlanHtml(wxString& html, const wxXmlNode* element, int depth);
/// The end of the text.
wxString velEndPlanHtml();
/// The text with & < > and " written as entities.
wxString velHtmlEscape(const wxString& text);
