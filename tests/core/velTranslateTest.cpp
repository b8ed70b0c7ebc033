/*
 * Tests how .lang files fill the velTranslations table and how velTranslate looks keys up in it.
 * It also covers the errors logged for missing files and folders, loading a language folder,
 * building the language list from languages.lang with English as the fallback, and the installed
 * tables. Most tests run in a scratch program folder whose language is fr_FR. Each test checks the
 * log and the working folder left behind, as well as the table.
 */
#include "velTranslate.h"
#include "velGlobals.h"
#include "velProgramFolder.h"
#include "velTestEnv.h"
#include "velTestLog.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

namespace
{
// A program folder in a scratch folder (interface language fr_FR, empty table), with the
// globals and working folder restored after.
class velTranslations_ : public velProgramFolder
{
protected:
    // Writes bytes under langs/ in the scratch folder and gives back the file's path.
    wxString lang(const wxString& relative, const std::string& bytes)
    {
        return dir.write("langs/" + relative, bytes);
    }
};

TEST_F(velTranslations_, FileLinesFollowTheFormat)
{
    // The expected table below sets the line rules. Keys and values are trimmed of spaces and
    // tabs, but the bytes around "v" are kept. A later key replaces an earlier one, and the line
    // splits at its first '='. Lines with an empty key, an empty value, no '=' or a '#' in the
    // first column are dropped; after a leading space, "#kept" is an ordinary key. The last line
    // is read without a newline.
    const wxString path = lang("fr_FR/t.lang",
                               "a=b\n"
                               "a= c d\n"
                               " x = y \n"
                               "empty=\n"
                               "=nokey\n"
                               "eq=b=c\n"
                               "#comment=skipped\n"
                               " #kept=yes\n"
                               "tab\t=\tvalue\t\n"
                               "nbsp=\xC2\xA0v\xC2\xA0\n"
                               "noequals\n"
                               "last=line without newline");
    retrieveTranslations(path);
    velStringMap expected;
    expected["a"] = "c d";
    expected["x"] = "y";
    expected["eq"] = "b=c";
    expected["#kept"] = "yes";
    expected["tab"] = "value";
    expected["nbsp"] = wxString::FromUTF8("\xC2\xA0v\xC2\xA0");
    expected["last"] = "line without newline";
    // Seven entries, so no dropped line was stored under some other key.
    EXPECT_EQ(velTranslations.size(), expected.size());
    for (const auto& entry : expected)
        EXPECT_EQ(velTranslate(entry.first), entry.second) << entry.first;
    // An empty value is not stored, so the key itself comes back.
    EXPECT_EQ(velTranslate("empty"), "empty");
}

TEST_F(velTranslations_, CrLfAndByteOrderMarkReadAsPlainLines)
{
    // The leading bytes are skipped and the "\r" of each line is dropped, so the first key and
    // both values read as written.
    retrieveTranslations(lang("fr_FR/crlf.lang", "\xEF\xBB\xBF" "first=un\r\nsecond=deux\r\n"));
    EXPECT_EQ(velTranslate("first"), "un");
    EXPECT_EQ(velTranslate("second"), "deux");
    EXPECT_EQ(velTranslations.size(), 2u);
}

TEST_F(velTranslations_, LookupNeverInserts)
{
    velTranslations["known"] = "connu";
    // Neither lookup adds an entry: the table still holds only "known", and velTranslateAlt gives
    // the key back here even though the table has it.
    EXPECT_EQ(velTranslate("unknown"), "unknown");
    EXPECT_EQ(velTranslateAlt("known"), "known");
    EXPECT_EQ(velTranslations.size(), 1u);
}

TEST_F(velTranslations_, MissingFileIsReported)
{
    velTestLog log;
    retrieveTranslations(dir.path() + "/nothing.lang");
    EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>{wxS("E452b Incohérence interne")});
}

