/*
 * Builds the HTML of the printed chart of accounts in pieces that callers join in order.
 * velStartPlanHtml opens the page with the enterprise header and leaves a table open.
 * velAppendPlanHtml adds one row per account, walking the chart tree depth first, and
 * velEndPlanHtml closes the table and the page. Enterprise data and account texts pass through
 * velHtmlEscape, and the footer is a page of its own for the printer.
 */
#include "velChartHtml.h"

#include "velChart.h"
#include "velConvert.h"
#include "velGlobals.h"
#include "velPeriodDates.h"
#include "velTranslate.h"

#include <wx/intl.h>
#include <wx/log.h>

wxString velHtmlEscape(const wxString& text)
{
    wxString out;
    // The output is never shorter than the input, so reserving the input's length spares the first
    // reallocations.
    out.reserve(text.length());
    for (const wxUniChar c : text)
    {
        switch (c.GetValue())
        {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

wxString velPlanTitle()
{
    return velTranslate("Le plan des comptes");
}

wxString velStartPlanHtml(const wxString& appName)
{
    // The irregular tags are the printout's own; the HTML printer accepts them. The texts are
    // keyed in French, the printout's own language.
    wxString html = "<html><body><font SIZE=6><strong>";
    html << appName << "<br/>" << velPlanTitle()
         << "</strong></br></font><br/><br/><table><tr/><td>"
         << velTranslate(wxS("Désignation de l'entreprise")) << "<br/>"
         << velHtmlEscape(velTheEnterpriseName) << "</td><tr><tr/><td>"
         << velTranslate("Adresse") << "<br/>" << velHtmlEscape(velTheEnterpriseAddress)
         << "</td><tr><td WIDTH=60%>" << velTranslate(wxS("Numéro d'Identification")) << "<br/>"
         << velHtmlEscape(velTheEnterpriseID) << "</td><td WIDTH=20%>"
         // TRANSLATORS: %s is the year.
         << wxString::Format(velTranslate("Exercice clos le 31-12-%s"), velCurrentExercise())
         << "</td><td WIDTH=20%>" << velTranslate(wxS("Durée (en mois):")) << " "
         << velExerciseMonths() << "</td></tr></table><br/><br/><table><tr><td>"
         // TRANSLATORS: %s is the working date.
         << wxString::Format(velTranslate("Le plan des comptes au %s (inclu)"),
                             velUserLimitDate().Format("%x"))
         << "</td></tr></table><table>";
    return html;
}

wxString velPlanPrintFooter()
{
    // @DATE@, @TIME@, @PAGENUM@ and @PAGESCNT@ are left as they are for the HTML printer to fill
    // in on each page.
    return "<html><body align=\"right\">" +
           velTranslate(wxS("Imprimé le @DATE@ à @TIME@ - Page @PAGENUM@ sur @PAGESCNT@")) +
           "</body></html>";
}

void velAppendPlanHtml(wxString& html, const wxXmlNode* element, int depth)
{
    if (!element)
    {
        wxLogError("%s", _(wxS("Erreur n° 49: Noeud XML non valide.")));
        return;
    }
    // Non-breaking spaces: the HTML layout would collapse plain ones and lose the indentation.
    html << "<tr><UL>";
    // Eight per level: an account at depth 2 gets 16 before its number.
    for (int i = 0; i < 8 * depth; ++i)
        html << "&nbsp;";
    html << velHtmlEscape(element->GetAttribute(velChartName::number)) << " - "
         << velHtmlEscape(element->GetAttribute(velChartName::name)) << "</UL></tr>";
    // Every element child is printed, whatever its name, one level deeper, so each sub-account row
    // comes right after its parent's row and its own earlier children.
    for (const wxXmlNode* child = velFirstElementChild(element); child;
         child = velNextElement(child))
        velAppendPlanHtml(html, child, depth + 1);
}

wxString velEndPlanHtml()
{
    return "</table></body></html>";
}
