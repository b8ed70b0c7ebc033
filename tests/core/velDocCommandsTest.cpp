/*
 * Tests the document commands. They cover copying an instance file into a variable map, rewriting
 * the enterprise attributes of an XML tree, adding a copied journal to a journal book, writing CSV
 * files through failures and folder links, and finding a calculator along a search path. Each test
 * builds its input in a scratch folder, or parses it from a string with loadTree, and then calls
 * one function. It checks trees through attributeNames or journalIds, files through fileText,
 * fileMode and fileCount, and messages through velTestLog. velFileSizeLimit changes process-wide
 * limits for its scope only.
 */
#include "velDocCommands.h"

#include "../support/velTestEnv.h"
#include "../support/velTestLog.h"

#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/sstream.h>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The cases fix the line-ending rule: CRLF becomes LF, a last line without an ending gets one,
// blank lines stay, and empty input stays empty.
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
        // Exactly four keys: the instance text and the three values passed in, with #target fixed
        // to "realisation" in every case.
        EXPECT_EQ(variables.size(), 4u);
    }
}

TEST(velPutInstanceTest, MissingFileLeavesTheVariables)
{
    velScratchDir dir;
    velStringMap variables;
    // The file is missing, so the call fails and adds no key, not even the three fixed ones.
    EXPECT_FALSE(velPutInstanceVariables(dir.path() + "/none.xml", "d", "2025", variables));
    EXPECT_TRUE(variables.empty());
}

// Builds "name=value;" for each attribute in stored order, so comparisons check the order as well
// as the values.
wxString attributeNames(const wxXmlNode* node)
{
    wxString names;
    for (const wxXmlAttribute* a = node->GetAttributes(); a; a = a->GetNext())
        names << a->GetName() << "=" << a->GetValue() << ";";
    return names;
}

// Parses the XML from memory and returns false when it is not well formed.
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
    // In the expected text, attributes the call does not touch keep their places. The three it
    // writes come last, as designation, address, then identifier, even when they stood earlier.
    // "addresse" is added although it was absent.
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
    // Each triple puts one control character (escape, bell or NUL) in one field. The length
    // argument keeps the NUL inside the string.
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
        // One message and untouched attributes show that the whole rewrite is refused, not just
        // the bad field.
        EXPECT_EQ(log.texts(wxLOG_Message).size(), 1u);
    }
}

// The refused shapes are an empty document with no root, a root that is not velmora, an exercice
// that is not the root's first child, and a root with no children.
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
        // Every child is checked, and only exercice may carry its one attribute. The root must
        // gain none either.
        for (const wxXmlNode* n = document.GetRoot()->GetChildren(); n; n = n->GetNext())
            EXPECT_EQ(attributeNames(n), n->GetName() == "exercice" ? "a=1;" : "") << xml;
        EXPECT_EQ(attributeNames(document.GetRoot()), "") << xml;
    }
}

TEST(velEnterpriseInfoTest, OneAttributeIsSetWhereItStandsOrAddedLast)
{
    wxXmlDocument document;
    ASSERT_TRUE(loadTree(document, "<velmora><exercice designation_entreprise=\"N\" "
                                   "annee=\"2025\"/></velmora>"));
    // An existing attribute is set in place (it stays first), while a new one is appended after
    // annee.
    ASSERT_TRUE(velSetEnterpriseAttribute(document, "designation_entreprise", "Niger SA"));
    ASSERT_TRUE(velSetEnterpriseAttribute(document, "addresse", "Rue 2"));
    EXPECT_EQ(attributeNames(document.GetRoot()->GetChildren()),
              "designation_entreprise=Niger SA;annee=2025;addresse=Rue 2;");

    wxXmlDocument other;
    ASSERT_TRUE(loadTree(other, "<velmora><plan/><exercice a=\"1\"/></velmora>"));
    // Here exercice follows plan, so the single-attribute setter refuses it too.
    EXPECT_FALSE(velSetEnterpriseAttribute(other, "addresse", "Rue 2"));
    EXPECT_EQ(attributeNames(other.GetRoot()->GetChildren()->GetNext()), "a=1;");
}

// The book's journals as "nom:id" and the book's count.
wxString journalIds(const wxXmlNode* book)
{
    // "-" stands for a missing count attribute, so a book that never gets one shows "count=-;".
    wxString text = "count=" + book->GetAttribute("count", "-") + ";";
    for (const wxXmlNode* j = book->GetChildren(); j; j = j->GetNext())
        text << j->GetAttribute("nom") << ":" << j->GetAttribute("id") << ";";
    return text;
}

