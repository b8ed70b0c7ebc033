/*
 * Checks velFirstBalanceSheet, the sheet of opening amounts built from a document's chart and its
 * stored balances. The tests cover how load turns chart accounts, together with number-to-amount
 * maps or stored "balance" elements, into rows. They cover how startEdit and setAmount accept,
 * refuse and reformat amounts, and how changedFrom and isBalanced compare at the cent. They also
 * cover how save writes a realised or forecast balance into the document, or refuses to. Helpers
 * build the maps, list each stored "balance" and its lines, and sum what a velGrandLivre reads, so
 * a save can be checked to leave the ledger's figures unchanged. velCountOpeningLinesOn and
 * velOpeningUseOf are checked on documents of the same kind.
 */
#include "velGL/velFirstBalanceSheet.h"

#include "velAmount.h"
#include "velBalance/velBalanceXml.h"
#include "velLedgerTestData.h"
#include "velTestEnv.h"
#include "velTestLog.h"
#include "velTestXml.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The chart has class 4, with 401 and 411 after a comment node the loader must pass over. It has
// class 5, with 512 and a compte without num, which gives the empty row. There is also one
// realised balance on 512, which a forecast save must leave untouched.
const char* const velDocumentText =
    "<velmora><exercice>"
    "<plan_comptable num=\"0\" nom=\"Plan\">"
    "<classe num=\"4\" nom=\"Tiers\"><!-- fournisseurs -->"
    "<compte num=\"401\" nom=\"Fournisseurs\"/><compte num=\"411\" nom=\"Clients\"/></classe>"
    "<classe num=\"5\" nom=\"Tresorerie\"><compte num=\"512\" nom=\"Banque\"/><compte/></classe>"
    "</plan_comptable>"
    "<balances><balance date=\"2015-12-31 00:00:00:000\" realisation=\"true\">"
    "<debit num=\"512\" solde=\"1\"/></balance></balances>"
    "</exercice></velmora>";

// Builds one of the number-to-amount maps that load takes, one for debits and one for credits. A
// number given twice keeps its last amount.
wxStringToStringHashMap velMap(std::initializer_list<std::pair<const char*, const char*>> items)
{
    wxStringToStringHashMap map;
    for (const auto& item : items)
        map[item.first] = item.second;
    return map;
}

// The children of a "balance" element as "side num solde" texts.
std::vector<wxString> velLinesOf(const wxXmlNode* balance)
{
    std::vector<wxString> lines;
    // Children are listed in stored order, which is the order the tests compare.
    for (const wxXmlNode* line = balance->GetChildren(); line; line = line->GetNext())
        lines.push_back(line->GetName() + " " + line->GetAttribute("num") + " " +
                        line->GetAttribute("solde"));
    return lines;
}

std::vector<const wxXmlNode*> velBalances(const wxXmlDocument& doc)
{
    std::vector<const wxXmlNode*> found;
    // The root's first child is taken as the exercice. Each child of every "balances" element is
    // gathered in document order.
    const wxXmlNode* exercice = doc.GetRoot()->GetChildren();
    for (const wxXmlNode* node = exercice->GetChildren(); node; node = node->GetNext())
        if (node->GetName() == "balances")
            for (const wxXmlNode* b = node->GetChildren(); b; b = b->GetNext())
                found.push_back(b);
    return found;
}

// The other stored numbers sit after the rows of the longest account of the chart that begins
// them (40 after class 4's accounts, 4011 after 401), marked as outside the chart and named
// after that account; a number that no account begins comes last.
TEST(velFirstBalanceSheet, loadsOneRowPerLeafAccountAndTheOtherStoredNumbersBesideTheirAccount)
{
    auto doc = velParseXml(velDocumentText);
    velFirstBalanceSheet sheet;
    // Debits 401=10, 40=3 and 4011=2 make 15, and credits 512=13 and 9=2 make 15, so every number
    // counts toward the balance. Class 4 is the longest chart number beginning 40, 401 the longest
    // beginning 4011, and no chart number begins 9.
    sheet.load(doc->GetRoot(), velMap({{"401", "10"}, {"40", "3"}, {"4011", "2"}}),
               velMap({{"512", "13"}, {"9", "2"}}));
    // The compte without num keeps its own empty row, in chart order, before the number that no
    // account begins.
    const std::vector<std::vector<wxString>> expected = {
        {"401", "Fournisseurs", "10", ""},
        {"4011", "Not in the chart: counted under 401 \"Fournisseurs\"", "2", ""},
        {"411", "Clients", "", ""},
        {"40", "Not in the chart: counted under 4 \"Tiers\"", "3", ""},
        {"512", "Banque", "", "13"},
        {"", "", "", ""},
        {"9", "Not in the chart", "", "2"}};
    std::vector<std::vector<wxString>> rows;
    for (const velFirstBalanceRow& row : sheet.getRows())
        rows.push_back({row.number, row.title, row.debit, row.credit});
    EXPECT_EQ(rows, expected);
    EXPECT_DOUBLE_EQ(sheet.getDebitTotal(), 15);
    EXPECT_DOUBLE_EQ(sheet.getCreditTotal(), 15);
    EXPECT_TRUE(sheet.isBalanced());
}

