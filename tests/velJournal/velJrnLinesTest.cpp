// Debit and credit lines on the current entry: the removal offers of the two paths, the
// permission lists, the amounts read in the user's locale, and when the document is marked
// modified. Also the fixed column layouts and the right-panel steps of a journal page.
#include "veljournal/velJrnCore.h"

#include "velJrnFakes.h"
#include "velTestEnv.h"
#include "veljournal/velJrnRows.h"

#include <gtest/gtest.h>

namespace
{
class velJrnLinesTest : public velJrnFixture
{
protected:
    velJrnCore page{world.services, world.store.addJournal(), -1, "Achats", false};
    velArticle* entry = nullptr;
    int amountQuestions = 0;

    // Each call appends a new entry to the same page rather than resetting it, so the loops below
    // that call SetUp again always work on the newest entry through `entry`.
    void SetUp() override
    {
        // The chart's leaves accept 601, 6011, 521 and 4011. Account 60 is a total and is refused
        // with velTotal60. "6011 " with a trailing space matches neither list.
        world.frame.leaves = velStrings({"601", "6011", "521", "4011"});
        world.frame.totals = velStrings({"60"});
        // The entry starts with debit 601 100, credit 521 100 and credit 601 5, so account 601
        // sits on both sides.
        page.addArticle(velEntry("2016-02-01 00:00:00:000", "Facture",
                                 {{0, "601", "100"}, {1, "521", "100"}, {1, "601", "5"}}),
                        false);
        entry = &page.getArticles().Last();
        // The debit and credit handlers act on velCurrentArticle, so the new entry must be made
        // current.
        velCurrentArticle = entry;
        // This is cleared after the entry is added, so each case's modified check sees only the
        // call under test.
        world.frame.modified = false;
    }

    // The amount dialog's answer: the two texts, or a cancel.
    velJrnCore::velAmountsAsker answer(const char* debit, const char* credit, bool ok = true)
    {
        // The captured pointers are the callers' string literals. A false `ok` stands for the user
        // cancelling the amount dialog, and the counter shows whether the dialog was reached at
        // all.
        return [=](wxString* d, wxString* c) {
            ++amountQuestions;
            *d = wxString::FromUTF8(debit);
            *c = wxString::FromUTF8(credit);
            return ok;
        };
    }

