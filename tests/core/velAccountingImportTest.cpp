// The accounting module's import of entry files and its opening-balances dialog, on the
// installed demonstration document under Xvfb, the dialogs answered by the test hooks.
#include "velAccounting.h"

#include "velAmount.h"
#include "velAnswerModal.h"
#include "velBalance/velBalance.h"
#include "velConvert.h"
#include "velDlg/velFirstBalanceDlg.h"
#include "velDocument.h"
#include "velDocumentFile.h"
#include "velFrame/velFrame.h"
#include "velGL/velGrandLivreBook.h"
#include "velGlobals.h"
#include "velInstalledProgram.h"
#include "velInstance.h"
#include "velPeriodDates.h"
#include "velPeriodForTests.h"
#include "velTestLog.h"
#include "velTestXml.h"
#include "velTranslate.h"
#include "veljournal/velJrn.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Each test opens the demonstration document, with the temporary prefix, an empty translation
// table and the 2025 period set. It reaches the accounting module through the top frame, and its
// log captures every message the program emits.
class velImportTest : public velInstalledProgram
{
protected:
    velValueScope<wxString> prefix{velTempPrefix, "tmp.norsalis-import-test."};
    velValueScope<velStringMap> table{velTranslations, velStringMap()};
    velPeriodValueScope<wxDateTime> start{&velPeriodValues::userStartDate,
                                          wxDateTime(1, wxDateTime::Jan, 2025)};
    velPeriodValueScope<wxDateTime> limit{&velPeriodValues::userLimitDate,
                                          wxDateTime(31, wxDateTime::Dec, 2025)};
    velTestLog log;
    velDocument* document = nullptr;
    velAccounting* module = nullptr;

    /// The interface language of the test.
    virtual const char* interfaceLanguage() const { return "en_US"; }
    /// The document the test opens.
    virtual wxString documentPath() { return VEL_PROGRAM_DIR "/examples/Sahel-Negoce-2025.kadu"; }

    void SetUp() override
    {
        // The language is set before the program starts and before updateTranslations. Subclasses
        // change it by overriding interfaceLanguage.
        velCurrentLanguage = interfaceLanguage();
        velInstalledProgram::SetUp();
        updateTranslations();
        document = open(documentPath());
        ASSERT_NE(document, nullptr);
        auto* frame = dynamic_cast<velFrame*>(wxTheApp->GetTopWindow());
        ASSERT_NE(frame, nullptr);
        module = frame->getCompta(false);
        ASSERT_NE(module, nullptr);
        // The journal is initialised, the document marked unmodified and the log cleared.
        // IsModified and the message checks then see only what the test itself does.
        module->initJournal(true);
        document->Modify(false);
        log.clear();
    }

    void TearDown() override
    {
        velInstalledProgram::TearDown();
        // Runs after the base TearDown and removes the temporary files of this run.
        velRemoveOwnTempFiles();
    }

    wxString trialBalance() const
    {
        // The balance as XML text. Equal texts before and after an action show that the trial
        // balance did not move.
        std::unique_ptr<wxXmlNode> balance(module->getBalance()->toXml(wxString()));
        return velXmlText(*balance);
    }

    // The entries with lines of the journal page of that name; -1 without page.
    int entriesOf(const wxString& name) const
    {
        // Page names are compared after translation, and only entries that have movements are
        // counted. The first page with a matching name answers.
        for (velJrnCore* page : module->getJournal()->getPages())
            if (velTranslate(page->getName()) == name)
            {
                const velArticleObjContainer& entries = page->getArticles();
                int count = 0;
                for (size_t i = 0; i < entries.size(); ++i)
                    count += entries[i].hasMouvements() ? 1 : 0;
                return count;
            }
        return -1;
    }
};

// The page of the book whose display name is the name; the first one in list order.
velJrnCore* velPageNamed(velAccounting& module, const wxString& name)
{
    // Compares the untranslated display name, unlike entriesOf.
    for (velJrnCore* page : module.getJournal()->getPages())
        if (page->getName() == name)
            return page;
    return nullptr;
}

// The journal an import puts an entry into is the first one, in list order, that bears the
// name as the user reads it now: after renames, additions and deletions, among journals whose
// names read alike, blanks and letter case aside.
class velImportJournalsTest : public velImportTest
{
protected:
    /// Imports one entry into the journal of that name; the page of the book that took it,
    /// null when none did (or several). The import brings the entry in unless refused.
    velJrnCore* importInto(const wxString& journal, bool refused = false)
    {
        // Records each page's entry count. The page whose count changes took the import; if two
        // pages change, the result is null.
        std::map<velJrnCore*, size_t> before;
        for (velJrnCore* page : module->getJournal()->getPages())
            before[page] = page->getArticles().GetCount();
        const std::string name = journal.ToStdString(wxConvUTF8);
        // One balanced entry: 6011 debit 10 and 4011 credit 10, piece IMP9, with the journal name
        // in the last field of both lines.
        const wxString path = dir.write("entry.csv", "2025-03-10;6011;10;D;FA-9;Import;IMP9;" +
                                                         name + "\n2025-03-10;4011;10;C;FA-9;"
                                                                 "Import;IMP9;" +
                                                         name + "\n");
        // The import must return true exactly when the entry is not expected to be refused.
        EXPECT_EQ(module->importEcritures("velmora", path), !refused) << journal;
        velJrnCore* took = nullptr;
        for (velJrnCore* page : module->getJournal()->getPages())
            if (page->getArticles().GetCount() != before[page])
            {
                if (took)
                    return nullptr;
                took = page;
            }
        return took;
    }

