/*
 * Tests the start-up path: how the first argument picks a way in and sets the start flags, when
 * the wizard hands over, how the time zone and language are found, how the command line becomes
 * absolute file names, which folder a file dialog opens in, and how a new document is named and
 * written from a model's template. Most tests run a table of cases through one call and compare
 * each result. Globals, environment variables and folders are changed only through scope objects,
 * so each test leaves the process as it found it.
 */
#include "velDocumentFile.h"
#include "velGlobals.h"
#include "velProgramFolder.h"
#include "velReferentiel.h"
#include "velStartup.h"
#include "velTestEnv.h"
#include "velTestLog.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/cmdline.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace
{
// The start-up flags, cleared for a test and restored after it.
struct velStartFlags
{
    velValueScope<bool> newDocument{velNewDocument, false};
    velValueScope<bool> openDocument{velOpenDocument, false};
    velValueScope<bool> launch{velLaunch, false};
    // Unlike the other three flags, offLine starts true, so the table's default of true fits every
    // way in that leaves it alone; only the "client" row expects it set to false.
    velValueScope<bool> offLine{velOffLine, true};
};

// Builds an argv as main receives it, with a program name at index 0 and then the given words, so
// an empty list gives argc 1.
struct velArgs
{
    std::vector<const char*> argv;
    explicit velArgs(std::initializer_list<const char*> args) : argv{"vivovovorove"}
    {
        argv.insert(argv.end(), args);
    }
    int argc() const { return static_cast<int>(argv.size()); }
};

// Each row gives the arguments, the expected way, and then the wizard and flag values after
// velApplyWayIn. Keywords match only exactly: "New" and "new " are read as paths. Only the first
// argument counts, so "/data/compta.vel new" is a path. "open" gives the same flags with or
// without a file after it.
TEST(velWayIn, FirstArgumentChoosesTheWayAndItsFlags)
{
    struct Case
    {
        std::initializer_list<const char*> args;
        velWayIn way;
        bool wizard, newDocument, openDocument, launch;
        bool offLine = true;
    };
    const Case cases[] = {
        {{}, velWayIn::wizard, true, false, false, false},
        {{"client"}, velWayIn::client, false, false, false, false, false}, // the web ERP shell
        {{"new"}, velWayIn::newDocument, true, true, false, false},
        {{"open"}, velWayIn::open, false, false, true, true},
        {{"open", "/data/compta.vel"}, velWayIn::open, false, false, true, true},
        {{"New"}, velWayIn::path, false, false, false, true}, // a path, not the keyword
        {{"new "}, velWayIn::path, false, false, false, true},
        {{"/data/compta.vel"}, velWayIn::path, false, false, false, true},
        {{"/data/compta.vel", "new"}, velWayIn::path, false, false, false, true},
    };
    for (const Case& c : cases)
    {
        // Built inside the loop, so every case starts from cleared flags and what velApplyWayIn
        // set for one case cannot carry into the next.
        const velStartFlags flags;
        const velArgs args(c.args);
        const velWayIn way = velWayInOf(args.argc(), args.argv.data());
        // The first argument names the case in failure messages, or "(none)" when argc is 1.
        const std::string label = args.argc() > 1 ? args.argv[1] : "(none)";
        EXPECT_EQ(way, c.way) << label;
        // Applied only after the way is checked, so the flag checks below see what this way sets.
        velApplyWayIn(way);
        EXPECT_EQ(velWayInShowsWizard(way), c.wizard) << label;
        EXPECT_EQ(velNewDocument, c.newDocument) << label;
        EXPECT_EQ(velOpenDocument, c.openDocument) << label;
        EXPECT_EQ(velLaunch, c.launch) << label;
        EXPECT_EQ(velOffLine, c.offLine) << label;
    }
}

// Only velWizardGoOn lets start-up go on after the wizard, unless velLaunch is already set: then
// even 0 goes on.
TEST(velWayIn, WxSideStartsAfterTheWizardOnTenOrLaunch)
{
    // velLaunch starts false here, so the first three checks run with it off; the scope also
    // undoes the assignment made below.
    const velStartFlags flags;
    EXPECT_TRUE(velStartsAfterWizard(velWizardGoOn));
    EXPECT_FALSE(velStartsAfterWizard(0)); // cancelled or closed
    EXPECT_FALSE(velStartsAfterWizard(1));
    velLaunch = true; // the new-document page was finished
    EXPECT_TRUE(velStartsAfterWizard(0));
}

TEST(velKeepLocalTimeZone, NamesTheSystemZoneOnlyWhenNoneIsSet)
{
    // The text is copied because the later setenv and unsetenv calls may make the pointer from
    // getenv invalid; an unset TZ is kept as an empty string.
    const char* pinned = std::getenv("TZ");
    const std::string previous = pinned ? pinned : "";
    const wxDateTime instant(static_cast<time_t>(1719835200)); // 2024-07-01 12:00 UTC

    // The first call runs with the test environment's TZ, which must come back unchanged.
    velKeepLocalTimeZone();
    EXPECT_STREQ(std::getenv("TZ"), previous.c_str()) << "a zone the user set stays";

    unsetenv("TZ");
    // tzset makes the C library read TZ again, so the reference format below uses the unset state.
    tzset();
    const wxString unsetText = instant.Format("%Y-%m-%d %H:%M %z");
    velKeepLocalTimeZone();
    // With no TZ, the call sets it to the system's zone file, with a leading colon.
    EXPECT_STREQ(std::getenv("TZ"), ":/etc/localtime");
    // The same instant formatted with its offset must read as it did with TZ unset, so setting the
    // variable changes no local time.
    EXPECT_EQ(instant.Format("%Y-%m-%d %H:%M %z"), unsetText) << "the same zone as unset";

    // Puts back the saved text and reads it again, so the tests that follow format times as
    // before.
    setenv("TZ", previous.c_str(), 1);
    tzset();
}

// Each case sets LC_ALL, which takes precedence over the other locale variables, and expects the
// toolkit's language_TERRITORY name. The C locale gives en_US and an unknown locale gives an empty
// name.
TEST(velSystemLanguage, NamedByTheToolkitOrEmpty)
{
    struct Case
    {
        const char* locale;
        const char* expected;
    };
    const Case cases[] = {
        {"fr_FR.UTF-8", "fr_FR"},
        {"en_US.UTF-8", "en_US"},
        {"C", "en_US"},     // the toolkit takes the C locale for English
        {"xx_YY.UTF-8", ""}, // unknown: start-up then falls back to en_US
    };
    for (const Case& c : cases)
    {
        // Scoped to one pass of the loop, so LC_ALL is restored before the next locale is set.
        const velEnvScope all("LC_ALL", c.locale);
        EXPECT_EQ(velSystemLanguageName(), c.expected) << c.locale;
    }
}

// Parses as the application object does: the toolkit's declarations, then ours.
struct velParsed
{
    // Parse's return value: 0 on success, -1 when help was asked for, and a positive number on a
    // command-line error.
    int result;
    // The absolute file names built from the parameters, and left empty when parsing failed.
    wxArrayString files;
    // Counts every parameter, keywords such as "new" included.
    size_t params;
};

// Relative parameters are completed against folder; the default "/home/u" is the prefix the tables
// expect.
velParsed velParse(std::initializer_list<const char*> args, const wxString& folder = "/home/u")
{
    const velArgs argv(args);
    // wxCmdLineParser's constructor takes char**, while velArgs holds const char*.
    wxCmdLineParser parser(argv.argc(), const_cast<char**>(argv.argv.data()));
    // The toolkit's declarations go first and the program's follow, in the same order as the
    // application object, so this parse accepts and refuses the same command lines.
    wxTheApp->OnInitCmdLine(parser);
    velDeclareCommandLine(parser);
    // Passing false keeps Parse from showing the usage text itself.
    const int result = parser.Parse(false);
    // Files are gathered only after a successful parse.
    return {result, result == 0 ? velCommandLineFiles(parser, folder) : wxArrayString(),
            parser.GetParamCount()};
}

// The keywords "new" and "open" count as parameters but are not files, while "client" and "New"
// are joined to the folder like any relative name. A relative name keeps its ".." as written.
// Switches, short or long, are not parameters, and up to six parameters are accepted.
TEST(velCommandLine, KeepsFileParametersAndAcceptsTheSwitches)
{
    struct Case
    {
        std::initializer_list<const char*> args;
        std::vector<wxString> files;
        size_t params;
    };
    const Case cases[] = {
        {{}, {}, 0},
        {{"new"}, {}, 1},
        {{"open"}, {}, 1},
        {{"open", "/d/a.vel"}, {"/d/a.vel"}, 2},
        {{"/d/a.vel", "/d/b.kadu"}, {"/d/a.vel", "/d/b.kadu"}, 2}, // start-up opens the last
        {{"client"}, {"/home/u/client"}, 1},
        {{"New"}, {"/home/u/New"}, 1},
        // The system resolves "..", after following any link before it.
        {{"compta.vel", "../awa/b.kadu"}, {"/home/u/compta.vel", "/home/u/../awa/b.kadu"}, 2},
        {{"-q", "/d/a.vel"}, {"/d/a.vel"}, 1},
        {{"--quit", "-o", "-s", "-i", "-r", "-c"}, {}, 0},
        {{"--ohada", "--standard", "--invisible", "--reporting", "--crm"}, {}, 0},
        {{"/a", "/b", "/c", "/d", "/e", "/f"}, {"/a", "/b", "/c", "/d", "/e", "/f"}, 6},
    };
    for (const Case& c : cases)
    {
        const velParsed parsed = velParse(c.args);
        ASSERT_EQ(parsed.result, 0);
        // The wxArrayString is copied into a vector so it can be compared with the expected list
        // and printed.
        EXPECT_EQ(std::vector<wxString>(parsed.files.begin(), parsed.files.end()), c.files);
        EXPECT_EQ(parsed.params, c.params);
    }
}

// A relative name with ".." after a linked folder names the file that the system (and every
// other program) reads for it: ".." leaves the link's target, not the link.
TEST(velCommandLine, ARelativeNameReachesTheFileTheSystemReadsThroughALink)
{
    const velScratchDir w;
    wxMkdir(w.path() + "/real");
    wxMkdir(w.path() + "/real/sub");
    std::error_code error;
    // The link's relative target is taken from the link's own folder, so "dirlink" leads to
    // real/sub and "dirlink/.." leads to real.
    std::filesystem::create_directory_symlink("real/sub", (w.path() + "/dirlink").ToStdString(),
                                              error);
    ASSERT_FALSE(error) << error.message();
    const wxString linked = "<velmora><exercice designation_entreprise='Real'/></velmora>";
    ASSERT_TRUE(createKaduZipFile(linked, w.path() + "/real/t.kadu"));
    // A second file of the same name, one level up, is what dropping "dirlink/.." as text would
    // reach; the two files differ only in their company name.
    ASSERT_TRUE(createKaduZipFile("<velmora><exercice designation_entreprise='W'/></velmora>",
                                  w.path() + "/t.kadu"));

    // The scratch folder is the base for the relative name.
    const velParsed parsed = velParse({"dirlink/../t.kadu"}, w.path());
    ASSERT_EQ(parsed.result, 0);
    ASSERT_EQ(parsed.files.size(), 1u);
    velDocumentBytes xml;
    ASSERT_TRUE(velReadDocumentXml(parsed.files[0], xml)) << parsed.files[0];
    // Finding the content of real/t.kadu shows that the name was read through the link.
    EXPECT_EQ(wxString::FromUTF8(xml.data(), xml.size()), linked) << parsed.files[0];
}

TEST(velCommandLine, RefusesUnknownSwitchesAndASeventhParameter)
{
    const velTestLog log; // the parser reports its errors through the log
    EXPECT_GT(velParse({"-z"}).result, 0);
    EXPECT_GT(velParse({"--verbose-ish"}).result, 0);
    // Seven parameters are one more than the six allowed.
    EXPECT_GT(velParse({"a", "b", "c", "d", "e", "f", "g"}).result, 0);
    // A help request is told apart from an error by -1 rather than a positive count.
    EXPECT_EQ(velParse({"--help"}).result, -1);
}

// The folder a file dialog opens in: the document's, else the documents folder the user's
// settings name, else home; a folder that is missing or belongs to the program is passed over.
TEST(velFileDialogFolder, TheDocumentsThenTheUsersFoldersNeverTheProgramFolder)
{
    velScratchDir home;
    // HOME and XDG_CONFIG_HOME both point into the scratch folder, so the settings file the cases
    // write is the one that is read.
    const velEnvScope homeVar("HOME", home.path().utf8_str());
    const velEnvScope config("XDG_CONFIG_HOME", (home.path() + "/cfg").utf8_str());
    const wxString program = home.path() + "/norsalis/bin";
    const velValueScope<wxString> appDir(velAppDir, program);
    // The program folder holds a document of its own. "Papiers" exists through its .keep file.
    // "binaries" shares the start of the program folder's name.
    home.write("norsalis/bin/examples/Demo.kadu", "");
    home.write("books/Compta.kadu", "");
    home.write("Papiers/.keep", "");
    home.write("norsalis/binaries/x.kadu", "");
    const wxString papers = home.path() + "/Papiers";
    // Rewrites the settings file with only the documents line; the literal "$HOME" is left in it
    // for the reader to expand.
    const auto documentsAt = [&](const char* folder) {
        home.write("cfg/user-dirs.dirs",
                   std::string("XDG_DOCUMENTS_DIR=\"") + folder + "\"\n");
    };

    struct
    {
        const char* documents; // the settings' documents folder
        wxString document;
        wxString expected;
    } cases[] = {
        {"$HOME/Papiers", home.path() + "/books/Compta.kadu", home.path() + "/books"},
        {"$HOME/Papiers", home.path() + "/books/../books/Compta.kadu", home.path() + "/books"},
        {"$HOME/Papiers", "", papers},
        {"$HOME/Papiers", "Compta.kadu", papers},
        {"$HOME/Papiers", home.path() + "/gone/Compta.kadu", papers},
        {"$HOME/Papiers", program + "/examples/Demo.kadu", papers},
        {"$HOME/Papiers", program + "/Demo.kadu", papers},
        {"$HOME/Papiers", program + "/../bin/Demo.kadu", papers},
        {"$HOME/Missing", "", home.path()},
        {"$HOME/norsalis/bin", program + "/Demo.kadu", home.path()},
        {"$HOME/norsalis/bin/examples", "", home.path()},
        // A folder whose name only begins like the program's is not the program's.
        {"$HOME/Papiers", home.path() + "/norsalis/binaries/x.kadu",
         home.path() + "/norsalis/binaries"},
    };
    for (const auto& c : cases)
    {
        documentsAt(c.documents);
        EXPECT_EQ(velFileDialogFolderFor(c.document), c.expected)
            << c.documents << " " << c.document;
    }
}

// A ".." after a link goes up from where the link leads, as the system reads the name: the
// dialog opens where the document is, not in the folder that the name's text suggests, where
// another document of the same name may be. A folder reached through a link is the program's
// all the same.
TEST(velFileDialogFolder, FollowsLinksAsTheSystemDoes)
{
    velScratchDir home;
    const velEnvScope homeVar("HOME", home.path().utf8_str());
    const velEnvScope config("XDG_CONFIG_HOME", (home.path() + "/cfg").utf8_str());
    home.write("cfg/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Papiers\"\n");
    home.write("Papiers/.keep", "");
    home.write("f/a/doc.kadu", "");
    home.write("f/a/b/.keep", "");
    home.write("f/doc.kadu", ""); // another document, of the same name
    home.write("norsalis/bin/examples/Demo.kadu", "");
    // fn_str gives the name in the file system's encoding, as std::filesystem expects.
    const std::string f = std::string(home.path().fn_str()) + "/f";
    // "lnk" leads to a/b, so "f/lnk/.." is f/a by the system and f by the text; the second
    // doc.kadu sits in f so that the two readings find different files.
    std::filesystem::create_directory_symlink("a/b", f + "/lnk");
    std::filesystem::create_directory_symlink(std::string(home.path().fn_str()) + "/norsalis",
                                              f + "/program");
    // The expected folders are built from f with every link resolved, since the results come back
    // in that form.
    const wxString real = wxString(std::filesystem::canonical(f).c_str(), wxConvFile);
    const velValueScope<wxString> appDir(velAppDir, home.path() + "/norsalis/bin");
    struct
    {
        wxString document;
        wxString expected;
    } cases[] = {
        {home.path() + "/f/lnk/../doc.kadu", real + "/a"},
        {home.path() + "/f/lnk/doc.kadu", real + "/a/b"},
        {home.path() + "/f/./a/../doc.kadu", real},
        {home.path() + "/f/program/bin/examples/Demo.kadu", home.path() + "/Papiers"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(velFileDialogFolderFor(c.document), c.expected) << c.document;
}

// Filter 0 adds ".kadu" and filter 1 adds ".vel". A name that already ends in either suffix, in
// any letter case, is kept whatever the filter, and an empty name stays empty.
TEST(velNewDocumentTarget, AddsTheSelectedSuffixOnlyWhenNoneOfOursEndsTheName)
{
    struct Case
    {
        const char* chosen;
        int filter;
        const char* target;
    };
    const Case cases[] = {
        {"/d/compta", 0, "/d/compta.kadu"},
        {"/d/compta", 1, "/d/compta.vel"},
        {"/d/compta.txt", 1, "/d/compta.txt.vel"},
        {"/d/compta.VEL", 0, "/d/compta.VEL"}, // a suffix in any letter case
        {"/d/compta.Kadu", 1, "/d/compta.Kadu"},
        {"/d/compta.vel", 0, "/d/compta.vel"},
        {"/d/compta.kadu", 1, "/d/compta.kadu"},
        // The letters without their dot are no suffix.
        {"/d/Compta.novel", 0, "/d/Compta.novel.kadu"},
        {"/d/Nouvel", 0, "/d/Nouvel.kadu"},
        {"/d/Travel", 1, "/d/Travel.vel"},
        {"/d/Comptakadu", 1, "/d/Comptakadu.vel"},
        {"", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(velNewDocumentTarget(c.chosen, c.filter), c.target) << c.chosen;
}

// A catalogue whose models are installed, absent, without template or with a broken one.
class velNewDocumentTest : public velProgramFolder
{
protected:
    // The expected output of a new document: after CRLF pairs become LF, what is read back must
    // equal this text exactly, non-ASCII letter and XML declaration included.
    const std::string templateXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                    "<velmora><exercice nom=\"Société\"/></velmora>";

    // One plan with four models: SN has a readable template, GONE has no installed folder, BARE
    // has a folder but only conf.xml, and BAD's template has unclosed elements.
    void SetUp() override
    {
        velProgramFolder::SetUp();
        writeCatalogue(R"(<referentiels>
          <referentiel code="OHADA" name="Ohada" avalaible="true">
            <plan code="CG" name="General" avalaible="true">
              <model code="SN" name="Normal" src="SN/" avalaible="true"/>
              <model code="GONE" name="Gone" src="GONE/" avalaible="true"/>
              <model code="BARE" name="Bare" src="BARE/" avalaible="true"/>
              <model code="BAD" name="Broken" src="BAD/" avalaible="true"/>
            </plan>
          </referentiel>
        </referentiels>)");
        writeInstance("SN/default/fr_FR/template.xml", templateXml);
        writeInstance("BARE/default/fr_FR/conf.xml", "<conf/>");
        writeInstance("BAD/default/fr_FR/template.xml", "<velmora><exercice>");
        // The log scope holds whatever initReferentiels reports while loading. The load must
        // follow the writes above, because it reads the catalogue and instance files they create.
        const velTestLog quiet;
        initReferentiels();
    }

    wxString instances() const { return dir.path() + "/instances"; }
};

// The target's suffix selects the format, and each file is read back with the reader for that
// kind; no log record means the write reported nothing.
TEST_F(velNewDocumentTest, WritesTheModelsTemplateInTheTargetsFormat)
{
    const velTestLog log;
    for (const char* name : {"/new.vel", "/new.kadu"})
    {
        const wxString target = dir.path() + name;
        ASSERT_TRUE(velWriteNewDocument(velSystem("CG", "SN"), instances(), target)) << name;
        wxString text;
        if (velDocumentFileKindOf(target) == velDocumentFileKind::vel)
            text = readVelFile(target);
        else
            ASSERT_TRUE(velReadKaduFile(target, text));
        text.Replace("\r\n", "\n");
        EXPECT_EQ(text, wxString::FromUTF8(templateXml.c_str())) << name;
    }
    EXPECT_TRUE(log.records().empty());
}

TEST_F(velNewDocumentTest, WritesNothingWithoutAUsableTemplate)
{
    // The expected path joins instances() with the platform separator and the rest with "/", the
    // way the missing-template message builds it.
    const wxString sep(wxFileName::GetPathSeparator());
    const wxString missing = "The template \"%s\" of the presentation model is missing or cannot "
                             "be read. No document was created.";
    struct Case
    {
        const char* chart;
        const char* model;
        wxString message;
    };
    const Case cases[] = {
        {"CG", "GONE",
         "The presentation model \"GONE\" is not installed. No document was created."},
        {"CG", "NOPE", // not in the catalogue
         "The presentation model \"NOPE\" is not installed. No document was created."},
        {"CG", "BARE",
         wxString::Format(missing, instances() + sep + "BARE/default/fr_FR/template.xml")},
        {"CG", "BAD",
         wxString::Format(missing, instances() + sep + "BAD/default/fr_FR/template.xml")},
    };
    for (const Case& c : cases)
    {
        const velTestLog log;
        const wxString target = dir.path() + "/new.vel";
        EXPECT_FALSE(velWriteNewDocument(velSystem(c.chart, c.model), instances(), target))
            << c.model;
        // A failed write leaves no file at the target, not even a partial one.
        EXPECT_FALSE(wxFileExists(target)) << c.model;
        // Exactly one error record, with the exact text, for each case.
        EXPECT_EQ(log.records(), (std::vector<velLogRecord>{{wxLOG_Error, c.message}})) << c.model;
    }
}
} // namespace