    // Renders each line of the current entry as "D 601 100": D for type 0, C for anything else,
    // then the account and the stored value. This is how the locale test sees the stored dot form.
    std::vector<wxString> lines() const
    {
        std::vector<wxString> texts;
        for (size_t i = 0; i < entry->mouvements.GetCount(); ++i)
        {
            const velMouvement& line = entry->mouvements[i];
            texts.push_back(wxString::Format("%s %s %s", line.type == 0 ? "D" : "C",
                                             line.getNumber(), line.getValue()));
        }
        return texts;
    }
};

using Lines = std::vector<wxString>;

// The refusal of the chart's total account 60, on either side.
const char* const velTotal60 = "Account 60 is a total account: it has sub-accounts and cannot "
                               "hold lines. Choose one of its sub-accounts.";

// On the dialog path, onDebitOrCredit asks about every line on the account, in list order: first
// the debit 601 100, then the credit 601 5.
TEST_F(velJrnLinesTest, TheDialogPathOffersEveryLineOnTheAccount)
{
    struct Case
    {
        std::vector<int> answers;
        Lines after;
        int amountQuestions;
        bool modified;
    };
    // Trace of {wxNO, wxNO}: both lines stay, the asker is called once, and debit "7.5" with an
    // empty credit adds only D 601 7.5. {wxNO, wxCANCEL} keeps everything, asks no amount and
    // leaves the document unmodified.
    const Case cases[] = {
        // Yes to both: both go, nothing is added.
        {{wxYES, wxYES}, {"C 521 100"}, 0, true},
        // No to both: the amounts are asked and a second debit line comes.
        {{wxNO, wxNO}, {"D 601 100", "C 521 100", "C 601 5", "D 601 7.5"}, 1, true},
        // Cancel keeps the line and stops before the amounts; the walk goes on.
        {{wxCANCEL, wxYES}, {"D 601 100", "C 521 100"}, 0, true},
        {{wxNO, wxCANCEL}, {"D 601 100", "C 521 100", "C 601 5"}, 0, false},
    };
    for (const Case& c : cases)
    {
        // The prompt fake hands out `answers` in order from `next`, so both must be reset along
        // with the recorded questions.
        SetUp();
        world.prompts.asked.clear();
        world.prompts.answers = c.answers;
        world.prompts.next = 0;
        amountQuestions = 0;
        page.onDebitOrCredit("601", answer("7.5", ""));
        EXPECT_EQ(lines(), c.after);
        EXPECT_EQ(amountQuestions, c.amountQuestions);
        EXPECT_EQ(world.frame.modified, c.modified);
        // Each question in the wording of the line's side.
        ASSERT_EQ(world.prompts.asked.size(), 2u);
        EXPECT_EQ(world.prompts.asked[0],
                  "Cancel debit movement|Are you sure you want to remove account 601 with "
                  "amount 100 from debited accounts list?");
        EXPECT_EQ(world.prompts.asked[1],
                  "Cancel credit movement|Are you sure you want to remove account 601 with "
                  "amount 5 from credited accounts list?");
    }
}

TEST_F(velJrnLinesTest, TheDialogPathChecksTheDebitListAndReadsBothAmounts)
{
    struct Case
    {
        const char* number;
        const char* debit;
        const char* credit;
        bool ok;
        Lines added;
        const char* message;
    };
    // Each amount is read on its own. An invalid debit "abc" still lets credit 3 through, and two
    // empty texts add nothing without a message.
    const Case cases[] = {
        {"4011", "12", "3", true, {"D 4011 12", "C 4011 3"}, nullptr},
        {"4011", "", "3", true, {"C 4011 3"}, nullptr},
        {"4011", "", "", true, {}, nullptr},                     // nothing, no message
        {"4011", "12", "3", false, {}, nullptr},                 // cancelled
        {"4011", "abc", "3", true, {"C 4011 3"}, "abc is not a valid amount."},
        {"60", "12", "", true, {}, velTotal60},
        {"6011 ", "12", "", true, {},
         "Account 6011  is not in the chart of accounts. Please check your input"},
    };
    for (const Case& c : cases)
    {
        SetUp();
        log.clear();
        page.onDebitOrCredit(c.number, answer(c.debit, c.credit, c.ok));
        Lines expected = {"D 601 100", "C 521 100", "C 601 5"};
        expected.insert(expected.end(), c.added.begin(), c.added.end());
        EXPECT_EQ(lines(), expected) << c.number << " " << c.debit;
        // The document counts as modified exactly when at least one line was added.
        EXPECT_EQ(world.frame.modified, !c.added.empty()) << c.number << " " << c.debit;
        const std::vector<wxString> messages =
            c.message ? std::vector<wxString>{c.message} : std::vector<wxString>{};
        EXPECT_EQ(log.texts(wxLOG_Message), messages) << c.number << " " << c.debit;
        // The record count must match, so no other log output of any level is allowed.
        EXPECT_EQ(log.records().size(), messages.size());
    }
}

// On the prompt path, onDebit and onCredit ask only about the first line on their own side. An
// account found only on the other side leads straight to the amount prompt.
TEST_F(velJrnLinesTest, ThePromptPathOffersOnlyTheFirstLineOfItsSide)
{
    struct Case
    {
        bool debit;
        const char* number;
        int answer;
        const char* question; // null: no removal question
        Lines after;
    };
    const Case cases[] = {
        {true, "601", wxYES,
         "Cancel debit movement|Are you sure you want to remove account 601 from debited "
         "accounts list?",
         {"C 521 100", "C 601 5"}},
        {true, "601", wxNO, "Cancel debit movement|Are you sure you want to remove account 601 "
                            "from debited accounts list?",
         {"D 601 100", "C 521 100", "C 601 5"}},
        {false, "601", wxYES,
         "Cancel credit movement|Are you sure you want to remove account 601 from credited "
         "accounts list?",
         {"D 601 100", "C 521 100"}},
        // A credit line on the account is not offered to onDebit: a debit line is asked.
        {true, "521", wxYES, nullptr, {"D 601 100", "C 521 100", "C 601 5", "D 521 42"}},
        {false, "4011", wxYES, nullptr, {"D 601 100", "C 521 100", "C 601 5", "C 4011 42"}},
    };
    for (const Case& c : cases)
    {
        SetUp();
        world.prompts.asked.clear();
        world.prompts.answer = c.answer;
        world.prompts.typed = "42";
        // The conditional picks the handler for the case's side.
        c.debit ? page.onDebit(c.number) : page.onCredit(c.number);
        EXPECT_EQ(lines(), c.after) << c.number;
        ASSERT_EQ(world.prompts.asked.size(), 1u);
        // When no removal is asked, the single question is the amount prompt, suffixed with the
        // account.
        const wxString expected = c.question ? wxString(c.question)
                                             : wxString("Please enter the amount for the "
                                                        "account: ") + c.number;
        EXPECT_EQ(world.prompts.asked[0], expected);
        // Every case expects the modified flag, including the No answer that leaves the three
        // lines as they were.
        EXPECT_TRUE(world.frame.modified) << c.number;
    }
}

TEST_F(velJrnLinesTest, ThePromptPathsAnswersAndStops)
{
    struct Case
    {
        bool debit;
        const char* number;
        bool cancel;
        const char* typed;
        Lines added;
        bool modified;
        const char* message;
    };
    // Confirming an empty text stores 0. "abc" adds nothing yet still marks the document modified.
    // The total account 60 is refused on either side without marking it.
    const Case cases[] = {
        {true, "4011", true, "", {}, false, nullptr},               // Cancel adds nothing
        {true, "4011", false, "", {"D 4011 0"}, true, nullptr},     // empty confirmed: 0
        {false, "4011", false, "abc", {}, true, "abc is not a valid amount."},
        {true, "60", false, "1", {}, false, velTotal60},
        {false, "60", false, "1", {}, false, velTotal60},
    };
    for (const Case& c : cases)
    {
        SetUp();
        log.clear();
        // This makes the fake cancel the text prompt instead of returning `typed`.
        world.prompts.cancelText = c.cancel;
        world.prompts.typed = c.typed;
        c.debit ? page.onDebit(c.number) : page.onCredit(c.number);
        Lines expected = {"D 601 100", "C 521 100", "C 601 5"};
        expected.insert(expected.end(), c.added.begin(), c.added.end());
        EXPECT_EQ(lines(), expected) << c.number << " " << c.typed;
        EXPECT_EQ(world.frame.modified, c.modified) << c.number << " " << c.typed;
        // The log is checked only for cases that expect a message.
        if (c.message)
        {
            EXPECT_EQ(log.texts(wxLOG_Message), std::vector<wxString>{c.message});
        }
    }
}

// With a French locale, "1234,56" is parsed with the comma as the decimal mark. Both paths store
// the result as 1234.56.
TEST_F(velJrnLinesTest, FrenchAmountsAreStoredInTheCLocale)
{
    velLocaleScope locale("fr_FR.UTF-8");
    // This stops the test if the host lacks the French locale, rather than testing under the C
    // locale.
    ASSERT_TRUE(locale.ok());
    world.prompts.typed = "1234,56";
    page.onDebit("4011");
    page.onDebitOrCredit("6011", answer("", "1234,56"));
    EXPECT_EQ(lines(), (Lines{"D 601 100", "C 521 100", "C 601 5", "D 4011 1234.56",
                              "C 6011 1234.56"}));
}

TEST_F(velJrnLinesTest, WithoutEntryOrWindowNothingHappens)
{
    // With no current entry, each of the three calls warns once and does nothing else.
    velCurrentArticle = nullptr;
    page.onDebit("601");
    page.onCredit("601");
    page.onDebitOrCredit("601", answer("1", ""));
    EXPECT_EQ(log.texts(wxLOG_Warning),
              (std::vector<wxString>{"No entry selected.", "No entry selected.",
                                     "No entry selected."}));

    log.clear();
    velCurrentArticle = entry;
    world.services.frame = nullptr;
    // This page is built only after the services' frame has been cleared.
    velJrnCore orphan{world.services, world.store.addJournal(), -1, "Caisse", false};
    orphan.onDebit("601");
    orphan.onCredit("601");
    orphan.onDebitOrCredit("601", answer("1", ""));
    // Across the three calls, two errors and one warning are logged. No line changes and no
    // question is asked.
    EXPECT_EQ(log.texts(wxLOG_Error),
              (std::vector<wxString>{"E2662 Fenetre invalide", "E2662 Fenetre invalide"}));
    EXPECT_EQ(log.texts(wxLOG_Warning), std::vector<wxString>{"E736 Fenetre inacessible."});
    EXPECT_EQ(lines().size(), 3u);
    EXPECT_TRUE(world.prompts.asked.empty());
}

// An account typed in an entry's row goes into that entry, whichever is current by the time
// its amount is asked; an entry the page no longer holds gets nothing, and the user is told.
TEST_F(velJrnLinesTest, ATypedAccountGoesIntoTheEntryOfItsRow)
{
    // The second entry also holds 601, on its debit side, which the last block below relies on.
    page.addArticle(
        velEntry("2016-02-02 00:00:00:000", "Loyer", {{0, "601", "9"}, {1, "521", "9"}}), false);
    velArticle* other = &page.getArticles().Last();
    // This entry is not held by the page, so its serial matches none of the page's entries.
    velArticle stranger(-1, "", "", "");
    struct Case
    {
        const char* name;
        int side;
        velArticle* typedIn;
        bool deleted;
        Lines first;
    };
    const Case cases[] = {
        {"debit", 0, entry, false, {"D 601 100", "C 521 100", "C 601 5", "D 4011 42"}},
        {"credit", 1, entry, false, {"D 601 100", "C 521 100", "C 601 5", "C 4011 42"}},
        {"deleted", 0, entry, true, {"D 601 100", "C 521 100", "C 601 5"}},
        {"not the page's", 0, &stranger, false, {"D 601 100", "C 521 100", "C 601 5"}},
    };
    for (const Case& c : cases)
    {
        // The entry of the row is not the current one: the current one is the other's.
        entry->deleted = c.deleted;
        velCurrentArticle = other;
        world.prompts.asked.clear();
        world.prompts.typed = "42";
        log.clear();
        // The handler takes the account, the side (0 for debit, 1 for credit) and the serial of
        // the entry the account was typed in.
        page.onAccountTyped("4011", c.side, c.typedIn->getSerial());
        entry->deleted = false;
        EXPECT_EQ(lines(), c.first) << c.name;
        ASSERT_EQ(other->mouvements.GetCount(), 2u) << c.name;
        EXPECT_EQ(velCurrentArticle, other) << c.name;
        EXPECT_TRUE(stranger.mouvements.IsEmpty()) << c.name;
        // A fourth line on the entry means the account was added.
        const bool added = c.first.size() == 4;
        EXPECT_EQ(world.prompts.asked.size(), added ? 1u : 0u) << c.name;
        EXPECT_EQ(log.texts(wxLOG_Warning),
                  added ? std::vector<wxString>{}
                        : std::vector<wxString>{"Account 4011 was typed in an entry that no "
                                                "longer exists: no line was added."})
            << c.name;
        // The added line is removed so the next case starts from the three original lines.
        if (added)
            entry->mouvements.RemoveAt(3);
    }
    // An account on both entries: Yes removes it from the entry typed in.
    world.prompts.asked.clear();
    world.prompts.answer = wxYES;
    // 601 is on both entries. Yes removes only the typed-in entry's debit line, and the other
    // entry keeps its two lines.
    page.onAccountTyped("601", 0, entry->getSerial());
    ASSERT_EQ(world.prompts.asked.size(), 1u);
    EXPECT_TRUE(world.prompts.asked[0].Contains("from debited accounts list?"));
    EXPECT_EQ(lines(), (Lines{"C 521 100", "C 601 5"}));
    EXPECT_EQ(other->mouvements.GetCount(), 2u);
}

// The entry typed in destroyed and another made at its address before the amount is asked, as
// the allocator may place it: the other entry gets nothing, and the user is told.
TEST_F(velJrnLinesTest, AnEntryMadeWhereTheTypedOneWasGetsNothing)
{
    // The serial is taken before destruction, since it is the only thing that tells the old entry
    // from the new one.
    const std::uint64_t typedIn = entry->getSerial();
    // Destroying the entry and constructing another in the same storage keeps the pointer equal.
    // The page must therefore refuse by serial, not by address.
    entry->~velArticle();
    new (entry)
        velArticle(velEntry("2016-02-03 00:00:00:000", "Avoir", {{0, "601", "3"}, {1, "521", "3"}}));
    velCurrentArticle = entry;
    world.prompts.asked.clear();
    world.prompts.typed = "42";
    page.onAccountTyped("4011", 0, typedIn);
    EXPECT_EQ(lines(), (Lines{"D 601 3", "C 521 3"}));
    EXPECT_TRUE(world.prompts.asked.empty());
    EXPECT_EQ(log.texts(wxLOG_Warning),
              std::vector<wxString>{"Account 4011 was typed in an entry that no longer exists: "
                                    "no line was added."});
    // Nothing was added, so the document stays unmodified.
    EXPECT_FALSE(world.frame.modified);
}

TEST_F(velJrnLinesTest, ARemovedLineIsNoLongerCurrent)
{
    // The entry's first line, debit 601 100, is the line onDebit("601") offers.
    velCurrentMouvement = &entry->mouvements[0];
    page.onDebit("601");
    EXPECT_EQ(velCurrentMouvement, nullptr);
    EXPECT_EQ(velCurrentArticle, entry);
}

// Clicks on headers 0 and 1 give layout 1, and a click on header 2 gives layout 0. Headers 3 to 5
// and -1 give -1.
TEST(velJrnLayout, HeaderClicksAndFixedColumns)
{
    EXPECT_EQ(velHeaderClickLayout(0), 1);
    EXPECT_EQ(velHeaderClickLayout(1), 1);
    EXPECT_EQ(velHeaderClickLayout(2), 0);
    for (int column : {3, 4, 5, -1})
        EXPECT_EQ(velHeaderClickLayout(column), -1) << column;

    const int widths[] = {90, 90, 90, 420, 100, 100};
    const char* titles[] = {"Debit", "Credit", "Accounts D/C", "", "Debit", "Credit"};
    for (bool combined : {false, true})
    {
        const std::vector<velColumnSpec> columns = velFixedColumns(combined);
        ASSERT_EQ(columns.size(), 6u);
        for (size_t i = 0; i < columns.size(); ++i)
        {
            EXPECT_EQ(columns[i].width, widths[i]) << i;
            EXPECT_STREQ(columns[i].title, titles[i]);
            // Only the last two columns, the amounts, are right-aligned.
            EXPECT_EQ(columns[i].rightAligned, i >= 4) << i;
            const bool accountColumn = i < 2;
            // Combined view: columns 0 and 1 are hidden and column 2 is shown. Otherwise column 2
            // is hidden. Columns 3 to 5 are never hidden.
            const bool hidden = i == 2 ? !combined : accountColumn && combined;
            EXPECT_EQ(columns[i].hidden, hidden) << i << " " << combined;
        }
    }
}

TEST(velJrnLayout, RightPanelSteps)
{
    // When the second argument is false, the step is selectAndShow whatever the first is. When it
    // is true, the first argument chooses between hide and show.
    EXPECT_EQ(velRightPanelStep(true, true), velPanelStep::hide);
    EXPECT_EQ(velRightPanelStep(false, true), velPanelStep::show);
    EXPECT_EQ(velRightPanelStep(true, false), velPanelStep::selectAndShow);
    EXPECT_EQ(velRightPanelStep(false, false), velPanelStep::selectAndShow);
}
} // namespace