// Update reads every .lang file under fr_FR, subfolders and dot-names included. It ignores other
// suffixes and the en_US folder, and drops entries loaded before it.
TEST_F(velTranslations_, UpdateLoadsEveryFileOfTheLanguageFolder)
{
    lang("fr_FR/a.lang", "Journal=Journal\nSave=Enregistrer\n");
    lang("fr_FR/sub/b.lang", "Open=Ouvrir\n");
    lang("fr_FR/.hidden.lang", "Close=Fermer\n");
    lang("fr_FR/notes.txt", "Print=Imprimer\n");
    lang("en_US/a.lang", "Save=Save as\n");
    velTranslations["stale"] = "old";

    velTestLog log;
    updateTranslations();
    EXPECT_EQ(velTranslate("Save"), "Enregistrer");
    EXPECT_EQ(velTranslate("Open"), "Ouvrir");
    EXPECT_EQ(velTranslate("Close"), "Fermer");
    EXPECT_EQ(velTranslate("Print"), "Print");
    EXPECT_EQ(velTranslate("stale"), "stale");
    EXPECT_TRUE(log.records().empty());
    // Update leaves the working folder at instances.
    EXPECT_EQ(wxGetCwd(), dir.path() + "/instances");
}

TEST_F(velTranslations_, MissingLanguageFolderLoadsNothing)
{
    // A ".lang" file in the current folder must not be taken for the language's files.
    lang("en_US/a.lang", "Save=Save as\n");
    // The working folder holds a.lang, so loading it by a relative name would wrongly fill the
    // table.
    wxSetWorkingDirectory(dir.path() + "/langs/en_US");
    velTranslations["stale"] = "old";

    velTestLog log;
    updateTranslations();
    // The table is emptied even when the language folder is missing.
    EXPECT_TRUE(velTranslations.empty());
    const wxString folder = dir.path() + "/langs/fr_FR/";
    const std::vector<wxString> expected = {folder + wxS(" Accès impossible 1"),
                                            folder + wxS(" Accès impossible 2")};
    EXPECT_EQ(log.texts(wxLOG_Error), expected);
    EXPECT_EQ(wxGetCwd(), dir.path() + "/instances");
}

TEST_F(velTranslations_, LanguageListComesFromTheLanguageFolder)
{
    // The list comes from the current language's languages.lang, in file order. Keys take the form
    // lang_CODE and values are trimmed. Lines without '=' or with an empty code are dropped, and
    // so is any code with no folder of its own.
    lang("fr_FR/languages.lang", "# offered\nlang_fr_FR=Français\nlang_en_US = English \n"
                                 "lang_de_DE=Deutsch\nbad line\nlang_=Nothing\n");
    lang("en_US/languages.lang", "lang_en_US=English only\n");

    velTestLog log;
    wxArrayString codes;
    const wxArrayString names = getLanguagesList(codes);
    // de_DE has no folder: dropped from both lists at the same position.
    EXPECT_EQ(codes, wxArrayString(2, std::vector<wxString>{"fr_FR", "en_US"}.data()));
    EXPECT_EQ(names, wxArrayString(2, std::vector<wxString>{wxString::FromUTF8("Français"),
                                                            "English"}.data()));
    EXPECT_TRUE(log.records().empty());
    // Building the list leaves the working folder at langs.
    EXPECT_EQ(wxGetCwd(), dir.path() + "/langs");
}

TEST_F(velTranslations_, LanguageListFallsBackToEnglish)
{
    lang("fr_FR/t.lang", "a=b\n");
    // fr_FR has no languages.lang, so en_US's is used; es_ES is dropped because it has no folder.
    lang("en_US/languages.lang", "lang_es_ES=Español\nlang_en_US=English\nlang_fr_FR=Français\n");

    wxArrayString codes;
    const wxArrayString names = getLanguagesList(codes);
    EXPECT_EQ(codes, wxArrayString(2, std::vector<wxString>{"en_US", "fr_FR"}.data()));
    EXPECT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "English");
    EXPECT_EQ(wxGetCwd(), dir.path() + "/langs");
}

