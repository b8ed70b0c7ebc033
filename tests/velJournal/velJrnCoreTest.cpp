/*
 * Tests a journal page core built on a fixture world whose fakes record the frame's modified and
 * notice flags, the logged messages and the gateway's queries. Each test builds entries with
 * velEntry or velBalanced and hands them to a page. It then drives clipboard, reversal, attribute
 * edits, refresh with filters, deletion, generation and display notifications, and checks the
 * page's stored articles, displayed list and rows against the log. The current-entry, current-line
 * and clipboard variables are set just before a call and read just after it, so the order of
 * assignments inside a test is part of what it checks. The last tests call velIsBalanced directly,
 * with exact-cent cases and with sums too large to count.
 */
#include "veljournal/velJrnCore.h"

#include "velJrnFakes.h"
#include "velTestEnv.h"

#include "velAmount.h"
#include "velConvert.h"
#include "velPeriodForTests.h"
#include "velTranslate.h"

#include <gtest/gtest.h>
#include <wx/intl.h>

#include <algorithm>
#include <map>
#include <memory>

namespace
{
// Fixture with two pages, each on a new journal of the store, so clipboard tests can move an entry
// from one page to the other.
class velJrnPageTest : public velJrnFixture
{
protected:
    // The last argument is false here; the paste test passes true for a journal of the forecast
    // accounting.
    velJrnCore page{world.services, world.store.addJournal(), -1, "Achats", false};
    velJrnCore other{world.services, world.store.addJournal(), -1, "Ventes", false};

    // The second argument false asks for no refresh, so rows stay as they were until init. The
    // pointer returned is into the page's own container and is valid only while that container is
    // not rebuilt.
    velArticle* add(velArticle entry)
    {
        page.addArticle(entry, false);
        return &page.getArticles().Last();
    }
    // Keeps the order of the array, so a row list compares as one vector; the empty input entry
    // shows up as "".
    std::vector<wxString> references(const velArticlePtrArray& entries) const
    {
        std::vector<wxString> texts;
        for (size_t i = 0; i < entries.GetCount(); ++i)
            texts.push_back(entries[i]->getStoredReference());
        return texts;
    }
};

// Type 0 is the debit side and type 1 the credit side, so a 100 debit on 601 against a 100 credit
// on 521 always balances.
velArticle velBalanced(const char* date, const char* reference)
{
    return velEntry(date, reference, {{0, "601", "100"}, {1, "521", "100"}});
}

TEST_F(velJrnPageTest, AddArticleKeepsEntriesWithLinesAndMarksTheDocument)
{
    // An entry with no lines is accepted but not stored, and the document is not marked.
    EXPECT_TRUE(page.addArticle(velEntry("2016-02-01 00:00:00:000", "vide", {}), true));
    EXPECT_TRUE(page.getArticles().IsEmpty());
    EXPECT_FALSE(world.frame.modified);

    // The previous entry is collapsed and made current so the test can show that adding another
    // entry expands it again.
    velArticle* previous = add(velBalanced("2016-02-01 00:00:00:000", "premier"));
    previous->expanded = false;
    velCurrentArticle = previous;
    // Dated before "premier", so the saved XML, which follows date order, puts it first even
    // though it was added last.
    velArticle entry = velBalanced("2016-01-15 00:00:00:000", "second");
    entry.expanded = false;
    entry.deleted = false;
    EXPECT_TRUE(page.addArticle(entry, false));
    ASSERT_EQ(page.getArticles().GetCount(), 2u);
    EXPECT_TRUE(page.getArticles()[1].expanded);
    EXPECT_TRUE(previous->expanded);
    EXPECT_TRUE(world.frame.modified);
    EXPECT_TRUE(page.getRows().IsEmpty()); // no refresh asked

    // Saved although never refreshed, in date order.
    std::unique_ptr<wxXmlNode> element(page.toXml());
    // Saving reads the stored articles directly, so no refresh is needed before toXml.
    ASSERT_NE(element->GetChildren(), nullptr);
    EXPECT_EQ(element->GetChildren()->GetAttribute("reference"), "second");
    EXPECT_EQ(element->GetAttribute("special_type"), "");
}

// Copy then two pastes: each paste is a separate deep copy that is no longer validated and takes
// the working date, while the source keeps its own date and flag.
TEST_F(velJrnPageTest, CopyThenPasteTwiceOnAnotherPage)
{
    velArticle* source = add(velBalanced("2016-02-01 00:00:00:000", "loyer"));
    source->validated = true;
    velCurrentArticle = source;
    page.copyArticle();
    // Reset so that the final check shows the mark came from the pastes.
    world.frame.modified = false;
    EXPECT_FALSE(world.frame.modified); // copy marks nothing

    other.pasteArticle();
    other.pasteArticle();
    const velArticleObjContainer& pasted = other.getArticles();
    // The paste refreshes the page, which appends the empty input entry after the two copies.
    ASSERT_EQ(pasted.GetCount(), 3u); // two pastes and the empty input entry
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(pasted[i].getStoredReference(), "loyer");
        EXPECT_EQ(pasted[i].mouvements.GetCount(), 2u);
        EXPECT_FALSE(pasted[i].validated);
        EXPECT_EQ(pasted[i].valueDate, velUserLimitDate());
        // Different addresses show that the lines were copied, not shared with the source.
        EXPECT_NE(&pasted[i].mouvements[0], &source->mouvements[0]);
    }
    EXPECT_TRUE(source->validated);
    EXPECT_EQ(source->valueDate, velDate("2016-02-01 00:00:00:000"));
    EXPECT_TRUE(world.frame.modified);
}

