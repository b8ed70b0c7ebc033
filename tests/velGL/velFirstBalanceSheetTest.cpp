#include "velGL/velFirstBalanceSheet.h"

#include "velTestLog.h"
#include "velTestXml.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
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
    for (const wxXmlNode* line = balance->GetChildren(); line; line = line->GetNext())
        lines.push_back(line->GetName() + " " + line->GetAttribute("num") + " " +
                        line->GetAttribute("solde"));
    return lines;
}

std::vector<const wxXmlNode*> velBalances(const wxXmlDocument& doc)
{
    std::vector<const wxXmlNode*> found;
    const wxXmlNode* exercice = doc.GetRoot()->GetChildren();
    for (const wxXmlNode* node = exercice->GetChildren(); node; node = node->GetNext())
        if (node->GetName() == "balances")
            for (const wxXmlNode* b = node->GetChildren(); b; b = b->GetNext())
                found.push_back(b);
    return found;
}

TEST(velFirstBalanceSheet, loadsOneRowPerLeafAccountThenTheOtherStoredAccounts)
{
    auto doc = velParseXml(velDocumentText);
    velFirstBalanceSheet sheet;
    sheet.load(doc->GetRoot(), velMap({{"401", "10"}, {"40", "3"}}), velMap({{"512", "13"}}));
    const std::vector<std::vector<wxString>> expected = {
        {"401", "Fournisseurs", "10", ""}, {"411", "Clients", "", ""},
        {"512", "Banque", "", "13"},       {"", "", "", ""},
        {"40", "", "3", ""}};
    std::vector<std::vector<wxString>> rows;
    for (const velFirstBalanceRow& row : sheet.getRows())
        rows.push_back({row.number, row.title, row.debit, row.credit});
    EXPECT_EQ(rows, expected);
    EXPECT_DOUBLE_EQ(sheet.getDebitTotal(), 13);
    EXPECT_DOUBLE_EQ(sheet.getCreditTotal(), 13);
    EXPECT_TRUE(sheet.isBalanced());
}

TEST(velFirstBalanceSheet, aDocumentWithoutExerciceFirstShowsNoAccount)
{
    velTestLog log;
    velFirstBalanceSheet sheet;
    auto other = velParseXml("<autre><exercice><plan_comptable><c num=\"1\"/></plan_comptable>"
                             "</exercice></autre>");
    sheet.load(other->GetRoot(), {}, {});
    EXPECT_TRUE(sheet.getRows().empty());
    EXPECT_EQ(log.texts(wxLOG_Warning).size(), 1u);
    auto commented = velParseXml("<velmora><!-- x --><exercice><plan_comptable><c num=\"1\"/>"
                                 "</plan_comptable></exercice></velmora>");
    sheet.load(commented->GetRoot(), {}, {});
    EXPECT_TRUE(sheet.getRows().empty());
    EXPECT_FALSE(sheet.save(commented->GetRoot(), wxDateTime(1, wxDateTime::Jan, 2016), false));
    EXPECT_EQ(log.texts(wxLOG_Error).size(), 1u);
    EXPECT_EQ(commented->GetRoot()->GetChildren()->GetNext()->GetChildren()->GetNext(), nullptr);
}

TEST(velFirstBalanceSheet, editRules)
{
    auto doc = velParseXml(velDocumentText);
    velFirstBalanceSheet sheet;
    sheet.load(doc->GetRoot(), velMap({{"401", "10"}}), velMap({{"411", "50"}}));
    // Starting in an empty debit cell clears the credit; in a filled one, nothing.
    sheet.startEdit(1, velFirstBalanceSheet::debitColumn);
    EXPECT_EQ(sheet.getRows()[1].credit, "");
    sheet.load(doc->GetRoot(), velMap({{"401", "10"}}), velMap({{"401", "5"}}));
    sheet.startEdit(0, velFirstBalanceSheet::debitColumn);
    EXPECT_EQ(sheet.getRows()[0].credit, "5");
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
        {"1.500", velFirstBalanceSheet::accepted, "1.500", nullptr},
    };
    for (const auto& c : cases)
    {
        velTestLog log;
        EXPECT_EQ(sheet.setAmount(1, velFirstBalanceSheet::creditColumn, c.text), c.result);
        EXPECT_EQ(sheet.getRows()[1].credit, c.cell) << c.text;
        const std::vector<wxString> messages =
            c.message ? std::vector<wxString>{c.message} : std::vector<wxString>{};
        EXPECT_EQ(log.texts(wxLOG_Message), messages) << c.text;
    }
}

TEST(velFirstBalanceSheet, sumsBalanceAtTheCent)
{
    auto doc = velParseXml(velDocumentText);
    velFirstBalanceSheet sheet;
    sheet.load(doc->GetRoot(), velMap({{"401", "0.1"}, {"411", "0.2"}}), velMap({{"512", "0.3"}}));
    EXPECT_TRUE(sheet.isBalanced());
    sheet.setAmount(2, velFirstBalanceSheet::creditColumn, "0.31");
    EXPECT_FALSE(sheet.isBalanced());
    velTestLog log;
    EXPECT_FALSE(sheet.save(doc->GetRoot(), wxDateTime(1, wxDateTime::Jan, 2016), false));
    EXPECT_EQ(log.texts(wxLOG_Warning), std::vector<wxString>{"The sheet is not balanced."});
}

TEST(velFirstBalanceSheet, aSubCentAmountNeverBalancesTheSheet)
{
    // A stored cell of 0.004 against nothing is no balance, nor is a typed cent.
    velTestLog log;
    auto doc = velParseXml(velDocumentText);
    velFirstBalanceSheet sheet;
    sheet.load(doc->GetRoot(), velMap({{"401", "0.004"}}), velMap({}));
    EXPECT_FALSE(sheet.isBalanced());
    sheet.setAmount(0, velFirstBalanceSheet::debitColumn, "0.004");
    EXPECT_EQ(sheet.getRows()[0].debit, "");
    EXPECT_TRUE(sheet.isBalanced());
    sheet.setAmount(0, velFirstBalanceSheet::debitColumn, "0.01");
    EXPECT_FALSE(sheet.isBalanced());
    // Large totals compare to the cent.
    sheet.load(doc->GetRoot(),
               velMap({{"401", "10000000000000"}, {"411", "10000000000000"}}),
               velMap({{"512", "10000000000000"}}));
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
    ASSERT_TRUE(sheet.save(doc->GetRoot(), date, true));
    ASSERT_TRUE(sheet.save(doc->GetRoot(), date, true)); // replaced, not added twice
    const std::vector<const wxXmlNode*> balances = velBalances(*doc);
    ASSERT_EQ(balances.size(), 2u);
    // The realised balance is untouched; the forecast one, missing, is appended.
    EXPECT_EQ(balances[0]->GetAttribute("realisation"), "true");
    EXPECT_EQ(velLinesOf(balances[0]), std::vector<wxString>{"debit 512 1"});
    const wxXmlNode* saved = balances[1];
    EXPECT_EQ(saved->GetAttribute("date"), "2015-12-31 10:20:30:400");
    EXPECT_EQ(saved->GetAttribute("realisation"), "false");
    EXPECT_EQ(saved->GetAttributes()->GetName(), "date");
    const std::vector<wxString> lines = {"debit 401 10", "debit 512 5", "credit 512 17.5",
                                         "debit 40 2.5"};
    EXPECT_EQ(velLinesOf(saved), lines);
}

TEST(velFirstBalanceSheet, makesTheBalancesWhenMissing)
{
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
} // namespace
