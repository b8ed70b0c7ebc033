/*
 * Tests the query templates and the query gateway. Templates are written through the fixture under
 * queries/<subject>/<name>.xq and filled by velQueryGenerator.getQuery from a map of #-prefixed
 * names to values; the resulting text and the log records are compared with the expected ones. The
 * gateway tests set velOffLine through a velValueScope and check which modes each state accepts,
 * and what query and getDocumentsList log when they refuse. A velTestLog made in each case
 * captures the records raised after it.
 */
#include "velGlobals.h"
#include "velProgramFolder.h"
#include "velTestLog.h"
#include "velXQGenerator.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

namespace
{
// A name given twice keeps its last value, since each entry assigns over the previous one.
velStringMap velVariables(std::initializer_list<std::pair<const char*, wxString>> entries)
{
    velStringMap map;
    for (const auto& entry : entries)
        map[entry.first] = entry.second;
    return map;
}

class velQueries : public velProgramFolder
{
protected:
    wxString writeTemplate(const wxString& subject, const wxString& name, const std::string& text)
    {
        // Returns writeInstance's path, which the missing-variable test compares with
        // getTemplatePath for the same subject and name.
        return writeInstance("queries/" + subject + "/" + name + ".xq", text);
    }
};

TEST_F(velQueries, ValuesAreEscapedUnlessRawOrAttrString)
{
    // #v sits inside quotes, #attrString does not; the expected texts show #attrString inserted
    // verbatim even when raw is false, and a newline that the template lacks added at the end.
    writeTemplate("t", "q", "v=\"#v\" a=#attrString");
    const wxString value = "<a href=\"x\">&'";
    const wxString escaped = "&lt;a href=&quot;x&quot;&gt;&amp;&apos;";
    const auto variables = velVariables({{"#v", value}, {"#attrString", value}});
    EXPECT_EQ(velQueryGenerator.getQuery("t", "q", variables, false),
              "v=\"" + escaped + "\" a=" + value + "\n");
    EXPECT_EQ(velQueryGenerator.getQuery("t", "q", variables, true),
              "v=\"" + value + "\" a=" + value + "\n");
}

TEST_F(velQueries, TemplateIsFilledInOnePass)
{
    // The expected text shows a single pass. #num becomes the text "#nom", which is not
    // substituted again, and #idx is replaced as a whole rather than as #id followed by x.
    writeTemplate("accounts", "add", "#num,#nom;#num #parentNum #idx #id\n");
    const auto variables = velVariables({{"#num", "#nom"},  // a value holding another name
                                         {"#nom", "Caisse"},
                                         {"#parentNum", "5"},
                                         {"#id", "1"},
                                         {"#idx", "2"}}); // a name beginning with another
    velTestLog log;
    EXPECT_EQ(velQueryGenerator.getQuery("accounts", "add", variables, false),
              "#nom,Caisse;#nom 5 2 1\n");
    EXPECT_TRUE(log.records().empty());
}

TEST_F(velQueries, MissingVariableIsReportedWithTheFullPath)
{
    const wxString path = writeTemplate("journaux", "clear", "#doc #keep");
    velTestLog log;
    // #keep has no entry and is left as it stands; #id has an entry the template never uses, and
    // that is what raises the error naming the full path.
    EXPECT_EQ(velQueryGenerator.getQuery("journaux", "clear",
                                         velVariables({{"#doc", "d"}, {"#id", "3"}}), false),
              "d #keep\n");
    EXPECT_EQ(log.texts(wxLOG_Error),
              std::vector<wxString>{"La variable #id est introuvable dans " + path});
    EXPECT_EQ(velXQGenerator::getTemplatePath("journaux", "clear"), path);
}

TEST_F(velQueries, MissingTemplateGivesAnEmptyText)
{
    const wxString path = velXQGenerator::getTemplatePath("accounts", "none");
    velTestLog log;
    // A template that cannot be loaded yields an empty string, without the trailing newline, and
    // an informational message rather than an error.
    EXPECT_EQ(velQueryGenerator.getQuery("accounts", "none", velVariables({{"#a", "b"}}), false),
              "");
    EXPECT_EQ(log.texts(wxLOG_Message),
              std::vector<wxString>{"Impossible de charger le fichier " + path});
}

TEST(velQueryGateway, AcceptsByOffLineFlagAndMode)
{
    struct Case
    {
        bool offLine;
        int mode;
        bool accepted;
    };
    // Off line only mode 1 passes; on line modes 0 and 1 pass. In every case the answer is left
    // untouched, and a refusal logs the reason followed by the query text.
    const Case cases[] = {
        {true, 1, true}, {true, 0, false}, {true, 2, false}, {false, 0, true}, {false, 1, true},
    };
    for (const auto& c : cases)
    {
        velValueScope<bool> offLine{velOffLine, c.offLine};
        velTestLog log;
        wxString answer = "untouched";
        EXPECT_EQ(query("for $x in y", &answer, c.mode), c.accepted) << c.offLine << c.mode;
        EXPECT_EQ(answer, "untouched");
        if (c.accepted)
            EXPECT_TRUE(log.records().empty());
        else
            EXPECT_EQ(log.texts(wxLOG_Error),
                      std::vector<wxString>{"Cannot execute query while off line\nfor $x in y"});
    }
}

TEST(velQueryGateway, DocumentsList)
{
    {
        velValueScope<bool> offLine{velOffLine, true};
        velTestLog log;
        // Off line the list is empty and the refusal is logged with the query doc('$documents');
        // on line below it is empty too but nothing is logged.
        EXPECT_TRUE(getDocumentsList().IsEmpty());
        EXPECT_EQ(log.texts(wxLOG_Error),
                  std::vector<wxString>{"Cannot execute query while off line\ndoc('$documents')"});
    }
    {
        velValueScope<bool> offLine{velOffLine, false};
        velTestLog log;
        EXPECT_TRUE(getDocumentsList().IsEmpty());
        EXPECT_TRUE(log.records().empty());
    }
    velTestLog log;
    // Only document elements with a name are kept: the other element is skipped, the nameless
    // document raises E245, and the $db_security_data entry is left out.
    const wxArrayString names = velDocumentNames(
        "<documents><document name=\"a.vel\"/><other name=\"x\"/><document/>"
        "<document name=\"$db_security_data\"/><document name=\"b.vel\"/></documents>");
    EXPECT_EQ(std::vector<wxString>(names.begin(), names.end()),
              (std::vector<wxString>{"a.vel", "b.vel"}));
    EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>{"E245 Attribut name attendu"});
}