// With no languages.lang in either folder, both lists come back empty and two errors are logged.
TEST_F(velTranslations_, NoLanguageListAnywhere)
{
    lang("fr_FR/t.lang", "a=b\n");
    velTestLog log;
    wxArrayString codes;
    EXPECT_TRUE(getLanguagesList(codes).empty());
    EXPECT_TRUE(codes.empty());
    const std::vector<wxString> expected = {
        wxS("Erreur de d'incohérence interne n°3848b, impossible de changer le repertoire courrant."),
        wxS("E452a Incohérence interne")};
    EXPECT_EQ(log.texts(wxLOG_Error), expected);
}

TEST(velInstalledTranslations, FrenchTableCoversTheKeysInUse)
{
    // The installation's own files, laid out beside the executable.
    velCwdScope cwd;
    // The scopes restore the working folder, program folder, language and table that these tests
    // change.
    velValueScope<wxString> appDir(velAppDir, VEL_PROGRAM_DIR);
    velValueScope<wxString> language(velCurrentLanguage, "fr_FR");
    velValueScope<velStringMap> table(velTranslations, velStringMap());
    velTestLog log;
    updateTranslations();
    EXPECT_EQ(velTranslate("is not a valid amount."), "n'est pas un montant valide.");
    wxArrayString codes;
    getLanguagesList(codes);
    EXPECT_NE(codes.Index("fr_FR"), wxNOT_FOUND);
    EXPECT_NE(codes.Index("en_US"), wxNOT_FOUND);
    EXPECT_TRUE(log.records().empty());
}

// The English texts that were French or misspelt, and the French ones, which stay the
// program's own, as the installed tables give them.
TEST(velInstalledTranslations, EnglishTextsOfTheDialogsAndTheChartPrintout)
{
    velCwdScope cwd;
    velValueScope<wxString> appDir(velAppDir, VEL_PROGRAM_DIR);
    velValueScope<wxString> language(velCurrentLanguage, "en_US");
    velValueScope<velStringMap> table(velTranslations, velStringMap());
    velTestLog log;
    const struct
    {
        const char* key;
        const char* english;
        const char* french;
    } texts[] = {
        {"Create an accounting document", "Create an accounting document",
         "Créer un document comptable"},
        {"Tittle", "Title", "Intitulé"},
        {"This  balance is the starting point of your accounting.",
         "This balance is the starting point of your accounting.",
         "Cette balance est le point de départ de votre comptabilité."},
        {"These informations will be disclosed on your reports.",
         "This information will be disclosed on your reports.",
         "Ces informations figureront sur vos états."},
        {"Le plan des comptes", "Chart of accounts", "Le plan des comptes"},
        {"Désignation de l'entreprise", "Company name", "Désignation de l'entreprise"},
        {"Adresse", "Address", "Adresse"},
        {"Numéro d'Identification", "Identification number", "Numéro d'Identification"},
        {"Exercice clos le 31-12-%s", "Year ended 31-12-%s", "Exercice clos le 31-12-%s"},
        {"Durée (en mois):", "Length (months):", "Durée (en mois):"},
        {"Le plan des comptes au %s (inclu)", "The chart of accounts on %s (included)",
         "Le plan des comptes au %s (inclus)"},
        {"Your computer should be connected to Internet to use this feature.",
         "Your computer should be connected to Internet to use this feature.",
         "Votre ordinateur doit être connecté à Internet pour utiliser cette fonction."},
        {"Imprimé le @DATE@ à @TIME@ - Page @PAGENUM@ sur @PAGESCNT@",
         "Printed on @DATE@ at @TIME@ - Page @PAGENUM@ of @PAGESCNT@",
         "Imprimé le @DATE@ à @TIME@ - Page @PAGENUM@ sur @PAGESCNT@"},
        {"Aperçu avant impression", "Print preview", "Aperçu avant impression"},
    };
    for (const char* lang : {"en_US", "fr_FR"})
    {
        velCurrentLanguage = lang;
        // Each language starts from an empty table.
        velTranslations.clear();
        updateTranslations();
        for (const auto& text : texts)
            EXPECT_EQ(velTranslate(wxString::FromUTF8(text.key)),
                      wxString::FromUTF8(lang == std::string("en_US") ? text.english
                                                                      : text.french))
                << lang << " " << text.key;
    }
    EXPECT_TRUE(log.records().empty());
}
} // namespace