TEST(velFirstBalanceSheet, aDocumentWithoutExerciceFirstShowsNoAccount)
{
    // One log serves both loads and the save, so each count below is a total over those steps.
    velTestLog log;
    velFirstBalanceSheet sheet;
    auto other = velParseXml("<autre><exercice><plan_comptable><c num=\"1\"/></plan_comptable>"
                             "</exercice></autre>");
    // A root other than velmora gives no rows and one warning.
    sheet.load(other->GetRoot(), velMap({}), velMap({}));
    EXPECT_TRUE(sheet.getRows().empty());
    EXPECT_EQ(log.texts(wxLOG_Warning).size(), 1u);
    // Here a comment, not exercice, is the root's first child, so the sheet again gets no rows and
    // save refuses.
    auto commented = velParseXml("<velmora><!-- x --><exercice><plan_comptable><c num=\"1\"/>"
                                 "</plan_comptable></exercice></velmora>");
    sheet.load(commented->GetRoot(), velMap({}), velMap({}));
    EXPECT_TRUE(sheet.getRows().empty());
    EXPECT_FALSE(sheet.save(commented->GetRoot(), wxDateTime(1, wxDateTime::Jan, 2016), false));
    EXPECT_EQ(log.texts(wxLOG_Error).size(), 1u);
    // The root's children are the comment and then exercice. Nothing follows the chart inside
    // exercice, so no "balances" element was added.
    EXPECT_EQ(commented->GetRoot()->GetChildren()->GetNext()->GetChildren()->GetNext(), nullptr);
}

TEST(velFirstBalanceSheet, editRules)
{
    auto doc = velParseXml(velDocumentText);
    velFirstBalanceSheet sheet;
    // The rows are 401, 411, 512 and the numberless account's, so row 1 is 411 with its credit of
    // 50.
    sheet.load(doc->GetRoot(), velMap({{"401", "10"}}), velMap({{"411", "50"}}));
    // Starting in an empty debit cell clears the credit; in a filled one, nothing.
    sheet.startEdit(1, velFirstBalanceSheet::debitColumn);
    EXPECT_EQ(sheet.getRows()[1].credit, "");
    // Reloading with 401 on both sides puts a filled debit beside a credit of 5.
    sheet.load(doc->GetRoot(), velMap({{"401", "10"}}), velMap({{"401", "5"}}));
    sheet.startEdit(0, velFirstBalanceSheet::debitColumn);
    EXPECT_EQ(sheet.getRows()[0].credit, "5");
    // The cases below all write row 1's credit cell in turn. A refused amount empties the cell, so
    // "-5" also clears the "100" typed before it.
    sheet.startEdit(1, velFirstBalanceSheet::creditColumn);

    const struct
    {
        const char* text;
        velFirstBalanceSheet::Edit result;
        const char* cell;
        const char* message;
    } cases[] = {
        {"100", velFirstBalanceSheet::accepted, "100", nullptr},
        {"-5", velFirstBalanceSheet::negative, "",
         "Negative values are not accepted. Please us Debit or Credit"},
        {"abc", velFirstBalanceSheet::invalid, "", "This amount is not valid"},
        {"", velFirstBalanceSheet::accepted, "", nullptr},
        // Not finite, beyond 10^13, or not whole cents.
        {"nan", velFirstBalanceSheet::invalid, "", "This amount is not valid"},
        {"inf", velFirstBalanceSheet::invalid, "", "This amount is not valid"},
        {"-inf", velFirstBalanceSheet::invalid, "", "This amount is not valid"},
        {"1e308", velFirstBalanceSheet::invalid, "", "This amount is not valid"},
        {"10000000000000.01", velFirstBalanceSheet::invalid, "", "This amount is not valid"},
        {"0.004", velFirstBalanceSheet::invalid, "", "This amount is not valid"},
        {"1.005", velFirstBalanceSheet::invalid, "", "This amount is not valid"},
        // Shown as loaded amounts are.
        {"1.500", velFirstBalanceSheet::accepted, "1.50", nullptr},
        {"7000000", velFirstBalanceSheet::accepted, "7,000,000", nullptr},
    };
    for (const auto& c : cases)
    {
        // A fresh log per case means only that setAmount's messages are compared. A null message
        // means none is expected.
        velTestLog log;
        EXPECT_EQ(sheet.setAmount(1, velFirstBalanceSheet::creditColumn, c.text), c.result);
        EXPECT_EQ(sheet.getRows()[1].credit, c.cell) << c.text;
        const std::vector<wxString> messages =
            c.message ? std::vector<wxString>{c.message} : std::vector<wxString>{};
        EXPECT_EQ(log.texts(wxLOG_Message), messages) << c.text;
    }
}

// An amount typed shows as loaded amounts do, grouped in the user's locale, and is saved as
// the amount typed.
TEST(velFirstBalanceSheet, aTypedAmountShowsAsALoadedOne)
{
    // In the French locale, spaces group digits and a comma marks the cents. "12,5" is 1250 cents,
    // shown as that locale shows amounts and saved in C-locale form.
    velLocaleScope french("fr_FR.UTF-8");
    auto doc = velParseXml(velDocumentText);
    velFirstBalanceSheet sheet;
    sheet.load(doc->GetRoot(), velMap({}), velMap({}));
    const struct
    {
        const char* typed;
        std::int64_t cents;
    } cases[] = {{"7000000", 700000000}, {"7 000 000", 700000000}, {"12,5", 1250}, {"0", 0}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(sheet.setAmount(0, velFirstBalanceSheet::debitColumn, c.typed),
                  velFirstBalanceSheet::accepted);
        EXPECT_EQ(sheet.getRows()[0].debit, velCentsToCurrentLocale(c.cents)) << c.typed;
        // toXml returns a node the test owns. Its first child is row 0's debit line, the one for
        // 401.
        std::unique_ptr<wxXmlNode> saved(sheet.toXml(wxDateTime(1, wxDateTime::Jan, 2024), false));
        EXPECT_EQ(saved->GetChildren()->GetAttribute("solde"), velCentsToCLocale(c.cents))
            << c.typed;
    }
    // A typed zero stays shown as "0" rather than as an empty cell. A typed amount never stays in
    // its raw ungrouped form.
    EXPECT_EQ(sheet.getRows()[0].debit, "0");
    sheet.setAmount(0, velFirstBalanceSheet::debitColumn, "7000000");
    EXPECT_NE(sheet.getRows()[0].debit, "7000000");
}

