#include "velDocCommands.h"

#include "../support/velTestEnv.h"
#include "../support/velTestLog.h"

#include <gtest/gtest.h>

#include <wx/filefn.h>
#include <wx/sstream.h>

#include <sys/stat.h>

namespace
{
TEST(velPutInstanceTest, EachLineEndsWithALineFeed)
{
    velScratchDir dir;
    const struct
    {
        std::string bytes;
        const char* expected;
    } cases[] = {
        {"", ""},
        {"<a>\n<b/>\n</a>\n", "<a>\n<b/>\n</a>\n"},
        {"<a>\r\n</a>", "<a>\n</a>\n"},
        {"\n\n", "\n\n"},
    };
    for (const auto& c : cases)
    {
        const wxString file = dir.write("put_instance.xml", c.bytes);
        velStringMap variables;
        ASSERT_TRUE(velPutInstanceVariables(file, "doc.vel", "2025", variables));
        EXPECT_EQ(variables["#newInstance"], wxString::FromUTF8(c.expected)) << c.bytes;
        EXPECT_EQ(variables["#doc"], "doc.vel");
        EXPECT_EQ(variables["#target"], "realisation");
        EXPECT_EQ(variables["#exercice"], "2025");
        EXPECT_EQ(variables.size(), 4u);
    }
}

TEST(velPutInstanceTest, MissingFileLeavesTheVariables)
{
    velScratchDir dir;
    velStringMap variables;
    EXPECT_FALSE(velPutInstanceVariables(dir.path() + "/none.xml", "d", "2025", variables));
    EXPECT_TRUE(variables.empty());
}

wxString attributeNames(const wxXmlNode* node)
{
    wxString names;
    for (const wxXmlAttribute* a = node->GetAttributes(); a; a = a->GetNext())
        names << a->GetName() << "=" << a->GetValue() << ";";
    return names;
}

bool loadTree(wxXmlDocument& document, const wxString& xml)
{
    wxStringInputStream stream(xml);
    return document.Load(stream);
}

TEST(velEnterpriseInfoTest, RewritesTheThreeAttributesLastInOrder)
{
    wxXmlDocument document;
    ASSERT_TRUE(loadTree(document,
                         "<velmora><exercice numero_identification=\"I\" annee=\"2025\" "
                         "designation_entreprise=\"N\" debut=\"x\"/><plan/></velmora>"));
    ASSERT_TRUE(velRewriteEnterpriseInfo(document, "New", "Rue 1", "ID9"));
    EXPECT_EQ(attributeNames(document.GetRoot()->GetChildren()),
              "annee=2025;debut=x;designation_entreprise=New;addresse=Rue 1;"
              "numero_identification=ID9;");
    // Unchanged values are written again all the same.
    ASSERT_TRUE(velRewriteEnterpriseInfo(document, "New", "Rue 1", "ID9"));
    EXPECT_EQ(attributeNames(document.GetRoot()->GetChildren()),
              "annee=2025;debut=x;designation_entreprise=New;addresse=Rue 1;"
              "numero_identification=ID9;");
}

TEST(velEnterpriseInfoTest, ATextNoDocumentHoldsChangesNothing)
{
    const char* const xml = "<velmora><exercice designation_entreprise=\"N\" addresse=\"A\" "
                            "numero_identification=\"I\"/></velmora>";
    const wxString texts[][3] = {{"New\x1B", "Rue", "ID"}, {"New", "Rue\x07", "ID"},
                                 {"New", "Rue", wxString("I\0D", 3)}};
    for (const auto& text : texts)
    {
        wxXmlDocument document;
        ASSERT_TRUE(loadTree(document, xml));
        velTestLog log;
        EXPECT_FALSE(velRewriteEnterpriseInfo(document, text[0], text[1], text[2]));
        EXPECT_EQ(attributeNames(document.GetRoot()->GetChildren()),
                  "designation_entreprise=N;addresse=A;numero_identification=I;");
        EXPECT_EQ(log.texts(wxLOG_Message).size(), 1u);
    }
}

TEST(velEnterpriseInfoTest, OtherTreesStayAsTheyWere)
{
    {
        wxXmlDocument empty;
        EXPECT_FALSE(velRewriteEnterpriseInfo(empty, "a", "b", "c"));
    }
    for (const char* xml : {"<other><exercice a=\"1\"/></other>",
                            "<velmora><plan/><exercice a=\"1\"/></velmora>", "<velmora/>"})
    {
        wxXmlDocument document;
        ASSERT_TRUE(loadTree(document, xml));
        EXPECT_FALSE(velRewriteEnterpriseInfo(document, "a", "b", "c")) << xml;
        for (const wxXmlNode* n = document.GetRoot()->GetChildren(); n; n = n->GetNext())
            EXPECT_EQ(attributeNames(n), n->GetName() == "exercice" ? "a=1;" : "") << xml;
        EXPECT_EQ(attributeNames(document.GetRoot()), "") << xml;
    }
}

wxString stub(const velScratchDir& dir, const wxString& folder, const char* name, bool executable)
{
    const wxString path = dir.write(folder + "/" + name, "#!/bin/sh\n");
    chmod(path.fn_str(), executable ? 0755 : 0644);
    return path;
}

TEST(velCalculatorTest, TheFirstOfTheListWins)
{
    velScratchDir dir;
    const wxString a = dir.path() + "/a", b = dir.path() + "/b";
    stub(dir, "a", "xcalc", true);
    const wxString kcalc = stub(dir, "b", "kcalc", true);
    stub(dir, "a", "gnome-calculator", false); // not executable: skipped
    EXPECT_EQ(velFindCalculator(a + ":" + b), kcalc);
    const wxString gnome = stub(dir, "b", "gnome-calculator", true);
    EXPECT_EQ(velFindCalculator(a + ":" + b), gnome);
    EXPECT_EQ(velFindCalculator(a), a + "/xcalc");
}

TEST(velCalculatorTest, NoneFound)
{
    velScratchDir dir;
    stub(dir, "a", "calc", true);
    EXPECT_EQ(velFindCalculator(dir.path() + "/a"), "");
    EXPECT_EQ(velFindCalculator(""), "");
    // Relative entries are never searched.
    velCwdScope cwd;
    wxSetWorkingDirectory(dir.path());
    stub(dir, "rel", "xcalc", true);
    EXPECT_EQ(velFindCalculator("rel"), "");
    EXPECT_EQ(velNoCalculatorMessage(),
              wxString::FromUTF8("La calculatrice standard n'est pas installée sur cet ordinateur."));
}
}
