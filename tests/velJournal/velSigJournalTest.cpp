// The SIG journal takes nothing a user types, pastes or imports; a SIG run's entries leave it
// only with their closing (neither cut nor copied; deleted with every entry of their day, once
// the user agrees), while an entry no run wrote can still be cut, copied and deleted. One gate
// (velJrnGate.h) answers for every change; its table is checked here, rule by rule and command
// by command.
#include "veljournal/velSigJournal.h"

#include "velJrnFakes.h"

#include "velTestXml.h"
#include "veljournal/velJournal.h"
#include "veljournal/velJrnClipboard.h"
#include "veljournal/velJrnCore.h"
#include "veljournal/velJrnGate.h"
#include "veljournal/velJrnNames.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
const char* const velRefusal =
    "The journal \"Journal des Soldes Significatifs de Gestion\" is written by the commands "
    "\"Compute the SIG\" and \"SIG of closed years\" alone: enter your entries in another "
    "journal, such as \"Journal des opérations diverses\".";

const char* const velBook =
    "<velmora><exercice><livre_journal>"
    "<journal_auxiliaire budget='false' deleted='false' nom='Journal de banque' special_type=''/>"
    "<journal_auxiliaire budget='false' deleted='false' nom='Journal des opérations diverses' "
    "special_type=''/>"
    "<journal_auxiliaire budget='false' deleted='false' "
    "nom='Journal des Soldes Significatifs de Gestion' special_type='sig'/>"
    "</livre_journal></exercice></velmora>";

// A book of the bank's journal, the miscellaneous operations' and the SIG journal. The SIG
// journal holds a closing of 30 June that a run marked as its own, a closing of 31 March that
// a run wrote before runs marked theirs (a day's last moment, the SIG lines' labels), and an
// entry no run wrote, typed there by an older version.
struct velSigBook
{
    velJrnWorld world;
    std::unique_ptr<wxXmlDocument> tree = velParseXml(wxString::FromUTF8(velBook));
    velJournal book{world.services, tree.get(), world.store, false};
    velJrnCore* sig = nullptr;
    velJrnCore* bank = nullptr;
    velJrnCore* misc = nullptr;

    velSigBook()
    {
        world.module.journal = &book;
        world.module.sigLabels =
            velStrings({"Marge commerciale", "Valeur ajoutée", "Résultat net"});
        world.frame.leaves = velStrings({"131", "132", "133", "5211", "6222", "7011"});
        world.prompts.typed = "5";
        book.displayList();
        sig = book.getSigJrn();
        bank = book.getJrn("Journal de banque");
        misc = book.getJrn(wxString::FromUTF8("Journal des opérations diverses"));
        held(velEntry("2016-06-30 23:59:59:999", "Marge commerciale",
                      {{0, "7011", "300"}, {1, "132", "300"}}),
             true);
        held(velEntry("2016-06-30 23:59:59:999", "Résultat net",
                      {{0, "132", "300"}, {1, "131", "300"}}),
             true);
        held(velEntry("2016-03-31 23:59:59:999", "Valeur ajoutée",
                      {{0, "7011", "200"}, {1, "133", "200"}}),
             false);
        held(velEntry("2016-03-31 23:59:59:999", "Résultat net",
                      {{0, "133", "200"}, {1, "131", "200"}}),
             false);
        held(velEntry("2016-05-15 00:00:00:000", "Correction",
                      {{0, "5211", "10"}, {1, "7011", "10"}}),
             false);
        bank->addArticle(velEntry("2016-03-01 00:00:00:000", "Loyer",
                                  {{0, "6222", "100"}, {1, "5211", "100"}}),
                         false);
        sig->init(wxString());
        bank->init(wxString());
        book.init(true, wxString());
        world.frame.modified = false;
    }

    // An entry the file holds in the SIG journal, marked as a run's or not.
    void held(velArticle entry, bool byRun)
    {
        entry.writtenBySIG = byRun;
        sig->getArticles().Add(new velArticle(entry));
    }

    // The SIG journal's entry of that reference and day.
    velArticle* sigEntry(const char* reference, const char* day)
    {
        for (size_t i = 0; i < sig->getArticles().GetCount(); ++i)
        {
            velArticle& entry = sig->getArticles()[i];
            if (entry.getStoredReference() == wxString::FromUTF8(reference) &&
                entry.valueDate.FormatISODate() == day)
                return &entry;
        }
        return nullptr;
    }