// The sheet against the one shown on opening: an amount typed, changed or cleared is a change;
// the same amount typed again, in another form, and an edit started and left are not.
TEST(velFirstBalanceSheet, anAmountTypedOrClearedIsAChange)
{
    velLocaleScope french("fr_FR.UTF-8");
    auto doc = velParseXml(velDocumentText);
    velFirstBalanceSheet opened;
    // "12,5" is read in the French locale as 12.50. Row 0 is 401, row 1 is 411 and row 2 is 512.
    opened.load(doc->GetRoot(), velMap({{"401", "3000000"}}), velMap({{"512", "12,5"}}));
    struct Case
    {
        const char* name;
        size_t row;
        int column;
        const char* typed; // null: the edit started, nothing typed
        bool changed;
    };
    const int debit = velFirstBalanceSheet::debitColumn;
    const int credit = velFirstBalanceSheet::creditColumn;
    const Case cases[] = {
        {"an edit started on a filled cell", 0, debit, nullptr, false},
        {"an edit started on an empty cell of an empty row", 1, credit, nullptr, false},
        {"the same amount", 0, debit, "3000000", false},
        {"the same amount, grouped", 0, debit, "3 000 000,00", false},
        {"the same amount, without its cents", 2, credit, "12,50", false},
        {"another amount", 0, debit, "3000001", true},
        {"an amount on an empty row", 1, debit, "1", true},
        {"a zero on an empty row", 1, credit, "0", true},
        {"an amount cleared", 2, credit, "", true},
        {"the other side started, which clears the amount", 2, debit, nullptr, true},
        {"a refused amount, which clears the cell", 0, debit, "abc", true},
    };
    for (const Case& c : cases)
    {
        velTestLog log;
        // Each case works on a copy of the opened sheet. The change is checked in both directions,
        // so changedFrom must give the same answer from either side.
        velFirstBalanceSheet sheet = opened;
        sheet.startEdit(c.row, c.column);
        if (c.typed)
            sheet.setAmount(c.row, c.column, c.typed);
        EXPECT_EQ(sheet.changedFrom(opened), c.changed) << c.name;
        EXPECT_EQ(opened.changedFrom(sheet), c.changed) << c.name;
    }
    // The opening shown again is what was shown.
    velFirstBalanceSheet again;
    // A second load of the same maps gives a sheet equal to the first.
    again.load(doc->GetRoot(), velMap({{"401", "3000000"}}), velMap({{"512", "12,5"}}));
    EXPECT_FALSE(again.changedFrom(opened));
}

TEST(velFirstBalanceSheet, sumsBalanceAtTheCent)
{
    auto doc = velParseXml(velDocumentText);
    velFirstBalanceSheet sheet;
    // As doubles, 0.1 + 0.2 is not 0.3, yet the sheet balances because it adds cents: 10 + 20
    // against 30. Row 2 is 512.
    sheet.load(doc->GetRoot(), velMap({{"401", "0.1"}, {"411", "0.2"}}), velMap({{"512", "0.3"}}));
    EXPECT_TRUE(sheet.isBalanced());
    sheet.setAmount(2, velFirstBalanceSheet::creditColumn, "0.31");
    EXPECT_FALSE(sheet.isBalanced());
    velTestLog log;
    // save refuses an unbalanced sheet: it logs a warning and returns false.
    EXPECT_FALSE(sheet.save(doc->GetRoot(), wxDateTime(1, wxDateTime::Jan, 2016), false));
    EXPECT_EQ(log.texts(wxLOG_Warning), std::vector<wxString>{"The sheet is not balanced."});
}

TEST(velFirstBalanceSheet, aSubCentAmountNeverBalancesTheSheet)
{
    // A stored cell of 0.004 against nothing is no balance, nor is a typed cent.
    velTestLog log;
    auto doc = velParseXml(velDocumentText);
    velFirstBalanceSheet sheet;
    // A stored 0.004 is kept as loaded, not rounded to 0, so the debit side is not zero and the
    // sheet does not balance.
    sheet.load(doc->GetRoot(), velMap({{"401", "0.004"}}), velMap({}));
    EXPECT_FALSE(sheet.isBalanced());
    // The typed 0.004 is refused and empties the cell, leaving both sides at 0, which balances. A
    // typed cent then unbalances it again.
    sheet.setAmount(0, velFirstBalanceSheet::debitColumn, "0.004");
    EXPECT_EQ(sheet.getRows()[0].debit, "");
    EXPECT_TRUE(sheet.isBalanced());
    sheet.setAmount(0, velFirstBalanceSheet::debitColumn, "0.01");
    EXPECT_FALSE(sheet.isBalanced());
    // Large totals compare to the cent.
    sheet.load(doc->GetRoot(),
               velMap({{"401", "10000000000000"}, {"411", "10000000000000"}}),
               velMap({{"512", "10000000000000"}}));
    // Debits of 10^13 on both 401 and 411 make 2×10^13, against 10^13 on 512. Row 3, the
    // numberless account's, takes the rest. 9999999999999.99 leaves the sides one cent apart, and
    // that cent must still count at this size.
    sheet.setAmount(3, velFirstBalanceSheet::creditColumn, "9999999999999.99");
    EXPECT_FALSE(sheet.isBalanced());
    sheet.setAmount(3, velFirstBalanceSheet::creditColumn, "10000000000000");
    EXPECT_TRUE(sheet.isBalanced());
}

