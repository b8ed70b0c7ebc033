// The notice that a SIG closing no longer follows its entries, told by the journal book: it
// comes for a change that reaches an account a SIG line reads, dated in the exercise of a run's
// closing up to its day, once until the next run.
#include "velJrnFakes.h"

#include "velTestXml.h"
#include "veljournal/velJrnNames.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A sales journal with a sale and a payment of 2016, and the SIG journal with a run's closing
// of 2016 cut at 30 June.
const char* const velClosedBook =
    "<velmora><exercice><livre_journal>"
    "<journal_auxiliaire budget='false' deleted='false' nom='Ventes' special_type=''>"
    "<article label='' reference='Vente' lettrage='' deleted='false' "
    "recordDate='2016-03-01 00:00:00:000' valueDate='2016-03-01 00:00:00:000' "
    "validated='true' expanded='false'>"
    "<mouvement label='' reference='' lettrage='' echeance='' type='debit' number='4111' "
    "deleted='false' value='500'/><mouvement label='' reference='' lettrage='' echeance='' "
    "type='credit' number='7011' deleted='false' value='500'/></article>"
    "<article label='' reference='Reglement' lettrage='' deleted='false' "
    "recordDate='2016-04-01 00:00:00:000' valueDate='2016-04-01 00:00:00:000' "
    "validated='true' expanded='false'>"
    "<mouvement label='' reference='' lettrage='' echeance='' type='debit' number='5211' "
    "deleted='false' value='500'/><mouvement label='' reference='' lettrage='' echeance='' "
    "type='credit' number='4111' deleted='false' value='500'/></article>"
    "</journal_auxiliaire>"
    "<journal_auxiliaire budget='false' deleted='false' nom='SIG' special_type='sig'>"
    "<article label='Net income' reference='Net income' lettrage='' deleted='false' "
    "recordDate='2016-07-01 00:00:00:000' valueDate='2016-06-30 23:59:59:999' "
    "validated='true' expanded='false' sigRun='true'>"
    "<mouvement label='' reference='' lettrage='' echeance='' type='debit' number='7011' "
    "deleted='false' value='500'/><mouvement label='' reference='' lettrage='' echeance='' "
    "type='credit' number='131' deleted='false' value='500'/></article>"
    "</journal_auxiliaire></livre_journal></exercice></velmora>";

// The book read from the file, its closings measured as at opening.
struct velClosedBookScene
{
    // Declared first because members are built in order: the book below takes this world's
    // services and store, and the tree must already be parsed when its pointer is handed over.
    velJrnWorld world;
    std::unique_ptr<wxXmlDocument> tree = velParseXml(velClosedBook);
    // The book keeps a raw pointer into tree, so tree must outlive it; member order gives that,
    // since members are destroyed in reverse.
    velJournal book{world.services, tree.get(), world.store, false};
    velSIGRules rules;

    velClosedBookScene()
    {
        const std::unique_ptr<wxXmlDocument> sig = velParseXml(
            "<sig><article num='132' ref='Trading margin'><solde num='701'/><solde num='601'/>"
            "</article><article num='13' ref='Net income'><solde num='132'/><solde num='62'/>"
            "</article></sig>");
        rules = velReadSIGRules(sig->GetRoot(), wxString(), wxString());
        // The module is wired to this book and these rules before the book is displayed and its
        // closings are measured.
        world.module.journal = &book;
        world.module.sigRules = &rules;
        book.displayList();
        // Taken as at opening, so each later change is weighed against the closing that is already
        // in the book.
        book.measureClosings();
        sales()->init(wxString());
    }

    // The sales journal comes first in the XML, so it is the front page; the tests assert that
    // there are two pages before relying on this.
    velJrnCore* sales() { return book.getPages().front(); }
    // Linear scan that returns the first entry whose stored reference matches exactly, or nullptr
    // when none does.
    velArticle* entry(const char* reference)
    {
        velArticleObjContainer& entries = sales()->getArticles();
        for (size_t i = 0; i < entries.GetCount(); ++i)
            if (entries[i].getStoredReference() == reference)
                return &entries[i];
        return nullptr;
    }
};

