/*
 * Tests the entry dialog's pure functions: line checks against a leaf list, text checks, building
 * the journal entry, change detection and the offered date. Each table case runs the function and
 * compares both its result and what it wrote, with scopes setting locale, translations and period
 * values for one test only. `velGrid` pads rows to ten, so the given rows never occupy the grid's
 * last row. The check tests prime the message with "unchanged" to catch a passing call that still
 * writes to it.
 */
#include "veljournal/velSaisiePiece.h"

#include "velGlobals.h"
#include "velPeriodForTests.h"
#include "velTestEnv.h"
#include "velTestLog.h"
#include "velTranslate.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Leaf numbers for the line checks: "4011" extends 401 and passes; "40" and "60" lie above leaves
// and are refused as having sub-accounts; "70" is neither and is refused outright.
const wxArrayString velLeaves = wxSplit("401,411,521,601", ',');

// A grid of ten rows, the given ones first.
velSaisieRows velGrid(std::initializer_list<velSaisieRow> rows)
{
    velSaisieRows grid(rows);
    // Padding appends default rows, so a case's own rows stay clear of the last row; the "last row
    // never examined" case skips this and puts its bad amount in that last row.
    grid.resize(10);
    return grid;
}

struct velCheckCase
{
    const char* name;
    velSaisieRows rows;
    // Null means the check passes and must leave the message untouched.
    const wchar_t* message; // null when the lines pass
};

void velExpectChecks(const std::vector<velCheckCase>& cases)
{
    for (const auto& c : cases)
    {
        // Primed with a sentinel so the test can see whether the check wrote a message at all.
        wxString message = "unchanged";
        const bool ok = velCheckSaisieLines(c.rows, velLeaves, &message);
        // The check must return true exactly when the case expects no message.
        EXPECT_EQ(ok, c.message == nullptr) << c.name;
        EXPECT_EQ(message, c.message ? wxString(c.message) : wxString("unchanged")) << c.name;
    }
}

TEST(velCheckSaisieLines, Table)
{
    // Captures log records; the end of the test requires that reading every amount, valid or not,
    // logged nothing.
    velTestLog log;
    velExpectChecks({
        {"untouched grid", velGrid({}), nullptr},
        {"amount without account on row 3",
         velGrid({{"401", "", "100", ""}, {"521", "", "", "100"}, {"", "", "50", ""}}),
         L"Le numéro de compte est requis pour la ligne 3"},
        {"credit without account",
         velGrid({{"", "", "", "7"}}), L"Le numéro de compte est requis pour la ligne 1"},
        {"class account above the leaves",
         velGrid({{"40", "", "100", ""}, {"521", "", "", "100"}}),
         L"The account 40 has sub-accounts: it cannot be posted to. Choose one of its "
         L"sub-accounts."},
        {"account given a sub-account", velGrid({{"521", "", "", "100"}, {"60", "", "100", ""}}),
         L"The account 60 has sub-accounts: it cannot be posted to. Choose one of its "
         L"sub-accounts."},
        {"account under no leaf nor above one",
         velGrid({{"70", "", "100", ""}, {"521", "", "", "100"}}),
         L"Le compte 70 ne peut être mouvementé. Veuillez vérifiez votre saisie."},
        {"extension of a leaf", velGrid({{"4011", "", "100", ""}, {"521", "", "", "100"}}),
         nullptr},
        {"100 and 50 against 150",
         velGrid({{"601", "", "100", ""}, {"601", "", "50", ""}, {"521", "", "", "150"}}),
         nullptr},
        {"unbalanced", velGrid({{"601", "", "100", ""}, {"521", "", "", "99.99"}}),
         L"La partie double n'est pas respectée."},
        {"not an amount", velGrid({{"601", "", "100", ""}, {"521", "", "", "abc"}}),
         L"The amount of line 2 is not a valid amount."},
        {"not an amount without account", velGrid({{"", "", "1O0", ""}}),
         L"The amount of line 1 is not a valid amount."},
        {"zero and blanks are no amount",
         velGrid({{"", "", "0", ""}, {"", "", "  ", " "}}), nullptr},
        {"last row never examined",
         velSaisieRows{{"601", "", "100", ""}, {"521", "", "", "100"}, {"", "Total", "abc", "5"}},
         nullptr},
        {"both amounts in a row count on both sides",
         velGrid({{"601", "", "100", "60"}, {"521", "", "", "40"}}), nullptr},
        {"both amounts, the credit counted",
         velGrid({{"601", "", "100", "60"}}), L"La partie double n'est pas respectée."},
        {"not finite", velGrid({{"601", "", "nan", ""}, {"521", "", "", "nan"}}),
         L"The amount of line 1 is not a valid amount."},
        {"infinite", velGrid({{"601", "", "100", ""}, {"521", "", "", "inf"}}),
         L"The amount of line 2 is not a valid amount."},
        {"beyond the limit", velGrid({{"601", "", "1e308", ""}, {"521", "", "", "1e308"}}),
         L"The amount of line 1 is not a valid amount."},
        {"a cent fraction against nothing", velGrid({{"601", "", "0.004", ""}}),
         L"The amount of line 1 is not a valid amount."},
        {"the limit on both sides",
         velGrid({{"601", "", "10000000000000", ""}, {"521", "", "", "10000000000000"}}),
         nullptr},
    });
    // The amounts are read without a message.
    EXPECT_TRUE(log.records().empty());
}