TEST(velFirstBalanceSheet, savesTheBalanceOfItsKind)
{
    auto doc = velParseXml(velDocumentText);
    velFirstBalanceSheet sheet;
    sheet.load(doc->GetRoot(), velMap({{"401", "10"}, {"512", "5"}, {"40", "2.5"}}),
               velMap({{"512", "17.5"}}));
    const wxDateTime date(31, wxDateTime::Dec, 2015, 10, 20, 30, 400);
    // Passing true writes the forecast balance, with realisation "false". Saving twice on the same
    // date still leaves only one.
    ASSERT_TRUE(sheet.save(doc->GetRoot(), date, true));
    ASSERT_TRUE(sheet.save(doc->GetRoot(), date, true)); // replaced, not added twice
    const std::vector<const wxXmlNode*> balances = velBalances(*doc);
    ASSERT_EQ(balances.size(), 2u);
    // The realised balance is untouched; the forecast one, missing, is appended.
    EXPECT_EQ(balances[0]->GetAttribute("realisation"), "true");
    EXPECT_EQ(velLinesOf(balances[0]), std::vector<wxString>{"debit 512 1"});
    const wxXmlNode* saved = balances[1];
    // The date keeps its hours, minutes, seconds and milliseconds, and it is the first attribute.
    EXPECT_EQ(saved->GetAttribute("date"), "2015-12-31 10:20:30:400");
    EXPECT_EQ(saved->GetAttribute("realisation"), "false");
    EXPECT_EQ(saved->GetAttributes()->GetName(), "date");
    // 40 in its row's place, after the accounts of class 4.
    const std::vector<wxString> lines = {"debit 401 10", "debit 40 2.5", "debit 512 5",
                                         "credit 512 17.5"};
    // The lines follow the rows: 401, then 40 after 411 (class 4's last account), then 512's debit
    // before its credit. The debits 10 + 2.5 + 5 equal the credit of 17.5.
    EXPECT_EQ(velLinesOf(saved), lines);
}

TEST(velFirstBalanceSheet, makesTheBalancesWhenMissing)
{
    // This document has no balances element at all, so saving with false creates one holding a
    // realised balance.
    auto doc = velParseXml("<velmora><exercice><plan_comptable><c num=\"1\"/><c num=\"2\"/>"
                           "</plan_comptable></exercice></velmora>");
    velFirstBalanceSheet sheet;
    sheet.load(doc->GetRoot(), velMap({{"1", "4"}}), velMap({{"2", "4"}}));
    ASSERT_TRUE(sheet.save(doc->GetRoot(), wxDateTime(1, wxDateTime::Jan, 2016), false));
    const std::vector<const wxXmlNode*> balances = velBalances(*doc);
    ASSERT_EQ(balances.size(), 1u);
    EXPECT_EQ(balances[0]->GetAttribute("realisation"), "true");
    EXPECT_EQ(velLinesOf(balances[0]), std::vector<wxString>({"debit 1 4", "credit 2 4"}));
}

// A document of the ledger tests' chart (and any further chart) with these balances.
std::unique_ptr<wxXmlDocument> velLedgerDocument(const std::string& balances,
                                                 const std::string& moreCharts = "")
{
    // velTestChart supplies the chart, and moreCharts and the balances follow it inside exercice.
    return velParseXml(wxString::FromUTF8("<velmora><exercice>" + std::string(velTestChart()) +
                                          moreCharts + balances + "</exercice></velmora>"));
}

// What a ledger of that kind makes of the document's opening balances: its opening date, each
// list's net opening amount per account, and the trial balance's totals (an account's rows
// follow its stored lines).
wxString velLedgerFigures(const wxXmlDocument& doc, bool budget)
{
    // The ledger gets exercice's first element as the chart, and the first "balances" sibling
    // after it, or null if there is none.
    const wxXmlNode* exercice = doc.GetRoot()->GetChildren();
    const wxXmlNode* chart = exercice->GetChildren();
    const wxXmlNode* balances = chart;
    while (balances && balances->GetName() != "balances")
        balances = balances->GetNext();
    velTestLog quiet;
    velGrandLivre ledger(budget);
    ledger.reset(chart, balances);
    ledger.refresh();
    wxString figures = velDateTimeToString(ledger.opening().moment());
    for (size_t list = 0; list < velAccountLists::s_listCount; ++list)
    {
        std::map<wxString, double> nets;
        for (const velAccount* account : ledger.getView(list))
            nets[account->number] += account->openingSide > 1 ? 0.0
                                     : account->openingSide == 0
                                         ? velDoubleFromCLocale(account->openingAmount)
                                         : -velDoubleFromCLocale(account->openingAmount);
        figures << "\n" << list << ":";
        for (const auto& net : nets)
            figures << " " << net.first << "=" << velDoubleToString(net.second);
    }
    // The trial balance's totals are its attributes, appended as name=value in stored order.
    std::unique_ptr<wxXmlNode> trial(velBalanceToXml(ledger.sortedAll(), wxString()));
    for (const wxXmlAttribute* total = trial->GetAttributes(); total; total = total->GetNext())
        figures << "\n" << total->GetName() << "=" << total->GetValue();
    return figures;
}