    size_t journalCount() const { return module->getJournal()->getPages().size(); }
};

TEST_F(velImportJournalsTest, anImportFollowsTheJournalsRenamedAddedAndDeleted)
{
    // Found by its display name, the page should be the one that an import under the same name
    // reaches.
    velJrnCore* purchases = velPageNamed(*module, wxS("Journal des achats"));
    ASSERT_NE(purchases, nullptr);
    EXPECT_EQ(importInto(wxS("Journal des achats")), purchases);

    // Fills the rename dialog's controls named "comboBox" and "text", then answers OK.
    velAnswerModal<wxDialog> rename([](wxDialog* dialog) {
        dynamic_cast<wxComboBox*>(dialog->FindWindow("comboBox"))
            ->SetValue(wxS("Journal des achats"));
        dynamic_cast<wxTextCtrl*>(dialog->FindWindow("text"))->SetValue("Achats 2025");
        return int(wxID_OK);
    });
    wxTEST_DIALOG(module->renameJournal(), rename);
    const size_t journals = journalCount();
    // The renamed page keeps taking imports under its new name.
    EXPECT_EQ(importInto("Achats 2025"), purchases);
    // The old name is free: the import makes its journal again.
    velJrnCore* again = importInto(wxS("Journal des achats"));
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, purchases);
    EXPECT_EQ(journalCount(), journals + 1);

    velAnswerModal<wxTextEntryDialog> add([](wxTextEntryDialog* dialog) {
        dialog->SetValue("Effets");
        return int(wxID_OK);
    });
    // addJournal asks for the name in a text entry dialog, answered "Effets".
    wxTEST_DIALOG(module->addJournal(), add);
    velJrnCore* effects = velPageNamed(*module, "Effets");
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(importInto("Effets"), effects);
    EXPECT_EQ(journalCount(), journals + 2);

    velAnswerModal<wxDialog> remove([](wxDialog* dialog) {
        dynamic_cast<wxComboBox*>(dialog->FindWindow("comboBox"))->SetValue("Effets");
        return int(wxID_OK);
    });
    // deleteJournal opens the choice dialog, then a message dialog answered Yes.
    wxTEST_DIALOG(module->deleteJournal(), remove, wxExpectModal<wxMessageDialog>(wxYES));
    ASSERT_EQ(journalCount(), journals + 1);
    // The deleted journal takes nothing more: a new one of its name does.
    velJrnCore* later = importInto("Effets");
    ASSERT_NE(later, nullptr);
    EXPECT_NE(later, effects);
    EXPECT_EQ(journalCount(), journals + 2);
    // Renames, additions and deletions must log no error.
    EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>{});
}

// The demonstration document with four more journals, read in French: the journal of
// management balances under its English name, which French translates, and under the French
// name itself; and one name twice.
class velImportNamesTest : public velImportJournalsTest
{
protected:
    // French makes the English-named journal display under its French name.
    const char* interfaceLanguage() const override { return "fr_FR"; }

    wxString documentPath() override
    {
        wxString text;
        EXPECT_TRUE(velReadKaduFile(VEL_PROGRAM_DIR "/examples/Sahel-Negoce-2025.kadu", text));
        wxString added;
        // Adds four journals: the English and French names of the SIG type, then "Doublon" twice
        // with no special type.
        for (const wxString& name : {english, french, twice, twice})
            added << "<journal_auxiliaire budget=\"false\" id=\"\" deleted=\"false\" nom=\""
                  << name << "\" special_type=\"" << (name == twice ? "" : "sig") << "\"/>";
        // The closing tag must occur exactly once, so that the journals go into the one book.
        EXPECT_EQ(text.Replace("</livre_journal>", added + "</livre_journal>"), 1u);
        const wxString path = dir.path() + "/journaux.kadu";
        // The edited text is packed into a new .kadu in the scratch folder. The demonstration file
        // stays untouched.
        EXPECT_TRUE(createKaduZipFile(text, path));
        return path;
    }

    /// The pages of the added journals, in list order.
    std::vector<velJrnCore*> added() const
    {
        // Matched by stored name. The two "Doublon" pages both match, which makes four pages in
        // list order.
        std::vector<velJrnCore*> pages;
        for (velJrnCore* page : module->getJournal()->getPages())
            for (const wxString& name : {english, french, twice})
                if (page->getStoredName() == name)
                    pages.push_back(page);
        return pages;
    }

    const wxString english = "Management Balances Journal";
    const wxString french = wxS("Journal des soldes intermédiaires de gestion");
    const wxString twice = "Doublon";
};

// A name goes to the first journal that bears it, as shown or as stored, in either language,
// blanks and letter case aside: no look-alike journal is made.
TEST_F(velImportNamesTest, anImportTakesTheFirstJournalOfItsNameAsShownOrStored)
{
    const std::vector<velJrnCore*> pages = added();
    ASSERT_EQ(pages.size(), 4u);
    // The page stored under the English name displays the French name, so two pages read alike in
    // French.
    ASSERT_EQ(pages[0]->getName(), french);
    const size_t journals = journalCount();

    // Letter case and surrounding blanks are ignored. Every spelling reaches the first "Doublon",
    // never the second.
    EXPECT_EQ(importInto(twice), pages[2]);
    EXPECT_EQ(importInto("doublon"), pages[2]);
    EXPECT_EQ(importInto(" DOUBLON "), pages[2]);
    // Both journals of the SIG's type take no import, by either of their names: in French the
    // one stored under the English name bears both.
    EXPECT_EQ(importInto(french, true), nullptr);
    EXPECT_EQ(importInto(english, true), nullptr);
    velCurrentLanguage = "en_US";
    updateTranslations();
    EXPECT_EQ(importInto(english, true), nullptr);
    // In English, the SIG journal is the one stored under the French name.
    EXPECT_EQ(module->getJournal()->getSigJrn(), pages[1]);
    EXPECT_EQ(importInto(french, true), nullptr);
    // No journal was created for any of the refused or reused names.
    EXPECT_EQ(journalCount(), journals);
    EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>{});
}

