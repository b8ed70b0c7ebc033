// The chart of accounts as the HTML text of its printout.
#include "velChartFixtures.h"
#include "velChartHtml.h"
#include "velGlobals.h"
#include "velPeriodDates.h"
#include "velPeriodForTests.h"
#include "velTestEnv.h"
#include "velTestLog.h"
#include "velTranslate.h"

#include <gtest/gtest.h>

namespace
{
// Indentation the HTML layout keeps.
std::string velSpaces(int count)
{
    // Appends one &nbsp; per count; the printout indents each chart level by eight, so depth 1
    // takes 8 and depth 2 takes 16.
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "&nbsp;";
    return text;
}

// Sets the particulars the header prints, with &, <, > and quotes in them so the expected text
// shows each one escaped. Also sets the period values behind the year-end, length and limit-date
// cells.
class velChartHtml_ : public testing::Test
{
protected:
    velValueScope<wxString> name{velTheEnterpriseName, "Dupont & Fils <SARL>"};
    velValueScope<wxString> address{velTheEnterpriseAddress, "Rue \"Blaise\" 12"};
    velValueScope<wxString> id{velTheEnterpriseID, "SN<1>"};
    velPeriodValueScope<wxString> year{&velPeriodValues::currentExercise, "2016"};
    velPeriodValueScope<int> months{&velPeriodValues::exerciseMonths, 12};
    velPeriodValueScope<wxDateTime> limit{&velPeriodValues::userLimitDate,
                                          wxDateTime(31, wxDateTime::Mar, 2016)};
};

TEST_F(velChartHtml_, ChartOfOneAndTen)
{
    // The XML comment yields no row, and the name's decoded &, < and > are escaped again in the
    // output.
    const auto doc = velChartDocument("<compt num='1' nom='Capitaux'><!-- c -->"
                                      "<compt num='10' nom='Capital &amp; &lt;réserves&gt;'/>"
                                      "</compt>");
    wxString html = velStartPlanHtml("Norsalis");
    velAppendPlanHtml(html, doc->GetRoot(), 0);
    html += velEndPlanHtml();
    // The node passed at depth 0 has no number or name, which gives the bare " - " row. The limit
    // date is formatted with %x at run time because that format follows the locale.
    const wxString expected =
        wxString::FromUTF8(
            "<html><body><font SIZE=6><strong>Norsalis<br/>Le plan des comptes</strong></br>"
            "</font><br/><br/><table><tr/><td>Désignation de l'entreprise<br/>"
            "Dupont &amp; Fils &lt;SARL&gt;</td><tr><tr/><td>Adresse<br/>"
            "Rue &quot;Blaise&quot; 12</td><tr><td WIDTH=60%>Numéro d'Identification<br/>"
            "SN&lt;1&gt;</td><td WIDTH=20%>Exercice clos le 31-12-2016</td><td WIDTH=20%>"
            "Durée (en mois): 12</td></tr></table><br/><br/><table><tr><td>Le plan des comptes "
            "au ") +
        velUserLimitDate().Format("%x") +
        wxString::FromUTF8(
            " (inclu)</td></tr></table><table>"
            "<tr><UL> - </UL></tr>"
            "<tr><UL>" + velSpaces(8) + "1 - Capitaux</UL></tr>"
            "<tr><UL>" + velSpaces(16) + "10 - Capital &amp; &lt;réserves&gt;</UL></tr>"
            "</table></body></html>");
    EXPECT_EQ(html, expected);
}

TEST_F(velChartHtml_, LengthAndEmptyParticulars)
{
    // Changed after the fixture set 12, showing the length cell follows the current value.
    velSetPeriodValue(&velPeriodValues::exerciseMonths, 10);
    // An empty name leaves the cell holding its label only.
    velTheEnterpriseName.clear();
    const wxString html = velStartPlanHtml("N");
    EXPECT_TRUE(html.Contains(wxString::FromUTF8("Durée (en mois): 10</td>"))) << html;
    EXPECT_TRUE(html.Contains(wxString::FromUTF8("Désignation de l'entreprise<br/></td>")));

    velTestLog log;
    wxString rows;
    // A null node appends nothing and logs error 49 as its only record.
    velAppendPlanHtml(rows, nullptr, 0);
    EXPECT_TRUE(rows.empty());
    const wxString error = wxString::FromUTF8("Erreur n° 49: Noeud XML non valide.");
    EXPECT_EQ(log.records(), (std::vector<velLogRecord>{{wxLOG_Error, error}}));
}
// In the English interface the printout says nothing in French; the French one stays as above.
TEST_F(velChartHtml_, EnglishPrintout)
{
    velCwdScope cwd;
    velValueScope<wxString> appDir(velAppDir, VEL_PROGRAM_DIR);
    velValueScope<wxString> language(velCurrentLanguage, "en_US");
    // The translation table starts empty, so every English text checked below comes from
    // updateTranslations for en_US.
    velValueScope<velStringMap> table(velTranslations, velStringMap());
    updateTranslations();
    // With no rows the chart table is empty, "<table></table>".
    const wxString html = velStartPlanHtml("Norsalis") + velEndPlanHtml();
    const wxString expected =
        "<html><body><font SIZE=6><strong>Norsalis<br/>Chart of accounts</strong></br></font>"
        "<br/><br/><table><tr/><td>Company name<br/>Dupont &amp; Fils &lt;SARL&gt;</td><tr><tr/>"
        "<td>Address<br/>Rue &quot;Blaise&quot; 12</td><tr><td WIDTH=60%>Identification "
        "number<br/>SN&lt;1&gt;</td><td WIDTH=20%>Year ended 31-12-2016</td><td WIDTH=20%>"
        "Length (months): 12</td></tr></table><br/><br/><table><tr><td>The chart of accounts "
        "on " +
        velUserLimitDate().Format("%x") +
        " (included)</td></tr></table><table></table></body></html>";
    EXPECT_EQ(html, expected);
    EXPECT_EQ(velPlanTitle(), "Chart of accounts");
    // The @...@ placeholders come back as literal text.
    EXPECT_EQ(velPlanPrintFooter(), "<html><body align=\"right\">Printed on @DATE@ at @TIME@ - "
                                    "Page @PAGENUM@ of @PAGESCNT@</body></html>");
}
} // namespace