// Returns the index of the first row with that number. A missing number records a non-fatal
// failure and gives row 0.
size_t velRowOf(const velFirstBalanceSheet& sheet, const wxString& number)
{
    const std::vector<velFirstBalanceRow>& rows = sheet.getRows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].number == number)
            return i;
    ADD_FAILURE() << "no row " << number;
    return 0;
}

// A forecast balance with 411 debited and 401 credited by 7, set among realised ones to show that
// a realised save leaves it alone.
const char* const velForecast7 = "<balance date='2025-01-01 00:00:00:000' realisation='false'>"
                                 "<debit num='411' solde='7'/><credit num='401' solde='7'/>"
                                 "</balance>";

TEST(velFirstBalanceSheet, confirmingUneditedKeepsWhatTheLedgerCounts)
{
    velPeriodScope period("2025-01-01 00:00:00:000", "2025-06-30 00:00:00:000");
    const struct
    {
        const char* what;
        std::string balances;
        std::string moreCharts;
        double debit; // the sheet's total, the amounts the ledger counts
    } cases[] = {
        {"two realised balances",
         "<balances><balance date='2025-01-01 00:00:00:000' realisation='true'>"
         "<debit num='521' solde='500'/><credit num='101' solde='500'/></balance>" +
             std::string(velForecast7) +
             "<balance date='2025-01-01 10:00:00:000' realisation='true'>"
             "<debit num='521' solde='1000'/><credit num='101' solde='1000'/></balance>"
             "</balances>",
         "", 1500},
        // The main window adds an empty "true" balance beside one it does not recognise.
        {"a realised balance of another text",
         "<balances><balance date='2025-01-01 00:00:00:000' realisation='oui'>"
         "<debit num='521' solde='1000'/><credit num='101' solde='1000'/></balance>" +
             std::string(velForecast7) +
             "<balance date='2025-01-01 00:00:00:000' realisation='true'/></balances>",
         "", 1000},
        {"an account twice on one side",
         "<balances><balance date='2025-01-01 00:00:00:000' realisation='true'>"
         "<debit num='521' solde='300'/><credit num='101' solde='1000'/>"
         "<debit num='521' solde='700'/></balance></balances>",
         "", 1000},
        {"an account on both sides, and 411 twice in the charts",
         "<balances><balance date='2025-01-01 00:00:00:000' realisation='true'>"
         "<debit num='411' solde='250.5'/><credit num='411' solde='50.25'/>"
         "<credit num='101' solde='200.25'/></balance></balances>",
         "<plan_comptable><compt num='411' nom='Clients'/></plan_comptable>", 250.5},
        // An earlier balance without amounts does not file any.
        {"an empty balance of another day first",
         "<balances><balance date='2024-06-01 00:00:00:000' realisation='true'/>"
         "<balance date='2025-01-01 00:00:00:000' realisation='true'>"
         "<debit num='521' solde='1000'/><credit num='101' solde='1000'/></balance>"
         "</balances>",
         "", 1000},
    };
    // Ledger figures are read before the log opens, so the empty-records check covers only the
    // sheet's load and save.
    for (const auto& c : cases)
    {
        auto doc = velLedgerDocument(c.balances, c.moreCharts);
        const wxString realised = velLedgerFigures(*doc, false);
        const wxString forecast = velLedgerFigures(*doc, true);
        velTestLog log;
        velFirstBalanceSheet sheet;
        EXPECT_TRUE(sheet.load(doc->GetRoot(), false)) << c.what;
        // The sheet reads the realised balances. Two balances on one day give 500 + 1000, and 521
        // stored twice gives 300 + 700. For 411 the debit of 250.5 stays apart from its credits of
        // 50.25 + 200.25, so both of its cells are kept.
        EXPECT_DOUBLE_EQ(sheet.getDebitTotal(), c.debit) << c.what;
        EXPECT_TRUE(sheet.isBalanced()) << c.what;
        ASSERT_TRUE(sheet.save(doc->GetRoot(), wxDateTime(1, wxDateTime::Jan, 2025), false))
            << c.what;
        EXPECT_TRUE(log.records().empty()) << c.what;
        EXPECT_EQ(velLedgerFigures(*doc, false), realised) << c.what;
        EXPECT_EQ(velLedgerFigures(*doc, true), forecast) << c.what;
        // Saved again from what it now reads: the same.
        sheet.load(doc->GetRoot(), false);
        ASSERT_TRUE(sheet.save(doc->GetRoot(), wxDateTime(1, wxDateTime::Jan, 2025), false));
        EXPECT_EQ(velLedgerFigures(*doc, false), realised) << c.what;
    }
}