using velClosingNoticeTest = velJrnFixture;

// Each case builds a fresh scene, so notices never carry over from one case to the next.
TEST_F(velClosingNoticeTest, ComesForWhatTheClosingReadsWithinItsDays)
{
    struct Case
    {
        const char* name;
        std::function<void(velClosedBookScene&)> change;
        std::vector<int> said;
    };
    // The entry is captured by value, so each case's change owns its own copy to add.
    const auto add = [](velArticle made) {
        return [made](velClosedBookScene& test) { test.sales()->addArticle(made, false); };
    };
    // The closing is valued 2016-06-30 23:59:59.999, so an entry on 30 June counts but one on 15
    // July does not. 2015 has no closing, and 1291/139 and the payment's 5211/4111 reach no SIG
    // line. Moving the sale to 2017 still takes it out of 2016, so 2016 is said.
    const Case cases[] = {
        {"a late sale", add(velEntry("2016-05-20 00:00:00:000", "Vente tardive",
                                     {{0, "4111", "100"}, {1, "7011", "100"}})),
         {2016}},
        {"an allocation of the result", add(velEntry("2016-05-20 00:00:00:000", "Affectation",
                                                     {{0, "1291", "100"}, {1, "139", "100"}})),
         {}},
        {"a sale after the closing's day", add(velEntry("2016-07-15 00:00:00:000", "Juillet",
                                                        {{0, "4111", "100"}, {1, "7011", "100"}})),
         {}},
        {"a sale of a year without closing",
         add(velEntry("2015-05-20 00:00:00:000", "2015", {{0, "4111", "100"}, {1, "7011", "100"}})),
         {}},
        {"an entry on 132, which the result reads",
         add(velEntry("2016-06-30 00:00:00:000", "Saisie",
                      {{0, "5211", "100"}, {1, "132", "100"}})),
         {2016}},
        {"the sale moved out of the exercise",
         [](velClosedBookScene& test) {
             test.sales()->setArticleAttribute(velJrnName::valueDate, "2017-01-10 00:00:00:000",
                                               test.entry("Vente"));
         },
         {2016}},
        {"the sale deleted",
         [](velClosedBookScene& test) { test.sales()->removeFromModel(test.entry("Vente")); },
         {2016}},
        {"the payment deleted",
         [](velClosedBookScene& test) {
             test.sales()->removeFromModel(test.entry("Reglement"));
         },
         {}},
    };
    for (const Case& c : cases)
    {
        // Puts the case's name on any failure inside this loop.
        SCOPED_TRACE(c.name);
        velClosedBookScene scene;
        ASSERT_EQ(scene.book.getPages().size(), 2u);
        // The delete and move cases need the sale to exist; a null here would reach the change.
        ASSERT_NE(scene.entry("Vente"), nullptr);
        c.change(scene);
        // The fake frame records each exercise year it is told about, in order; an empty list
        // means no notice.
        EXPECT_EQ(scene.world.frame.staleClosings, c.said);
    }
}

// Said once until the next run, which takes it back; then said again.
TEST_F(velClosingNoticeTest, IsSaidOnceUntilTheNextRun)
{
    velClosedBookScene scene;
    const velArticle sale =
        velEntry("2016-05-20 00:00:00:000", "Vente", {{0, "4111", "100"}, {1, "7011", "100"}});
    scene.sales()->addArticle(sale, false);
    // A second change to the same exercise adds nothing, because the notice is given once.
    scene.sales()->addArticle(sale, false);
    EXPECT_EQ(scene.world.frame.staleClosings, std::vector<int>{2016});
    // The rebuild takes the notice back, which the frame records as 0; the next change is then
    // said again, giving 2016, 0, 2016.
    scene.book.closingsRebuilt();
    scene.sales()->addArticle(sale, false);
    EXPECT_EQ(scene.world.frame.staleClosings, (std::vector<int>{2016, 0, 2016}));
}
} // namespace