TEST_F(velQueries, InstalledTemplatesUseAllTheirVariables)
{
    // Points velAppDir at VEL_PROGRAM_DIR so the installed templates are the ones read.
    velAppDir = VEL_PROGRAM_DIR;
    struct Case
    {
        const char* subject;
        const char* name;
        std::vector<const char*> variables;
        bool raw;
    };
    // Each case lists exactly the variables its template uses: an extra one would log an error,
    // and a missing one would leave a # in the text.
    const Case cases[] = {
        {"accounts", "add", {"#doc", "#num", "#nom", "#parentNum"}, false},
        {"accounts", "rename", {"#doc", "#num", "#nom"}, false},
        {"accounts", "delete", {"#doc", "#num"}, false},
        {"enterprises", "setAttribute", {"#doc", "#attribute", "#value"}, false},
        {"instances", "update", {"#doc", "#target", "#exercice", "#newInstance"}, true},
        {"journaux", "setAttribute", {"#doc", "#id", "#attribute", "#value"}, false},
        {"journaux", "clear", {"#doc", "#id"}, false},
    };
    for (const auto& c : cases)
    {
        velStringMap variables;
        for (const char* name : c.variables)
            variables[name] = "VALUE";
        velTestLog log;
        const wxString text = velQueryGenerator.getQuery(c.subject, c.name, variables, c.raw);
        EXPECT_TRUE(log.records().empty()) << c.subject << "/" << c.name;
        EXPECT_TRUE(text.Contains("VALUE")) << c.subject << "/" << c.name;
        // No # left shows every placeholder got a value, provided the installed templates hold no
        // other #.
        EXPECT_FALSE(text.Contains("#")) << c.subject << "/" << c.name << ": " << text;
    }
}
} // namespace