// With no current entry, copy and cut each give their own warning. A current entry with no lines
// gives the third, shared warning.
TEST_F(velJrnPageTest, ClipboardWarnings)
{
    page.copyArticle();
    page.cutArticle();
    velCurrentArticle = add(velBalanced("2016-02-01 00:00:00:000", "x"));
    // An entry without lines counts as no selection for copy.
    velCurrentArticle->mouvements.Clear();
    page.copyArticle();
    EXPECT_EQ(log.texts(wxLOG_Warning),
              (std::vector<wxString>{"Please select an article before clicking on copy.",
                                     "Please select an article before clicking on cut.",
                                     "Please select an article before clicking on cut or on copy"}));
    EXPECT_FALSE(velClipboardArticle.hasMouvements());

    // Paste before any copy: nothing added, the current entry expanded, the document marked.
    velCurrentArticle->expanded = false;
    other.pasteArticle();
    EXPECT_TRUE(velCurrentArticle->expanded);
    EXPECT_TRUE(world.frame.modified);
    ASSERT_EQ(other.getArticles().GetCount(), 1u); // the empty input entry only
    EXPECT_FALSE(other.getArticles()[0].hasMouvements());
}

// Cut marks the entry deleted and clears the current entry. Pasting it elsewhere keeps its day,
// while a later copy takes the working date.
TEST_F(velJrnPageTest, CutMovesTheEntryAndForgetsIt)
{
    add(velBalanced("2016-02-01 00:00:00:000", "garde"));
    velArticle* moved = add(velBalanced("2016-02-02 00:00:00:000", "coupe"));
    // Refresh first so that rows exist for the cut to update: after the cut they hold "garde" and
    // the input entry.
    page.init(wxString());
    velCurrentArticle = moved;
    page.cutArticle();
    EXPECT_TRUE(moved->deleted);
    EXPECT_EQ(velCurrentArticle, nullptr);
    EXPECT_TRUE(world.frame.modified);
    EXPECT_EQ(references(page.getRows()), (std::vector<wxString>{"garde", ""}));

    other.pasteArticle();
    EXPECT_EQ(other.getArticles()[0].getStoredReference(), "coupe");
    // A moved entry keeps its day; a copy made afterwards takes the working date.
    EXPECT_EQ(other.getArticles()[0].valueDate, velDate("2016-02-02 00:00:00:000"));
    EXPECT_FALSE(other.getArticles()[0].validated);
    velCurrentArticle = &page.getArticles()[0];
    page.copyArticle();
    EXPECT_EQ(velClipboardArticle.getStoredReference(), "garde");
    EXPECT_EQ(velClipboardArticle.valueDate, velUserLimitDate());
    // A cut whose copy is refused leaves the held entry as it was.
    velCurrentArticle = moved;
    // "moved" is already deleted, so this cut is refused and logs something; the log is cleared
    // below so the final message check sees only the last cut.
    page.cutArticle();
    EXPECT_EQ(velClipboardArticle.getStoredReference(), "garde");
    EXPECT_EQ(velClipboardArticle.valueDate, velUserLimitDate());
    log.clear();
    // The refresh drops the deleted entry, so only "garde" is still displayed.
    page.init(wxString());
    EXPECT_EQ(references(page.getDisplayed()), (std::vector<wxString>{"garde"}));

    // An entry of another page is copied but not removed.
    velCurrentArticle = &other.getArticles()[0];
    page.cutArticle();
    EXPECT_FALSE(other.getArticles()[0].deleted);
    EXPECT_EQ(log.texts(wxLOG_Message),
              (std::vector<wxString>{wxS("Achats: E457a L'article devrait tre marqué comme supprimé.")}));
}