// Stored lines of one account whose sum passes the amount limit: the sheet adds them in cents,
// calls the sheet balanced when its sides are equal to the cent, and confirming it unedited
// keeps what the ledger counts, every stored amount within the limit.
TEST(velFirstBalanceSheet, sumsPastTheAmountLimitAreAddedInCents)
{
    velPeriodScope period("2025-01-01 00:00:00:000", "2025-06-30 00:00:00:000");
    const struct
    {
        const char* what;
        std::string lines;
        bool balanced;
        const char* debit; // the sheet's debit cell of 521
    } cases[] = {
        {"one account's lines",
         "<debit num='521' solde='6000000000000.01'/><debit num='521' solde='6000000000000.02'/>"
         "<credit num='101' solde='6000000000000.03'/><credit num='401' solde='6000000000000'/>",
         true, "12,000,000,000,000.03"},
        {"both sides past the limit",
         "<debit num='521' solde='9999999999999.99'/><debit num='521' solde='9999999999999.99'/>"
         "<debit num='521' solde='0.07'/><credit num='101' solde='10000000000000'/>"
         "<credit num='101' solde='10000000000000'/><credit num='101' solde='0.05'/>",
         true, "20,000,000,000,000.05"},
        {"a cent apart",
         "<debit num='521' solde='6000000000000.01'/><debit num='521' solde='6000000000000.01'/>"
         "<credit num='101' solde='6000000000000.01'/><credit num='101' solde='6000000000000'/>",
         false, "12,000,000,000,000.02"},
    };
    // US English groups with commas and marks cents with a point, as the expected cells are
    // written. In the first case each side comes to 12000000000000.03, past the 10^13 a typed
    // amount may reach. In the third, the credit side is a cent short, so save refuses.
    velLocaleScope locale("en_US.UTF-8");
    for (const auto& c : cases)
    {
        auto doc = velLedgerDocument("<balances><balance date='2025-01-01 00:00:00:000' "
                                     "realisation='true'>" +
                                     c.lines + "</balance></balances>");
        const wxString counted = velLedgerFigures(*doc, false);
        velTestLog log;
        velFirstBalanceSheet sheet;
        ASSERT_TRUE(sheet.load(doc->GetRoot(), false)) << c.what;
        EXPECT_EQ(sheet.getRows()[velRowOf(sheet, "521")].debit, c.debit) << c.what;
        EXPECT_EQ(sheet.isBalanced(), c.balanced) << c.what;
        EXPECT_EQ(sheet.save(doc->GetRoot(), wxDateTime(1, wxDateTime::Jan, 2025), false),
                  c.balanced)
            << c.what;
        if (!c.balanced)
            continue;
        EXPECT_TRUE(log.records().empty()) << c.what;
        EXPECT_EQ(velLedgerFigures(*doc, false), counted) << c.what;
        // After the save, every stored solde must read as cents through velReadStoredCents.
        for (const wxXmlNode* balance : velBalances(*doc))
            for (const wxXmlNode* line = balance->GetChildren(); line; line = line->GetNext())
            {
                std::int64_t cents = 0;
                EXPECT_TRUE(velReadStoredCents(line->GetAttribute("solde"), &cents))
                    << c.what << " " << line->GetAttribute("solde");
            }
    }
}

// Stored lines that add up past what 64 bits of cents hold: 2^64 cents in all, which a sum
// that wrapped would count as 0. The sheet never balances on them and refuses to save,
// naming the account.
TEST(velFirstBalanceSheet, sumsPastWhatCanBeCountedAreRefusedNamingTheAccount)
{
    velPeriodScope period("2025-01-01 00:00:00:000", "2025-06-30 00:00:00:000");
    // Builds count debit lines of 10^13 on one number, then one last line if given.
    const auto lines = [](const std::string& number, int count, const char* last) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += "<debit num='" + number + "' solde='10000000000000'/>";
        if (last)
            text += "<debit num='" + number + "' solde='" + last + "'/>";
        return text;
    };
    // Accounts 5001 to 5019 not in the chart, each within what a cell shows.
    std::string column;
    for (int account = 1; account <= 18; ++account)
        column += lines(std::to_string(5000 + account), 999, nullptr);
    // 18 accounts of 999 lines, plus 5019's 464, make 18446 lines of 10^13, and the last line
    // brings the column to 2^64 cents. After 5009 the running sum is 8991×10^13, inside the signed
    // 64-bit range of cents (about 9223×10^13). Account 5010 takes it to 9990×10^13, past that
    // range, which is where the message starts.
    column += lines("5019", 464, "7440737095516.16");
    const struct
    {
        const char* what;
        std::string lines;
        bool uncounted; // 521's debit cannot be counted; else its column cannot
        const char* message;
    } cases[] = {
        {"one account's lines", lines("521", 18446, "7440737095516.16"), true,
         "The stored opening amounts of the accounts 521 cannot be counted: they are shown as "
         "stored. Type them again, or cancel to leave them as they are."},
        {"an account past what a cell shows", lines("521", 1000, nullptr), true,
         "The stored opening amounts of the accounts 521 cannot be counted: they are shown as "
         "stored. Type them again, or cancel to leave them as they are."},
        {"the debit column", column, false,
         "The debit amounts add up past what can be counted (from the account 5010 on): the "
         "sheet cannot be saved."},
    };
    for (const auto& c : cases)
    {
        auto doc = velLedgerDocument("<balances><balance date='2025-01-01 00:00:00:000' "
                                     "realisation='true'>" +
                                     c.lines + "</balance></balances>");
        const wxString before = velXmlText(*doc);
        velTestLog log;
        velFirstBalanceSheet sheet;
        ASSERT_TRUE(sheet.load(doc->GetRoot(), false)) << c.what;
        // In the first case, 18446×10^13 + 7440737095516.16 is 2^64 cents on 521 alone. In the
        // second, 1000 lines of 10^13 fit in 64 bits but are more than a cell shows. Either way
        // the cell shows its first four amounts and "...".
        const velFirstBalanceRow& row = sheet.getRows()[velRowOf(sheet, "521")];
        EXPECT_EQ(row.debitUncounted, c.uncounted) << c.what;
        if (c.uncounted)
        {
            EXPECT_EQ(row.debit, "10000000000000 + 10000000000000 + 10000000000000 + "
                                 "10000000000000 + ...");
        }
        EXPECT_FALSE(sheet.isBalanced()) << c.what;
        EXPECT_EQ(sheet.getUncounted(), c.message) << c.what;
        // Only the save's messages are compared: save repeats the load's message and leaves the
        // document text as it was.
        log.clear();
        EXPECT_FALSE(sheet.save(doc->GetRoot(), wxDateTime(1, wxDateTime::Jan, 2025), false))
            << c.what;
        EXPECT_EQ(log.texts(wxLOG_Message), std::vector<wxString>{c.message}) << c.what;
        EXPECT_EQ(velXmlText(*doc), before) << c.what;
    }
}

