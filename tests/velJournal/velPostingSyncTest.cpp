// Posting only what changed: after any sequence of edits on the journal pages, the ledger that
// the book keeps up to date entry by entry equals a ledger posted from scratch, account by
// account, operation by operation and row by row of the trial balance.
#include "veljournal/velJournal.h"

#include "velJrnFakes.h"

#include "velBalance/velBalanceXml.h"
#include "velGL/velGrandLivre.h"
#include "velGlobals.h"
#include "velPeriodDates.h"
#include "velPeriodForTests.h"
#include "velTestXml.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <tuple>

namespace
{
const char* const velChartXml =
    "<plan_comptable><compt num='1' nom='Capitaux'><compt num='101' nom='Capital'/></compt>"
    "<compt num='2' nom='Immobilisations'><compt num='2154' nom='Matériel'/>"
    "<compt num='2183' nom='Mobilier'/></compt>"
    "<compt num='4' nom='Tiers'><compt num='401' nom='Fournisseurs'/>"
    "<compt num='411' nom='Clients'/></compt>"
    "<compt num='5' nom='Trésorerie'><compt num='521' nom='Banque'/></compt>"
    "<compt num='6' nom='Charges'><compt num='601' nom='Achats'/></compt>"
    "<compt num='7' nom='Produits'><compt num='701' nom='Ventes'/></compt></plan_comptable>";

const char* const velBalancesXml =
    "<balances><balance date='2015-12-15 00:00:00:000' realisation='true'>"
    "<debit num='521' solde='1000'/><credit num='101' solde='1000'/></balance></balances>";

const char* const velBookXml =
    "<velmora><exercice><livre_journal>"
    "<journal_auxiliaire budget='false' deleted='false' nom='Achats' special_type=''/>"
    "<journal_auxiliaire budget='false' deleted='false' nom='Ventes' special_type=''/>"
    "</livre_journal></exercice></velmora>";

const char* const velLeaves[] = {"101", "2154", "2183", "401", "411", "521", "601", "701"};

// The journal book's ledger: the real one, posted through the book's interface.
class velLedgerUnderTest : public velJrnLedger
{
public:
    velLedgerUnderTest(const wxXmlNode* chart, const wxXmlNode* balances, wxDateTime* opening)
        : m_chart(chart), m_balances(balances), m_opening(opening)
    {
    }
    // The module answers its opening-balance date from the ledger's opening, as the program's.
    void reset() override
    {
        ledger.reset(m_chart, m_balances);
        *m_opening = ledger.opening().moment();
    }
    void proceed(velArticle* entry, bool, bool) override { ledger.proceed(*entry); }
    void refresh(const wxString&) override { ledger.refresh(); }
    void repost(velArticle* entry) override { ledger.repost(*entry); }
    bool unpost(const velArticle* entry) override { return ledger.unpost(entry); }
    void refreshAfterChanges() override
    {
        if (ledger.accountsChanged())
            ledger.refresh();
    }

    velGrandLivre ledger{false};

private:
    const wxXmlNode* m_chart;
    const wxXmlNode* m_balances;
    wxDateTime* m_opening;
};

using velOperationKey = std::tuple<int, long long, long long, std::int64_t, wxString>;

// An account's operations, in an order that does not depend on the posting's.
std::vector<velOperationKey> velOperationKeys(const velAccount& account)
{
    std::vector<velOperationKey> keys;
    account.forEachOperation([&keys](const velOperation& operation) {
        keys.emplace_back(operation.type, operation.date.GetValue().GetValue(),
                          operation.secondDate().GetValue().GetValue(), operation.cents,
                          operation.label());
    });
    std::sort(keys.begin(), keys.end());
    return keys;
}

wxString velTrialBalanceText(const velGrandLivre& ledger)
{
    std::unique_ptr<wxXmlNode> balance(velBalanceToXml(ledger.sortedAll(), wxString()));
    return velXmlText(*balance);
}

class velPostingSyncTest : public velJrnFixture
{
protected:
    std::unique_ptr<wxXmlDocument> chart = velParseXml(wxString::FromUTF8(velChartXml));
    std::unique_ptr<wxXmlDocument> balances = velParseXml(wxString::FromUTF8(velBalancesXml));
    std::unique_ptr<wxXmlDocument> tree = velParseXml(wxString::FromUTF8(velBookXml));
    velLedgerUnderTest posted{chart->GetRoot(), balances->GetRoot(), &world.module.opening};
    velJournal book{world.services, tree.get(), world.store, false};
    std::mt19937 random;
    // The page's value date moves the working date, and with it every exercise.
    velPeriodValueScope<wxDateTime> previousStart{&velPeriodValues::previousExerciseStart,
                                                  velDate("2015-01-01 00:00:00:000")};
    velPeriodValueScope<wxDateTime> previous2Start{&velPeriodValues::previousExercise2Start,
                                                   velDate("2014-01-01 00:00:00:000")};
    velPeriodValueScope<wxString> year{&velPeriodValues::currentExercise, "2016"};
    velPeriodValueScope<wxString> year1{&velPeriodValues::previousExercise, "2015"};
    velPeriodValueScope<wxString> year2{&velPeriodValues::previousExercise2, "2014"};
    velPeriodValueScope<int> months{&velPeriodValues::exerciseMonths, 12};