const char* const velFile = "2025-03-10;6011;1200.50;D;FA-IMP-1;Import test;IMP1;\n"
                            "2025-03-10;4011;1200.50;C;FA-IMP-1;Import test;IMP1;\n"
                            "\n"
                            "2025-03-11;6011;10;D;FA-IMP-2;Import achat;IMP2;Achats importes\n"
                            "2025-03-11;4011;10;C;FA-IMP-2;Import achat;IMP2;Achats importes\n"
                            "2024-06-01;6011;5;D;FA-IMP-3;Ancien;IMP3;Achats importes\n"
                            "2024-06-01;4011;5;C;FA-IMP-3;Ancien;IMP3;Achats importes\n";

TEST_F(velImportTest, theImportedEntriesReachTheirJournalsAndTheTrialBalance)
{
    const wxString path = dir.write("entries.csv", velFile);
    const wxString before = trialBalance();
    const size_t posted = module->getJournal()->getPostedArticles().size();
    // The file selector offers every file; Cancel imports nothing.
    velAnswerModal<wxFileDialog> cancel([&](wxFileDialog* dialog) {
        EXPECT_EQ(dialog->GetMessage(), "Select a file");
        EXPECT_EQ(dialog->GetWildcard().AfterLast('|'), "*");
        return int(wxID_CANCEL);
    });
    wxTEST_DIALOG(module->importEcritures("velmora"), cancel);
    EXPECT_EQ(module->getJournal()->getPostedArticles().size(), posted);

    // Three entries go to two journals, both new: "Journal des imports" for the unnamed one, and
    // "Achats importes".
    ASSERT_TRUE(module->importEcritures("velmora", path));
    EXPECT_EQ(entriesOf("Journal des imports"), 1);
    EXPECT_EQ(entriesOf("Achats importes"), 2);
    EXPECT_EQ(module->getJournal()->getPostedArticles().size(), posted + 3);
    const wxString after = trialBalance();
    EXPECT_NE(after, before);
    EXPECT_TRUE(document->IsModified());
    // The entry of 2024 is kept, and said to lie outside the ledger, in the same message.
    const std::vector<wxString> messages = log.texts(wxLOG_Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Entries imported: 3, journals: 2, new journals: 2.\n"
                           "One entry was imported into the journal \"Journal des imports\".\n"
                           "2 entries were imported into the journal \"Achats importes\".\n"
                           "One imported entry is dated before the opening balance or after the "
                           "working date: it stays in its journal, but the ledger does not "
                           "count it.");
}

// The message after an import gives the totals, then how many entries came into which journals,
// in the interface's language; the file's dates are all year first, so it says no order. The
// line on 521, which has sub-accounts, comes in and is listed.
TEST_F(velImportTest, anImportSaysWhatCameIn)
{
    // The message expects two entries from the first two lines and one entry, VI-1, from the last
    // two. Account 521 has sub-accounts, so it is listed in the message.
    const char* const file =
        "2025-03-15;6011;1200.50;DE:4011;FA-118;Achat;FA-118;Journal des achats\n"
        "2025-03-16;6011;80;DE:4011;FA-119;Achat;FA-119;Journal des achats\n"
        "2025-03-16;521;80;D;VI-1;Virement;VI-1\n"
        "2025-03-16;585;80;C;VI-1;Virement;VI-1\n";
    const struct
    {
        const char* language;
        const char* message;
    } cases[] = {
        {"en_US", "Entries imported: 3, journals: 2, new journals: 1.\n"
                  "2 entries were imported into the journal \"Journal des achats\".\n"
                  "One entry was imported into the journal \"Journal des imports\".\n"
                  "These account numbers are not leaves of the chart: their lines were "
                  "imported, and the statements count them under the account shown. Add them "
                  "to the chart to post to them.\n"
                  "- 521 (one line): total account \"Banques locales\", which has "
                  "sub-accounts."},
        // The journals are there since the first import.
        {"fr_FR", "\xC3\x89" "critures import\xC3\xA9" "es : 3, journaux : 2, nouveaux "
                  "journaux : 0.\n"
                  "2 \xC3\xA9" "critures ont \xC3\xA9t\xC3\xA9 import\xC3\xA9" "es dans le "
                  "journal \xC2\xAB Journal des achats \xC2\xBB.\n"
                  "Une \xC3\xA9" "criture a \xC3\xA9t\xC3\xA9 import\xC3\xA9" "e dans le "
                  "journal \xC2\xAB Journal des imports \xC2\xBB.\n"
                  u8"Ces numéros de compte ne sont pas des comptes de détail du plan : leurs "
                  u8"lignes ont été importées, et les états les comptent sous le compte indiqué. "
                  u8"Ajoutez-les au plan pour les mouvementer.\n"
                  u8"- 521 (une ligne) : compte de regroupement « Banques locales », qui a des "
                  u8"sous-comptes."},
    };
    const wxString path = dir.write("entries.csv", file);
    // The language at the start is held in a scope object while the loop changes it.
    velValueScope<wxString> restoredLanguage(velCurrentLanguage, velCurrentLanguage);
    for (const auto& c : cases)
    {
        velCurrentLanguage = c.language;
        updateTranslations();
        log.clear();
        // The same file is imported once per language. Each run must log exactly one message, in
        // that language.
        ASSERT_TRUE(module->importEcritures("velmora", path)) << c.language;
        EXPECT_EQ(log.texts(wxLOG_Message), std::vector<wxString>{wxString::FromUTF8(c.message)})
            << c.language;
    }
}

