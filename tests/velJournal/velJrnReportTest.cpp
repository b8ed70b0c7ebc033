/*
 * Checks the journal report that velJrnReportTexts builds against golden texts. It writes an HTML
 * page and a semicolon-separated export, both filled from a heading and an array of entry
 * pointers, and fetches account names through a callback. The tests then check that
 * velJrnPrintHtml turns that page into its printed form. They also cover the day count of the
 * period, an empty journal, HTML escaping of user texts, amounts in a given locale, unreadable
 * amounts, and the base URL of a folder. Each test runs in the C locale set by the fixture unless
 * it opens its own locale scope.
 */
#include "veljournal/velJrnReport.h"

#include "velJrnFakes.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <map>

namespace
{
// The chart of the fixtures; other numbers have no name.
wxString velFixtureName(const wxString& number)
{
    // Only four numbers have names, so "999" in the golden test gets none and its name cells stay
    // empty. The name of 601 holds '&', '<' and '>', so the report must escape it while the export
    // keeps it raw.
    static const std::map<wxString, wxString> names = {
        {"6011", wxString::FromUTF8("Dans la Région")},
        {"4452", wxS("T.V.A. récupérable")},
        {"4011", "Fournisseurs"},
        {"601", "Achats & <frais>"},
    };
    const auto found = names.find(number);
    return found == names.end() ? wxString() : found->second;
}

// Builds the heading that velHeader spells out. An end at noon on 31 December still counts that
// day, giving "Length (in days): 365". Under the C locale the period prints as 01/01/25 to
// 12/31/25.
velJrnReportHeading velHeading(const char* journal)
{
    velJrnReportHeading heading;
    heading.application = "Norsalis";
    heading.journal = wxString::FromUTF8(journal);
    heading.enterprise = "Sahel";
    heading.address = "Dakar";
    heading.identification = "SN-1";
    heading.start = velDate("2025-01-01 00:00:00:000");
    heading.end = velDate("2025-12-31 12:00:00:000");
    // The stylesheet links in velHeader are this text with style.css, screen.css and print.css
    // appended directly after the final slash.
    heading.baseUrl = "file:///opt/norsalis/instances/";
    return heading;
}

// The expected report up to and including the opening tag of the entries table, for
// velHeading("Journal des achats"). Each test appends the rows and closing tags it expects. The
// printed form drops that last table tag by cutting at its final '<'.
const char velHeader[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE html>"
    "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\"><head>"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; UTF-8\"/>"
    "<link rel=\"stylesheet\" type=\"text/css\" href=\"file:///opt/norsalis/instances/style.css\"/>"
    "<link rel=\"stylesheet\" type=\"text/css\" href=\"file:///opt/norsalis/instances/screen.css\""
    " media=\"screen\"/>"
    "<link rel=\"stylesheet\" type=\"text/css\" href=\"file:///opt/norsalis/instances/print.css\""
    " media=\"print\"/>"
    "</head><body><div class=\"glPage\">"
    "<font SIZE=\"6\"><strong>Norsalis<br/>Journal des achats</strong><br/></font><br/>"
    "<table WIDTH=\"100%\"><tr><td>Company's name: Sahel</td>"
    "<td WIDTH=\"30%\">Address: Dakar</td>"
    "<td WIDTH=\"30%\">Identification Number: SN-1</td></tr>"
    "<tr><td>From: 01/01/25 to: 12/31/25</td><td>Length (in days): 365</td><td/></tr></table>"
    "<br/><table class=\"tableau1 BorderBottom\" cellspacing=\"0\">";

// Runs each test under the C locale, so dates read month/day/two-digit year and amounts use a
// point. A test that needs another locale opens a nested velLocaleScope.
class velJrnReportTest : public velJrnFixture
{
protected:
    velLocaleScope cLocale{"C"};
    // Wraps the addresses of the vector's elements, so the vector must outlive the array and must
    // not grow afterwards, or the pointers would dangle.
    velArticlePtrArray entries(std::vector<velArticle>& list)
    {
        velArticlePtrArray pointers;
        for (velArticle& entry : list)
            pointers.Add(&entry);
        return pointers;
    }
};

TEST_F(velJrnReportTest, GoldenTextsOfTwoEntries)
{
    // The first entry balances at 118000. The second lists its credit line before its debits and
    // mixes an unnamed account, a zero amount and a fractional one. The expected texts below
    // follow each entry's stored line order.
    std::vector<velArticle> list = {
        velEntry("2025-01-10 00:00:00:000", "Facture n°1", {{0, "6011", "100000"},
                                                            {0, "4452", "18000"},
                                                            {1, "4011", "118000"}}),
        velEntry("2025-02-03 00:00:00:000", "Avoir", {{1, "999", "250.5"},
                                                      {0, "6011", "0"},
                                                      {0, "601", "250.5"}}),
    };
    // The label becomes "Voucher: F-001" in the date row and the first field of the export's date
    // line. The cost driver follows "Criteria:" in the reference line. The second entry has
    // neither, which leaves an empty voucher cell and an empty criteria.
    list[0].setCostDriver("Magasin");
    list[0].setLabel("F-001");
    wxString code, exportText;
    velJrnReportTexts(velHeading("Journal des achats"), entries(list), velFixtureName, &code,
                      &exportText);

    const wxString cell = "<td class=\"BorderRight\" WIDTH=\"15%\">";
    const wxString empty = cell + "</td>";
    const wxString wide = "<td class=\"BorderRight\" WIDTH=\"40%\">";
    const wxString amount = "<td class=\"BorderRight\" WIDTH=\"15%\" NOWRAP=\"NOWRAP\">";
    // The row that opens an entry: the voucher cell is empty when the entry has no label, then the
    // date is centred in the wide column.
    auto dateRow = [&](const char* date, const wxString& voucher) {
        return "<tr>" + (voucher.empty() ? empty : cell + voucher + "</td>") + empty +
               "<td class=\"BorderRight\" WIDTH=\"40%\" align=\"center\" NOWRAP=\"NOWRAP\">" +
               date + "</td>" + empty + "<td WIDTH=\"15%\"></td></tr>";
    };
    // A debit line puts its number in the first column, its name in the wide column and its amount
    // in the debit column, and leaves the credit cell empty.
    auto debitRow = [&](const char* number, const wxString& name, const char* value) {
        return "<tr>" + cell + number + "</td>" + empty + wide + name + "</td>" + amount +
               value + "</td>" + empty + "</tr>";
    };
    // A credit line puts its number in the second column, indents its name by ten spaces and puts
    // its amount in the last column.
    auto creditRow = [&](const char* number, const wxString& name, const char* value) {
        return "<tr>" + empty + cell + number + "</td>" + wide + "          " + name + "</td>" +
               empty + amount + value + "</td></tr>";
    };
    // The closing row of an entry holds its reference in a wide cell with a bottom border.
    auto referenceRow = [&](const wxString& reference) {
        return "<tr>" + empty + empty +
               "<td class=\"BorderRight BorderBottom\" WIDTH=\"40%\">" + reference + "</td>" +
               empty + "<td class=\"BorderRight\"></td></tr>";
    };
    // In the page, 250.5 prints as 250.50, whole numbers keep no decimals, and the zero on 6011
    // leaves its cell empty. Debits 100000 + 18000 + 0 + 250.5 and credits 118000 + 250.5 both
    // total 118250.50.
    const wxString expected =
        velHeader + dateRow("01/10/25", "Voucher: F-001") +
        debitRow("6011", wxString::FromUTF8("Dans la Région"), "100000") +
        debitRow("4452", wxS("T.V.A. récupérable"), "18000") +
        creditRow("4011", "Fournisseurs", "118000") +
        referenceRow(wxString::FromUTF8("Facture n°1")) + dateRow("02/03/25", "") +
        creditRow("999", "", "250.50") +
        debitRow("6011", wxString::FromUTF8("Dans la Région"), "") +
        debitRow("601", "Achats &amp; &lt;frais&gt;", "250.50") + referenceRow("Avoir") +
        "<tr class=\"total\">" + empty + empty + wide + "Total</td>" + amount + "118250.50</td>" +
        amount + "118250.50</td></tr></table></div></body></html>";
    EXPECT_EQ(code, expected);

    // The export keeps stored amounts and raw names. Debit lines read number;;name;amount and
    // credit lines read ;number;indented name;;amount. The zero stays 0 and 250.5 keeps no
    // trailing zero.
    EXPECT_EQ(exportText, wxString::FromUTF8("F-001;;01/10/25\n"
                                             "6011;;Dans la Région;100000\n"
                                             "4452;;T.V.A. récupérable;18000\n"
                                             ";4011;          Fournisseurs;;118000\n"
                                             ";;Reference: Facture n°1 - Criteria: Magasin\n"
                                             ";;02/03/25\n"
                                             ";999;          ;;250.5\n"
                                             "6011;;Dans la Région;0\n"
                                             "601;;Achats & <frais>;250.5\n"
                                             ";;Reference: Avoir - Criteria: \n"));

    // On paper each entry is a block that a page break does not cut, the total after them,
    // every table with the same columns.
    const wxString block = "<div style=\"page-break-inside:avoid\"><table WIDTH=\"100%\" "
                           "cellspacing=\"0\">";
    // Built from the same row helpers as the screen form, so every cell must match exactly and
    // only the wrapping tags differ.
    const wxString printed =
        wxString(velHeader).BeforeLast('<') + block + dateRow("01/10/25", "Voucher: F-001") +
        debitRow("6011", wxString::FromUTF8("Dans la Région"), "100000") +
        debitRow("4452", wxS("T.V.A. récupérable"), "18000") +
        creditRow("4011", "Fournisseurs", "118000") +
        referenceRow(wxString::FromUTF8("Facture n°1")) + "</table></div>" + block +
        dateRow("02/03/25", "") + creditRow("999", "", "250.50") +
        debitRow("6011", wxString::FromUTF8("Dans la Région"), "") +
        debitRow("601", "Achats &amp; &lt;frais&gt;", "250.50") + referenceRow("Avoir") +
        "</table></div><table WIDTH=\"100%\" cellspacing=\"0\"><tr class=\"total\">" + empty +
        empty + wide + "Total</td>" + amount + "118250.50</td>" + amount +
        "118250.50</td></tr></table></div></body></html>";
    EXPECT_EQ(velJrnPrintHtml(code), printed);
}

// Both ends count: a whole year gives 365, or 366 in 2024, and the end's time of day, up to
// 23:59:59.999, adds no day. A start equal to the end gives 1.
TEST_F(velJrnReportTest, TheLengthCountsTheDaysOfThePeriodBothEndsIncluded)
{
    struct Case
    {
        const char* start;
        const char* end;
        const char* days;
    };
    const Case cases[] = {
        {"2025-01-01 00:00:00:000", "2025-12-31 12:00:00:000", "365"},
        {"2024-01-01 00:00:00:000", "2024-12-31 00:00:00:000", "366"}, // leap year
        {"2025-03-01 00:00:00:000", "2025-03-31 23:59:59:999", "31"},
        {"2025-03-31 00:00:00:000", "2025-03-31 00:00:00:000", "1"},
    };
    for (const Case& c : cases)
    {
        velJrnReportHeading heading = velHeading("J");
        heading.start = velDate(c.start);
        heading.end = velDate(c.end);
        wxString code, exportText;
        // With no entries, only the heading's day count is checked; on failure the whole page is
        // printed.
        velJrnReportTexts(heading, velArticlePtrArray(), velFixtureName, &code, &exportText);
        EXPECT_TRUE(code.Contains(wxString("<td>Length (in days): ") + c.days + "</td>"))
            << c.start << " " << c.end << "\n" << code;
    }
}

TEST_F(velJrnReportTest, EmptyJournalClosesTheTableAtOnce)
{
    // The export starts as "stale" to show that the call replaces its outputs rather than
    // appending to them.
    wxString code, exportText = "stale";
    velJrnReportTexts(velHeading("Journal des achats"), velArticlePtrArray(), velFixtureName,
                      &code, &exportText);
    // With no entries the table closes right after its opening tag and no total row is written.
    EXPECT_EQ(code, wxString(velHeader) + "</table></div></body></html>");
    EXPECT_EQ(exportText, "");
}

TEST_F(velJrnReportTest, TextsOfTheUserAreEscapedInTheReportOnly)
{
    // Every heading text, the journal name included, carries markup characters. The %20 in the
    // base URL must come out unchanged, not escaped a second time.
    velJrnReportHeading heading = velHeading("R&D <b>");
    heading.application = "A&B";
    heading.enterprise = "Fils & Co <SARL>";
    heading.address = "Rue \"10\"";
    heading.identification = "<id>";
    heading.baseUrl = "file:///a%20b/";
    std::vector<velArticle> list = {
        velEntry("2025-01-10 00:00:00:000", "<i>l'achat</i> & \"co\"", {{0, "601", "1"}})};
    wxString code, exportText;
    velJrnReportTexts(heading, entries(list), velFixtureName, &code, &exportText);

    for (const char* text :
         {"<strong>A&amp;B<br/>R&amp;D &lt;b&gt;</strong>", "Company's name: Fils &amp; Co &lt;SARL&gt;",
          "Address: Rue &quot;10&quot;", "Identification Number: &lt;id&gt;",
          "Achats &amp; &lt;frais&gt;", "&lt;i&gt;l'achat&lt;/i&gt; &amp; &quot;co&quot;",
          "href=\"file:///a%20b/style.css\""})
        EXPECT_TRUE(code.Contains(text)) << text;
    // No raw tag from the user's texts may survive in the page.
    EXPECT_FALSE(code.Contains("<b>"));
    EXPECT_FALSE(code.Contains("<i>"));
    // The export writes the same texts as stored, with no entities.
    EXPECT_TRUE(exportText.Contains("601;;Achats & <frais>;1\n"));
    EXPECT_TRUE(exportText.Contains("Reference: <i>l'achat</i> & \"co\" - "));
}

TEST_F(velJrnReportTest, BaseAddressOfAFolder)
{
    EXPECT_EQ(velJrnReportBaseUrl("/srv/mes comptes#2"), "file:///srv/mes%20comptes%232/");
    EXPECT_EQ(velJrnReportBaseUrl("/"), "file:///");
    // Sets velTheEnterpriseName to Sahel for this scope only, so the current heading can be
    // compared with a known name.
    velValueScope<wxString> name{velTheEnterpriseName, "Sahel"};
    const velJrnReportHeading heading = velCurrentJrnReportHeading("Ventes");
    EXPECT_EQ(heading.application, "Norsalis");
    EXPECT_EQ(heading.journal, "Ventes");
    EXPECT_EQ(heading.enterprise, "Sahel");
    EXPECT_EQ(heading.end, velUserLimitDate());
    // The current heading takes its end from velUserLimitDate and its base from the working
    // folder. That folder is absolute, so the URL must still begin with exactly three slashes.
    EXPECT_EQ(heading.baseUrl, velJrnReportBaseUrl(wxGetCwd()));
    EXPECT_FALSE(heading.baseUrl.StartsWith("file:////"));
}

TEST_F(velJrnReportTest, AmountsInTheFrenchLocale)
{
    // The test stops here when the French locale cannot be set.
    velLocaleScope french("fr_FR.UTF-8");
    ASSERT_TRUE(french.ok());
    std::vector<velArticle> list = {
        velEntry("2025-01-10 00:00:00:000", "r", {{0, "601", "1234567.5"}, {1, "4011", "1234567.5"}})};
    wxString code, exportText;
    velJrnReportTexts(velHeading("J"), entries(list), velFixtureName, &code, &exportText);
    // The page groups thousands and uses a decimal comma with two decimals.
    EXPECT_TRUE(code.Contains("NOWRAP=\"NOWRAP\">1 234 567,50</td>")) << code;
    EXPECT_TRUE(exportText.Contains("601;;Achats & <frais>;1234567.5\n")); // stored text
}

TEST_F(velJrnReportTest, AnAmountThatDoesNotReadIsWrittenAsStoredWithoutAMessage)
{
    std::vector<velArticle> list = {
        velEntry("2025-01-10 00:00:00:000", "r", {{0, "601", "95O00"}, {1, "4011", "95000"}})};
    wxString code, exportText;
    velJrnReportTexts(velHeading("J"), entries(list), velFixtureName, &code, &exportText);
    // Both cells print their stored text without formatting.
    EXPECT_TRUE(code.Contains("NOWRAP=\"NOWRAP\">95O00</td>")) << code;
    EXPECT_TRUE(code.Contains("NOWRAP=\"NOWRAP\">95000</td>")) << code;
    EXPECT_EQ(log.records(), std::vector<velLogRecord>{});
}
} // namespace
