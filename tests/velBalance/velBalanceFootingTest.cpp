// Property: whatever balanced entries a ledger holds, every row of the trial balance foots
// (opening + debits - credits = final) and its totals pair, also for entries later on the
// working day than the working date's time and for a period that starts before the exercise.
#include "velBalance/velBalanceXml.h"

#include "velAmount.h"
#include "velLedgerTestData.h"
#include "velTestLog.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
// A displayed amount (the locale's group separators included); 0 when absent.
double velAmountOf(const wxXmlNode& node, const wxString& name)
{
    double value = 0;
    EXPECT_TRUE(velGetCurrentLocalDouble(node.GetAttribute(name, "0"), &value))
        << node.GetAttribute(name);
    return value;
}

double velSigned(const wxXmlNode& node, const char* type, const char* amount)
{
    const double value = velAmountOf(node, amount);
    return node.GetAttribute(type) == "SOLDE_CREDITEUR" ? -value : value;
}


const char* const velAccounts[] = {"101", "2154", "401", "411", "521", "571", "601", "701"};

// Balanced entries on random accounts and days of 2025 up to the working day, some of them on
// the working day at 15:00 (the working date is at 10:00).
std::vector<velArticle> velRandomEntries(std::mt19937& random, int count)
{
    std::uniform_int_distribution<int> day(0, 99), account(0, 7), lines(1, 3),
        cents(1, 5000000);
    std::vector<velArticle> entries;
    for (int i = 0; i < count; ++i)
    {
        const wxDateTime date = i % 5 == 0 ? velAt("2025-04-10 15:00:00:000")
                                           : velAt("2025-01-02 00:00:00:000")
                                                 + wxDateSpan::Days(day(random));
        velArticle entry = velEntry("2025-01-02 00:00:00:000", {});
        entry.valueDate = entry.recordDate = date;
        long debit = 0;
        for (int n = lines(random); n > 0; --n)
        {
            const long amount = cents(random);
            debit += amount;
            entry.addMouvement(velLine(0, velAccounts[account(random)], ""));
            entry.mouvements.Last().setValue(velDoubleToString(amount / 100.0));
        }
        for (int n = lines(random); n > 0; --n)
        {
            const long amount = n == 1 ? debit : std::min(debit - 1, long(cents(random)));
            debit -= amount;
            entry.addMouvement(velLine(1, velAccounts[account(random)], ""));
            entry.mouvements.Last().setValue(velDoubleToString(amount / 100.0));
            if (debit == 0)
                break;
        }
        entries.push_back(entry);
    }
    return entries;
}

TEST(velTrialBalanceProperty, EveryRowFootsAndTheTotalsPair)
{
    velTestLog log;
    std::mt19937 random(20250410);
    const char* starts[] = {"2025-02-15 00:00:00:000", "2025-04-10 00:00:00:000",
                            "2024-11-01 00:00:00:000"};
    for (int round = 0; round < 30; ++round)
    {
        const char* start = starts[round % 3];
        velPeriodScope period(start, "2025-04-10 10:00:00:000");
        velPostedLedger posted(
            "<balances><balance date='2024-12-31 00:00:00:000' realisation='true'>"
            "<debit num='521' solde='1500000.25'/><debit num='2154' solde='300000'/>"
            "<credit num='101' solde='1800000.25'/></balance></balances>",
            velRandomEntries(random, 40));
        std::unique_ptr<wxXmlNode> balance(velBalanceToXml(posted.ledger.sortedAll(), ""));
        int rows = 0;
        for (const wxXmlNode* row = balance->GetChildren(); row; row = row->GetNext(), ++rows)
        {
            const double opening = velSigned(*row, "typeSoldeANouveau", "soldeANouveau");
            const double final = velSigned(*row, "typeSoldeFinal", "soldeFinal");
            const double moved = velAmountOf(*row, "totalDebit") - velAmountOf(*row, "totalCredit");
            EXPECT_TRUE(velIsZeroAmount(opening + moved - final))
                << start << " " << row->GetAttribute("number") << " " << opening << " + "
                << moved << " != " << final;
        }
        EXPECT_GT(rows, 3);
        for (const char* side : {"SoldeInitial", "Mouvement", "SoldeFinal"})
            EXPECT_TRUE(velIsZeroAmount(velAmountOf(*balance, wxString("total") + side + "Debit")
                                        - velAmountOf(*balance, wxString("total") + side + "Credit")))
                << start << " " << side;
    }
    EXPECT_TRUE(log.records().empty());
}
} // namespace