TEST_F(velImportTest, anEntryOfTheOpeningDayIsPostedAfterTheOpeningBalance)
{
    // The opening balance's date, including its time, which the imported entry must match.
    const wxDateTime opening = module->firstBalanceDate();
    ASSERT_TRUE(opening.IsValid());
    const wxString day = opening.Format("%Y-%m-%d");
    // Both lines are dated the opening day, in year-first form.
    const wxString path = dir.write("entries.csv", (day + ";6011;7;D;FA-IMP-9;Premier jour;IMP9;\n" +
                                                    day + ";4011;7;C;FA-IMP-9;Premier jour;IMP9;\n")
                                                       .utf8_string());
    const size_t posted = module->getJournal()->getPostedArticles().size();
    ASSERT_TRUE(module->importEcritures("velmora", path));
    EXPECT_EQ(module->getJournal()->getPostedArticles().size(), posted + 1);
    EXPECT_EQ(log.texts(wxLOG_Message),
              std::vector<wxString>{"Entries imported: 1, journals: 1, new journals: 1.\n"
                                    "One entry was imported into the journal \"Journal des "
                                    "imports\"."});
    const velArticleObjContainer& entries = module->getJrn("Journal des imports")->getArticles();
    ASSERT_FALSE(entries.empty());
    // The entry is the last one in its journal, and its value date equals the opening date
    // exactly.
    EXPECT_TRUE(entries[entries.size() - 1].valueDate.IsEqualTo(opening));
}

TEST_F(velImportTest, aRefusedFileChangesNothing)
{
    const wxString path = dir.write("entries.csv", std::string(velFile) + "abc;6011;1;D;R;L;P;J\n");
    const size_t pages = module->getJournal()->getPages().size();
    const size_t posted = module->getJournal()->getPostedArticles().size();
    const wxString before = trialBalance();
    EXPECT_FALSE(module->importEcritures("velmora", path));
    EXPECT_EQ(module->getJournal()->getPages().size(), pages);
    EXPECT_EQ(module->getJournal()->getPostedArticles().size(), posted);
    EXPECT_EQ(trialBalance(), before);
    // Nothing was posted, so the document stays unmodified.
    EXPECT_FALSE(document->IsModified());
    const std::vector<wxString> messages = log.texts(wxLOG_Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].EndsWith("Line 8: unreadable date \"abc\"")) << messages[0];
}

// A date that names no real day refuses the whole file, in every layout: nothing changes.
TEST_F(velImportTest, aDateOfNoRealDayRefusesTheFile)
{
    const struct
    {
        const char* source;
        std::string text;
        const char* fault; // the end of the message
    } cases[] = {
        {"velmora", std::string(velFile) + "2025-13-01;6011;1;D;R;L;P;J\n",
         "Line 8: unreadable date \"2025-13-01\""},
        {"perfecto",
         "Date\tCompte\tD\xC3\xA9" "bit\tCr\xC3\xA9" "dit\tR\xC3\xA9" "f\xC3\xA9rence\tLibell"
         "\xC3\xA9\tPi\xC3\xA8" "ce\tJournal\n"
         "2025-03-10\t6011\t5\t0\tR\tL\tP\tJ\n2025-02-29\t4011\t0\t5\tR\tL\tP\tJ\n",
         "Line 3: unreadable date \"2025-02-29\""},
        {"ccmx", "1,2025-00-10,J,6011,R,L,P,5,0.00\n2,2025-03-10,J,4011,R,L,P,0.00,5\n",
         "Line 1: unreadable date \"2025-00-10\""},
        // Other separators, a sign, a year of five digits: no day is made up.
        {"velmora", std::string(velFile) + "2025/02/30;6011;1;D;R;L;P;J\n",
         "Line 8: unreadable date \"2025/02/30\""},
        {"velmora", "2025/13/01 10:30;6011;1;D;R;L;P;J\n2025-03-10;4011;1;C;R;L;P;J\n",
         "Line 1: unreadable date \"2025/13/01 10:30\""},
        {"perfecto",
         "Date\tCompte\tD\xC3\xA9" "bit\tCr\xC3\xA9" "dit\tR\xC3\xA9" "f\xC3\xA9rence\tLibell"
         "\xC3\xA9\tPi\xC3\xA8" "ce\tJournal\n"
         "2025-03-10\t6011\t5\t0\tR\tL\tP\tJ\n30.02.2025\t4011\t0\t5\tR\tL\tP\tJ\n",
         "Line 3: unreadable date \"30.02.2025\""},
        {"perfecto",
         "Date\tCompte\tD\xC3\xA9" "bit\tCr\xC3\xA9" "dit\tR\xC3\xA9" "f\xC3\xA9rence\tLibell"
         "\xC3\xA9\tPi\xC3\xA8" "ce\tJournal\n"
         "10000-01-01\t6011\t5\t0\tR\tL\tP\tJ\n2025-03-10\t4011\t0\t5\tR\tL\tP\tJ\n",
         "Line 2: unreadable date \"10000-01-01\""},
        {"ccmx", "1,2025-03-10,J,6011,R,L,P,5,0.00\n2,-2025-01-01,J,4011,R,L,P,0.00,5\n",
         "Line 2: unreadable date \"-2025-01-01\""},
        {"ccmx", "1,02/30/2025,J,6011,R,L,P,5,0.00\n2,2025-03-10,J,4011,R,L,P,0.00,5\n",
         "Line 1: unreadable date \"02/30/2025\""},
    };
    // The state is recorded once, before all the cases, and compared after all of them. No refused
    // file may leave a trace.
    const size_t pages = module->getJournal()->getPages().size();
    const size_t posted = module->getJournal()->getPostedArticles().size();
    const wxString before = trialBalance();
    for (const auto& c : cases)
    {
        log.clear();
        // Each case overwrites the same file in the scratch folder.
        EXPECT_FALSE(module->importEcritures(c.source, dir.write("entries.txt", c.text)))
            << c.source;
        const std::vector<wxString> messages = log.texts(wxLOG_Message);
        ASSERT_EQ(messages.size(), 1u) << c.source;
        EXPECT_TRUE(messages[0].EndsWith(c.fault)) << messages[0];
    }
    EXPECT_EQ(module->getJournal()->getPages().size(), pages);
    EXPECT_EQ(module->getJournal()->getPostedArticles().size(), posted);
    EXPECT_EQ(trialBalance(), before);
    EXPECT_FALSE(document->IsModified());
}