// Under a French locale, amounts use a decimal comma and space-grouped thousands, and sums must
// balance to the cent: 0,1 plus 0,2 against 0,3 passes, while 10 against 9,99 fails.
TEST(velCheckSaisieLines, FrenchAmountsBalanceToTheCent)
{
    velLocaleScope french("fr_FR.UTF-8");
    ASSERT_TRUE(french.ok());
    velExpectChecks({
        {"0,1 and 0,2 against 0,3",
         velGrid({{"601", "", "0,1", ""}, {"601", "", "0,2", ""}, {"521", "", "", "0,3"}}),
         nullptr},
        {"grouped thousands",
         velGrid({{"601", "", "1 234,5", ""}, {"521", "", "", "1234,50"}}), nullptr},
        {"a cent apart", velGrid({{"601", "", "10", ""}, {"521", "", "", "9,99"}}),
         L"La partie double n'est pas respectée."},
        {"C notation is not French", velGrid({{"601", "", "1.5x", ""}}),
         L"The amount of line 1 is not a valid amount."},
    });
}

TEST(velCheckSaisieLines, EmptyLeafNumbersAdmitNothing)
{
    // An empty chart is its own leaf, without number.
    wxString message;
    // The leaf list holds one empty number, so no account, 999 included, can be posted to.
    EXPECT_FALSE(velCheckSaisieLines(velGrid({{"999", "", "5", ""}, {"999", "", "", "5"}}),
                                     wxArrayString(1, &wxEmptyString), &message));
    EXPECT_EQ(message, wxS("Le compte 999 ne peut être mouvementé. Veuillez vérifiez votre saisie."));
}