    void SetUp() override
    {
        world.module.journal = &book;
        world.module.ledger = &posted;
        for (const char* leaf : velLeaves)
            world.frame.leaves.Add(leaf);
        book.displayList();
        book.init(true, wxString());
        log.clear();
    }

    size_t pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random); }

    wxString amount()
    {
        const int cents = std::uniform_int_distribution<int>(1, 9999999)(random);
        return wxString::Format("%d.%02d", cents / 100, cents % 100);
    }

    // A day from December 2015 to December 2016: before the opening balance, in the exercise
    // before the working date's (filed in the lists of earlier exercises), in the period and
    // after the working date.
    wxString dateText()
    {
        wxDateTime date(1, wxDateTime::Dec, 2015, 0, 0, 0, 0);
        date += wxDateSpan::Days(int(pick(390)));
        return date.Format("%Y-%m-%d %H:%M:%S:000");
    }

    velJrnCore* somePage() { return book.getPages()[pick(book.getPages().size())]; }

    // An entry of some page that is not marked deleted; null when there is none.
    velArticle* someEntry(velJrnCore** page = nullptr)
    {
        velJrnCore* chosen = somePage();
        velArticleObjContainer& entries = chosen->getArticles();
        std::vector<velArticle*> live;
        for (size_t i = 0; i < entries.GetCount(); ++i)
            if (!entries[i].deleted)
                live.push_back(&entries[i]);
        if (page)
            *page = chosen;
        return live.empty() ? nullptr : live[pick(live.size())];
    }

    void addEntry(velJrnCore* page)
    {
        velArticle entry(-1, wxString(), wxString(), wxString());
        entry.valueDate = velDate(dateText().utf8_str());
        entry.recordDate = entry.valueDate + wxTimeSpan::Seconds(long(pick(5)));
        entry.setReference(wxString::Format("E%zu", pick(1000)));
        const size_t lines = 1 + pick(3);
        for (size_t i = 0; i < lines; ++i)
            entry.addMouvement(velMouvement(-1, int(i % 2), velLeaves[pick(8)], amount(),
                                            wxString(), wxString(), wxString(), wxArrayString(),
                                            wxDateTime()));
        page->addArticle(entry, false);
    }

    // One edit as a user or an import makes it, through the page's own operations.
    void edit()
    {
        velJrnCore* page = nullptr;
        velArticle* entry = someEntry(&page);
        velCurrentArticle = entry;
        velCurrentMouvement = entry && entry->hasMouvements()
                                  ? &entry->mouvements[pick(entry->mouvements.GetCount())]
                                  : nullptr;
        switch (pick(13))
        {
        case 0:
            addEntry(somePage());
            break;
        case 1: // an import
            for (int i = 0; i < 5; ++i)
                addEntry(somePage());
            break;
        case 2: // deletion of the entry, or of the line, as the page shows it
            page->init(wxString());
            if (pick(2))
                velCurrentMouvement = nullptr;
            page->onDelete();
            break;
        case 3:
            page->onContrePasser();
            break;
        case 4:
            page->onSetMvtAttribute("value", amount());
            break;
        case 5:
            page->onSetMvtAttribute("number", velLeaves[pick(8)]);
            break;
        case 6:
            page->onSetMvtAttribute("type", pick(2) ? "debit" : "credit");
            break;
        case 7:
            if (entry)
                page->setArticleAttribute("valueDate", dateText(), entry);
            break;
        case 8:
            if (entry)
                page->setReference(entry, wxString::Format("R%zu", pick(1000)));
            break;
        case 9: // copy here, paste anywhere
            page->copyArticle();
            somePage()->pasteArticle();
            break;
        case 10:
            page->cutArticle();
            break;
        case 11: // the end-date picker: the working date moves as the main window's period
                 // setter applies it (refused before the opening balance), and the module is told
        {
            const wxDateTime end = velDate(dateText().utf8_str()) + wxTimeSpan::Hours(12);
            if (velApplyPeriod(velPeriodCause::Chosen, {wxDateTime(), end},
                               posted.ledger.opening())
                    .applied)
                book.postingState().periodChanged();
        }
            break;
        case 12: // a value date set on the page: the working date follows it, as the main
                 // window's period setter applies it, into another exercise or not
            if (entry)
            {
                const wxString date = dateText();
                page->setArticleAttribute("valueDate", date, entry);
                velApplyPeriod(velPeriodCause::Chosen, {wxDateTime(), velDate(date.utf8_str())},
                               posted.ledger.opening());
                book.touchAll();
            }
            break;
        }
    }

    // The same entries posted from scratch into a ledger of their own.
    void expectSameAsWholePosting()
    {
        velGrandLivre whole(false);
        whole.reset(chart->GetRoot(), balances->GetRoot());
        velArticlePtrArray entries;
        for (velJrnCore* page : book.getPages())
            for (size_t i = 0; i < page->getArticles().GetCount(); ++i)
            {
                velArticle& entry = page->getArticles()[i];
                if (!entry.deleted && entry.hasMouvements())
                    entries.Add(&entry);
            }
        velSortArticles(entries);
        for (velArticle* entry : entries)
            whole.proceed(*entry);
        whole.refresh();

        ASSERT_EQ(whole.opening().moment(), world.module.opening);
        for (size_t list = 0; list < velAccountLists::s_listCount; ++list)
        {
            const velAccountView& expected = whole.getView(list);
            const velAccountView& actual = posted.ledger.getView(list);
            ASSERT_EQ(actual.size(), expected.size()) << "list " << list;
            for (size_t i = 0; i < expected.size(); ++i)
            {
                ASSERT_EQ(actual[i]->number, expected[i]->number) << "list " << list;
                EXPECT_EQ(velOperationKeys(*actual[i]), velOperationKeys(*expected[i]))
                    << "list " << list << " account " << expected[i]->number;
            }
        }
        EXPECT_EQ(velTrialBalanceText(posted.ledger), velTrialBalanceText(whole));
    }
};