// Dates in numbers of every shape come in as their day, in each layout: a day and a month are
// read day first when nothing says otherwise, and the summary says so; a time of day is kept
// only in the stored form.
TEST_F(velImportTest, numericDatesOfEveryShapeImportTheirDay)
{
    // The tab-separated perfecto layout starts with this header line.
    const char* const header = "Date\tCompte\tD\xC3\xA9" "bit\tCr\xC3\xA9" "dit\tR\xC3\xA9"
                               "f\xC3\xA9rence\tLibell\xC3\xA9\tPi\xC3\xA8" "ce\tJournal\n";
    const struct
    {
        const char* text;
        const char* valueDate;
        bool dayAndMonth;
    } dates[] = {
        {"03/04/2025", "2025-04-03 00:00:00:000", true},
        {"13/04/2025", "2025-04-13 00:00:00:000", true},
        {"2025/03/15 10:30", "2025-03-15 00:00:00:000", false},
        {"15.03.2025", "2025-03-15 00:00:00:000", true},
        {"2025-03-15T10:30:00", "2025-03-15 00:00:00:000", false},
        {"2025-03-15 10:30:00:250", "2025-03-15 10:30:00:250", false},
        {"150325", "2025-03-15 00:00:00:000", false},
    };
    for (const char* source : {"velmora", "perfecto", "ccmx"})
        for (const auto& d : dates)
        {
            const std::string date = d.text;
            // The same balanced entry of 5, into journal "Dates", written in each layout's
            // separators and columns.
            const std::string file =
                source == std::string("velmora")
                    ? date + ";6011;5;D;R;L;DT;Dates\n" + date + ";4011;5;C;R;L;DT;Dates\n"
                : source == std::string("perfecto")
                    ? header + date + "\t6011\t5\t0\tR\tL\tDT\tDates\n" + date +
                          "\t4011\t0\t5\tR\tL\tDT\tDates\n"
                    : "1," + date + ",Dates,6011,R,L,DT,5,0.00\n2," + date +
                          ",Dates,4011,R,L,DT,0.00,5\n";
            log.clear();
            ASSERT_TRUE(module->importEcritures(source, dir.write("dates.txt", file)))
                << source << " " << d.text;
            // The first import creates "Dates" and later ones reuse it, so the last entry is
            // always the one just imported.
            const velArticleObjContainer& entries = module->getJrn("Dates")->getArticles();
            ASSERT_FALSE(entries.empty());
            EXPECT_EQ(velDateTimeToString(entries[entries.size() - 1].valueDate), d.valueDate)
                << source << " " << d.text;
            const std::vector<wxString> messages = log.texts(wxLOG_Message);
            ASSERT_EQ(messages.size(), 1u) << source << " " << d.text;
            // The day-first notice leads the message only when the date read day first.
            EXPECT_EQ(messages[0].StartsWith("Dates read as day/month/year\n"), d.dayAndMonth)
                << messages[0];
            EXPECT_TRUE(messages[0].EndsWith("\nOne entry was imported into the journal "
                                             "\"Dates\".")) << messages[0];
        }
}