TEST(velCheckSaisieLines, MessagesOfTheInstalledLanguages)
{
    // Sets the working directory, program directory, language and an empty translation table; the
    // scopes restore them when the test ends, and `updateTranslations` then loads the installed
    // English messages.
    velCwdScope cwd;
    velValueScope<wxString> appDir{velAppDir, VEL_PROGRAM_DIR};
    velValueScope<wxString> language{velCurrentLanguage, "en_US"};
    velValueScope<velStringMap> table{velTranslations, velStringMap()};
    updateTranslations();
    velExpectChecks({
        {"no account", velGrid({{"", "", "1", ""}}), L"The account number is required for line 1"},
        {"refused account", velGrid({{"70", "", "1", ""}}),
         L"The account 70 cannot be posted to. Please check your input."},
        {"account with sub-accounts", velGrid({{"40", "", "1", ""}}),
         L"The account 40 has sub-accounts: it cannot be posted to. Choose one of its "
         L"sub-accounts."},
        {"unbalanced", velGrid({{"601", "", "1", ""}}), L"Debits and credits do not balance."},
    });
    // Switches the language without leaving the scopes and reloads, so the same checks return the
    // French texts.
    velCurrentLanguage = "fr_FR";
    updateTranslations();
    velExpectChecks({
        {"not an amount", velGrid({{"", "", "", "x"}, {"", "", "", ""}}),
         L"Le montant de la ligne 1 n'est pas un montant valide."},
        {"refused account", velGrid({{"70", "", "1", ""}}),
         L"Le compte 70 ne peut être mouvementé. Veuillez vérifier votre saisie."},
        {"account with sub-accounts", velGrid({{"40", "", "1", ""}}),
         L"Le compte 40 a des sous-comptes : il ne peut être mouvementé. Choisissez l'un de ses "
         L"sous-comptes."},
    });
}

// Every text the entry takes is checked; the message names the first character refused.
TEST(velCheckSaisieTexts, ATextNoDocumentHoldsIsRefused)
{
    // Builds a piece whose rows balance at 5 against 5, so only the four texts passed in can make
    // the check fail.
    const auto piece = [](const wxString& voucher, const wxString& description,
                          const wxString& account, const wxString& wording) {
        velSaisiePiece made;
        made.voucher = voucher;
        made.journal = "Achats";
        made.description = description;
        made.rows = velGrid({{"601", "Marchandises", "5", ""}, {account, wording, "", "5"}});
        return made;
    };
    // The refused character's code, as four hex digits, fills the %s.
    const wxString refusal = "The text holds the character U+%s, which a document cannot "
                             "hold: it is refused.";
    struct Case
    {
        velSaisiePiece piece;
        wxString message; // empty when the texts pass
    };
    // Tab and newline pass; an escape, U+0001, an embedded NUL (the length-3 constructor keeps it
    // inside "40\0") and U+FFFF are refused.
    const Case cases[] = {
        {piece("FA-17", "Facture\tmars", "401", "Fournisseur\n"), wxString()},
        {piece("FA\x1B", "Facture", "401", "Fournisseur"), wxString::Format(refusal, "001B")},
        {piece("FA", "Facture\x01", "401", "Fournisseur"), wxString::Format(refusal, "0001")},
        {piece("FA", "Facture", wxString("40\0", 3) + "1", "F"), wxString::Format(refusal, "0000")},
        {piece("FA", "Facture", "401", wxString("F") + wxUniChar(0xFFFF)),
         wxString::Format(refusal, "FFFF")},
    };
    for (const Case& c : cases)
    {
        wxString message = "unchanged";
        // The check returns true exactly when no refusal is expected; the expected message is
        // printed on failure.
        EXPECT_EQ(velCheckSaisieTexts(c.piece, &message), c.message.empty()) << c.message;
        EXPECT_EQ(message, c.message);
    }
}