// A cut entry pasted: its day when the page's module can hold it, else the day of that
// module's opening balances, said; an entry the period does not show is kept and said, at each
// paste, with the day and the period shown.
TEST_F(velJrnPageTest, APastedDayIsToldWhenThePeriodHidesIt)
{
    // US English makes the warnings write dates as month/day/year.
    wxLocale locale;
    ASSERT_TRUE(locale.Init(wxLANGUAGE_ENGLISH_US, 0));
    // The ordinary module opens on the evening of 1 January and the forecast module on 1 March, so
    // a 2 February cut falls before the forecast opening only.
    world.module.opening = velDate("2016-01-01 23:00:00:000");
    world.forecastModule.opening = velDate("2016-03-01 23:00:00:000");
    struct Case
    {
        const char* name;
        const char* cutDay;
        const char* periodEnd;
        bool forecast; // pasted into a journal of the forecast accounting
        const char* pastedDay;
        bool shown;
        std::vector<wxString> warnings;
    };
    // Worked case 3: cut on 02/02 and pasted into a forecast page whose opening is 03/01 at 23:00,
    // so the pasted entry takes that date and a warning is logged. Case 2: 05/10 is after the
    // 03/31 period end, so the entry is kept but gets no row.
    const Case cases[] = {
        {"in the period", "2016-02-02 00:00:00:000", "2016-06-30 12:00:00:000", false,
         "2016-02-02 00:00:00:000", true, {}},
        {"after the period", "2016-05-10 00:00:00:000", "2016-03-31 12:00:00:000", false,
         "2016-05-10 00:00:00:000", false,
         {"The pasted entry \"coupe\" is dated 05/10/2016, outside the period shown "
          "(01/01/2016 to 03/31/2016): it is kept, but this page and the period's figures do "
          "not show it."}},
        {"before the other accounting's opening", "2016-02-02 00:00:00:000",
         "2016-06-30 12:00:00:000", true, "2016-03-01 23:00:00:000", true,
         {"The pasted entry \"coupe\" is dated 02/02/2016, before the opening balances of "
          "03/01/2016: it takes their date."}},
    };
    for (const Case& c : cases)
    {
        // The period end is reset to 30 June before each cut so that the cut day always lies
        // inside the period; only the paste sees the case's end.
        velSetPeriodValue(&velPeriodValues::userLimitDate, velDate("2016-06-30 12:00:00:000"));
        // Fresh pages for each case make article 0 of "to" the pasted entry.
        velJrnCore from{world.services, world.store.addJournal(), -1, "De", false};
        velJrnCore to{world.services, world.store.addJournal(), -1, "Vers", c.forecast};
        from.addArticle(velBalanced(c.cutDay, "coupe"), false);
        from.init(wxString());
        velCurrentArticle = &from.getArticles()[0];
        from.cutArticle();
        velSetPeriodValue(&velPeriodValues::userLimitDate, velDate(c.periodEnd));
        // Cleared so that only the paste's warnings are compared.
        log.clear();
        to.pasteArticle();
        ASSERT_TRUE(to.getArticles()[0].hasMouvements()) << c.name;
        EXPECT_EQ(to.getArticles()[0].valueDate, velDate(c.pastedDay)) << c.name;
        const std::vector<wxString> rows = references(to.getRows());
        EXPECT_EQ(std::count(rows.begin(), rows.end(), "coupe"), c.shown ? 1 : 0) << c.name;
        EXPECT_EQ(log.texts(wxLOG_Warning), c.warnings) << c.name;
        EXPECT_TRUE(log.texts(wxLOG_Error).empty()) << c.name;
        // The pasted entry is the current one, shown or not.
        EXPECT_EQ(velCurrentArticle, &to.getArticles()[0]) << c.name;
        EXPECT_EQ(velCurrentMouvement, nullptr) << c.name;
    }

    // Each paste adds the entry held, as many times as asked: each one out of sight is said.
    velSetPeriodValue(&velPeriodValues::userLimitDate, velDate("2016-01-31 12:00:00:000"));
    log.clear();
    velJrnCore again{world.services, world.store.addJournal(), -1, "Encore", false};
    again.pasteArticle();
    again.pasteArticle();
    EXPECT_EQ(references(again.getDisplayed()), (std::vector<wxString>{"coupe", "coupe"}));
    // Both pastes are displayed, but the rows hold only the input entry.
    EXPECT_EQ(references(again.getRows()), std::vector<wxString>{""}); // the input entry
    const wxString told = "The pasted entry \"coupe\" is dated 02/02/2016, outside the period "
                          "shown (01/01/2016 to 01/31/2016): it is kept, but this page and the "
                          "period's figures do not show it.";
    EXPECT_EQ(log.texts(wxLOG_Warning), (std::vector<wxString>{told, told}));
}

// Reversal adds an entry at the working date whose reference has the prefix "Annulation : ". It
// keeps each line's account and side and negates each value, and leaves the source untouched apart
// from expanding it.
TEST_F(velJrnPageTest, ReversalNegatesEveryLineAtTheWorkingDate)
{
    velArticle* source = add(velBalanced("2016-02-01 00:00:00:000", "Achat"));
    source->expanded = false;
    velCurrentArticle = source;
    page.onContrePasser();
    ASSERT_EQ(page.getDisplayed().GetCount(), 2u);
    const velArticle* reversal = page.getDisplayed()[1];
    EXPECT_EQ(reversal->getStoredReference(), "Annulation : Achat");
    EXPECT_EQ(reversal->valueDate, velUserLimitDate());
    ASSERT_EQ(reversal->mouvements.GetCount(), 2u);
    EXPECT_EQ(reversal->mouvements[0].type, 0);
    EXPECT_EQ(reversal->mouvements[0].getNumber(), "601");
    EXPECT_EQ(reversal->mouvements[0].getValue(), "-100");
    EXPECT_EQ(reversal->mouvements[1].type, 1);
    EXPECT_EQ(reversal->mouvements[1].getNumber(), "521");
    EXPECT_EQ(reversal->mouvements[1].getValue(), "-100");
    EXPECT_TRUE(reversal->expanded);
    EXPECT_TRUE(source->expanded);
    EXPECT_EQ(source->mouvements[0].getValue(), "100");
    EXPECT_TRUE(world.frame.modified);

    // With no current entry the reversal logs an error instead of adding anything.
    velCurrentArticle = nullptr;
    page.onContrePasser();
    EXPECT_EQ(log.texts(wxLOG_Error),
              (std::vector<wxString>{"Please select an article before clicking Reverse"}));
}