// An import that brings nothing in says why, and answers false; nothing changes.
TEST_F(velImportTest, anImportThatBringsNothingSaysWhy)
{
    const std::string header = "Date\tCompte\tD\xC3\xA9" "bit\tCr\xC3\xA9" "dit\tR\xC3\xA9"
                               "f\xC3\xA9rence\tLibell\xC3\xA9\tPi\xC3\xA8" "ce\tJournal\n";
    struct
    {
        const char* name;
        const char* source;
        wxString path;      // "" for the file of the bytes
        std::string bytes;
        const char* reason; // the end of the last message
    } cases[] = {
        {"empty file", "velmora", "", "", "holds no entry line: nothing was imported."},
        {"blank lines", "velmora", "", "\n\r\n\n", "holds no entry line: nothing was imported."},
        {"header only", "perfecto", "", header, "holds no entry line: nothing was imported."},
        {"unknown layout", "ebp", "", velFile, "holds no entry line: nothing was imported."},
        {"a folder", "velmora", dir.path(), "", "could not be read: nothing was imported."},
        {"no such file", "velmora", dir.path() + "/none.csv", "",
         "could not be read: nothing was imported."},
    };
    const size_t pages = module->getJournal()->getPages().size();
    const size_t posted = module->getJournal()->getPostedArticles().size();
    for (const auto& c : cases)
    {
        log.clear();
        // An empty path means the case's bytes are written to a fresh file.
        const wxString path = c.path.empty() ? dir.write("entries.txt", c.bytes) : c.path;
        EXPECT_FALSE(module->importEcritures(c.source, path)) << c.name;
        const std::vector<wxString> messages = log.texts(wxLOG_Message);
        // One message, whose last line says why.
        ASSERT_EQ(messages.size(), 1u) << c.name;
        // Only the last line of the message is compared. It names the path and the reason.
        EXPECT_EQ(messages.back().AfterLast('\n'), "The file \"" + path + "\" " + c.reason)
            << c.name;
    }
    EXPECT_EQ(module->getJournal()->getPages().size(), pages);
    EXPECT_EQ(module->getJournal()->getPostedArticles().size(), posted);
    EXPECT_FALSE(document->IsModified());
}

TEST_F(velImportTest, theDialogRefusesAnUnbalancedSheetAndTheLedgerKeepsTheEntries)
{
    ASSERT_TRUE(module->importEcritures("velmora", dir.write("entries.csv", velFile)));
    const wxString imported = trialBalance();
    // Runs the dialog once cancelled and once confirmed. Neither may change the trial balance.
    for (int answer : {int(wxID_CANCEL), int(wxID_OK)})
    {
        log.clear();
        bool refused = false;
        velAnswerModal<wxDialog> edit([&](wxDialog* dialog) {
            auto* sheet = dynamic_cast<velFirstBalanceDlg*>(dialog);
            if (!sheet)
                return int(wxID_NONE);
            // A debit of 12 with nothing on the credit side makes the sheet unbalanced, so
            // Validate refuses it. Clearing the cell balances the sheet again.
            sheet->editAmount(0, velFirstBalanceSheet::debitColumn, "12");
            refused = !dialog->Validate();
            sheet->editAmount(0, velFirstBalanceSheet::debitColumn, "");
            EXPECT_TRUE(dialog->Validate());
            return answer;
        });
        wxTEST_DIALOG(module->editFirstBalance(), edit);
        EXPECT_TRUE(refused);
        // Confirmed, the balance's date tells the entries it leaves before it.
        std::vector<wxString> messages{"The sheet is not balanced."};
        // Computed from the ledger, so the expected messages hold whatever the imported dates.
        const size_t early =
            module->getJournal()->countPostedBefore(module->firstBalanceDate());
        if (answer == wxID_OK && early)
            messages.push_back(velBeforeOpeningMessage(early));
        EXPECT_EQ(log.texts(wxLOG_Message), messages);
        EXPECT_EQ(trialBalance(), imported) << answer;
        // The import has already modified the document, and neither answer clears that.
        EXPECT_EQ(document->IsModified(), true);
    }
}
// The document's opening balances as the ledger counts them: its opening date, each
// account's net opening amount, and the trial balance's totals.
class velOpeningTest : public velImportTest
{
protected:
    // Replaces the document's stored opening balances with the given XML, then initialises the
    // journal again so that the ledger reads them.
    void setBalances(const char* text)
    {
        wxXmlNode* balances = document->getBalancesNode();
        ASSERT_NE(balances, nullptr);
        // RemoveChild only detaches the node, so each old child is deleted here.
        while (wxXmlNode* child = balances->GetChildren())
        {
            balances->RemoveChild(child);
            delete child;
        }
        auto parsed = velParseXml(wxString::FromUTF8(text));
        // Each parsed node is moved under the balances node, so the parsed document no longer
        // holds it when it is destroyed.
        while (wxXmlNode* child = parsed->GetRoot()->GetChildren())
        {
            parsed->GetRoot()->RemoveChild(child);
            balances->AddChild(child);
        }
        module->initJournal(true);
    }

    // One text of the opening date, each account's net opening (debit positive, credit negative,
    // side 2 skipped) and the trial balance totals. Equal texts mean the ledger's figures did not
    // change.
    wxString figures() const
    {
        std::map<wxString, double> nets;
        for (const velAccount* account : module->getGrandLivre()->sortedAll())
            if (account->openingSide < 2)
                nets[account->number] += (account->openingSide == 0 ? 1 : -1) *
                                         velDoubleFromCLocale(account->openingAmount);
        wxString text = velDateTimeToString(module->firstBalanceDate());
        for (const auto& net : nets)
            text << " " << net.first << "=" << velDoubleToString(net.second);
        std::unique_ptr<wxXmlNode> balance(module->getBalance()->toXml(wxString()));
        for (const wxXmlAttribute* total = balance->GetAttributes(); total;
             total = total->GetNext())
            text << " " << total->GetName() << "=" << total->GetValue();
        return text;
    }
};

