/*
 * Checks the helpers that take one exercise's instance out of a document tree and export it, all
 * driven through wxXmlDocument. velFindCurrentInstance selects an instance by the current exercise
 * and by forecast or realisation, and velInstanceXml and velInstanceText turn it into text. Other
 * helpers build the stylesheet instruction and the "xbrl" root of the statements. They also create
 * the temporary data and stylesheet files in the working folder and write them as UTF-8. Tests
 * that create files run in a scratch folder and capture the log, so a failure must be reported by
 * the expected messages and no others.
 */
#include "velAccountingData.h"
#include "velInstance.h"

#include "velGlobals.h"
#include "velPeriodDates.h"
#include "velPeriodForTests.h"
#include "velTestEnv.h"
#include "velTestLog.h"

#include <QTemporaryFile>
#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/sstream.h>

#include <unistd.h>

#include <memory>

namespace
{
// The document is returned whatever Load reports; the tests pass it well-formed text.
wxXmlDocument velParse(const char* xml)
{
    wxXmlDocument document;
    wxStringInputStream in(wxString::FromUTF8(xml));
    document.Load(in);
    return document;
}

// The realisation holds instances for 2014 and 2015, and the forecast holds only 2015. The note
// keeps an apostrophe, an accented letter and a trailing newline for the text tests.
const char velTwoYears[] =
    "<velmora><exercice>"
    "<instances>"
    "<prevision><instance exercice='2015' kind='p'/></prevision>"
    "<realisation>"
    "<instance exercice='2014' kind='old'/>"
    "<instance exercice='2015' kind='r'><note>l'état\n</note></instance>"
    "</realisation>"
    "</instances>"
    "</exercice></velmora>";

// With exercise 2015, false picks the realisation's 2015 instance and true the forecast's.
// Exercise 2016 has neither instance, which gives null and logs nothing.
TEST(velFindCurrentInstance, TakesTheModulesInstanceOfTheExercise)
{
    velTestLog log;
    velPeriodValueScope<wxString> year(&velPeriodValues::currentExercise, "2015");
    const wxXmlDocument tree = velParse(velTwoYears);
    const wxXmlNode* realised = velFindCurrentInstance(tree, false);
    ASSERT_NE(realised, nullptr);
    EXPECT_EQ(realised->GetAttribute("kind"), "r");
    const wxXmlNode* forecast = velFindCurrentInstance(tree, true);
    ASSERT_NE(forecast, nullptr);
    EXPECT_EQ(forecast->GetAttribute("kind"), "p");

    velPeriodValueScope<wxString> other(&velPeriodValues::currentExercise, "2016");
    EXPECT_EQ(velFindCurrentInstance(tree, false), nullptr);
    EXPECT_TRUE(log.records().empty());
}

// The three trees are an empty document, a foreign root and a root with no exercise. Across the
// three calls, the log holds exactly this one error and this one warning.
TEST(velFindCurrentInstance, ReportsTreesThatAreNoDocument)
{
    velTestLog log;
    EXPECT_EQ(velFindCurrentInstance(wxXmlDocument(), false), nullptr);
    EXPECT_EQ(velFindCurrentInstance(velParse("<other/>"), false), nullptr);
    EXPECT_EQ(velFindCurrentInstance(velParse("<velmora/>"), false), nullptr);
    const std::vector<velLogRecord> expected = {
        {wxLOG_Error, "E343 Document invalide"},
        {wxLOG_Warning,
         "Le format de votre document n'est pas pris en charge par cette version de VELMORA."},
    };
    EXPECT_EQ(log.records(), expected);
}

// velInstanceXml keeps the declaration and the indentation. velInstanceText drops the declaration
// and every line break, keeps the two-space indent, and escapes the apostrophe as &apos;.
TEST(velInstanceText, IsTheIndentedDocumentOnOneLineWithApostrophesEscaped)
{
    velPeriodValueScope<wxString> year(&velPeriodValues::currentExercise, "2015");
    const wxXmlDocument tree = velParse(velTwoYears);
    const wxXmlNode* instance = velFindCurrentInstance(tree, false);
    ASSERT_NE(instance, nullptr);
    const wxString xml = velInstanceXml(*instance);
    EXPECT_EQ(xml, wxString::FromUTF8("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                      "<instance exercice=\"2015\" kind=\"r\">\n"
                                      "  <note>l'état\n</note>\n"
                                      "</instance>\n"));
    EXPECT_EQ(velInstanceText(*instance),
              wxString::FromUTF8("<instance exercice=\"2015\" kind=\"r\">"
                                 "  <note>l&apos;état</note></instance>"));
}

TEST(velStylesheetInstruction, PointsAtTheStylesheet)
{
    EXPECT_EQ(velStylesheetInstruction("tmp.a-style-x.xsl"),
              "<?xml-stylesheet href=\"tmp.a-style-x.xsl\" type=\"text/xsl\"?>");
    // The file name is escaped inside the href, as "&" becomes "&amp;".
    EXPECT_EQ(velStylesheetInstruction("a&b.xsl"),
              "<?xml-stylesheet href=\"a&amp;b.xsl\" type=\"text/xsl\"?>");
}

// Each call replaces the six X's with the same number of characters, so the name keeps its length.
// It creates an empty file in the working folder and returns an absolute path. A second call gives
// a different name, and a folder that does not exist gives "".
TEST(velCreateTempFile, MakesAnEmptyFileInTheWorkingFolder)
{
    velScratchDir dir;
    velCwdScope cwd;
    ASSERT_TRUE(wxSetWorkingDirectory(dir.path()));
    const wxString first = velCreateTempFile("tmp.norsalis-u.Liasse-XXXXXX.xml");
    const wxString second = velCreateTempFile("tmp.norsalis-u.Liasse-XXXXXX.xml");
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    const wxFileName name(first);
    EXPECT_TRUE(name.IsAbsolute());
    EXPECT_EQ(name.GetPath(), wxGetCwd());
    EXPECT_TRUE(name.GetFullName().StartsWith("tmp.norsalis-u.Liasse-"));
    EXPECT_TRUE(name.GetFullName().EndsWith(".xml"));
    EXPECT_EQ(name.GetFullName().length(), wxString("tmp.norsalis-u.Liasse-XXXXXX.xml").length());
    EXPECT_TRUE(wxFileExists(first));
    EXPECT_EQ(wxFileName::GetSize(first), 0u);

    EXPECT_EQ(velCreateTempFile("no such folder/x-XXXXXX.xml"), "");
}

// "é" must be written as the two bytes C3 A9, with no byte-order mark. A missing folder, an empty
// path or an existing folder all make the call return false.
TEST(velWriteUtf8File, WritesUtf8WithoutMarkAndReportsFailures)
{
    velScratchDir dir;
    const wxString path = dir.path() + "/r.xml";
    ASSERT_TRUE(velWriteUtf8File(path, wxString::FromUTF8("<é/>")));
    EXPECT_EQ(velFileBytes(path), "<\xC3\xA9/>");

    EXPECT_FALSE(velWriteUtf8File(dir.path() + "/missing/r.xml", "x"));
    EXPECT_FALSE(velWriteUtf8File("", "x"));
    EXPECT_FALSE(velWriteUtf8File(dir.path(), "x")); // a folder stands in the way
}
TEST(setup1File, MakesTheInstancesFileAndTheStylesheetGoesIntoIt)
{
    velScratchDir dir;
    velCwdScope cwd;
    ASSERT_TRUE(wxSetWorkingDirectory(dir.path()));
    // Every temporary name starts with this prefix, followed by the process id and the host tag.
    velValueScope<wxString> prefix(velTempPrefix, "tmp.norsalis-u.");
    velTestLog log;

    QTemporaryFile file;
    wxString name;
    // setup1File creates the file and names it. setup2File then writes into the same
    // QTemporaryFile, so the two are called in that order on one object.
    setup1File(file, name, "style-XXXXXX.xsl");
    const wxFileName made(name);
    EXPECT_EQ(made.GetPath(), wxGetCwd());
    const wxString own =
        wxString::Format("tmp.norsalis-u.%ld.%s.", long(getpid()), velHostTag());
    EXPECT_TRUE(made.GetFullName().StartsWith(own + "style-")) << name;
    EXPECT_TRUE(wxFileExists(name));
    setup2File(file, wxString::FromUTF8("<xsl>é</xsl>"));
    EXPECT_EQ(velFileBytes(name), "<xsl>\xC3\xA9</xsl>");

    // A file that cannot be made leaves the name as it was; one that cannot be written is named.
    velValueScope<wxString> missing(velTempPrefix, "missing/tmp.norsalis-u.");
    QTemporaryFile other;
    wxString kept = "kept";
    setup1File(other, kept, "data-XXXXXX.xml");
    EXPECT_EQ(kept, "kept");
    ASSERT_TRUE(wxRemoveFile(name));
    // A folder put in place of the stylesheet file makes the second write fail. The message names
    // the path.
    ASSERT_TRUE(wxMkdir(name));
    setup2File(file, "x");
    const std::vector<velLogRecord> expected = {
        {wxLOG_Message, wxString::FromUTF8("Impossible de créer le fichier temporaire "
                                           "d'instance: missing/")
                            + own + "data-XXXXXX.xml"},
        {wxLOG_Message, wxString::FromUTF8("Impossible de créer le fichier ") + name},
    };
    EXPECT_EQ(log.records(), expected);
}

// The root has no children and fifteen attributes in a fixed order. Start 7 March and limit 8
// March at noon give length 1. year_n comes from currentExercise and the two years before it. The
// enterprise values appear twice, and "&" is read back unescaped.
TEST(velStatementsRoot, CarriesTheFifteenAttributesInOrder)
{
    velValueScope<wxString> name(velTheEnterpriseName, "Fils & Co");
    velValueScope<wxString> address(velTheEnterpriseAddress, "Dakar");
    velValueScope<wxString> id(velTheEnterpriseID, "SN-1");
    velPeriodValueScope<wxString> year(&velPeriodValues::currentExercise, "2000");
    velPeriodValueScope<wxDateTime> start(&velPeriodValues::userStartDate,
                                          wxDateTime(7, wxDateTime::Mar, 2000));
    velPeriodValueScope<wxDateTime> limit(&velPeriodValues::userLimitDate,
                                          wxDateTime(8, wxDateTime::Mar, 2000, 12, 0, 0));
    std::unique_ptr<wxXmlNode> root(velStatementsRoot());
    EXPECT_EQ(root->GetName(), "xbrl");
    EXPECT_EQ(root->GetChildren(), nullptr);
    wxString attributes;
    for (const wxXmlAttribute* a = root->GetAttributes(); a; a = a->GetNext())
        attributes += a->GetName() + "=" + a->GetValue() + ";";
    // A day and twelve hours make one whole day; the years cross the century.
    EXPECT_EQ(attributes, "etat=C;enterprise=Fils & Co;date=03/08/00;year_n=2000;"
                          "year_n_1=1999;year_n_2=1998;period=P:A;monnaie=M:1 (en Francs CFA);"
                          "appName=Norsalis;velTheEnterpriseName=Fils & Co;"
                          "velTheEnterpriseAddress=Dakar;velTheEnterpriseID=SN-1;"
                          "velUserStartDate=03/07/00;velUserLimitDate=03/08/00;length=1;");
}

// Every reference to export.xml is replaced, in either quote style. velSiblingAddress keeps only
// the file name and writes its space as %20.
TEST(velStyleForDataFile, PointsEveryDataReferenceAtTheModulesFile)
{
    EXPECT_EQ(velStyleForDataFile("document('export.xml') | document(\"export.xml\")",
                                  "tmp.n.data-a%20b.xml"),
              "document('tmp.n.data-a%20b.xml') | document(\"tmp.n.data-a%20b.xml\")");
    EXPECT_EQ(velSiblingAddress("/w/instances/tmp.n u.data-XyZ123.xml"),
              "tmp.n%20u.data-XyZ123.xml");
}

// The document is written in UTF-8 with a declaration and a two-space indent. Writing onto a
// folder or an empty path returns false and logs nothing.
TEST(velWriteXmlFile, WritesIndentedUtf8AndReportsFailures)
{
    velScratchDir dir;
    wxXmlDocument document;
    document.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "xbrl"));
    document.GetRoot()->AddChild(new wxXmlNode(wxXML_ELEMENT_NODE, wxString::FromUTF8("é")));
    const wxString path = dir.path() + "/data.xml";
    ASSERT_TRUE(velWriteXmlFile(document, path));
    wxFFile file(path, "rb");
    wxString text;
    ASSERT_TRUE(file.ReadAll(&text, wxConvUTF8));
    EXPECT_EQ(text, wxString::FromUTF8("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                       "<xbrl>\n  <é/>\n</xbrl>\n"));
    velTestLog log;
    EXPECT_FALSE(velWriteXmlFile(document, dir.path())); // a folder stands in the way
    EXPECT_FALSE(velWriteXmlFile(document, ""));
    EXPECT_TRUE(log.records().empty());
}
} // namespace