TEST(velFirstBalanceSheet, amountsFiledUnderSeveralDaysAreRefusedWhole)
{
    velPeriodScope period("2025-01-01 00:00:00:000", "2025-06-30 00:00:00:000");
    // Two realised balances on different days, one marked "oui" with amounts and one marked "true"
    // and empty. load returns false and marks the sheet as not whole.
    auto doc = velLedgerDocument(
        "<balances><balance date='2024-12-31 00:00:00:000' realisation='oui'>"
        "<debit num='521' solde='1000'/><credit num='101' solde='1000'/></balance>"
        "<balance date='2026-01-01 00:00:00:000' realisation='true'/></balances>");
    const wxString before = velXmlText(*doc);
    velTestLog log;
    velFirstBalanceSheet sheet;
    EXPECT_FALSE(sheet.load(doc->GetRoot(), false));
    EXPECT_FALSE(sheet.isWhole());
    const wxString refusal =
        "The opening balances are stored under several dates (\"2024-12-31 00:00:00:000\", "
        "\"2026-01-01 00:00:00:000\"): one sheet of one date cannot show them, so they cannot "
        "be edited here.";
    EXPECT_EQ(log.texts(wxLOG_Message), std::vector<wxString>{refusal});
    log.clear();
    // save refuses with the same message and writes nothing.
    EXPECT_FALSE(sheet.save(doc->GetRoot(), wxDateTime(1, wxDateTime::Jan, 2026), false));
    EXPECT_EQ(log.texts(wxLOG_Message), std::vector<wxString>{refusal});
    EXPECT_EQ(velXmlText(*doc), before);
    // The forecast sheet of the same document has nothing to refuse.
    EXPECT_TRUE(sheet.load(doc->GetRoot(), true));
}

TEST(velFirstBalanceSheet, aSavedBalanceIsOneTheLedgerReads)
{
    velPeriodScope period("2025-01-01 00:00:00:000", "2025-06-30 00:00:00:000");
    // The ledger stops at the balance without "realisation": the forecast one after it is
    // not read, before the sheet's save or after it.
    auto doc = velLedgerDocument(
        "<balances><balance date='2025-01-01 00:00:00:000' realisation='true'>"
        "<debit num='521' solde='1000'/><credit num='101' solde='1000'/></balance>"
        "<balance date='2025-01-01 00:00:00:000'><debit num='601' solde='5'/></balance>" +
        std::string(velForecast7) + "</balances>");
    velFirstBalanceSheet sheet;
    velTestLog log;
    // The forecast sheet starts from nothing: the forecast balance after the one without
    // realisation is not read, so the debit total is 0.
    ASSERT_TRUE(sheet.load(doc->GetRoot(), true));
    EXPECT_EQ(sheet.getDebitTotal(), 0);
    sheet.setAmount(velRowOf(sheet, "411"), velFirstBalanceSheet::debitColumn, "9");
    sheet.setAmount(velRowOf(sheet, "401"), velFirstBalanceSheet::creditColumn, "9");
    // The new forecast balance goes in second place, before the balance without realisation, so
    // the ledger reads it. That makes four balances in all, with lines in row order: 401's credit
    // before 411's debit.
    ASSERT_TRUE(sheet.save(doc->GetRoot(), wxDateTime(1, wxDateTime::Jan, 2025), true));
    EXPECT_TRUE(velLedgerFigures(*doc, true).Contains("\n0: 401=-9 411=9\n")) << velLedgerFigures(*doc, true);
    const std::vector<const wxXmlNode*> balances = velBalances(*doc);
    ASSERT_EQ(balances.size(), 4u);
    EXPECT_EQ(velLinesOf(balances[1]), std::vector<wxString>({"credit 401 9", "debit 411 9"}));
}

