/*
 * Tests the text helpers of reports. These fill a report template from a velReportValues set,
 * gather that set from program values, name temporary report files, cut statement anchors from
 * captions, build file URLs and choose how the web view loads a page. Most tests are tables whose
 * input is streamed on failure, so the failing case is named. Scope objects set program values,
 * period values, the locale and the working folder before the calls that read them.
 */
#include "velReport/velReportText.h"

#include "velGlobals.h"
#include "velInstance.h"
#include "velPeriodDates.h"
#include "velPeriodForTests.h"
#include "velTestEnv.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <unistd.h>

namespace
{
// Every field gets a distinct value, so a placeholder filled from the wrong field shows in the
// output. instanceName already has its backslashes doubled, as velCurrentReportValues gives it,
// and dataFile is a file URL.
velReportValues sampleValues()
{
    velReportValues v;
    v.enterpriseAddress = "12 rue A";
    v.enterpriseID = "SN-042";
    v.enterprise = "Alpha";
    v.currentYear = "2015";
    v.length = "12";
    v.date = "31/12/2015(inclu)";
    v.instanceName = "C:\\\\doc.kadu-2015-realisation";
    v.instance = "<instance exercice='2015'/>";
    v.dataFile = "file:///tmp/data.xml";
    return v;
}

// Longest first: @enterpriseAddress and @enterpriseID must be replaced before @enterprise, or
// "@enterprise" would match their start and leave "Address" or "ID" behind. A placeholder followed
// by letters still matches ("@enterprises" gives "Alphas"). A doubled "@@enterprise" keeps its
// first "@", and a lone "@" stays. The stylesheet case shows that the literal "export.xml" is
// replaced by dataFile even though it has no "@".
TEST(velFillReportTemplate, ReplacesEveryPlaceholderLongestFirst)
{
    struct Case
    {
        const char* text;
        const char* filled;
    };
    const Case cases[] = {
        {"@enterpriseAddress|@enterpriseID|@enterprise", "12 rue A|SN-042|Alpha"},
        {"@currentYear @length @date", "2015 12 31/12/2015(inclu)"},
        {"@instanceName / @instance", "C:\\\\doc.kadu-2015-realisation / <instance exercice='2015'/>"},
        {"<?xml-stylesheet href=\"export.xml\"?>", "<?xml-stylesheet href=\"file:///tmp/data.xml\"?>"},
        // every occurrence, in text, attributes and scripts alike
        {"<a title=\"@enterprise\">@enterprise</a><script>var y='@currentYear';</script>",
         "<a title=\"Alpha\">Alpha</a><script>var y='2015';</script>"},
        {"@enterprises @@enterprise e@", "Alphas @Alpha e@"},
        {"no placeholder", "no placeholder"},
        {"", ""},
    };
    const velReportValues values = sampleValues();
    for (const auto& c : cases)
        EXPECT_EQ(velFillReportTemplate(c.text, values), c.filled) << c.text;
}

// User texts and instanceName are escaped for XML: & < > " and ' become entities, so "Fils & Co
// <SARL>" gives "Fils &amp; Co &lt;SARL&gt;". The instance field is an XML fragment and goes in
// unchanged.
TEST(velFillReportTemplate, EscapesUserTextsButNotTheInstanceFragment)
{
    velReportValues v = sampleValues();
    v.enterprise = "Fils & Co <SARL>";
    v.enterpriseAddress = "\"Quartier\" l'Ouest";
    v.enterpriseID = "<script>alert(1)</script>";
    v.instanceName = "/home/a&b/<doc>.vel-2015-realisation";
    EXPECT_EQ(velFillReportTemplate("<e name=\"@enterprise\">@enterpriseAddress</e>", v),
              "<e name=\"Fils &amp; Co &lt;SARL&gt;\">&quot;Quartier&quot; l&apos;Ouest</e>");
    EXPECT_EQ(velFillReportTemplate("<id>@enterpriseID</id>", v),
              "<id>&lt;script&gt;alert(1)&lt;/script&gt;</id>");
    EXPECT_EQ(velFillReportTemplate("@instanceName", v),
              "/home/a&amp;b/&lt;doc&gt;.vel-2015-realisation");
    EXPECT_EQ(velFillReportTemplate("@instance", v), "<instance exercice='2015'/>");
}

// Values are not scanned again after they are put in. "@date export.xml" stays as written even
// though both "@date" and "export.xml" are placeholders in a template, so the filling is a single
// pass over the template alone.
TEST(velFillReportTemplate, NeverReadsPlaceholdersInsideValues)
{
    velReportValues v = sampleValues();
    v.enterprise = "@date export.xml";
    v.instance = "<i note='@currentYear'/>";
    EXPECT_EQ(velFillReportTemplate("@enterprise|@instance", v),
              "@date export.xml|<i note='@currentYear'/>");
}

// The user limit date of 31 Dec 2015 10:30 comes out as "31/12/2015(inclu)" under the French
// locale, with its time dropped. instanceName is the path with each backslash doubled, then "-",
// the exercise and "-realisation" when the second argument is false. instance and dataFile are
// left empty for the caller to fill.
TEST(velCurrentReportValues, ComeFromTheProgramValues)
{
    velValueScope<wxString> name(velTheEnterpriseName, "Alpha");
    velValueScope<wxString> address(velTheEnterpriseAddress, "Dakar");
    velValueScope<wxString> id(velTheEnterpriseID, "SN-1");
    velPeriodValueScope<wxString> year(&velPeriodValues::currentExercise, "2015");
    velPeriodValueScope<int> months(&velPeriodValues::exerciseMonths, 12);
    velPeriodValueScope<wxDateTime> limit(&velPeriodValues::userLimitDate,
                                          wxDateTime(31, wxDateTime::Dec, 2015, 10, 30));
    // The locale may be missing on a machine, so the test stops here rather than failing on the
    // date text.
    velLocaleScope french("fr_FR.UTF-8");
    ASSERT_TRUE(french.ok());

    const velReportValues realised = velCurrentReportValues("C:\\Docs\\a.kadu", false);
    EXPECT_EQ(realised.enterprise, "Alpha");
    EXPECT_EQ(realised.enterpriseAddress, "Dakar");
    EXPECT_EQ(realised.enterpriseID, "SN-1");
    EXPECT_EQ(realised.currentYear, "2015");
    EXPECT_EQ(realised.length, "12");
    EXPECT_EQ(realised.date, "31/12/2015(inclu)");
    EXPECT_EQ(realised.instanceName, "C:\\\\Docs\\\\a.kadu-2015-realisation");
    EXPECT_TRUE(realised.instance.empty());
    EXPECT_TRUE(realised.dataFile.empty());

    // An exercise begun in March.
    velPeriodValueScope<int> shorter(&velPeriodValues::exerciseMonths, 10);
    // With true, the suffix becomes "-prevision". The length follows the inner scope's 10 months,
    // so the values are read at call time.
    const velReportValues forecast = velCurrentReportValues("/home/u/a.vel", true);
    EXPECT_EQ(forecast.instanceName, "/home/u/a.vel-2015-prevision");
    EXPECT_EQ(forecast.length, "10");
}

// The name is the prefix, the process id, ".", the host tag, ".", then the template's name cut at
// its first dot, and "-XXXXXX.xml". "a.b.xml" gives "a-XXXXXX.xml". A name with no dot or an empty
// name is kept whole, and ".xml" is always added.
TEST(velReportTempTemplate, NamesTheFileAfterTheTemplate)
{
    velValueScope<wxString> prefix(velTempPrefix, "tmp.norsalis-compta.");
    // The process's id and machine follow the prefix: the clean-up of another process spares
    // the file.
    const wxString own =
        wxString::Format("tmp.norsalis-compta.%ld.%s.", long(getpid()), velHostTag());
    struct Case
    {
        const char* templateFile;
        const char* name;
    };
    const Case cases[] = {
        {"Liasse.xml", "Liasse-XXXXXX.xml"},
        {"balance_age.xml", "balance_age-XXXXXX.xml"},
        {"a.b.xml", "a-XXXXXX.xml"},
        {"gl", "gl-XXXXXX.xml"},
        {"", "-XXXXXX.xml"}, // the journal view has no template
    };
    for (const auto& c : cases)
        EXPECT_EQ(velReportTempTemplate(c.templateFile), own + c.name) << c.templateFile;
}

// With " - ", the anchor is the text before it. Without it, the anchor is the text before the last
// blank, and there is none when there is no blank. A dash with no blanks around it ("X-Y") does
// not count as the separator.
TEST(velStatementAnchor, IsTheCodeBeforeTheDash)
{
    struct Case
    {
        const char* caption;
        const char* anchor;
    };
    const Case cases[] = {
        {"BILAN - Bilan actif", "BILAN"},
        {"A 1 - Immobilisations", "A 1"}, // the blank inside the code stays
        {"TAFIRE", ""},                   // no dash and no blank: nothing
        {"Note 3", "Note"},               // no dash: cut before the last blank
        {"X-Y", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(velStatementAnchor(c.caption), c.anchor) << c.caption;
}

TEST(velFileNameToUrl, PercentEncodesThePath)
{
    struct Case
    {
        const char* path;
        const char* url;
    };
    const Case cases[] = {
        {"/opt/norsalis/instances/tmp.a-Liasse-Ab12Cd.xml",
         "file:///opt/norsalis/instances/tmp.a-Liasse-Ab12Cd.xml"},
        {"/my dir/#1/100%/it's.xml", "file:///my%20dir/%231/100%25/it%27s.xml"},
        {"/a&b/<c>.xml", "file:///a%26b/%3Cc%3E.xml"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(velFileNameToUrl(c.path), c.url) << c.path;
    EXPECT_EQ(velFileNameToUrl(wxString::FromUTF8("/données/é.xml")),
              "file:///donn%C3%A9es/%C3%A9.xml");
}

// The expected URL is built from wxGetCwd, the folder as the system reports it after the change,
// not from dir.path(). velCwdScope is created before the folder changes.
TEST(velFileNameToUrl, TakesRelativePathsFromTheWorkingFolder)
{
    velScratchDir dir;
    velCwdScope cwd;
    ASSERT_TRUE(wxSetWorkingDirectory(dir.path()));
    const wxString cwdPath = wxGetCwd();
    EXPECT_EQ(velFileNameToUrl("tmp.x-Liasse.xml"),
              velFileNameToUrl(cwdPath + "/tmp.x-Liasse.xml"));
    EXPECT_TRUE(velFileNameToUrl("a.xml").StartsWith("file:///"));
}

// The anchor is encoded like the path ("A 1" gives "A%201"), and an empty anchor still leaves the
// "#". velUrlWithoutFragment cuts at the literal "#" only, so the encoded "%23" in the path stays.
TEST(velFileUrlWithAnchor, AppendsTheEncodedAnchor)
{
    EXPECT_EQ(velFileUrlWithAnchor("/r/Liasse.xml", "BILAN"), "file:///r/Liasse.xml#BILAN");
    EXPECT_EQ(velFileUrlWithAnchor("/r/Liasse.xml", "A 1"), "file:///r/Liasse.xml#A%201");
    EXPECT_EQ(velFileUrlWithAnchor("/r/Liasse.xml", ""), "file:///r/Liasse.xml#");
    EXPECT_EQ(velUrlWithoutFragment("file:///r/a%23b.xml#A%201"), "file:///r/a%23b.xml");
}

// Only an empty view or "about:blank" gets a plain load. Any other current URL, a remote one too,
// gets a reload.
TEST(velLoadPageAction, LoadsOnlyIntoAnEmptyView)
{
    EXPECT_EQ(velLoadPageAction(""), velPageLoad::load);
    EXPECT_EQ(velLoadPageAction("about:blank"), velPageLoad::load);
    EXPECT_EQ(velLoadPageAction("file:///r/gl.xml"), velPageLoad::reload);
    EXPECT_EQ(velLoadPageAction("https://example.org/"), velPageLoad::reload);
}

// When out of date, the same file as the current page, with or without a fragment, gives
// reloadThenAnchor, even for the same anchor. Another file gives reload, and an empty or blank
// view gives load. When up to date, the same address needs nothing and any other address is
// loaded.
TEST(velStatementsAction, FollowsTheTable)
{
    const wxString file = "file:///r/Liasse-A1.xml";
    const wxString bilan = file + "#BILAN";
    const wxString tafire = file + "#TAFIRE";
    struct Case
    {
        bool outOfDate;
        wxString current;
        wxString address;
        velPageLoad action;
    };
    const Case cases[] = {
        {true, "about:blank", bilan, velPageLoad::load},
        {true, "", bilan, velPageLoad::load},
        {true, bilan, tafire, velPageLoad::reloadThenAnchor},
        {true, bilan, bilan, velPageLoad::reloadThenAnchor},
        {true, file, tafire, velPageLoad::reloadThenAnchor},
        {true, "file:///r/other.xml", tafire, velPageLoad::reload},
        {false, bilan, bilan, velPageLoad::none},
        {false, bilan, tafire, velPageLoad::load},
        {false, "about:blank", bilan, velPageLoad::load},
        {false, "", bilan, velPageLoad::load},
    };
    for (const auto& c : cases)
        EXPECT_EQ(velStatementsAction(c.outOfDate, c.current, c.address), c.action)
            << c.outOfDate << " " << c.current << " -> " << c.address;
}
} // namespace