TEST(velBuildSaisieArticle, EntryOfTheDialog)
{
    velLocaleScope french("fr_FR.UTF-8");
    ASSERT_TRUE(french.ok());
    // Captures log records, so the French amounts must be read without any message.
    velTestLog log;
    velSaisiePiece piece;
    piece.voucher = "FA-17";
    piece.journal = "Achats";
    piece.description = "Facture Sahel";
    piece.date = wxDateTime(15, wxDateTime::Mar, 2025, 14, 30, 12);
    // Covers the row cases: a row without an account is dropped; a row with an account but no
    // amounts is kept at 0; a blank debit with a credit of 3 becomes a credit line.
    piece.rows = velGrid({{"601", "Marchandises", "1234,5", ""},
                          {"", "no account", "99", ""},
                          {"401", "Fournisseur", "", " 1 234,5 "},
                          {"411", "no amount", "", ""},
                          {"521", "blank debit", "  ", "3"}});
    // Taken before the build, so the entry's record date, set at build time, cannot be earlier.
    const wxDateTime before = wxDateTime::UNow();
    const velArticle entry = velBuildSaisieArticle(piece, wxDateTime());

    EXPECT_EQ(entry.getStoredLabel(), "FA-17");
    EXPECT_EQ(entry.getVoucher(), "FA-17");
    EXPECT_EQ(entry.getStoredReference(), "Facture Sahel");
    EXPECT_EQ(entry.getJournal(), "Achats");
    // The value date keeps only the day: 14:30:12 on 15 March becomes midnight.
    EXPECT_EQ(entry.valueDate, wxDateTime(15, wxDateTime::Mar, 2025));
    EXPECT_FALSE(entry.recordDate.IsEarlierThan(before));
    EXPECT_FALSE(entry.isAutogenerated());
    EXPECT_FALSE(entry.deleted);

    struct Line
    {
        int type;
        const char* number;
        const char* value;
        const char* label;
    };
    // French amounts are stored in C notation: "1234,5" and " 1 234,5 " both become "1234.5". The
    // kept rows stay in grid order.
    const Line expected[] = {
        {0, "601", "1234.5", "Marchandises"},
        {1, "401", "1234.5", "Fournisseur"},
        {1, "411", "0", "no amount"},
        {1, "521", "3", "blank debit"},
    };
    ASSERT_EQ(entry.mouvements.GetCount(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        const velMouvement& line = entry.mouvements[i];
        EXPECT_EQ(line.type, expected[i].type) << i;
        EXPECT_EQ(line.getNumber(), expected[i].number) << i;
        EXPECT_EQ(line.getValue(), expected[i].value) << i;
        EXPECT_EQ(line.getLabel(), expected[i].label) << i;
        // Each line takes the piece's voucher as its reference.
        EXPECT_EQ(line.getStoredReference(), "FA-17") << i;
        EXPECT_TRUE(line.getLettrage().empty()) << i;
        EXPECT_TRUE(line.getAttributes().IsEmpty()) << i;
        EXPECT_FALSE(line.echeance.IsValid()) << i;
    }
    EXPECT_TRUE(log.records().empty());
}

// What the dialog showed on opening against what it shows: the journal and day it offered are
// no change; any text, cell, journal or day the user changed is, and so is a row the grid
// gained with text in it.
TEST(velSaisieChanged, AnyValueTheUserChanged)
{
    velSaisiePiece opened;
    opened.journal = "Journal de banque";
    opened.date = wxDateTime(3, wxDateTime::Feb, 2025);
    // Ten empty rows and no voucher or description: the state the cases change.
    opened.rows = velGrid({});
    struct Case
    {
        const char* name;
        std::function<void(velSaisiePiece&)> change;
        bool changed;
    };
    // An hour on the same day, a row emptied again or an empty row appended is no change. A
    // different day, a missing day or any non-empty text is a change, even a single space or a
    // debit of "0".
    const Case cases[] = {
        {"nothing", [](velSaisiePiece&) {}, false},
        {"the same day at another hour",
         [](velSaisiePiece& p) { p.date = wxDateTime(3, wxDateTime::Feb, 2025, 10); }, false},
        {"a row typed then emptied", [](velSaisiePiece& p) { p.rows[2].debit = ""; }, false},
        {"another day", [](velSaisiePiece& p) { p.date = wxDateTime(4, wxDateTime::Feb, 2025); },
         true},
        {"no day", [](velSaisiePiece& p) { p.date = wxDateTime(); }, true},
        {"another journal", [](velSaisiePiece& p) { p.journal = "Journal de caisse"; }, true},
        {"a voucher", [](velSaisiePiece& p) { p.voucher = "BQ-1"; }, true},
        {"a description", [](velSaisiePiece& p) { p.description = " "; }, true},
        {"an account", [](velSaisiePiece& p) { p.rows[0].account = "5211"; }, true},
        {"a wording", [](velSaisiePiece& p) { p.rows[9].wording = "Remise"; }, true},
        {"a debit", [](velSaisiePiece& p) { p.rows[3].debit = "0"; }, true},
        {"a credit", [](velSaisiePiece& p) { p.rows[4].credit = "12"; }, true},
        {"a row gained", [](velSaisiePiece& p) { p.rows.push_back({"", "Total", "", ""}); },
         true},
        {"an empty row gained", [](velSaisiePiece& p) { p.rows.push_back({}); }, false},
    };
    for (const Case& c : cases)
    {
        velSaisiePiece now = opened;
        c.change(now);
        EXPECT_EQ(velSaisieChanged(opened, now), c.changed) << c.name;
        // Change detection must be symmetric, so each case is checked in both directions.
        EXPECT_EQ(velSaisieChanged(now, opened), c.changed) << c.name;
    }
}

// The day the dialog offers: the last entry date while the page would show an entry booked on
// it, else the period's end. Period 2016-03-01 to 2016-06-30 10:00; the books open on
// 1 January 2016 at 23:00.
TEST(velSaisieOfferedDate, ADayThePeriodShowsElseItsEnd)
{
    // The period ends at 10:00, so a later hour on 30 June is still that end's day.
    const wxDateTime end(30, wxDateTime::Jun, 2016, 10);
    velPeriodValueScope<wxDateTime> start{&velPeriodValues::userStartDate, wxDateTime(1, wxDateTime::Mar, 2016)};
    velPeriodValueScope<wxDateTime> working{&velPeriodValues::userLimitDate, end};
    // The exercise opens at 23:00 on 1 January, the same moment as the opening balance below.
    velPeriodValueScope<wxDateTime> exercise{&velPeriodValues::exerciseStart, wxDateTime(1, wxDateTime::Jan, 2016, 23)};
    const wxDateTime opening(1, wxDateTime::Jan, 2016, 23);
    struct Case
    {
        const char* name;
        wxDateTime last;
        wxDateTime opening;
        wxDateTime offered;
    };
    const wxDateTime april(12, wxDateTime::Apr, 2016, 8, 15);
    const wxDateTime endDayLater(30, wxDateTime::Jun, 2016, 18);
    // The last entry date is offered when it falls on a day from the start through the end's day,
    // 18:00 on 30 June included. Before or after that range, or when unset, the period's end is
    // offered. Without an opening balance, April is still offered.
    const Case cases[] = {
        {"within", april, opening, april},
        {"the start's day", wxDateTime(1, wxDateTime::Mar, 2016), opening,
         wxDateTime(1, wxDateTime::Mar, 2016)},
        {"the end's day, later", endDayLater, opening, endDayLater},
        {"before the start", wxDateTime(29, wxDateTime::Feb, 2016), opening, end},
        {"after the end", wxDateTime(1, wxDateTime::Jul, 2016), opening, end},
        {"the start-up, years later", wxDateTime(16, wxDateTime::Dec, 2026, 9), opening, end},
        {"unset", wxDateTime(), opening, end},
        {"no opening balance", april, wxDateTime(), april},
    };
    for (const Case& c : cases)
        EXPECT_EQ(velSaisieOfferedDate(c.last, c.opening), c.offered) << c.name;

    // A period from the opening day on: that day is offered, since saving lifts it to the
    // balance's moment.
    velPeriodValueScope<wxDateTime> fromOpening{&velPeriodValues::userStartDate, opening};
    // At 9:00 this is before the 23:00 opening moment, yet the day is offered.
    const wxDateTime openingDay(1, wxDateTime::Jan, 2016, 9);
    EXPECT_EQ(velSaisieOfferedDate(openingDay, opening), openingDay);
    // The day before the opening falls before the period's start, so the period's end is offered.
    EXPECT_EQ(velSaisieOfferedDate(wxDateTime(31, wxDateTime::Dec, 2015), opening), end);
}
} // namespace