// The new id is one past the larger of the count and the highest id, and count then equals it. For
// example, count 1 with id 5 gives 6. An unreadable or missing count counts as 0, so an empty book
// starts at 1.
TEST(velAddJournalTest, TheCopyTakesTheNextIdAndTheCountFollows)
{
    const struct
    {
        const char* book;
        const char* expected;
    } cases[] = {
        {"<livre_journal count=\"2\"><j nom=\"A\" id=\"1\"/><j nom=\"B\" id=\"2\"/>"
         "</livre_journal>",
         "count=3;A:1;B:2;N:3;"},
        {"<livre_journal/>", "count=1;N:1;"},
        {"<livre_journal count=\"1\"><j nom=\"A\" id=\"5\"/></livre_journal>",
         "count=6;A:5;N:6;"},
        {"<livre_journal count=\"x\"/>", "count=1;N:1;"},
    };
    for (const auto& c : cases)
    {
        wxXmlDocument document;
        ASSERT_TRUE(loadTree(document, c.book));
        wxXmlDocument journal;
        ASSERT_TRUE(loadTree(journal, "<j nom=\"N\" id=\"9\"><e/></j>"));
        ASSERT_TRUE(doAddJrn(journal.GetRoot(), document.GetRoot())) << c.book;
        EXPECT_EQ(journalIds(document.GetRoot()), c.expected) << c.book;
        // A copy, its content with it.
        const wxXmlNode* added = document.GetRoot()->GetChildren();
        // The added journal is the book's last child.
        while (added->GetNext())
            added = added->GetNext();
        // The added node is a separate copy that brings the child e, and the source keeps its own
        // id 9.
        EXPECT_NE(added, journal.GetRoot());
        ASSERT_NE(added->GetChildren(), nullptr);
        EXPECT_EQ(added->GetChildren()->GetName(), "e");
        EXPECT_EQ(journal.GetRoot()->GetAttribute("id"), "9");
    }
}

TEST(velAddJournalTest, WrongArgumentsChangeNothing)
{
    wxXmlDocument document;
    ASSERT_TRUE(loadTree(document, "<livre_journal count=\"1\"/>"));
    wxXmlDocument other;
    ASSERT_TRUE(loadTree(other, "<balances count=\"1\"/>"));
    wxXmlNode journal(wxXML_ELEMENT_NODE, "j");
    velTestLog log;
    // Each bad call logs its own error in this order: null journal, null book, then a book that is
    // not livre_journal. None changes either count.
    EXPECT_FALSE(doAddJrn(nullptr, document.GetRoot()));
    EXPECT_FALSE(doAddJrn(&journal, nullptr));
    EXPECT_FALSE(doAddJrn(&journal, other.GetRoot()));
    EXPECT_EQ(log.texts(wxLOG_Error),
              (std::vector<wxString>{"E338a Journal invalide", "E338b Journal invalide",
                                     wxString::FromUTF8("E737 Incohérence interne")}));
    EXPECT_EQ(journalIds(document.GetRoot()), "count=1;");
    EXPECT_EQ(journalIds(other.GetRoot()), "count=1;");
}

wxString fileText(const wxString& path)
{
    wxString text;
    wxFFile file(path, "rb");
    // A read failure fails the test but still returns an empty text.
    EXPECT_TRUE(file.IsOpened() && file.ReadAll(&text, wxConvUTF8)) << path;
    return text;
}

size_t fileCount(const wxString& folder)
{
    wxArrayString files;
    // Counts files in the folder itself, hidden ones included, so a leftover hidden temporary file
    // would raise the count.
    return wxDir::GetAllFiles(folder, &files, wxString(), wxDIR_FILES | wxDIR_HIDDEN);
}

