// The SIG journal takes nothing a user types, pastes or imports; its entries can still be
// copied, cut and deleted, which is how one is moved to another journal.
#include "veljournal/velSigJournal.h"

#include "velJrnFakes.h"

#include "velTestXml.h"
#include "veljournal/velJournal.h"
#include "veljournal/velJrnCore.h"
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

class velSigJournalTest : public velJrnFixture
{
protected:
    std::unique_ptr<wxXmlDocument> tree = velParseXml(wxString::FromUTF8(velBook));
    velJournal book{world.services, tree.get(), world.store, false};
    velJrnCore* sig = nullptr;
    velJrnCore* bank = nullptr;

    void SetUp() override
    {
        world.module.journal = &book;
        book.displayList();
        sig = book.getSigJrn();
        ASSERT_NE(sig, nullptr);
        bank = book.getJrn("Journal de banque");
        // A closing as a run writes it, and an entry of the bank journal.
        sig->addArticle(velEntry("2016-06-30 23:59:59:999", "Marge commerciale",
                                 {{0, "7011", "300"}, {1, "132", "300"}}),
                        false);
        bank->addArticle(velEntry("2016-03-01 00:00:00:000", "Loyer",
                                  {{0, "6222", "100"}, {1, "5211", "100"}}),
                         false);
        sig->init(wxString());
        bank->init(wxString());
        world.frame.modified = false;
        log.clear();
    }

    velArticle& closing() { return sig->getArticles()[0]; }

    // The SIG journal's entries as text: reference and lines.
    std::vector<std::string> sigEntries()
    {
        std::vector<std::string> texts;
        for (size_t i = 0; i < sig->getArticles().GetCount(); ++i)
        {
            const velArticle& entry = sig->getArticles()[i];
            std::string text = entry.getStoredReference().utf8_string() +
                               (entry.deleted ? " (deleted)" : "") + ":";
            for (size_t k = 0; k < entry.mouvements.GetCount(); ++k)
                text += " " + entry.mouvements[k].getNumber().utf8_string() + "=" +
                        entry.mouvements[k].getValue().utf8_string();
            texts.push_back(text);
        }
        return texts;
    }
};

TEST_F(velSigJournalTest, ThePageOffersNoInputRow)
{
    ASSERT_EQ(sig->getRows().GetCount(), 1u);
    EXPECT_TRUE(sig->getRows()[0]->hasMouvements());
    sig->onAddArticle();
    EXPECT_EQ(sig->getRows().GetCount(), 1u);
    // An ordinary journal offers one.
    EXPECT_FALSE(bank->getRows().Last()->hasMouvements());
}

TEST_F(velSigJournalTest, EachChangeIsRefusedWithOneMessage)
{
    const std::vector<std::string> before = sigEntries();
    struct Case
    {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"paste",
         [&] {
             velCurrentArticle = &bank->getArticles()[0];
             bank->copyArticle();
             velCurrentArticle = &closing();
             EXPECT_EQ(sig->pasteArticle(), nullptr);
         }},
        {"reference", [&] { EXPECT_FALSE(sig->setReference(&closing(), "Correction")); }},
        {"label",
         [&] { EXPECT_FALSE(sig->setArticleAttribute(velJrnName::label, "X", &closing())); }},
        {"value date",
         [&] {
             EXPECT_FALSE(sig->setValueDate(&closing(), velDate("2016-05-01 00:00:00:000"))
                              .IsValid());
         }},
        {"amount",
         [&] {
             EXPECT_FALSE(
                 sig->setMvtAttribute(velJrnName::value, "400", &closing().mouvements[0]));
         }},
        {"cell of a line",
         [&] {
             velCurrentArticle = &closing();
             velCurrentMouvement = &closing().mouvements[1];
             sig->onSetMvtAttribute(velJrnName::number, "5211");
         }},
        {"account added",
         [&] {
             velCurrentArticle = &closing();
             velCurrentMouvement = nullptr;
             sig->onDebit("5211");
         }},
        {"reversal",
         [&] {
             velCurrentArticle = &closing();
             sig->onContrePasser();
         }},
        {"one line deleted",
         [&] {
             velCurrentArticle = &closing();
             velCurrentMouvement = &closing().mouvements[0];
             sig->onDelete();
         }},
    };
    for (const Case& c : cases)
    {
        log.clear();
        c.change();
        EXPECT_EQ(log.texts(wxLOG_Warning), std::vector<wxString>{wxString::FromUTF8(velRefusal)})
            << c.what;
        EXPECT_EQ(sigEntries(), before) << c.what;
        EXPECT_FALSE(world.frame.modified) << c.what;
    }
}

TEST_F(velSigJournalTest, AnEntryIsMovedOutByCutAndPaste)
{
    velCurrentArticle = &closing();
    sig->copyArticle();
    EXPECT_EQ(velClipboardArticle.getStoredReference(), "Marge commerciale");
    sig->cutArticle();
    EXPECT_EQ(sigEntries(), std::vector<std::string>{"Marge commerciale (deleted): 7011=300 132=300"});
    ASSERT_NE(book.getJrn(wxString::FromUTF8("Journal des opérations diverses"))->pasteArticle(), nullptr);
    EXPECT_TRUE(log.texts(wxLOG_Warning).empty()) << log.texts(wxLOG_Warning).front();
}

TEST_F(velSigJournalTest, AnEntryIsDeletedWhole)
{
    velCurrentArticle = &closing();
    velCurrentMouvement = nullptr;
    sig->onDelete();
    EXPECT_TRUE(log.texts(wxLOG_Warning).empty()) << log.texts(wxLOG_Warning).front();
    EXPECT_EQ(sigEntries(), std::vector<std::string>{"Marge commerciale (deleted): 7011=300 132=300"});
}

TEST_F(velSigJournalTest, TheRefusalPointsToAnOrdinaryJournal)
{
    EXPECT_EQ(velJournalInPlaceOfSig(book), book.getJrn(wxString::FromUTF8("Journal des opérations diverses")));
    // Without a miscellaneous operations journal, the first ordinary one; without any, none.
    book.getJrn(wxString::FromUTF8("Journal des opérations diverses"))->setName("Divers");
    EXPECT_EQ(velJournalInPlaceOfSig(book), bank);
    EXPECT_EQ(velSigJournalRefusal("SIG", nullptr),
              "The journal \"SIG\" is written by the commands \"Compute the SIG\" and \"SIG of "
              "closed years\" alone: enter your entries in another journal.");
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
        velRemoveSigJournalEntries(book, entries, entryOfLine, fileLines);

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
    EXPECT_EQ(velSigImportReport(book, refused).utf8_string(),
              std::string(velRefusal) +
                  "\nThese entries were not imported:"
                  "\n- Journal \"Journal des Soldes Significatifs de Gestion\", voucher \"P1\", "
                  "04/01/2016, lines 4, 5"
                  "\n- Journal \"Significant Management Balances Journal\", voucher \"P2\", "
                  "04/01/2016, lines 6, 7"
                  "\n- Journal \" journal des soldes significatifs de gestion \", voucher \"P3\", "
                  "04/01/2016, lines 8, 9");
    // An entry of one line names it in the singular.
    const velRefusedImportEntry single{"SIG", "P9", velDate("2016-04-01 00:00:00:000"), {9}, {}, {}};
    EXPECT_EQ(velSigImportReport(book, {single}).utf8_string(),
              std::string(velRefusal) +
                  "\nThese entries were not imported:"
                  "\n- Journal \"SIG\", voucher \"P9\", 04/01/2016, line 9");
    EXPECT_TRUE(velSigImportReport(book, {}).empty());
}
} // namespace