    // A page's entries as text: day, reference and lines, those deleted marked.
    static std::vector<std::string> entries(velJrnCore* page)
    {
        std::vector<std::string> texts;
        for (size_t i = 0; i < page->getArticles().GetCount(); ++i)
        {
            const velArticle& entry = page->getArticles()[i];
            if (!entry.hasMouvements())
                continue;
            std::string text = entry.valueDate.FormatISODate().utf8_string() + " " +
                               entry.getStoredReference().utf8_string() +
                               (entry.deleted ? " (deleted)" : "") + ":";
            for (size_t k = 0; k < entry.mouvements.GetCount(); ++k)
                text += " " + entry.mouvements[k].getNumber().utf8_string() + "=" +
                        entry.mouvements[k].getValue().utf8_string();
            texts.push_back(text);
        }
        return texts;
    }
};

class velSigJournalTest : public velJrnFixture
{
protected:
    std::unique_ptr<velSigBook> made = std::make_unique<velSigBook>();
    velSigBook& b = *made;

    void SetUp() override
    {
        ASSERT_NE(b.sig, nullptr);
        ASSERT_NE(b.bank, nullptr);
        ASSERT_NE(b.misc, nullptr);
        log.clear();
    }
};

TEST_F(velSigJournalTest, ThePageOffersNoInputRow)
{
    ASSERT_EQ(b.sig->getRows().GetCount(), 5u);
    for (size_t i = 0; i < b.sig->getRows().GetCount(); ++i)
        EXPECT_TRUE(b.sig->getRows()[i]->hasMouvements());
    b.sig->onAddArticle();
    EXPECT_EQ(b.sig->getRows().GetCount(), 5u);
    // An ordinary journal offers one.
    EXPECT_FALSE(b.bank->getRows().Last()->hasMouvements());
}

TEST_F(velSigJournalTest, ARunsEntryIsKnownByItsMarkOrAsAnOlderFileWroteIt)
{
    EXPECT_TRUE(b.sig->isRunEntry(*b.sigEntry("Marge commerciale", "2016-06-30")));
    EXPECT_TRUE(b.sig->isRunEntry(*b.sigEntry("Valeur ajoutée", "2016-03-31")));
    EXPECT_FALSE(b.sig->isRunEntry(*b.sigEntry("Correction", "2016-05-15")));
    // Without the model's labels, the mark alone tells.
    b.world.module.sigLabels.Clear();
    EXPECT_TRUE(b.sig->isRunEntry(*b.sigEntry("Marge commerciale", "2016-06-30")));
    EXPECT_FALSE(b.sig->isRunEntry(*b.sigEntry("Valeur ajoutée", "2016-03-31")));
}

// The rule itself: each change, on an ordinary journal and on the SIG journal to an entry a
// run wrote or not.
TEST(velEntryGate, EachChangeByJournalAndEntry)
{
    using C = velEntryChange;
    using A = velGateAnswer;
    struct Case
    {
        C change;
        A ordinary;  // on an ordinary journal, whatever the entry
        A runEntry;  // on the SIG journal, an entry a run wrote
        A keptEntry; // on the SIG journal, an entry no run wrote (for add, a user's entry)
    };
    const Case cases[] = {
        {C::edit, A::pass, A::typingRefused, A::typingRefused},
        {C::add, A::pass, A::pass, A::typingRefused},
        {C::cut, A::pass, A::closingStays, A::pass},
        {C::copy, A::pass, A::closingStays, A::pass},
        {C::remove, A::pass, A::wholeClosing, A::pass},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.change));
        EXPECT_EQ(velEntryGate(false, false, c.change), c.ordinary);
        EXPECT_EQ(velEntryGate(false, true, c.change), c.ordinary);
        EXPECT_EQ(velEntryGate(true, true, c.change), c.runEntry);
        EXPECT_EQ(velEntryGate(true, false, c.change), c.keptEntry);
    }
}