TEST_F(velPostingSyncTest, ChangesPostedOneByOneGiveTheWholePostingsFigures)
{
    for (unsigned seed : {1u, 2u, 3u})
    {
        SCOPED_TRACE(seed);
        random.seed(seed);
        for (int round = 0; round < 15; ++round)
        {
            for (int step = 0; step < 20; ++step)
            {
                edit();
                // Changes are posted at once, or several together when a reader comes.
                if (pick(3) == 0)
                    world.module.initJournal(false);
            }
            world.module.initJournal(false);
            expectSameAsWholePosting();
            if (HasFatalFailure())
                return;
        }
    }
}

TEST_F(velPostingSyncTest, NothingChangedPostsNothing)
{
    addEntry(book.getPages()[0]);
    EXPECT_TRUE(book.sync());
    EXPECT_FALSE(book.sync());
    // A page refresh that destroys a deleted entry takes its postings out at once.
    velArticle& entry = book.getPages()[0]->getArticles().Last();
    entry.deleted = true;
    book.getPages()[0]->init(wxString());
    expectSameAsWholePosting();
}

TEST_F(velPostingSyncTest, OnlyAChangedLedgerMarksTheReportsStale)
{
    velJrnCore* page = book.getPages()[0];
    page->addArticle(velEntry("2016-03-01 00:00:00:000", "P", {{0, "601", "10"}, {1, "521", "10"}}),
                     false);
    book.sync();
    const int marks = world.module.staleMarks;
    // The empty input entry that a refresh offers changes no figure.
    page->onAddArticle();
    EXPECT_FALSE(book.sync());
    EXPECT_EQ(world.module.staleMarks, marks);
    // A posted entry destroyed by a refresh leaves the ledger at once, and the reports follow.
    page->getArticles()[0].deleted = true;
    page->init(wxString());
    EXPECT_EQ(world.module.staleMarks, marks + 1);
    EXPECT_FALSE(book.sync());
    expectSameAsWholePosting();
}

TEST_F(velPostingSyncTest, ExercisesMovedPostsEverythingAgain)
{
    addEntry(book.getPages()[0]);
    book.sync();
    // Another exercise files every operation in other lists.
    velSetPeriodValue(&velPeriodValues::exerciseStart, velDate("2016-07-01 00:00:00:000"));
    EXPECT_TRUE(book.sync());
    expectSameAsWholePosting();
}
} // namespace