TEST_F(velJrnPageTest, LineAttributesCheckTheSideAtCallTime)
{
    // Leaves are the accounts that can take lines; totals are accounts with sub-accounts.
    world.frame.leaves = velStrings({"601", "6011"});
    world.frame.totals = velStrings({"60"});
    velArticle* entry = add(velEntry("2016-02-01 00:00:00:000", "e", {{0, "601", "100"}}));
    velMouvement* line = &entry->mouvements[0];

    // The cases run in order on the same line, so each expected number and type carries over from
    // the rows above: the refused "521" leaves 6011 and the credit side set by the two rows before
    // it.
    struct Case
    {
        const char* attribute;
        const char* value;
        bool result;
        const char* number;
        int type;
        const char* message;
    } cases[] = {
        // The message says why: a total account, a number the chart does not hold.
        {"number", "60", false, "601", 0,
         "Account 60 is a total account: it has sub-accounts and cannot hold lines. Choose one "
         "of its sub-accounts."},
        {"number", "6011", true, "6011", 0, ""},
        {"type", "credit", true, "6011", 1, ""},
        {"number", "521", false, "6011", 1,
         "Account 521 is not in the chart of accounts. Please check your input"},
        {"label", "hors liste", true, "6011", 1, ""}, // no permission check
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        log.clear();
        EXPECT_EQ(page.setMvtAttribute(c.attribute, c.value, line), c.result);
        EXPECT_EQ(line->getNumber(), c.number);
        EXPECT_EQ(line->type, c.type);
        EXPECT_EQ(log.texts(wxLOG_Message),
                  c.message[0] ? std::vector<wxString>{c.message} : std::vector<wxString>{});
    }
    EXPECT_EQ(line->getLabel(), "hors liste");

    log.clear();
    // A null line, a null entry and a null entry passed to setReference each log an internal error
    // and return false.
    EXPECT_FALSE(page.setMvtAttribute("label", "x", nullptr));
    EXPECT_FALSE(page.setArticleAttribute("label", "x", nullptr));
    EXPECT_FALSE(page.setReference(nullptr, "x"));
    velArticleObjContainer entries;
    // A page built with default services has no window, so even a valid line is refused with its
    // own error.
    velJrnCore alone(velJrnServices(), entries, -1, "Seul", false);
    EXPECT_FALSE(alone.setMvtAttribute("label", "x", line));
    EXPECT_EQ(log.texts(wxLOG_Error),
              (std::vector<wxString>{wxS("E635 Incohérence interne: Mouvement nul"),
                                     wxS("E636 Incohérence interne: Article nul"),
                                     wxS("E636 Incohérence interne: Article nul"),
                                     "E2662 Fenetre invalide"}));
}

TEST_F(velJrnPageTest, CurrentLineAttributes)
{
    world.frame.leaves = velStrings({"601"});
    velArticle* entry = add(velEntry("2016-02-01 00:00:00:000", "e", {{0, "601", "100"}}));
    page.onSetMvtAttribute("value", "5");
    velCurrentArticle = entry;
    page.onSetMvtAttribute("value", "5");
    velCurrentMouvement = &entry->mouvements[0];
    entry->setAutogenerated(true);
    world.frame.modified = false;
    page.onSetMvtAttribute("value", "5");
    EXPECT_FALSE(world.frame.modified);
    EXPECT_EQ(log.texts(wxLOG_Warning),
              (std::vector<wxString>{"No entry selected.",
                                     "2 This entry is autogenerated thus cannot be modified."}));
    EXPECT_EQ(log.texts(wxLOG_Error), (std::vector<wxString>{"No line selected."}));

    entry->setAutogenerated(false);
    // "99" is not a leaf, so the number is refused; the check below shows the document is marked
    // anyway.
    page.onSetMvtAttribute("number", "99"); // refused, the document stays marked
    EXPECT_EQ(entry->mouvements[0].getNumber(), "601");
    EXPECT_TRUE(world.frame.modified);
    page.onSetMvtAttribute("value", "5");
    EXPECT_EQ(entry->mouvements[0].getValue(), "5");

    // The reference is stored as given, spaces included.
    EXPECT_TRUE(page.setReference(entry, "  Loyer  "));
    EXPECT_EQ(entry->getStoredReference(), "  Loyer  ");
}

TEST_F(velJrnPageTest, CostDriverChoices)
{
    // With no current entry, both cost-driver calls log the same message and change nothing.
    page.onModifyCostDriver("atelier");
    page.onModifyCostDriverUserType(1);
    EXPECT_EQ(log.texts(wxLOG_Message),
              (std::vector<wxString>{wxS("Aucun article n'est sélectionné"),
                                     wxS("Aucun article n'est sélectionné")}));

    velArticle* entry = add(velBalanced("2016-02-01 00:00:00:000", "e"));
    velCurrentArticle = entry;
    page.onModifyCostDriver("atelier");
    EXPECT_EQ(entry->getCostDriver(), "atelier");
    struct Case
    {
        int choice;
        bool autoCosting;
        int side;
        bool error;
    } cases[] = {{2, true, 0, false}, {1, true, 1, false}, {0, false, 1, false}, {7, true, 1, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.choice);
        log.clear();
        page.onModifyCostDriverUserType(c.choice);
        EXPECT_EQ(entry->autoCosting, c.autoCosting);
        EXPECT_EQ(entry->costDriverUserType, c.side);
        EXPECT_EQ(log.texts(wxLOG_Error).size(), c.error ? 1u : 0u);
    }
    EXPECT_EQ(log.texts(wxLOG_Error),
              (std::vector<wxString>{wxS("Erreur n°2736: Sens de ventillation inconnu")}));
}