TEST_F(velOpeningTest, confirmingTheUneditedSheetKeepsTheLedgersFigures)
{
    // The first document stores two confirmed balances on one date, so 521 nets 500 + 1000 = 1500.
    // The second document's confirmed balance is empty, and the one holding 521's 1000 is marked
    // "oui". The third splits 521's debit into 300 and 700.
    const char* const documents[] = {
        "<balances><balance date='2025-01-01 00:00:00:000' realisation='true'>"
        "<debit num='521' solde='500'/><credit num='101' solde='500'/></balance>"
        "<balance date='2025-01-01 00:00:00:000' realisation='true'>"
        "<debit num='521' solde='1000'/><credit num='101' solde='1000'/></balance>"
        "<balance date='2025-01-01 00:00:00:000' realisation='false'/></balances>",
        // As the main window leaves a balance whose "realisation" it does not recognise.
        "<balances><balance date='2025-01-01 00:00:00:000' realisation='oui'>"
        "<debit num='521' solde='1000'/><credit num='101' solde='1000'/></balance>"
        "<balance date='2025-01-01 00:00:00:000' realisation='false'/>"
        "<balance date='2025-01-01 00:00:00:000' realisation='true'/></balances>",
        "<balances><balance date='2025-01-01 00:00:00:000' realisation='true'>"
        "<debit num='521' solde='300'/><debit num='521' solde='700'/>"
        "<credit num='101' solde='1000'/></balance>"
        "<balance date='2025-01-01 00:00:00:000' realisation='false'/></balances>",
    };
    for (const char* balances : documents)
    {
        setBalances(balances);
        const wxString before = figures();
        EXPECT_TRUE(before.Contains(" 521=1000 ") || before.Contains(" 521=1500 ")) << before;
        log.clear();
        velAnswerModal<wxDialog> confirm([&](wxDialog* dialog) {
            // Other dialogs get wxID_NONE. Only the opening sheet is answered.
            auto* sheet = dynamic_cast<velFirstBalanceDlg*>(dialog);
            if (!sheet)
                return int(wxID_NONE);
            // What the OK button runs before the dialog ends.
            EXPECT_TRUE(dialog->Validate()) << balances;
            return int(wxID_OK);
        });
        wxTEST_DIALOG(module->editFirstBalance(), confirm);
        // Confirming a sheet the user did not touch must leave every figure as it was.
        EXPECT_EQ(figures(), before) << balances;
        EXPECT_TRUE(log.texts(wxLOG_Message).empty()) << balances;
    }
}

// Stored lines of one account that together pass the amount limit, both sides equal to the
// cent: the dialog's verdict is balanced, its totals show every cent, and confirming it keeps
// the ledger's figures.
TEST_F(velOpeningTest, aSheetPastTheAmountLimitThatBalancesInCentsIsBalanced)
{
    // Debits 6e12 + 0.01 and 6e12 + 0.02 total 12e12 + 0.03. So do the credits, 6e12 + 0.03 and
    // 6e12. The sheet balances to the cent.
    setBalances("<balances><balance date='2025-01-01 00:00:00:000' realisation='true'>"
                "<debit num='5211' solde='6000000000000.01'/>"
                "<debit num='5211' solde='6000000000000.02'/>"
                "<credit num='1013' solde='6000000000000.03'/>"
                "<credit num='4011' solde='6000000000000'/></balance>"
                "<balance date='2025-01-01 00:00:00:000' realisation='false'/></balances>");
    const wxString before = figures();
    log.clear();
    bool balanced = false;
    velAnswerModal<wxDialog> confirm([&](wxDialog* dialog) {
        auto* sheet = dynamic_cast<velFirstBalanceDlg*>(dialog);
        if (!sheet)
            return int(wxID_NONE);
        // What the OK button runs before the dialog ends.
        balanced = dialog->Validate();
        // Totals are shown with the en_US thousands separator and both cents.
        EXPECT_EQ(sheet->getDebitTotal()->GetLabel(), "12,000,000,000,000.03");
        EXPECT_EQ(sheet->getCreditTotal()->GetLabel(), "12,000,000,000,000.03");
        return int(wxID_OK);
    });
    wxTEST_DIALOG(module->editFirstBalance(), confirm);
    EXPECT_TRUE(balanced);
    // The log must stay empty. On failure, the first record's text is shown.
    EXPECT_TRUE(log.records().empty()) << log.records().front().text;
    EXPECT_EQ(figures(), before);
}

