/*
 * Tests the row table that lays out journal entries for the view, and the helpers around it.
 * velJrnRowTable turns a collapsed entry into one entry row. An expanded entry becomes the entry
 * row, its lines sorted debit first then by account number as text, and a reference row. getText
 * gives the six column texts of a row, naming accounts through a callback. velEntryTotals totals
 * each side, velDiffRows gives insert and erase steps that turn one row list into another, and
 * velDecideEdit decides what a text typed into a cell should change.
 */
#include "veljournal/velJrnRows.h"

#include "velJrnFakes.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace
{
// Only 601 and 401 have names; any other number, such as 6011 or 7777, shows an empty name unless
// its line has a label.
wxString velNameOf(const wxString& number)
{
    static const std::map<wxString, wxString> names = {{"601", "Achats"}, {"401", "Fournisseurs"}};
    const auto found = names.find(number);
    return found == names.end() ? wxString() : found->second;
}

class velJrnRowsTest : public velJrnFixture
{
protected:
    velLocaleScope cLocale{"C"};
    // Sets the width from which the dashes around an expanded entry's date are counted. 478 yields
    // 15 dashes on each side in SixTextsOfEachRow, so changing it changes that expectation.
    velValueScope<int> labelWidth{velLabelColumnWidth, 478};

    // The rows as "kind:number" texts.
    static std::vector<wxString> describe(const velJrnRowTable& shown)
    {
        std::vector<wxString> out;
        // row.line is read only for line rows; entry and reference rows carry none.
        for (const velJrnRow& row : shown.rows())
            out.push_back(row.kind == velJrnRowKind::entry       ? wxString("entry")
                          : row.kind == velJrnRowKind::reference ? wxString("reference")
                                                                 : "line:" + row.line->getNumber());
        return out;
    }
    static std::vector<wxString> texts(const velJrnRowTable& shown, size_t row)
    {
        std::vector<wxString> out;
        // Asks for every column from 0 to velColumnCount - 1. As the tests below fill them, these
        // are debit account, credit account, either account, description, debit amount and credit
        // amount.
        for (unsigned column = 0; column < velColumnCount; ++column)
            out.push_back(shown.getText(row, column, velNameOf));
        return out;
    }
};

TEST_F(velJrnRowsTest, LinesByTheirSideThenTheirNumberAsText)
{
    // The debits are 601, 6011 and a second 601 with its own label; the credits are 401, 9 and 10.
    // Sorting as text puts 10 before 401 before 9, not in numeric order.
    velArticle entry = velEntry("2016-02-01 00:00:00:000", "loyer",
                                {{0, "601", "10"}, {1, "401", "30"}, {0, "6011", "20"},
                                 {1, "9", "1"}, {1, "10", "1"}, {0, "601", "5", "second 601"}});
    velJrnRowTable rows;
    entry.expanded = false;
    // Here the call returns 0 for the first entry of an empty table, and the collapsed entry adds
    // its entry row alone.
    EXPECT_EQ(rows.appendEntry(&entry), 0u);
    EXPECT_EQ(describe(rows), std::vector<wxString>{"entry"});
    entry.expanded = true;
    // Without clear, the expanded entry's rows would follow the collapsed one's.
    rows.clear();
    rows.appendEntry(&entry);
    EXPECT_EQ(describe(rows),
              (std::vector<wxString>{"entry", "line:601", "line:601", "line:6011", "line:10",
                                     "line:401", "line:9", "reference"}));
    EXPECT_EQ(rows[2].line->getLabel(), "second 601"); // equal numbers keep their stored order
    // The span counts the entry row, six line rows and the reference row: 8. mouvements[2] is the
    // debit on 6011, which lands after both 601 lines at row 3. A null entry is not found and
    // gives -1.
    EXPECT_EQ(rows.entrySpan(0), 8u);
    EXPECT_EQ(rows.findEntry(&entry), 0);
    EXPECT_EQ(rows.findLine(&entry.mouvements[2]), 3);
    EXPECT_EQ(rows.findEntry(nullptr), -1);
}

TEST_F(velJrnRowsTest, TheViewAndTheReportListTheLinesInTheirOwnOrder)
{
    velArticle entry = velEntry("2016-02-01 00:00:00:000", "r",
                                {{0, "601", "1"}, {1, "401", "2"}, {0, "6011", "1"}});
    velJrnRowTable rows;
    rows.appendEntry(&entry);
    EXPECT_EQ(describe(rows), (std::vector<wxString>{"entry", "line:601", "line:6011", "line:401",
                                                     "reference"}));
    // Left as velEntry builds it, the entry shows its lines, stored as 601, 401, 6011. The view
    // groups the debits, but the export keeps stored order with the credit between them. 6011 has
    // no name, so its export field is empty.
    velArticlePtrArray entries;
    entries.Add(&entry);
    wxString code, exportText;
    velJrnReportTexts(velJrnReportHeading(), entries, velNameOf, &code, &exportText);
    EXPECT_TRUE(exportText.Contains("601;;Achats;1\n;401;          Fournisseurs;;2\n6011;;;1\n"))
        << exportText;
}

TEST_F(velJrnRowsTest, SixTextsOfEachRow)
{
    // The line on 401 carries the label Bailleur, which the view shows instead of the account's
    // name; 7777 has neither a name nor a label.
    velArticle entry = velEntry("2016-02-01 00:00:00:000", "Loyer de février",
                                {{0, "601", "1234.5"}, {1, "401", "1234.5", "Bailleur"},
                                 {0, "7777", "0"}});
    entry.expanded = false;
    velJrnRowTable rows;
    rows.appendEntry(&entry);
    // A collapsed entry row shows the mark and description in column 3 and the entry's totals in
    // both amount columns. On the debit side 1234.5 + 0 prints as 1234.50.
    EXPECT_EQ(texts(rows, 0), (std::vector<wxString>{"", "", "", velCollapsedMark +
                                                      wxString::FromUTF8("Loyer de février"),
                                                      "1234.50", "1234.50"}));
    EXPECT_EQ(entry.getDebitText(), "1234.50"); // the totals shown are kept on the entry
    EXPECT_EQ(entry.getCreditText(), "1234.50");

    entry.expanded = true;
    rows.clear();
    rows.appendEntry(&entry);
    const wxString dashes(wxUniChar(0x2014), 15); // 478 / 31
    // Once expanded, the entry row shows the date between dashes and no totals; the amounts appear
    // on the line rows instead.
    EXPECT_EQ(texts(rows, 0), (std::vector<wxString>{"", "", "",
                                                      velExpandedMark + dashes + "02/01/16" +
                                                          dashes,
                                                      "", ""}));
    EXPECT_EQ(texts(rows, 1),
              (std::vector<wxString>{"601", "", "601", "Achats", "1234.50", ""}));
    // A zero amount prints as 0 in the view.
    EXPECT_EQ(texts(rows, 2), (std::vector<wxString>{"7777", "", "7777", "", "0", ""}));
    EXPECT_EQ(texts(rows, 3),
              (std::vector<wxString>{"", "401", "401", "Bailleur", "", "1234.50"}));
    // The reference row shows the description alone, without a mark.
    EXPECT_EQ(texts(rows, 4), (std::vector<wxString>{"", "", "",
                                                      wxString::FromUTF8("Loyer de février"),
                                                      "", ""}));
    // Column 6 and row 9 lie outside the table and give empty texts rather than failing.
    EXPECT_EQ(rows.getText(1, 6, velNameOf), "");
    EXPECT_EQ(rows.getText(9, 3, velNameOf), "");
}

TEST_F(velJrnRowsTest, TotalsInTheCAndFrenchLocales)
{
    struct Case
    {
        const char* locale;
        std::initializer_list<velLineSpec> lines;
        const char* debit;
        const char* credit;
    };
    // Totals print two decimals only when there is a fraction, so 150 and 12 stay whole. A side
    // with no line gives an empty total, and a zero credit still gives 0. A debit with an empty
    // amount empties its side's total.
    const Case cases[] = {
        {"C", {{0, "601", "1000000.25"}, {0, "602", "0.5"}, {1, "401", "1000000.75"}},
         "1000000.75", "1000000.75"},
        {"fr_FR.UTF-8", {{0, "601", "1000000.25"}, {0, "602", "0.5"}, {1, "401", "1000000.75"}},
         "1 000 000,75", "1 000 000,75"},
        {"C", {{0, "601", "100"}, {0, "602", "50"}}, "150", ""}, // debit lines only
        {"C", {{1, "401", "0"}}, "", "0"},
        {"C", {{0, "601", ""}, {1, "401", "12"}}, "", "12"}, // no amount: no total
    };
    for (const Case& c : cases)
    {
        // The scope restores the previous locale at the end of each pass, so the French case does
        // not carry into the next.
        velLocaleScope locale(c.locale);
        ASSERT_TRUE(locale.ok()) << c.locale;
        velArticle entry = velEntry("2016-02-01 00:00:00:000", "r", c.lines);
        wxString debit, credit;
        velEntryTotals(entry, &debit, &credit);
        EXPECT_EQ(debit, wxString::FromUTF8(c.debit)) << c.locale;
        EXPECT_EQ(credit, wxString::FromUTF8(c.credit)) << c.locale;
    }
}

// An amount that does not read is drawn as stored, its side's total marked, and nothing is
// logged: views ask for cell texts at every paint.
TEST_F(velJrnRowsTest, AnAmountThatDoesNotReadIsShownAsStoredWithoutAMessage)
{
    // The debit side holds an unreadable amount and a readable 5, while the credit 95005 reads.
    velArticle entry = velEntry("2016-02-01 00:00:00:000", "r",
                                {{0, "601", "95O00"}, {0, "602", "5"}, {1, "401", "95005"}});
    entry.expanded = false;
    velJrnRowTable rows;
    rows.appendEntry(&entry);
    // The collapsed entry's debit total shows the mark and the unreadable text itself, not a sum
    // that includes the 5. The credit total is not affected.
    EXPECT_EQ(rows.getText(0, velColDebit, velNameOf), velUnreadableMark + "95O00");
    EXPECT_EQ(rows.getText(0, velColCredit, velNameOf), "95005");
    EXPECT_TRUE(velShowsUnreadableAmount(rows[0]));
    entry.expanded = true;
    rows.clear();
    rows.appendEntry(&entry);
    // Expanded, the line shows its stored text with no mark, and only velShowsUnreadableAmount
    // flags it.
    EXPECT_EQ(texts(rows, 1), (std::vector<wxString>{"601", "", "601", "Achats", "95O00", ""}));
    EXPECT_EQ(texts(rows, 2), (std::vector<wxString>{"602", "", "602", "", "5", ""}));
    EXPECT_TRUE(velShowsUnreadableAmount(rows[1]));
    EXPECT_FALSE(velShowsUnreadableAmount(rows[2]));
    EXPECT_FALSE(velShowsUnreadableAmount(rows[4])); // the reference row
    EXPECT_EQ(log.records(), std::vector<velLogRecord>{});
}

TEST_F(velJrnRowsTest, MarksComeOffEditedTexts)
{
    // Either mark is taken off the front; a text without one comes back unchanged.
    EXPECT_EQ(velStripRowMark(velCollapsedMark + "Loyer"), "Loyer");
    EXPECT_EQ(velStripRowMark(velExpandedMark + "Loyer"), "Loyer");
    EXPECT_EQ(velStripRowMark("Loyer"), "Loyer");
}

// Applies the steps to the old rows.
std::vector<velJrnRow> velApply(std::vector<velJrnRow> rows, const std::vector<velJrnRow>& target,
                                const std::vector<velJrnRowChange>& changes)
{
    // Steps apply in order, each position counting rows as they stand after the earlier steps. An
    // insert copies target rows from the same position, so it relies on the rows before that
    // position already matching the target.
    for (const velJrnRowChange& change : changes)
    {
        if (change.insert)
            rows.insert(rows.begin() + long(change.position),
                        target.begin() + long(change.position),
                        target.begin() + long(change.position + change.count));
        else
            rows.erase(rows.begin() + long(change.position),
                       rows.begin() + long(change.position + change.count));
    }
    return rows;
}

TEST_F(velJrnRowsTest, DiffsTellTheRowsThatChanged)
{
    // Eight entries with identical contents, so rows tell them apart only by the entry they point
    // to; this is why the replaced case still gives changes. All eight are pushed before any row
    // takes an address.
    std::vector<velArticle> entries;
    for (int i = 0; i < 8; ++i)
        entries.push_back(velEntry("2016-02-01 00:00:00:000", "r", {{0, "601", "1"}, {1, "401", "1"}}));
    // Builds the rows of the given entries in order, expanding only the one numbered expanded,
    // while -1 collapses all. Each expanded entry adds its two lines and a reference row.
    auto rowsOf = [&](std::initializer_list<int> order, int expanded = -1) {
        velJrnRowTable rows;
        for (int k : order)
        {
            entries[size_t(k)].expanded = k == expanded;
            rows.appendEntry(&entries[size_t(k)]);
        }
        return rows.rows();
    };
    struct Case
    {
        const char* what;
        std::vector<velJrnRow> before, after;
        std::vector<velJrnRowChange> changes;
    };
    // For moved earlier, inserting entry 5 at 1 gives 0 5 1 2 3 4 5, then erasing at 6 gives the
    // target. Expanding entry 1 inserts its three rows at 2, just after its entry row.
    const Case cases[] = {
        {"same", rowsOf({0, 1, 2}), rowsOf({0, 1, 2}), {}},
        {"appended", rowsOf({0, 1, 2}), rowsOf({0, 1, 2, 3}), {{true, 3, 1}}},
        {"removed", rowsOf({0, 1, 2, 3}), rowsOf({0, 2, 3}), {{false, 1, 1}}},
        {"expanded", rowsOf({0, 1, 2}), rowsOf({0, 1, 2}, 1), {{true, 2, 3}}},
        {"collapsed", rowsOf({0, 1, 2}, 0), rowsOf({0, 1, 2}), {{false, 1, 3}}},
        {"moved later", rowsOf({0, 1, 2, 3, 4, 5}), rowsOf({0, 2, 3, 4, 5, 1}),
         {{false, 1, 1}, {true, 5, 1}}},
        {"moved earlier", rowsOf({0, 1, 2, 3, 4, 5}), rowsOf({0, 5, 1, 2, 3, 4}),
         {{true, 1, 1}, {false, 6, 1}}},
        {"replaced", rowsOf({0, 1, 2}), rowsOf({0, 6, 2}), {{true, 1, 1}, {false, 2, 1}}},
        {"emptied", rowsOf({0, 1}), {}, {{false, 0, 2}}},
        {"filled", {}, rowsOf({0, 1}), {{true, 0, 2}}},
    };
    for (const Case& c : cases)
    {
        const std::vector<velJrnRowChange> changes = velDiffRows(c.before, c.after);
        EXPECT_EQ(changes, c.changes) << c.what;
        EXPECT_TRUE(velApply(c.before, c.after, changes) == c.after) << c.what;
    }

    // Any reordering still leads to the new rows.
    std::mt19937 random(11);
    std::vector<int> order = {0, 1, 2, 3, 4, 5, 6, 7};
    for (int round = 0; round < 200; ++round)
    {
        std::shuffle(order.begin(), order.end(), random);
        // a takes 3 to 8 entries, expanded by a rotating rule, and b takes 5 to 8 entries in
        // another order with the flags a left. Only the result of applying the steps is checked,
        // not the steps themselves.
        const size_t keep = 3 + size_t(round % 6);
        std::vector<velJrnRow> before, after;
        velJrnRowTable a, b;
        for (size_t k = 0; k < keep; ++k)
        {
            entries[size_t(order[k])].expanded = (round + k) % 3 == 0;
            a.appendEntry(&entries[size_t(order[k])]);
        }
        std::shuffle(order.begin(), order.end(), random);
        for (size_t k = 0; k < size_t(8 - round % 4); ++k)
            b.appendEntry(&entries[size_t(order[k])]);
        EXPECT_TRUE(velApply(a.rows(), b.rows(), velDiffRows(a.rows(), b.rows())) == b.rows())
            << round;
    }
}
TEST_F(velJrnRowsTest, EditedCellsRouteToTheirChange)
{
    velArticle entry = velEntry("2016-02-01 00:00:00:000", "r", {{0, "601", "1"}, {1, "401", "1"}});
    // These point into the entry's lines, so no line may be added or removed while they are in
    // use.
    velMouvement* debit = &entry.mouvements[0];
    velMouvement* credit = &entry.mouvements[1];
    const velJrnRow entryRow{velJrnRowKind::entry, &entry, nullptr};
    const velJrnRow referenceRow{velJrnRowKind::reference, &entry, nullptr};
    const velJrnRow debitRow{velJrnRowKind::line, &entry, debit};
    const velJrnRow creditRow{velJrnRowKind::line, &entry, credit};
    using Attributes = std::vector<std::pair<wxString, wxString>>;
    struct Case
    {
        const char* what;
        velJrnRow row;
        bool expanded;
        unsigned column;
        const char* text;
        velJrnEdit::Kind kind;
        Attributes attributes;
    };
    // Typing an account in the other side's column moves the line to that side, and the other
    // side's amount column is refused. A readable amount on an entry row is refused, but an
    // unreadable one is reported as invalidAmount first. Amounts must be finite, no more than
    // 10000000000000 and no finer than a cent.
    const Case cases[] = {
        {"collapsed entry, description", entryRow, false, 3, "Loyer", velJrnEdit::reference, {}},
        {"expanded entry, description", entryRow, true, 3, "Loyer", velJrnEdit::refused, {}},
        {"reference row", referenceRow, true, 3, "Loyer", velJrnEdit::reference, {}},
        {"entry, debit account", entryRow, true, 0, "601", velJrnEdit::debitAccount, {}},
        {"reference, credit account", referenceRow, true, 1, "401", velJrnEdit::creditAccount,
         {}},
        {"entry, amount", entryRow, false, 4, "12", velJrnEdit::refused, {}},
        {"entry, not an amount", entryRow, false, 5, "abc", velJrnEdit::invalidAmount, {}},
        {"empty text", debitRow, true, 3, "", velJrnEdit::refused, {}},
        {"debit line, debit account", debitRow, true, 0, "602", velJrnEdit::line,
         {{"number", "602"}}},
        {"debit line, credit account", debitRow, true, 1, "402", velJrnEdit::line,
         {{"type", "credit"}, {"number", "402"}}},
        {"credit line, debit account", creditRow, true, 0, "603", velJrnEdit::line,
         {{"type", "debit"}, {"number", "603"}}},
        {"credit line, either account", creditRow, true, 2, "404", velJrnEdit::line,
         {{"number", "404"}}},
        {"line label", creditRow, true, 3, "Bailleur", velJrnEdit::line,
         {{"label", "Bailleur"}}},
        {"debit line, its amount", debitRow, true, 4, "12.5", velJrnEdit::line,
         {{"value", "12.5"}}},
        {"debit line, credit amount", debitRow, true, 5, "12.5", velJrnEdit::refused, {}},
        {"credit line, its amount", creditRow, true, 5, "7", velJrnEdit::line, {{"value", "7"}}},
        {"line, not an amount", creditRow, true, 5, "abc", velJrnEdit::invalidAmount, {}},
        {"line, not finite", creditRow, true, 5, "nan", velJrnEdit::invalidAmount, {}},
        {"line, infinite", creditRow, true, 5, "-inf", velJrnEdit::invalidAmount, {}},
        {"line, beyond the limit", creditRow, true, 5, "1e308", velJrnEdit::invalidAmount, {}},
        {"line, a cent fraction", debitRow, true, 4, "0.004", velJrnEdit::invalidAmount, {}},
        {"line, the limit", debitRow, true, 4, "10000000000000", velJrnEdit::line,
         {{"value", "10000000000000"}}},
    };
    for (const Case& c : cases)
    {
        // velDecideEdit reads the expanded flag through the row's entry pointer, so each case sets
        // it before the call.
        entry.expanded = c.expanded;
        const velJrnEdit edit = velDecideEdit(c.row, c.column, c.text, wxString());
        EXPECT_EQ(edit.kind, c.kind) << c.what;
        EXPECT_TRUE(edit.attributes == c.attributes) << c.what;
    }
    // The mark in front of an entry row's text does not reach the reference.
    entry.expanded = false;
    EXPECT_EQ(velDecideEdit(entryRow, 3, velCollapsedMark + "Loyer", "").text, "Loyer");
    // The text the editor started with changes nothing.
    EXPECT_EQ(velDecideEdit(debitRow, 3, "same", "same").kind, velJrnEdit::refused);
    // Nothing changes in an entry made by the program.
    entry.setAutogenerated(true);
    EXPECT_EQ(velDecideEdit(debitRow, 3, "label", "").kind, velJrnEdit::refused);
    {
        velLocaleScope french("fr_FR.UTF-8");
        entry.setAutogenerated(false);
        // A decimal comma typed under the French locale is stored with a point.
        const velJrnEdit edit = velDecideEdit(debitRow, 4, "1234,5", "");
        EXPECT_TRUE(edit.attributes == (Attributes{{"value", "1234.5"}}));
    }
}

} // namespace