// Refresh: displayed holds every stored entry that is neither deleted nor lineless, in date order.
// Rows keep only those from the module opening (10 January) to the period end, plus the input
// entry.
TEST_F(velJrnPageTest, RefreshDropsFiltersAndOffersTheInputEntry)
{
    world.module.opening = velDate("2016-01-10 00:00:00:000");
    add(velBalanced("2016-03-01 00:00:00:000", "Loyer de mars"));
    add(velBalanced("2016-02-01 00:00:00:000", "Reflection on 2015"));     // kept like any other
    // 18:00 on the last day of the period is still inside it, so this entry gets a row.
    add(velBalanced("2016-06-30 18:00:00:000", "Tard le jour de travail")); // shown
    add(velBalanced("2016-07-01 00:00:00:000", "Lendemain"));               // after the period
    add(velBalanced("2016-01-05 00:00:00:000", "Avant l'ouverture"));
    velArticle* deleted = add(velBalanced("2016-03-02 00:00:00:000", "Supprimé"));
    deleted->deleted = true;
    // Added straight to the container because addArticle would not keep an entry without lines.
    page.getArticles().Add(new velArticle(velEntry("2016-03-03 00:00:00:000", "Sans ligne", {})));

    page.init(wxString());
    EXPECT_EQ(references(page.getDisplayed()),
              (std::vector<wxString>{"Avant l'ouverture", "Reflection on 2015", "Loyer de mars",
                                     "Tard le jour de travail", "Lendemain"}));
    EXPECT_EQ(references(page.getRows()),
              (std::vector<wxString>{"Reflection on 2015", "Loyer de mars",
                                     "Tard le jour de travail", ""}));
    EXPECT_FALSE(world.frame.notBalanced);
    EXPECT_FALSE(world.frame.notDescribed);

    // The empty input entry goes at the next refresh.
    page.init(wxString());
    // A second refresh leaves six stored articles after dropping the deleted and lineless entries.
    EXPECT_EQ(page.getArticles().GetCount(), 6u);

    struct Case
    {
        const char* filter;
        std::vector<wxString> rows;
    } cases[] = {
        {"LOYER", {"Loyer de mars", ""}},         // reference, any case
        {"52", {"Reflection on 2015", "Loyer de mars", "Tard le jour de travail", ""}}, // account
        {"TARD", {"Tard le jour de travail", ""}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.filter);
        page.init(c.filter);
        EXPECT_EQ(references(page.getRows()), c.rows);
    }

    // A line label matches as typed only.
    velArticle* labelled = add(velEntry("2016-03-04 00:00:00:000", "Divers",
                                        {{0, "601", "1", "frais"}, {1, "521", "1"}}));
    // A line label matches only with its exact case, unlike the reference.
    page.init("FRAIS");
    EXPECT_EQ(page.getRows().Index(labelled), wxNOT_FOUND);
    page.init("frais");
    EXPECT_NE(page.getRows().Index(labelled), wxNOT_FOUND);
}