// Every command and setter of a page, on a run's entry (marked, or of an older file), on an
// entry of the SIG journal no run wrote and on an entry of an ordinary journal: each book made
// afresh, each result read from the log, the questions asked, the entries and the clipboard.
TEST_F(velSigJournalTest, EachEditByKindOfEntry)
{
    enum Outcome
    {
        done,          // made: no message, no question
        refused,       // the SIG journal's refusal, nothing changed
        closingKept,   // the closing's own refusal, nothing changed or held
        askedKept,     // the closing's question, answered No: nothing changed
        closingRemoved // the closing's question, answered Yes: the closing of the day gone
    };
    struct Target
    {
        const char* what;
        bool sigJournal;
        const char* reference;
        const char* day;
    };
    const Target targets[] = {
        {"a run's entry", true, "Résultat net", "2016-06-30"},
        {"an older file's run entry", true, "Valeur ajoutée", "2016-03-31"},
        {"an entry no run wrote", true, "Correction", "2016-05-15"},
        {"an ordinary journal's entry", false, "Loyer", "2016-03-01"},
    };
    using Change = std::function<void(velSigBook&, velJrnCore*, velArticle*)>;
    struct Case
    {
        const char* what;
        Change change;
        Outcome outcome[4]; // by target, in the order above
    };
    const auto select = [](velArticle* entry, velMouvement* line = nullptr) {
        velCurrentArticle = entry;
        velCurrentMouvement = line;
    };
    const Case cases[] = {
        {"Couper",
         [&](velSigBook&, velJrnCore* page, velArticle* entry) {
             select(entry);
             page->cutArticle();
         },
         {closingKept, closingKept, done, done}},
        {"Copier",
         [&](velSigBook&, velJrnCore* page, velArticle* entry) {
             select(entry);
             page->copyArticle();
         },
         {closingKept, closingKept, done, done}},
        {"Supprimer, Non",
         [&](velSigBook& book, velJrnCore* page, velArticle* entry) {
             book.world.prompts.answer = wxNO;
             select(entry);
             page->onDelete();
         },
         {askedKept, askedKept, done, done}},
        {"Supprimer, Oui",
         [&](velSigBook& book, velJrnCore* page, velArticle* entry) {
             book.world.prompts.answer = wxYES;
             select(entry);
             page->onDelete();
         },
         {closingRemoved, closingRemoved, done, done}},
        {"description typed",
         [&](velSigBook& book, velJrnCore* page, velArticle* entry) {
             EXPECT_EQ(page->setReference(entry, "Autre"), page == book.bank);
         },
         {refused, refused, refused, done}},
        {"value date",
         [&](velSigBook&, velJrnCore* page, velArticle* entry) {
             page->setValueDate(entry, velDate("2016-04-01 00:00:00:000"));
         },
         {refused, refused, refused, done}},
        {"amount typed",
         [&](velSigBook&, velJrnCore* page, velArticle* entry) {
             page->setMvtAttribute(velJrnName::value, "400", &entry->mouvements[0]);
         },
         {refused, refused, refused, done}},
        {"account of the current line",
         [&](velSigBook&, velJrnCore* page, velArticle* entry) {
             select(entry, &entry->mouvements[1]);
             page->onSetMvtAttribute(velJrnName::number, "7011");
         },
         {refused, refused, refused, done}},
        {"line deleted",
         [&](velSigBook&, velJrnCore* page, velArticle* entry) {
             select(entry, &entry->mouvements[0]);
             page->onDelete();
         },
         {refused, refused, refused, done}},
        {"account added",
         [&](velSigBook&, velJrnCore* page, velArticle* entry) {
             select(entry);
             page->onDebit("7011");
         },
         {refused, refused, refused, done}},
        {"reversal",
         [&](velSigBook&, velJrnCore* page, velArticle* entry) {
             select(entry);
             page->onContrePasser();
         },
         {refused, refused, refused, done}},
        {"pasted on it",
         [&](velSigBook& book, velJrnCore* page, velArticle* entry) {
             velClipboardArticle = velClipboardCopy(book.bank->getArticles()[0],
                                                    velDate("2016-04-02 00:00:00:000"));
             select(entry);
             page->pasteArticle();
         },
         {refused, refused, refused, done}},
    };
    for (const Case& c : cases)
        for (size_t t = 0; t < 4; ++t)
        {
            const Target& target = targets[t];
            SCOPED_TRACE(std::string(c.what) + " on " + target.what);
            made = std::make_unique<velSigBook>();
            velSigBook& book = *made;
            velJrnCore* page = target.sigJournal ? book.sig : book.bank;
            velArticle* entry = target.sigJournal ? book.sigEntry(target.reference, target.day)
                                                  : &book.bank->getArticles()[0];
            ASSERT_NE(entry, nullptr);
            const wxString name = entry->getLabel();
            const wxDateTime day = entry->valueDate;
            const std::vector<std::string> before = velSigBook::entries(page);
            velClipboardArticle = velArticle(-1, wxString(), wxString(), wxString());
            log.clear();

            c.change(book, page, entry);

            const Outcome outcome = c.outcome[t];
            const std::vector<wxString> warnings = log.texts(wxLOG_Warning);
            const std::vector<wxString>& asked = book.world.prompts.asked;
            const bool question = outcome == askedKept || outcome == closingRemoved;
            if (outcome == refused)
                EXPECT_EQ(warnings, std::vector<wxString>{wxString::FromUTF8(velRefusal)});
            else if (outcome == closingKept)
                EXPECT_EQ(warnings, (std::vector<wxString>{velClosingStaysMessage(name, day)}));
            else
                EXPECT_EQ(warnings, std::vector<wxString>{});
            if (question)
            {
                ASSERT_EQ(asked.size(), 1u);
                EXPECT_EQ(asked[0], velWholeClosingCaption() + "|" +
                                        velWholeClosingQuestion(name, day, 2));
            }
            else if (c.what != std::string("account added"))
            {
                EXPECT_EQ(asked, std::vector<wxString>{});
            }
            EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>{});

            const std::vector<std::string> after = velSigBook::entries(page);
            if (outcome == done)
            {
                if (c.what == std::string("Copier"))
                    EXPECT_EQ(velClipboardArticle.getStoredReference(),
                              wxString::FromUTF8(target.reference));
                else
                {
                    EXPECT_NE(after, before);
                    EXPECT_TRUE(book.world.frame.modified);
                }
            }
            else if (outcome == closingRemoved)
            {
                // Every entry of the day goes, the other closing and the kept entry stay.
                std::vector<std::string> left;
                for (const std::string& each : before)
                    if (each.substr(0, 10) != target.day)
                        left.push_back(each);
                EXPECT_EQ(after, left);
                EXPECT_TRUE(book.world.frame.modified);
                EXPECT_EQ(velCurrentArticle, nullptr);
                for (const velArticle* posted : book.book.getPostedArticles())
                    EXPECT_NE(posted->valueDate.FormatISODate(), target.day);
            }
            else
            {
                EXPECT_EQ(after, before);
                EXPECT_FALSE(book.world.frame.modified);
                // Nothing held by a refused cut or copy.
                if (c.what == std::string("Couper") || c.what == std::string("Copier"))
                {
                    EXPECT_FALSE(velClipboardArticle.hasMouvements());
                }
            }
        }
}