// A stored opening amount that does not read is shown as stored, OK is refused naming its
// account, and only the user's own amount replaces it.
TEST_F(velOpeningTest, aStoredAmountThatDoesNotReadIsShownAndNeverReplaced)
{
    const struct
    {
        const char* debit;
        const char* credit; // null for no credit line
        const char* accounts;
    } cases[] = {
        {"1000.004", "1000.004", "1013, 5211"},
        {"12abc", "12abc", "1013, 5211"},
        {"12abc", nullptr, "5211"},
    };
    for (const auto& c : cases)
    {
        std::string lines = std::string("<debit num='5211' solde='") + c.debit + "'/>";
        if (c.credit)
            lines += std::string("<credit num='1013' solde='") + c.credit + "'/>";
        setBalances(("<balances><balance date='2025-01-01 00:00:00:000' realisation='true'>" +
                     lines +
                     "</balance><balance date='2025-01-01 00:00:00:000' realisation='false'/>"
                     "</balances>")
                        .c_str());
        const wxString stored = velXmlText(*document->getBalancesNode());
        const wxString refusal = wxString::Format(
            "The stored opening amounts of the accounts %s cannot be counted: they are shown "
            "as stored. Type them again, or cancel to leave them as they are.",
            c.accounts);
        for (const bool retype : {false, true})
        {
            log.clear();
            velAnswerModal<wxDialog> confirm([&](wxDialog* dialog) {
                auto* sheet = dynamic_cast<velFirstBalanceDlg*>(dialog);
                if (!sheet)
                    return int(wxID_NONE);
                // Maps each account number to its row, so the cells are found by account and not
                // by position.
                std::map<wxString, unsigned> rows;
                for (size_t i = 0; i < sheet->getSheet().getRows().size(); ++i)
                    rows.emplace(sheet->getSheet().getRows()[i].number, unsigned(i));
                wxDataViewListCtrl* list = sheet->getList();
                EXPECT_EQ(list->GetTextValue(rows["5211"], velFirstBalanceSheet::debitColumn),
                          c.debit);
                EXPECT_EQ(list->GetTextValue(rows["1013"], velFirstBalanceSheet::creditColumn),
                          c.credit ? c.credit : "");
                if (retype)
                {
                    sheet->editAmount(rows["5211"], velFirstBalanceSheet::debitColumn, "1000");
                    sheet->editAmount(rows["1013"], velFirstBalanceSheet::creditColumn, "1000");
                }
                // What the OK button runs before the dialog ends.
                EXPECT_EQ(dialog->Validate(), retype) << c.debit << " " << retype;
                return int(wxID_OK);
            });
            wxTEST_DIALOG(module->editFirstBalance(), confirm);
            if (retype)
            {
                EXPECT_TRUE(log.texts(wxLOG_Message).empty()) << c.debit;
                const wxString saved = velXmlText(*document->getBalancesNode());
                EXPECT_TRUE(saved.Contains("<debit num=\"5211\" solde=\"1000\"/>")) << saved;
                EXPECT_TRUE(saved.Contains("<credit num=\"1013\" solde=\"1000\"/>")) << saved;
            }
            else
            {
                // Refused by the validator, then by the save that the answer asked for.
                EXPECT_EQ(log.texts(wxLOG_Message), std::vector<wxString>(2, refusal))
                    << c.debit;
                // The refused save must leave the stored balances text identical.
                EXPECT_EQ(velXmlText(*document->getBalancesNode()), stored) << c.debit;
            }
        }
    }
}

TEST_F(velOpeningTest, aSheetThatCannotHoldEveryAmountIsNotOpened)
{
    // The balances are stored under three different dates, so the sheet cannot hold every amount.
    setBalances("<balances><balance date='2024-12-31 00:00:00:000' realisation='oui'>"
                "<debit num='521' solde='1000'/><credit num='101' solde='1000'/></balance>"
                "<balance date='2025-01-01 00:00:00:000' realisation='false'/>"
                "<balance date='2026-01-01 00:00:00:000' realisation='true'/></balances>");
    const wxString before = figures();
    const wxString stored = velXmlText(*document->getBalancesNode());
    log.clear();
    bool shown = false;
    velAnswerModal<wxDialog> never([&](wxDialog*) {
        shown = true;
        return int(wxID_OK);
    });
    // Optional lets the test pass when no dialog appears. shown proves that none did.
    wxTEST_DIALOG(module->editFirstBalance(), never.Optional());
    EXPECT_FALSE(shown);
    const std::vector<wxString> messages = log.texts(wxLOG_Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].StartsWith("The opening balances are stored under several dates"))
        << messages[0];
    EXPECT_EQ(figures(), before);
    // Nothing is saved, so the stored text stays byte for byte the same.
    EXPECT_EQ(velXmlText(*document->getBalancesNode()), stored);
}

TEST_F(velImportTest, theDialogShowsTheLeafAccountsAndItsTotals)
{
    // Built directly rather than through editFirstBalance. The pending events are processed so the
    // list is filled before it is read.
    velFirstBalanceDlg dialog(wxTheApp->GetTopWindow(), document, false, module);
    dialog.Show();
    wxTheApp->ProcessPendingEvents();
    wxDataViewListCtrl* list = dialog.getList();
    ASSERT_GT(list->GetItemCount(), 0u);
    EXPECT_EQ(size_t(list->GetItemCount()), dialog.getSheet().getRows().size());
    // The first column holds each row's account number, in the sheet's row order.
    EXPECT_EQ(list->GetTextValue(0, 0), dialog.getSheet().getRows()[0].number);
    dialog.editAmount(0, velFirstBalanceSheet::debitColumn, "12.5");
    // 12.5 is shown with two decimals, and the debit total follows it.
    EXPECT_EQ(list->GetTextValue(0, velFirstBalanceSheet::debitColumn), "12.50");
    EXPECT_EQ(dialog.getDebitTotal()->GetLabel(), "12.50");
    EXPECT_EQ(dialog.getCreditTotal()->GetLabel(), "0");
    // A negative amount is refused: the cell empties, the total returns to 0, and the one message
    // below is logged.
    dialog.editAmount(0, velFirstBalanceSheet::debitColumn, "-5");
    EXPECT_EQ(list->GetTextValue(0, velFirstBalanceSheet::debitColumn), "");
    EXPECT_EQ(dialog.getDebitTotal()->GetLabel(), "0");
    EXPECT_EQ(log.texts(wxLOG_Message),
              std::vector<wxString>{"Negative values are not accepted. Please us Debit or Credit"});
}
} // namespace