// Each case uses a fresh page, so the flags come from that entry alone. Comparing cents exactly
// makes 0.1 + 0.2 against 0.3 balance, while 100 against 99.99 does not.
TEST_F(velJrnPageTest, NoticesFollowTheLinesAsTheyAreNow)
{
    struct Case
    {
        const char* name;
        velArticle entry;
        bool notBalanced;
        bool notDescribed;
    } cases[] = {
        {"balanced", velBalanced("2016-02-01 00:00:00:000", "ok"), false, false},
        {"cents", velEntry("2016-02-01 00:00:00:000", "c", {{0, "601", "100"}, {1, "521", "99.99"}}),
         true, false},
        {"binary fractions",
         velEntry("2016-02-01 00:00:00:000", "f",
                  {{0, "601", "0.1"}, {0, "602", "0.2"}, {1, "521", "0.3"}}),
         false, false},
        {"no description", velBalanced("2016-02-01 00:00:00:000", ""), false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        velJrnCore fresh(world.services, world.store.addJournal(), -1, "J", false);
        // true asks for a refresh, which sets the notice flags.
        fresh.addArticle(c.entry, true);
        EXPECT_EQ(world.frame.notBalanced, c.notBalanced);
        EXPECT_EQ(world.frame.notDescribed, c.notDescribed);
        // With a notice raised, the refresh offers no input entry, so only one row is shown
        // instead of two.
        const bool offered = !c.notBalanced && !c.notDescribed;
        EXPECT_EQ(fresh.getRows().GetCount(), offered ? 2u : 1u);
    }

    // An edit that balances the entry clears the notice at the very next refresh.
    velArticle* entry = add(velEntry("2016-02-01 00:00:00:000", "e",
                                     {{0, "601", "100"}, {1, "521", "90"}}));
    page.init(wxString());
    EXPECT_TRUE(world.frame.notBalanced);
    // Editing the line makes 100 against 100, and the next refresh reads the lines as they are
    // now.
    entry->mouvements[1].setValue("100");
    page.init(wxString());
    EXPECT_FALSE(world.frame.notBalanced);
    EXPECT_EQ(page.getRows().GetCount(), 2u);
}

// onDelete removes the current line if one is set, otherwise marks the current entry deleted. Any
// refresh that drops an entry clears pointers to it.
TEST_F(velJrnPageTest, DeletionLeavesNoPointerBehind)
{
    velArticle* first = add(velBalanced("2016-02-01 00:00:00:000", "un"));
    velArticle* second = add(velBalanced("2016-02-02 00:00:00:000", "deux"));
    page.init(wxString());

    // A line: removed, the document marked, nothing current.
    world.frame.modified = false;
    velCurrentArticle = first;
    velCurrentMouvement = &first->mouvements[1];
    page.onDelete();
    EXPECT_EQ(first->mouvements.GetCount(), 1u);
    EXPECT_EQ(velCurrentArticle, nullptr);
    EXPECT_EQ(velCurrentMouvement, nullptr);
    EXPECT_TRUE(world.frame.modified);

    // An entry: marked deleted and dropped by the refresh, which leaves no current entry.
    velCurrentArticle = second;
    page.onDelete();
    EXPECT_TRUE(second->deleted);
    velCurrentArticle = second;
    velCurrentMouvement = &second->mouvements[0];
    page.init(wxString());
    EXPECT_EQ(velCurrentArticle, nullptr);
    EXPECT_EQ(velCurrentMouvement, nullptr);

    // Nothing is current here, so this logs "No entry selected." Then a current line with no
    // current entry gives an internal error.
    page.onDelete();
    velCurrentMouvement = &first->mouvements[0];
    page.onDelete();
    EXPECT_EQ(log.texts(wxLOG_Message),
              (std::vector<wxString>{"No entry selected.",
                                     wxS("E526 Erreur d'incohérence interne: Article invalide.")}));

    // clear: the query with "#id" -1, every entry gone, and with it the current one.
    velCurrentArticle = first;
    // clear sends one query through the gateway and empties the page only when the gateway answers
    // true.
    EXPECT_TRUE(page.clear());
    EXPECT_TRUE(page.getArticles().IsEmpty());
    EXPECT_EQ(velCurrentArticle, nullptr);
    ASSERT_EQ(world.gateway.texts.size(), 1u);
    EXPECT_TRUE(world.gateway.texts[0].Contains("journal_auxiliaire)[-1]"));
    EXPECT_TRUE(world.gateway.texts[0].Contains("doc(\"demo.kadu\")"));
    // With a false answer the entry stays and an error is logged.
    world.gateway.answer = false;
    add(velBalanced("2016-02-01 00:00:00:000", "trois"));
    EXPECT_FALSE(page.clear());
    EXPECT_EQ(page.getArticles().GetCount(), 1u);
    EXPECT_EQ(log.texts(wxLOG_Error), (std::vector<wxString>{wxS("Erreur n°377b")}));
}

// The generated lines of one entry by account: debit and credit totals.
std::map<wxString, std::pair<double, double>> velTotals(const velArticle& entry)
{
    // Line type 0 adds to the first (debit) total and any other type to the second. Values are
    // parsed with the C locale, so '.' is the decimal mark.
    std::map<wxString, std::pair<double, double>> totals;
    for (size_t i = 0; i < entry.mouvements.GetCount(); ++i)
    {
        const velMouvement& line = entry.mouvements[i];
        (line.type == 0 ? totals[line.getNumber()].first : totals[line.getNumber()].second) +=
            velDoubleFromCLocale(line.getValue());
    }
    return totals;
}

TEST_F(velJrnPageTest, PeuplerWithAFixedSeed)
{
    // Only leaves can take lines. The checks below show which of these accounts the generator
    // never uses and which side each used account leans to.
    world.frame.leaves = velStrings({"2411", "3111", "4011", "5211", "6011", "7011", "1011", "4711",
                          "9111", "1811", "5851", "5881", "7012", "6012"});
    // Same seed twice: the checks below require two entries with equal values, line by line.
    page.peupler(42);
    page.peupler(42);
    ASSERT_EQ(page.getDisplayed().GetCount(), 2u);
    const velArticle& first = *page.getDisplayed()[0];
    const velArticle& second = *page.getDisplayed()[1];
    EXPECT_EQ(first.getStoredReference(), "Auto-generated");
    EXPECT_EQ(first.valueDate, velUserLimitDate());
    EXPECT_FALSE(first.isAutogenerated());
    EXPECT_TRUE(velIsBalanced(first));
    ASSERT_EQ(first.mouvements.GetCount(), second.mouvements.GetCount());
    for (size_t i = 0; i < first.mouvements.GetCount(); ++i)
        EXPECT_EQ(first.mouvements[i].getValue(), second.mouvements[i].getValue());

    const auto totals = velTotals(first);
    for (const char* skipped : {"9111", "1811", "5851", "5881"})
        EXPECT_EQ(totals.count(skipped), 0u) << skipped;
    for (const char* debitNature : {"2411", "3111", "5211", "6011"})
        EXPECT_GE(totals.at(debitNature).first, totals.at(debitNature).second) << debitNature;
    for (const char* creditNature : {"7011", "1011"})
        EXPECT_LE(totals.at(creditNature).first, totals.at(creditNature).second) << creditNature;
    // The balancing line alone on 7012 or 6012.
    const size_t balancing = totals.count("7012") + totals.count("6012");
    EXPECT_LE(balancing, 1u);
    // Eight debit/credit pairs plus at most one balancing line: 16 or 17 lines.
    EXPECT_EQ(first.mouvements.GetCount(), 2 * 8 + balancing);
    EXPECT_TRUE(world.frame.modified);
}

TEST_F(velJrnPageTest, EprouverSkipsAndStopsAtTheFailingTest)
{
    world.frame.leaves = velStrings({"2400", "2500", "2600", "9100", "5", "2200", "2700", "2800"});
    // The fake integrity test passes once and then fails, so generation stops after the second
    // test entry.
    world.module.integrity = {true, false};
    page.eprouver(3);
    ASSERT_EQ(page.getDisplayed().GetCount(), 2u);
    EXPECT_EQ(velTotals(*page.getDisplayed()[0]).count("2600"), 1u);
    EXPECT_EQ(velTotals(*page.getDisplayed()[1]).count("2700"), 1u);
    const velArticle& tested = *page.getDisplayed()[0];
    // Four lines in two equal-valued pairs; the second line is on account 120, which is not among
    // the leaves.
    ASSERT_EQ(tested.mouvements.GetCount(), 4u);
    EXPECT_EQ(tested.mouvements[1].getNumber(), "120");
    EXPECT_EQ(tested.mouvements[0].getValue(), tested.mouvements[1].getValue());
    EXPECT_EQ(tested.mouvements[2].getValue(), tested.mouvements[3].getValue());
    EXPECT_EQ(world.module.integrityCalls, 2u);
    EXPECT_EQ(log.texts(wxLOG_Message),
              (std::vector<wxString>{
                  "The balance sheet integrity test fail after use account 2700"}));
}
// Records what a window is told of the journal's rows.
class velRecordingDisplay : public velJrnDisplay
{
public:
    void rowsRebuilt(velJrnCore&, const velArticlePtrArray& rows) override
    {
        calls.push_back(wxString::Format("rebuilt %zu", rows.GetCount()));
    }
    // Reads *allDescribed, so every call must pass a non-null pointer there.
    void entryAppended(velJrnCore&, velArticle*, bool*, bool* allDescribed) override
    {
        calls.push_back(wxString::Format("appended, described %d", int(*allDescribed)));
    }
    void entryRowsRemoved(velJrnCore&, const std::unordered_set<const velArticle*>& entries) override
    {
        calls.push_back(wxString::Format("removed %zu", entries.size()));
    }
    void lineRowRemoved(velJrnCore&, velArticle*, velMouvement*) override
    {
        calls.push_back("line removed");
    }
    void entryChanged(velJrnCore&, velArticle* entry) override
    {
        calls.push_back("changed " + entry->getStoredReference());
    }
    void updateCurrent(velJrnCore&) override {}
    void pageDestroyed(velJrnCore&) override { calls.push_back("destroyed"); }
    std::vector<wxString> calls;
};

// Sequence: a refresh of three entries rebuilds 4 rows (the input entry included). Removing a
// line, removing an entry and adding an entry each give one call. clear reports a single removal
// of 5, and leaving the scope reports the page's end.
TEST_F(velJrnPageTest, TheWindowIsToldOfRemovedRowsOnceAndOfTheEnd)
{
    velRecordingDisplay display;
    {
        velJrnCore shown(world.services, world.store.addJournal(), -1, "Banque", false);
        shown.setDisplay(&display);
        for (int i = 0; i < 3; ++i)
            shown.addArticle(velBalanced("2016-02-01 00:00:00:000", "r"), false);
        shown.init(wxString());
        velArticle* first = &shown.getArticles()[0];
        EXPECT_TRUE(shown.removeMvtFromModel(first, &first->mouvements[0]));
        EXPECT_TRUE(shown.removeFromModel(first));
        shown.onAddArticle();
        EXPECT_TRUE(shown.clear());
    }
    EXPECT_EQ(display.calls,
              (std::vector<wxString>{"rebuilt 4", "line removed", "removed 1",
                                     "appended, described 0", "removed 5", "destroyed"}));
}

// Each attribute written, of the entry or of one of its lines, is told to the window with its
// entry, once written; a write refused is not.
TEST_F(velJrnPageTest, TheWindowIsToldOfEachAttributeWritten)
{
    velRecordingDisplay display;
    page.setDisplay(&display);
    velArticle* entry = add(velBalanced("2016-02-01 00:00:00:000", "loyer"));
    page.init(wxString());
    display.calls.clear();
    EXPECT_TRUE(page.setMvtAttribute("value", "96000", &entry->mouvements[1]));
    EXPECT_TRUE(page.setArticleAttribute("lettrage", "A", entry));
    EXPECT_TRUE(page.setReference(entry, "bail"));
    EXPECT_FALSE(page.setMvtAttribute("number", "999", &entry->mouvements[0]));
    EXPECT_EQ(display.calls,
              (std::vector<wxString>{"changed loyer", "changed loyer", "changed bail"}));
    // The local display is destroyed before the fixture's page, so it is detached first so that
    // the page never tells a destroyed object.
    page.setDisplay(nullptr);
}

// The search field's filter is kept by the refreshes that follow a change, until another is
// given; an empty one shows every entry again.
TEST_F(velJrnPageTest, RefreshesKeepTheSearchFilter)
{
    add(velBalanced("2016-02-01 00:00:00:000", "Facture eau"));
    add(velBalanced("2016-02-02 00:00:00:000", "Loyer"));
    // setFilter refreshes at once.
    page.setFilter("facture");
    EXPECT_EQ(references(page.getRows()), (std::vector<wxString>{"Facture eau", ""}));
    // init with an empty argument keeps the stored filter.
    page.init(wxString());
    EXPECT_EQ(references(page.getRows()), (std::vector<wxString>{"Facture eau", ""}));
    EXPECT_EQ(page.getFilter(), "facture");
    page.setFilter(wxString());
    EXPECT_EQ(references(page.getRows()), (std::vector<wxString>{"Facture eau", "Loyer", ""}));
}

TEST_F(velJrnPageTest, JournalAttributes)
{
    struct Case
    {
        const char* attribute;
        const char* value;
        const char* error;
    };
    // Cases run in order on one page: the refused "yes" leaves use_db at the 1 set by the row
    // before it.
    const Case cases[] = {
        {"use_db", "1", ""},
        {"use_db", "yes", "E3292 Valeur booléenne non reconnue: yes"},
        {"db_host", "localhost", ""},
        {"query", "select", ""},
        {"deleted", "true", ""},
        {"colour", "red", "Attribut non reconnu: colour"},
        {"nom", "Banque BICIS", ""},
    };
    for (const Case& c : cases)
    {
        log.clear();
        page.setJrnAttribute(c.attribute, c.value);
        const std::vector<wxString> errors = log.texts(wxLOG_Error);
        if (*c.error)
            EXPECT_EQ(errors, std::vector<wxString>{wxString::FromUTF8(c.error)}) << c.attribute;
        else
            EXPECT_TRUE(errors.empty()) << c.attribute;
    }
    EXPECT_TRUE(page.getUseDb()); // "yes" left it as it was
    EXPECT_EQ(page.getDbSetting("db_host"), "localhost");
    EXPECT_EQ(page.getDbSetting("query"), "select");
    EXPECT_EQ(page.getStoredName(), "Banque BICIS");

    // The book of the page's module; none here.
    log.clear();
    // The fixture world has no book for the page's module, so null is returned with an error.
    EXPECT_EQ(page.getLivreJournal(), nullptr);
    EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>{"E545 Fenetre invalide"});
}