// The closing's words, without a translation table.
TEST_F(velSigJournalTest, TheClosingsMessagesNameTheEntryTheYearAndTheDay)
{
    velCurrentArticle = b.sigEntry("Résultat net", "2016-06-30");
    b.sig->cutArticle();
    EXPECT_EQ(log.texts(wxLOG_Warning),
              std::vector<wxString>{wxString::FromUTF8(
                  "The entry \"Résultat net\" of 06/30/2016 belongs to a closing written by the "
                  "SIG commands: a closing is neither cut nor copied, the commands \"Compute the "
                  "SIG\" and \"SIG of closed years\" rebuild it. Deleting the entry removes its "
                  "whole closing.")});
    b.world.prompts.answer = wxNO;
    b.sig->onDelete();
    EXPECT_EQ(b.world.prompts.asked,
              std::vector<wxString>{wxString::FromUTF8(
                  "Delete a closing|The entry \"Résultat net\" belongs to the closing of the "
                  "financial year 2016 at 06/30/2016, written by the SIG commands: a closing "
                  "leaves the SIG journal whole. Delete that closing, its 2 entries? The "
                  "financial year 2016 then counts as not closed.")});
    EXPECT_EQ(velWholeClosingQuestion(wxString::FromUTF8("Résultat net"), velDate("2025-12-31 23:59:59:999"), 1),
              wxString::FromUTF8("The entry \"Résultat net\" is the closing of the financial "
                                 "year 2025 at 12/31/2025, written by the SIG commands. Delete "
                                 "that closing? The financial year 2025 then counts as not "
                                 "closed."));
}

