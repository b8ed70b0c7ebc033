#include "velChartHtml.h"

#include "velChart.h"
#include "velConvert.h"
#include "velGlobals.h"
#include "velPeriodDates.h"

#include <wx/intl.h>
#include <wx/log.h>

wxString velHtmlEscape(const wxString& text)
{
    wxString out;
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

wxString velStartPlanHtml(const wxString& appName)
{
    // The irregular tags are the printout's own; the HTML printer accepts them.
    wxString html = "<html><body><font SIZE=6><strong>";
    html << appName
         << wxString::FromUTF8("<br/>Le plan des comptes</strong></br></font><br/><br/><table>"
                               "<tr/><td>Désignation de l'entreprise<br/>")
         << velHtmlEscape(velTheEnterpriseName) << "</td><tr><tr/><td>Adresse<br/>"
         << velHtmlEscape(velTheEnterpriseAddress)
         << wxString::FromUTF8("</td><tr><td WIDTH=60%>Numéro d'Identification<br/>")
         << velHtmlEscape(velTheEnterpriseID) << "</td><td WIDTH=20%>Exercice clos le 31-12-"
         << velCurrentExercise() << wxString::FromUTF8("</td><td WIDTH=20%>Durée (en mois): ")
         << velExerciseMonths()
         << "</td></tr></table><br/><br/><table><tr><td>Le plan des comptes au "
         << velUserLimitDate().Format("%x") << " (inclu)</td></tr></table><table>";
    return html;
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
    for (int i = 0; i < 8 * depth; ++i)
        html << "&nbsp;";
    html << velHtmlEscape(element->GetAttribute(velChartName::number)) << " - "
         << velHtmlEscape(element->GetAttribute(velChartName::name)) << "</UL></tr>";
    for (const wxXmlNode* child = velFirstElementChild(element); child;
         child = velNextElement(child))
        velAppendPlanHtml(html, child, depth + 1);
}

wxString velEndPlanHtml()
{
    return "</table></body></html>";
}