TEST_F(velJrnPageTest, EntriesByLabelAndImportedEntries)
{
    velArticle reflection = velBalanced("2016-02-01 00:00:00:000", "r");
    reflection.setLabel("Reflection 1");
    add(reflection);
    add(velBalanced("2016-02-02 00:00:00:000", "kept"));
    velCurrentArticle = &page.getArticles()[0];
    // Removing by label destroys the entry, so the current entry that pointed at it must be
    // cleared.
    page.removeArticlesByLabel("Reflection 1");
    ASSERT_EQ(page.getArticles().GetCount(), 1u);
    EXPECT_EQ(page.getArticles()[0].getStoredReference(), "kept");
    EXPECT_EQ(velCurrentArticle, nullptr); // nothing designates the destroyed entry

    velArticleObjContainer imported;
    for (const char* journal : {"Achats", "Ventes", "Achats"})
    {
        velArticle entry = velBalanced("2016-03-01 00:00:00:000", journal);
        entry.setJournal(journal);
        imported.Add(entry);
    }
    page.importArticles(imported);
    ASSERT_EQ(page.getArticles().GetCount(), 3u);
    EXPECT_TRUE(page.getArticles()[1].isAutogenerated());
    EXPECT_TRUE(imported[0].isAutogenerated());
    EXPECT_FALSE(imported[1].isAutogenerated());
    EXPECT_TRUE(imported[2].isAutogenerated());
}