// What a run wrote is the run's only in the SIG journal: held on the clipboard, added to
// another journal or pasted, an entry bears no run's mark.
TEST_F(velSigJournalTest, APastedEntryNeverCarriesARunsMark)
{
    velArticle written = *b.sigEntry("Marge commerciale", "2016-06-30");
    ASSERT_TRUE(written.writtenBySIG);
    const velArticle held = velClipboardCopy(written, velDate("2016-06-30 12:00:00:000"));
    EXPECT_FALSE(held.writtenBySIG);
    EXPECT_FALSE(held.deleted);
    EXPECT_FALSE(held.validated);
    ASSERT_TRUE(b.misc->addArticle(written, false));
    EXPECT_FALSE(b.misc->getArticles().Last().writtenBySIG);

    // The entry no run wrote, copied, pasted elsewhere; pasted back into the SIG journal it is
    // refused.
    velCurrentArticle = b.sigEntry("Correction", "2016-05-15");
    b.sig->copyArticle();
    EXPECT_TRUE(velClipboardArticle.hasMouvements());
    EXPECT_FALSE(velClipboardArticle.writtenBySIG);
    velArticle* pasted = b.misc->pasteArticle();
    ASSERT_NE(pasted, nullptr);
    EXPECT_FALSE(pasted->writtenBySIG);
    EXPECT_FALSE(b.misc->isRunEntry(*pasted));
    EXPECT_TRUE(log.texts(wxLOG_Warning).empty());
    EXPECT_EQ(b.sig->pasteArticle(), nullptr);
    EXPECT_EQ(log.texts(wxLOG_Warning), std::vector<wxString>{wxString::FromUTF8(velRefusal)});

    // A run adds the entries it marks; an entry of the user's is refused.
    velArticle run = velEntry("2016-06-30 23:59:59:999", "Marge commerciale",
                              {{0, "7011", "50"}, {1, "132", "50"}});
    EXPECT_FALSE(b.sig->addArticle(run, false));
    run.writtenBySIG = true;
    EXPECT_TRUE(b.sig->addArticle(run, false));
    EXPECT_TRUE(b.sig->getArticles().Last().writtenBySIG);
}

// The entry no run wrote is moved out by Couper and Coller, as before.
TEST_F(velSigJournalTest, AnEntryNoRunWroteIsMovedOutByCutAndPaste)
{
    velCurrentArticle = b.sigEntry("Correction", "2016-05-15");
    b.sig->cutArticle();
    EXPECT_EQ(velClipboardArticle.getStoredReference(), "Correction");
    EXPECT_TRUE(b.sigEntry("Correction", "2016-05-15")->deleted);
    velArticle* pasted = b.misc->pasteArticle();
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->valueDate.FormatISODate(), "2016-05-15");
    EXPECT_TRUE(log.texts(wxLOG_Warning).empty()) << log.texts(wxLOG_Warning).front();
}

// The advice names the journal of miscellaneous operations as its page shows it, in a book
// made in English as in French; without one, the first ordinary journal; without any, none.
TEST_F(velSigJournalTest, TheRefusalPointsToTheJournalOfMiscellaneousOperations)
{
    EXPECT_EQ(velJournalInPlaceOfSig(b.book), b.misc);
    b.misc->setName("Divers");
    EXPECT_EQ(velJournalInPlaceOfSig(b.book), b.bank);
    EXPECT_EQ(velSigJournalRefusal("SIG", nullptr),
              "The journal \"SIG\" is written by the commands \"Compute the SIG\" and \"SIG of "
              "closed years\" alone: enter your entries in another journal.");

    const std::unique_ptr<wxXmlDocument> english = velParseXml(
        "<velmora><exercice><livre_journal>"
        "<journal_auxiliaire budget='false' deleted='false' nom='Purchases journal' "
        "special_type=''/>"
        "<journal_auxiliaire budget='false' deleted='false' nom='Sales journal' special_type=''/>"
        "<journal_auxiliaire budget='false' deleted='false' "
        "nom=' miscellaneous Operations journal' special_type=''/>"
        "<journal_auxiliaire budget='false' deleted='false' "
        "nom='Journal des Soldes Significatifs de Gestion' special_type='sig'/>"
        "</livre_journal></exercice></velmora>");
    velJournal book(world.services, english.get(), world.store, false);
    book.displayList();
    velTranslations[" miscellaneous Operations journal"] = "Miscellaneous operations";
    const velJrnCore* other = velJournalInPlaceOfSig(book);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->getStoredName(), " miscellaneous Operations journal");
    ASSERT_NE(book.getSigJrn(), nullptr);
    EXPECT_EQ(velSigJournalRefusal(book.getSigJrn()->getName(), &book),
              "The journal \"Journal des Soldes Significatifs de Gestion\" is written by the "
              "commands \"Compute the SIG\" and \"SIG of closed years\" alone: enter your "
              "entries in another journal, such as \"Miscellaneous operations\".");
}

