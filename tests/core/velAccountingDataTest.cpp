#include "velAccountingData.h"
#include "velInstance.h"

#include "velGlobals.h"
#include "velTestEnv.h"
#include "velTestLog.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/sstream.h>

namespace
{
wxXmlDocument velParse(const char* xml)
{
    wxXmlDocument document;
    wxStringInputStream in(wxString::FromUTF8(xml));
    document.Load(in);
    return document;
}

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

TEST(velFindCurrentInstance, TakesTheModulesInstanceOfTheExercise)
{
    velTestLog log;
    velValueScope<wxString> year(velCurrentExercise, "2015");
    const wxXmlDocument tree = velParse(velTwoYears);
    const wxXmlNode* realised = velFindCurrentInstance(tree, false);
    ASSERT_NE(realised, nullptr);
    EXPECT_EQ(realised->GetAttribute("kind"), "r");
    const wxXmlNode* forecast = velFindCurrentInstance(tree, true);
    ASSERT_NE(forecast, nullptr);
    EXPECT_EQ(forecast->GetAttribute("kind"), "p");

    velValueScope<wxString> other(velCurrentExercise, "2016");
    EXPECT_EQ(velFindCurrentInstance(tree, false), nullptr);
    EXPECT_TRUE(log.records().empty());
}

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

TEST(velInstanceText, IsOneLineWithApostrophesEscaped)
{
    velValueScope<wxString> year(velCurrentExercise, "2015");
    const wxXmlDocument tree = velParse(velTwoYears);
    const wxXmlNode* instance = velFindCurrentInstance(tree, false);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(velInstanceText(*instance),
              wxString::FromUTF8("<instance exercice=\"2015\" kind=\"r\"><note>l&apos;état"
                                 "</note></instance>"));
}

TEST(velStylesheetInstruction, PointsAtTheStylesheet)
{
    EXPECT_EQ(velStylesheetInstruction("tmp.a-style-x.xsl"),
              "<?xml-stylesheet href=\"tmp.a-style-x.xsl\" type=\"text/xsl\"?>");
    EXPECT_EQ(velStylesheetInstruction("a&b.xsl"),
              "<?xml-stylesheet href=\"a&amp;b.xsl\" type=\"text/xsl\"?>");
}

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

TEST(velWriteUtf8File, WritesUtf8WithoutMarkAndReportsFailures)
{
    velScratchDir dir;
    const wxString path = dir.path() + "/r.xml";
    ASSERT_TRUE(velWriteUtf8File(path, wxString::FromUTF8("<é/>")));
    wxFFile file(path, "rb");
    std::string bytes(static_cast<size_t>(file.Length()), '\0');
    file.Read(&bytes[0], bytes.size());
    EXPECT_EQ(bytes, "<\xC3\xA9/>");

    EXPECT_FALSE(velWriteUtf8File(dir.path() + "/missing/r.xml", "x"));
    EXPECT_FALSE(velWriteUtf8File("", "x"));
    EXPECT_FALSE(velWriteUtf8File(dir.path(), "x")); // a folder stands in the way
}
} // namespace