// The warning of a value date outside the period shown writes the dates as the date pickers
// show them, in the interface's language: the entry's day, then the period from its first day
// (the opening balance's, held on the evening of 1 January) to its last.
TEST_F(velJrnPageTest, ADateOutsideThePeriodIsToldAsThePickersShowIt)
{
    // The opening is at 23:00 on 1 January, but the warning still shows the period from
    // 01/01/2016.
    world.module.opening = velDate("2016-01-01 23:00:00:000");
    struct Case
    {
        const char* language;
        wxLanguage ui;
        const wchar_t* warning;
    };
    const Case cases[] = {
        {"fr_FR", wxLANGUAGE_FRENCH,
         L"La date que vous avez saisie (15/03/2017) est hors de la p\u00e9riode affich\u00e9e (du "
         L"01/01/2016 au 30/06/2016) : l'\u00e9criture est conserv\u00e9e, mais cette page et les "
         L"chiffres de la p\u00e9riode ne la montrent plus."},
        {"en_US", wxLANGUAGE_ENGLISH_US,
         L"The date you entered (03/15/2017) is outside the period shown (01/01/2016 to "
         L"06/30/2016): the entry is kept, but this page and the period's figures no longer "
         L"show it."},
    };
    for (const Case& c : cases)
    {
        // Both scopes restore the working directory and language after each case, so the language
        // switch does not leak into other tests.
        velCwdScope cwd;
        velValueScope<wxString> language{velCurrentLanguage, c.language};
        // Reloads the translations for the language just set; the wxLocale below picks the date
        // format.
        updateTranslations();
        wxLocale locale;
        ASSERT_TRUE(locale.Init(c.ui, 0));
        log.clear();
        // 15 March 2017 is after the 30 June 2016 period end, so the call returns true and logs
        // the warning.
        EXPECT_TRUE(page.warnOutsidePeriod(velDate("2017-03-15 00:00:00:000")));
        EXPECT_EQ(log.texts(wxLOG_Warning), std::vector<wxString>{c.warning}) << c.language;
    }
}

TEST(velIsBalanced, ComparesTheCentsExactly)
{
    struct Case
    {
        std::vector<std::pair<int, const char*>> lines;
        bool balanced;
    };
    // A value finer than a cent such as 0.004 is not an amount and never balances. "nan" on both
    // sides does not balance either. 2e13 + 2e13 against 1e13 + 9999999999999.99 differs by one
    // cent, so it fails.
    const Case cases[] = {
        {{{0, "0.1"}, {0, "0.2"}, {1, "0.3"}}, true},
        {{{0, "0.004"}}, false},           // not an amount: never balanced
        {{{0, "0.01"}}, false},
        {{{0, "nan"}, {1, "nan"}}, false},
        {{{0, "10000000000000"}, {0, "10000000000000"}, {1, "10000000000000"},
          {1, "9999999999999.99"}},
         false},
        {{{0, "10000000000000"}, {1, "10000000000000"}}, true},
    };
    for (const Case& c : cases)
    {
        // An empty entry; only the lines added below decide the result.
        velArticle entry(-1, wxString(), wxString(), wxString());
        wxString shown;
        for (const auto& line : c.lines)
        {
            entry.addMouvement(velMouvement(-1, line.first, "601", line.second, "", "", "",
                                            wxArrayString(), wxDateTime()));
            shown << line.second << ' ';
        }
        EXPECT_EQ(velIsBalanced(entry), c.balanced) << shown;
    }
}

// 18446 lines of 1e13 are 18446e15 cents, and 7440737095516.16 adds 744073709551616 cents, for
// 18446744073709551616 = 2^64 in all. With credits too, both wrapped sums would be 0 and look
// equal, yet neither case may balance.
TEST(velIsBalanced, LinesThatAddUpPastWhatCanBeCountedDoNotBalance)
{
    // Debits of 2^64 cents in all: a sum that wrapped would come back to 0.
    for (const bool creditsToo : {false, true})
    {
        velArticle entry(-1, wxString(), wxString(), wxString());
        for (int side = 0; side < (creditsToo ? 2 : 1); ++side)
        {
            for (int i = 0; i < 18446; ++i)
                entry.addMouvement(velMouvement(-1, side, "601", "10000000000000", "", "", "",
                                                wxArrayString(), wxDateTime()));
            entry.addMouvement(velMouvement(-1, side, "601", "7440737095516.16", "", "", "",
                                            wxArrayString(), wxDateTime()));
        }
        EXPECT_FALSE(velIsBalanced(entry)) << creditsToo;
    }
}

} // namespace