// The lines of the opening balances on an account and its sub-accounts, as the chart editor
// counts them before a deletion: those of both accountings that the ledgers count (none after
// a "balance" without "realisation", where the ledgers stop reading).
TEST(velFirstBalanceSheet, countsTheOpeningLinesOnAnAccountAndItsSubAccounts)
{
    const auto doc = velParseXml(
        "<velmora><exercice><balances>"
        "<balance date=\"2025-01-01 00:00:00:000\" realisation=\"true\">"
        "<debit num=\"1041\" solde=\"300000\"/><credit num=\"1013\" solde=\"300000\"/>"
        "</balance>"
        "<balance date=\"2025-01-01 00:00:00:000\" realisation=\"false\">"
        "<debit num=\"104\" solde=\"5\"/><credit num=\"401\" solde=\"5\"/></balance>"
        "<balance date=\"2025-01-01 00:00:00:000\"><debit num=\"1048\" solde=\"9\"/></balance>"
        "<balance date=\"2025-01-01 00:00:00:000\" realisation=\"true\">"
        "<debit num=\"1042\" solde=\"9\"/></balance>"
        "</balances></exercice></velmora>");
    // For 104, its own forecast line and 1041's realised line make 2. 1048 sits in the balance
    // without realisation and 1042 comes after it, so neither counts. For 10, 1013 is added to
    // make 3.
    const std::pair<const char*, size_t> cases[] = {
        {"104", 2}, {"1041", 1}, {"10", 3}, {"401", 1}, {"1048", 0}, {"6", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(velCountOpeningLinesOn(doc->GetRoot(), c.first), c.second) << c.first;
    // A null root counts nothing.
    EXPECT_EQ(velCountOpeningLinesOn(nullptr, "104"), 0u);
}

// Account 1 holds 101 (which holds 1013 and its 10131) and 104. Amounts are stored on 1 itself (a
// debit of 7), on 1013 twice (credits of 2500000 + 500000), on 104 and on 521.
const char* const velParentWithAmounts =
    "<velmora><exercice><plan_comptable>"
    "<compt num=\"1\" nom=\"Capitaux\"><compt num=\"101\" nom=\"Capital\">"
    "<compt num=\"1013\" nom=\"Capital souscrit\"><compt num=\"10131\" nom=\"Appele\"/>"
    "</compt></compt><compt num=\"104\" nom=\"Exploitant\"/></compt>"
    "<compt num=\"5\" nom=\"Tresorerie\"><compt num=\"521\" nom=\"Banque\"/></compt>"
    "</plan_comptable><balances>"
    "<balance date=\"2025-01-01 00:00:00:000\" realisation=\"true\">"
    "<debit num=\"521\" solde=\"3000000\"/><credit num=\"1013\" solde=\"2500000\"/>"
    "<credit num=\"1013\" solde=\"500000\"/><debit num=\"1\" solde=\"7\"/>"
    "<credit num=\"104\" solde=\"7\"/></balance>"
    "</balances></exercice></velmora>";

// An account given a sub-account keeps the opening amounts stored on it: the sheet shows them
// on its own row, with its title, before its sub-accounts' rows, and counts them once.
TEST(velFirstBalanceSheet, AnAccountWithSubAccountsShowsItsAmountsBeforeThem)
{
    const auto doc = velParseXml(velParentWithAmounts);
    velFirstBalanceSheet sheet;
    // 101 and class 5 hold sub-accounts and no amounts, and they get no rows. Accounts 1 and 1013
    // show their own amounts before their sub-accounts. Each side totals 3000000 + 7.
    ASSERT_TRUE(sheet.load(doc->GetRoot(), false));
    std::vector<std::vector<wxString>> rows;
    for (const velFirstBalanceRow& row : sheet.getRows())
        rows.push_back({row.number, row.title, row.debit, row.credit});
    const std::vector<std::vector<wxString>> expected = {
        {"1", "Capitaux", velCentsToCurrentLocale(700), ""},
        {"1013", "Capital souscrit", "", velCentsToCurrentLocale(300000000)},
        {"10131", "Appele", "", ""},
        {"104", "Exploitant", "", velCentsToCurrentLocale(700)},
        {"521", "Banque", velCentsToCurrentLocale(300000000), ""}};
    EXPECT_EQ(rows, expected);
    EXPECT_DOUBLE_EQ(sheet.getDebitTotal(), 3000007);
    EXPECT_DOUBLE_EQ(sheet.getCreditTotal(), 3000007);
    EXPECT_TRUE(sheet.isBalanced());
}

// The opening lines and amounts on an account and its sub-accounts, which the chart editor
// names before giving the account a sub-account.
TEST(velFirstBalanceSheet, OpeningUseOfAnAccountAndItsSubAccounts)
{
    const auto doc = velParseXml(velParentWithAmounts);
    // 1013's two credit lines make 300000000 cents, with nothing on the debit side.
    const velOpeningUse use = velOpeningUseOf(doc->GetRoot(), "1013");
    EXPECT_EQ(use.lines, 2u);
    EXPECT_EQ(use.debitCents, 0);
    EXPECT_EQ(use.creditCents, 300000000);
    // Under 1, its own debit line, 1013's two lines and 104's credit make 4 lines. That gives 700
    // cents of debit and 300000000 + 700 of credit; 521 is not under 1.
    const velOpeningUse all = velOpeningUseOf(doc->GetRoot(), "1");
    EXPECT_EQ(all.lines, 4u);
    EXPECT_EQ(all.debitCents, 700);
    EXPECT_EQ(all.creditCents, 300000700);
}
} // namespace