mode_t fileMode(const wxString& path)
{
    struct stat st;
    // Only the permission bits are kept. A failed stat gives 0.
    return stat(path.fn_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(velCsvFileTest, ANewFileOrAReplacedOneHoldsTheText)
{
    velScratchDir dir;
    // With umask 022, a newly created file should come out as 0644.
    const mode_t previous = umask(022);
    velTestLog log;
    const wxString path = dir.path() + "/out.csv";
    ASSERT_TRUE(velWriteCsvFile(path, "601;Achats;100\n"));
    EXPECT_EQ(fileText(path), "601;Achats;100\n");
    EXPECT_EQ(fileMode(path), mode_t(0644));

    // After the mode is narrowed to 0600, replacing the file keeps that mode rather than resetting
    // it from the umask.
    chmod(path.fn_str(), 0600);
    ASSERT_TRUE(velWriteCsvFile(path, "7;Ventes\n"));
    EXPECT_EQ(fileText(path), "7;Ventes\n");
    EXPECT_EQ(fileMode(path), mode_t(0600));
    ASSERT_TRUE(velWriteCsvFile(path, ""));
    EXPECT_EQ(fileText(path), "");
    // One file only: replacing leaves no temporary file beside the target.
    EXPECT_EQ(fileCount(dir.path()), 1u);
    EXPECT_TRUE(log.texts(wxLOG_Warning).empty());
    // Restores the process umask for the tests that follow.
    umask(previous);
}

// Writes past the size fail for the scope (SIGXFSZ ignored), for root too.
class velFileSizeLimit
{
public:
    explicit velFileSizeLimit(rlim_t bytes)
    {
        // Only the soft limit is lowered, and the old limit is kept for the destructor.
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
        // test process. The handler is set before the limit takes effect.
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~velFileSizeLimit()
    {
        // Restores the limit first and the handler second, so no write can meet the low limit with
        // the default handler.
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    velFileSizeLimit(const velFileSizeLimit&) = delete;
    velFileSizeLimit& operator=(const velFileSizeLimit&) = delete;

private:
    rlimit m_previous;
    void (*m_previousHandler)(int);
};

TEST(velCsvFileTest, AFailureLeavesTheTargetAndSaysWhy)
{
    velScratchDir dir;
    const wxString path = dir.write("out.csv", "old");
    wxMkdir(dir.path() + "/folder.csv");
    velTestLog log;
    // Three failures: a missing parent folder, a folder standing at the target name, and a 15-byte
    // text under a 4-byte limit.
    EXPECT_FALSE(velWriteCsvFile(dir.path() + "/none/out.csv", "a;b\n"));
    EXPECT_FALSE(velWriteCsvFile(dir.path() + "/folder.csv", "a;b\n"));
    {
        velFileSizeLimit limit(4);
        EXPECT_FALSE(velWriteCsvFile(path, "601;Achats;100\n"));
    }
    EXPECT_EQ(log.texts(wxLOG_Warning),
              (std::vector<wxString>{wxString::FromUTF8("Impossible de créer le fichier"),
                                     wxString::FromUTF8("Impossible de créer le fichier"),
                                     wxString::FromUTF8("Impossible d'écrire dans le fichier")}));
    // The old target, the folder and the absent parent are all as before, and no extra file is
    // left.
    EXPECT_EQ(fileText(path), "old");
    EXPECT_TRUE(wxDirExists(dir.path() + "/folder.csv"));
    EXPECT_FALSE(wxDirExists(dir.path() + "/none"));
    EXPECT_EQ(fileCount(dir.path()), 1u);
}

// A name whose ".." follows a folder link is written where the system resolves it, never where
// its text seems to point; once the link's folder is gone, nothing is written.
TEST(velCsvFileTest, ANameThroughAFolderLinkIsWrittenWhereTheSystemResolvesIt)
{
    velScratchDir dir;
    wxMkdir(dir.path() + "/real");
    wxMkdir(dir.path() + "/real/sub");
    // lnk points to real/sub, so the system resolves lnk/.. to real, not to the scratch folder
    // where beside sits.
    ASSERT_EQ(symlink("real/sub", (dir.path() + "/lnk").fn_str()), 0);
    const wxString beside = dir.write("out.csv", "another file");
    const wxString name = dir.path() + "/lnk/../out.csv";
    velTestLog log;
    ASSERT_TRUE(velWriteCsvFile(name, "601;Achats;100\n"));
    EXPECT_EQ(fileText(dir.path() + "/real/out.csv"), "601;Achats;100\n");
    EXPECT_EQ(fileText(beside), "another file");

    // Renaming real leaves lnk dangling, so the name no longer resolves and the write must fail.
    ASSERT_TRUE(wxRenameFile(dir.path() + "/real", dir.path() + "/moved"));
    EXPECT_FALSE(velWriteCsvFile(name, "7;Ventes\n"));
    EXPECT_EQ(log.texts(wxLOG_Warning),
              std::vector<wxString>{wxString::FromUTF8("Impossible de créer le fichier")});
    EXPECT_EQ(fileText(beside), "another file");
    EXPECT_EQ(fileText(dir.path() + "/moved/out.csv"), "601;Achats;100\n");
    // None of the three folders may hold a file matching ".out.csv.*" after the failed write.
    for (const char* folder : {"", "/moved", "/moved/sub"})
        EXPECT_FALSE(wxDir(dir.path() + folder).HasFiles(".out.csv.*")) << folder;
}

// Writes a shell script stub under the folder and sets it to 0755 or 0644.
wxString stub(const velScratchDir& dir, const wxString& folder, const char* name, bool executable)
{
    const wxString path = dir.write(folder + "/" + name, "#!/bin/sh\n");
    chmod(path.fn_str(), executable ? 0755 : 0644);
    return path;
}

// The name ranking decides before the folder order. kcalc in b beats xcalc in a, gnome-calculator
// in b then beats kcalc, and with only a searched, xcalc is found. A stub that is not executable
// is passed over.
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
    // "calc" is not among the names searched for, and an empty path searches nothing.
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