TEST_F(velSigJournalTest, AnImportLeavesOutTheEntriesThatNameIt)
{
    struct Case
    {
        const char* journal;
        bool refused;
    };
    const Case cases[] = {
        {"Journal de banque", false},
        {"Journal des Soldes Significatifs de Gestion", true}, // stored, and shown in French
        {"Significant Management Balances Journal", true},     // shown in English
        {" journal des soldes significatifs de gestion ", true},
        {"SIG", false}, // not this document's SIG journal's name
        {"", false},    // the import's own journal
    };
    velArticleObjContainer entries;
    std::vector<size_t> entryOfLine;
    std::vector<size_t> fileLines;
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
    {
        velArticle entry(wxString::Format("P%d", int(i)), wxString::FromUTF8(cases[i].journal),
                         wxString(), wxString());
        entry.valueDate = velDate("2016-04-01 00:00:00:000");
        entry.setLabel(wxString::Format("R%d", int(i)));
        entry.addMouvement(velMouvement(-1, 0, "5211", "10", "", "", "", wxArrayString(),
                                        wxDateTime()));
        entry.addMouvement(velMouvement(-1, 1, "7011", "10", "", "", "", wxArrayString(),
                                        wxDateTime()));
        entries.Add(new velArticle(entry));
        // Two lines of the file per entry, after a header line.
        for (int k = 0; k < 2; ++k)
        {
            entryOfLine.push_back(i);
            fileLines.push_back(2 + 2 * i + size_t(k));
        }
    }
    const std::vector<velRefusedImportEntry> refused =
        velRemoveSigJournalEntries(b.book, entries, entryOfLine, fileLines);

    std::vector<wxString> kept, left;
    for (size_t i = 0; i < entries.size(); ++i)
        kept.push_back(entries[i].getVoucher());
    for (const velRefusedImportEntry& entry : refused)
        left.push_back(entry.voucher);
    EXPECT_EQ(kept, (std::vector<wxString>{"P0", "P4", "P5"}));
    EXPECT_EQ(left, (std::vector<wxString>{"P1", "P2", "P3"}));
    // Each line follows its entry; the lines of those left out belong to none.
    EXPECT_EQ(entryOfLine, (std::vector<size_t>{0, 0, wxString::npos, wxString::npos,
                                                wxString::npos, wxString::npos, wxString::npos,
                                                wxString::npos, 1, 1, 2, 2}));
    EXPECT_EQ(velSigImportReport(b.book, refused).utf8_string(),
              std::string(velRefusal) +
                  "\nThese entries were not imported:"
                  "\n- Journal \"Journal des Soldes Significatifs de Gestion\", reference \"R1\", "
                  "voucher \"P1\", 04/01/2016, lines 4, 5"
                  "\n- Journal \"Significant Management Balances Journal\", reference \"R2\", "
                  "voucher \"P2\", 04/01/2016, lines 6, 7"
                  "\n- Journal \" journal des soldes significatifs de gestion \", reference "
                  "\"R3\", voucher \"P3\", 04/01/2016, lines 8, 9");
    // An entry of one line names it in the singular.
    const velRefusedImportEntry single{"SIG", "P9", "R9", velDate("2016-04-01 00:00:00:000"), {9}, {}, {}};
    EXPECT_EQ(velSigImportReport(b.book, {single}).utf8_string(),
              std::string(velRefusal) +
                  "\nThese entries were not imported:"
                  "\n- Journal \"SIG\", reference \"R9\", voucher \"P9\", 04/01/2016, line 9");
    EXPECT_TRUE(velSigImportReport(b.book, {}).empty());
}
} // namespace
