// The ledger's sums by account prefix and the turnover and VAT figures of the period: exact to
// the cent, with the period's and the start balance's bounds.
#include "velLedgerTestData.h"

#include "velTestLog.h"

#include <gtest/gtest.h>

namespace
{
wxArrayString velList(std::initializer_list<const char*> items)
{
    wxArrayString list;
    for (const char* item : items)
        list.Add(item);
    return list;
}

// Period March 2025, working date 31 March at 10:00. VAT due (4441) and VAT credit (4449) have
// opening balances and movements before and at the period's first instant.
class velGrandLivreSums : public ::testing::Test
{
protected:
    velPeriodScope period{"2025-03-01 00:00:00:000", "2025-03-31 10:00:00:000"};
    velPostedLedger posted{
        "<balances><balance date='2025-01-01 00:00:00:000' realisation='true'>"
        "<credit num='4441' solde='150.1'/><debit num='4449' solde='20.05'/>"
        "<debit num='521' solde='130.05'/></balance></balances>",
        {
            velEntry("2025-02-10 00:00:00:000", {velLine(0, "411", "1180.1"),
                                                 velLine(1, "701", "1000.05"),
                                                 velLine(1, "4431", "180.05")}),
            velEntry("2025-02-20 00:00:00:000",
                     {velLine(0, "521", "49.9"), velLine(1, "4441", "49.9")}),
            // The period's first instant: in the period, not in the balance at its start.
            velEntry("2025-03-01 00:00:00:000",
                     {velLine(0, "411", "119.01"), velLine(1, "7012", "100.01"),
                      velLine(1, "4431", "18"), velLine(1, "4441", "1")}),
            velEntry("2025-03-10 00:00:00:000",
                     {velLine(0, "4449", "5"), velLine(1, "521", "5")}),
            velEntry("2025-03-15 00:00:00:000",
                     {velLine(0, "411", "0.36"), velLine(1, "7014", "0.1"),
                      velLine(1, "7011", "0.2"), velLine(1, "4431", "0.06")}),
            velEntry("2025-03-20 00:00:00:000",
                     {velLine(0, "4452", "36"), velLine(0, "601", "200"),
                      velLine(1, "401", "236")}),
            // Later on the working day than the working date's time.
            velEntry("2025-03-31 15:00:00:000",
                     {velLine(0, "521", "2"), velLine(1, "4441", "2")}),
        }};
    const velGrandLivre& ledger = posted.ledger;
};

TEST_F(velGrandLivreSums, TurnoverAndVatOfThePeriodAreExactToTheCent)
{
    velTestLog log;
    EXPECT_EQ(ledger.getChiffreAffairesHT(), 100.31);
    EXPECT_EQ(ledger.getChiffreAffairesTTC(), 118.37);
    EXPECT_EQ(ledger.getChiffreAffairesHorsRegion(), 100.11);
    EXPECT_EQ(ledger.getTvaFacturee(), 18.06);
    EXPECT_EQ(ledger.getTvaRecuperable(), 36);
    EXPECT_TRUE(log.records().empty());
}

TEST_F(velGrandLivreSums, BalancesAtThePeriodStartLeaveThePeriodOut)
{
    EXPECT_EQ(ledger.getTvaDueDebutPeriode(), -200);
    EXPECT_EQ(ledger.getCreditTvaDebutPeriode(), 20.05);
    const wxArrayString start = velGrandLivre::getStartStockCriteria();
    EXPECT_EQ(ledger.sumSoldeFinal(velList({"4441", "4449"}), start), -179.95);
    // The end of the working day closes the period and the balance at its end.
    const wxArrayString end = velGrandLivre::getEndStockCriteria();
    EXPECT_EQ(ledger.sumSoldeFinal("4441", end), -203);
    EXPECT_EQ(ledger.sumSoldeFinal("52", end), 176.95);
    const wxArrayString flux = velGrandLivre::getPeriodFluxCriteria();
    EXPECT_EQ(ledger.sumSoldeMouvements(velList({"4441", "521"}), flux), -3 - 5 + 2);
}

TEST_F(velGrandLivreSums, SideTotalsAddUpThePrefixsAccounts)
{
    const wxArrayString flux = velGrandLivre::getPeriodFluxCriteria();
    EXPECT_EQ(ledger.sumDebit("411", flux), 119.37);
    EXPECT_EQ(ledger.sumCredit("7", flux), -100.31);
    EXPECT_EQ(ledger.sumCredit("443", wxArrayString()), -198.11); // the whole exercise
    EXPECT_EQ(ledger.sumDebit("9", flux), 0);
}

TEST(velGrandLivreSideOfAccount, GivesTheSideTotalAndReportsAMissingAccount)
{
    velTestLog log;
    EXPECT_EQ(velGrandLivre::getCredit(nullptr, wxArrayString()), 0);
    EXPECT_EQ(velGrandLivre::getDebit(nullptr, wxArrayString()), 0);
    const velLogRecord missing{wxLOG_Error, wxString::FromUTF8("Compte non trouvé")};
    EXPECT_EQ(log.records(), std::vector<velLogRecord>(2, missing));

    velPeriodScope period("2025-01-01 00:00:00:000", "2025-06-30 00:00:00:000");
    velAccount account("411", "Clients", "", 2, "");
    const wxDateTime date = velAt("2025-02-01 00:00:00:000");
    account.operations.emplace_back(1, date, "", "7.5", date, wxArrayString());
    account.operations.emplace_back(0, date, "", "2.25", date, wxArrayString());
    EXPECT_EQ(velGrandLivre::getCredit(&account, wxArrayString()), -7.5);
    EXPECT_EQ(velGrandLivre::getDebit(&account, wxArrayString()), 2.25);
    EXPECT_EQ(log.records().size(), 2u);
}
} // namespace
