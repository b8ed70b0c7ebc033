// The report fragments of a small ledger: "gl", "balance" and "balance_age" (which accounts,
// which attributes in which order, the filters, the totals), and the aged balance's periods.
#include "velBalance/velBalanceXml.h"

#include "velLedgerTestData.h"
#include "velPeriodDates.h"
#include "velPeriodForTests.h"
#include "velTestLog.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// An element's attributes, "name=value" in order, then its children's, one per line.
wxString velShape(const wxXmlNode& node, const wxString& indent = wxString())
{
    // Builds the node's name, then each attribute as "name=value" in document order, then each
    // child on its own line with two more spaces of indent, by recursion; a balance with one
    // account thus gives "balance …\n  compte …", so the expected texts check attribute order as
    // well as values.
    wxString text = indent + node.GetName();
    for (const wxXmlAttribute* a = node.GetAttributes(); a; a = a->GetNext())
        text += " " + a->GetName() + "=" + a->GetValue();
    for (const wxXmlNode* child = node.GetChildren(); child; child = child->GetNext())
        text += "\n" + velShape(*child, indent + "  ");
    return text;
}

// Deletes the node once it is described, so a builder's freshly returned pointer can be passed
// straight in without a leak.
wxString velShape(wxXmlNode* owned)
{
    std::unique_ptr<wxXmlNode> node(owned);
    return velShape(*node);
}

// Period 1 to 31 March 2025 (working date at noon), opening 521 D 1000 / 101 C 1000:
//   10 Feb  601 D 100 / 401 C 100    before the period
//   15 Feb  401 D 100 / 521 C 100    401 back to zero before the period
//    1 Mar  408 D 50  / 140 C 50     exactly at the period start
//   20 Mar  411 D 200 / 701 C 200
//   25 Mar  571 D 0   / 572 C 0      amounts of zero
class velSmallLedger : public testing::Test
{
protected:
    // Declared before posted, so this period scope is constructed before the ledger is posted and
    // destroyed after it.
    velPeriodScope period{"2025-03-01 00:00:00:000", "2025-03-31 12:00:00:000"};
    // Only the 20 March entry is given the label "Vente"; the others appear as "Facture" in the
    // expected reports.
    velPostedLedger posted{
        velOpening2025(),
        {velEntry("2025-02-10 00:00:00:000", {velLine(0, "601", "100"), velLine(1, "401", "100")}),
         velEntry("2025-02-15 00:00:00:000", {velLine(0, "401", "100"), velLine(1, "521", "100")}),
         velEntry("2025-03-01 00:00:00:000", {velLine(0, "408", "50"), velLine(1, "140", "50")}),
         velEntry("2025-03-20 00:00:00:000", {velLine(0, "411", "200"), velLine(1, "701", "200")},
                  "Vente"),
         velEntry("2025-03-25 00:00:00:000", {velLine(0, "571", "0"), velLine(1, "572", "0")})}};
};

// Each account's total row adds its opening and listed operations side by side; the year to
// date comes beside it only where it differs (521 paid 100 in February).
TEST_F(velSmallLedger, TheLedgerListsActiveAccountsAndTheirOperationsFromThePeriodStart)
{
    // Accounts come sorted by number, and only operations inside the period are listed. 401 is
    // absent: 100 in on 10 Feb, 100 out on 15 Feb, so it is zero at the start and does not move.
    // 521 opens at 1000 - 100 = 900, so its year-to-date cumul (1000 / 100) differs and is shown.
    // The zero entry on 571/572 still lists an operation but leaves total empty. dateSoldeANouveau
    // is the period start.
    EXPECT_EQ(velShape(posted.ledger.toXml(wxString())), wxString::FromUTF8(R"(gl
  compte number=101 name=Capital social typeSoldeANouveau=SOLDE_CREDITEUR soldeANouveau=1,000 dateSoldeANouveau=03/01/25 typeSoldeFinal=SOLDE_CREDITEUR soldeFinal=1,000 total=1,000 totalDebit=0 totalCredit=1,000
  compte number=140 name=Subvention 40 typeSoldeANouveau=SOLDE_NUL soldeANouveau=0 dateSoldeANouveau=03/01/25 typeSoldeFinal=SOLDE_CREDITEUR soldeFinal=50 total=50 totalDebit=0 totalCredit=50
    operation date=03/01/25 label=Facture mouvementType=CREDIT value=50
  compte number=408 name=Fournisseurs, factures non parvenues typeSoldeANouveau=SOLDE_NUL soldeANouveau=0 dateSoldeANouveau=03/01/25 typeSoldeFinal=SOLDE_DEBITEUR soldeFinal=50 total=50 totalDebit=50 totalCredit=0
    operation date=03/01/25 label=Facture mouvementType=DEBIT value=50
  compte number=411 name=Clients typeSoldeANouveau=SOLDE_NUL soldeANouveau=0 dateSoldeANouveau=03/01/25 typeSoldeFinal=SOLDE_DEBITEUR soldeFinal=200 total=200 totalDebit=200 totalCredit=0
    operation date=03/20/25 label=Vente mouvementType=DEBIT value=200
  compte number=521 name=Banque typeSoldeANouveau=SOLDE_DEBITEUR soldeANouveau=900 dateSoldeANouveau=03/01/25 typeSoldeFinal=SOLDE_DEBITEUR soldeFinal=900 total=1,000 totalDebit=900 totalCredit=0 cumulDebit=1,000 cumulCredit=100
  compte number=571 name=Trésorerie typeSoldeANouveau=SOLDE_NUL soldeANouveau=0 dateSoldeANouveau=03/01/25 typeSoldeFinal=SOLDE_NUL soldeFinal=0 total= totalDebit=0 totalCredit=0
    operation date=03/25/25 label=Facture mouvementType=DEBIT value=0
  compte number=572 name=Trésorerie typeSoldeANouveau=SOLDE_NUL soldeANouveau=0 dateSoldeANouveau=03/01/25 typeSoldeFinal=SOLDE_NUL soldeFinal=0 total= totalDebit=0 totalCredit=0
    operation date=03/25/25 label=Facture mouvementType=CREDIT value=0
  compte number=601 name=Achats typeSoldeANouveau=SOLDE_DEBITEUR soldeANouveau=100 dateSoldeANouveau=03/01/25 typeSoldeFinal=SOLDE_DEBITEUR soldeFinal=100 total=100 totalDebit=100 totalCredit=0
  compte number=701 name=Ventes typeSoldeANouveau=SOLDE_NUL soldeANouveau=0 dateSoldeANouveau=03/01/25 typeSoldeFinal=SOLDE_CREDITEUR soldeFinal=200 total=200 totalDebit=0 totalCredit=200
    operation date=03/20/25 label=Vente mouvementType=CREDIT value=200)"));
}

// Each filter is applied to the ledger, the trial balance and the aged balance of the same data.
TEST_F(velSmallLedger, FiltersMatchTheNumbersStartAndTheNameAnywhereInAnyCase)
{
    struct Case
    {
        const char* filter;
        const char* numbers;
        const char* aged; // the aged balance keeps what moved in the exercise
    } cases[] = {{"40", "140 408", "140 401 408"},
                 {"FOURN", "408", "401 408"},
                 {"ventes", "701", "701"},
                 {"57", "571 572", "571 572"},
                 {"zz", "", ""},
                 // Keywords separated by blanks: any of them.
                 {"zz  ventes\t408", "408 701", "408 701"},
                 {" 57 ", "571 572", "571 572"}};
    // Deletes the fragment, then joins the number of each "compte" child with spaces, skipping any
    // other child such as the aged balance's periode rows.
    const auto numbers = [](wxXmlNode* owned) {
        std::unique_ptr<wxXmlNode> fragment(owned);
        wxString text;
        for (const wxXmlNode* child = fragment->GetChildren(); child; child = child->GetNext())
            if (child->GetName() == "compte")
                text += (text.empty() ? "" : " ") + child->GetAttribute("number");
        return text;
    };
    // With "40", 408 matches by the start of its number and 140 by its name "Subvention 40". 401
    // also starts with 40, but only the aged balance lists it, because it moved in the exercise
    // yet is zero and idle in the period.
    for (const Case& c : cases)
    {
        EXPECT_EQ(numbers(posted.ledger.toXml(c.filter)), c.numbers) << c.filter;
        EXPECT_EQ(numbers(velBalanceToXml(posted.ledger.sortedAll(), c.filter)), c.numbers)
            << c.filter;
        EXPECT_EQ(numbers(velBalanceAgeToXml(posted.ledger.sortedAll(), c.filter)), c.aged)
            << c.filter;
    }
}

// An account's totalDebit or totalCredit appears only when not zero. Totals: opening debit 900
// (521) + 100 (601) = 1000 against 1000 on 101; movements 50 + 200 = 250 on each side; final debit
// 50 + 200 + 900 + 100 = 1250 against 1000 + 50 + 200 = 1250.
TEST_F(velSmallLedger, TheTrialBalanceGivesEachAccountsColumnsAndTheSixTotals)
{
    EXPECT_EQ(velShape(velBalanceToXml(posted.ledger.sortedAll(), wxString())),
              wxString::FromUTF8(R"(balance totalSoldeInitialDebit=1,000 totalSoldeInitialCredit=1,000 totalMouvementDebit=250 totalMouvementCredit=250 totalSoldeFinalDebit=1,250 totalSoldeFinalCredit=1,250
  compte number=101 name=Capital social typeSoldeANouveau=SOLDE_CREDITEUR soldeANouveau=1,000 typeSoldeFinal=SOLDE_CREDITEUR soldeFinal=1,000
  compte number=140 name=Subvention 40 typeSoldeANouveau=SOLDE_NUL soldeANouveau=0 totalCredit=50 typeSoldeFinal=SOLDE_CREDITEUR soldeFinal=50
  compte number=408 name=Fournisseurs, factures non parvenues typeSoldeANouveau=SOLDE_NUL soldeANouveau=0 totalDebit=50 typeSoldeFinal=SOLDE_DEBITEUR soldeFinal=50
  compte number=411 name=Clients typeSoldeANouveau=SOLDE_NUL soldeANouveau=0 totalDebit=200 typeSoldeFinal=SOLDE_DEBITEUR soldeFinal=200
  compte number=521 name=Banque typeSoldeANouveau=SOLDE_DEBITEUR soldeANouveau=900 typeSoldeFinal=SOLDE_DEBITEUR soldeFinal=900
  compte number=571 name=Trésorerie typeSoldeANouveau=SOLDE_NUL soldeANouveau=0 typeSoldeFinal=SOLDE_NUL soldeFinal=0
  compte number=572 name=Trésorerie typeSoldeANouveau=SOLDE_NUL soldeANouveau=0 typeSoldeFinal=SOLDE_NUL soldeFinal=0
  compte number=601 name=Achats typeSoldeANouveau=SOLDE_DEBITEUR soldeANouveau=100 typeSoldeFinal=SOLDE_DEBITEUR soldeFinal=100
  compte number=701 name=Ventes typeSoldeANouveau=SOLDE_NUL soldeANouveau=0 totalCredit=200 typeSoldeFinal=SOLDE_CREDITEUR soldeFinal=200)"));
}

// Both ledgers are given the same lines and the same entry, so the only difference is the missing
// date on the stored opening.
TEST(velTrialBalance, AnOpeningStoredWithoutDateCountsAsTheDatedOne)
{
    velPeriodScope period("2025-03-01 00:00:00:000", "2025-03-31 12:00:00:000");
    const std::string lines = "<debit num='521' solde='1000'/><credit num='101' solde='1000'/>";
    const std::vector<velArticle> entries = {
        velEntry("2025-03-10 00:00:00:000", {velLine(0, "601", "40"), velLine(1, "521", "40")})};
    velTestLog log;
    velPostedLedger dated("<balances><balance date='2025-01-01 00:00:00:000' realisation='true'>" +
                              lines + "</balance></balances>",
                          entries);
    velPostedLedger undated("<balances><balance realisation='true'>" + lines +
                                "</balance></balances>",
                            entries);
    const wxString trial = velShape(velBalanceToXml(dated.ledger.sortedAll(), wxString()));
    // Only the prefix is checked: the 40 moved from 521 to 601 leaves the debit side at 960 + 40 =
    // 1000, so the final debit total equals the opening.
    EXPECT_TRUE(trial.StartsWith("balance totalSoldeInitialDebit=1,000 totalSoldeInitialCredit"
                                 "=1,000 totalMouvementDebit=40 totalMouvementCredit=40 "
                                 "totalSoldeFinalDebit=1,000"))
        << trial;
    // The undated ledger must give the same trial balance text, and its general ledger must match
    // the dated one's.
    EXPECT_EQ(velShape(velBalanceToXml(undated.ledger.sortedAll(), wxString())), trial);
    EXPECT_EQ(velShape(undated.ledger.toXml(wxString())),
              velShape(dated.ledger.toXml(wxString())));
}

TEST_F(velSmallLedger, TotalsThatStayZeroAreLeftOutButAnEmptyBalanceShowsThemAll)
{
    // April: no movement; the movement totals stay "0" and are left out.
    velPeriodScope april("2025-04-01 00:00:00:000", "2025-04-30 00:00:00:000");
    // Every entry is dated before April, so April shows no movement, while the final debit keeps
    // March's 1250.
    std::unique_ptr<wxXmlNode> balance(velBalanceToXml(posted.ledger.sortedAll(), wxString()));
    EXPECT_EQ(balance->GetAttribute("totalMouvementDebit", "absent"), "absent");
    EXPECT_EQ(balance->GetAttribute("totalMouvementCredit", "absent"), "absent");
    EXPECT_EQ(balance->GetAttribute("totalSoldeFinalDebit"), "1,250");

    // No account at all: every total is the empty text, and each is shown as 0.
    const velAccountView none;
    EXPECT_EQ(velShape(velBalanceToXml(none, wxString())),
              "balance totalSoldeInitialDebit=0 totalSoldeInitialCredit=0 totalMouvementDebit=0 "
              "totalMouvementCredit=0 totalSoldeFinalDebit=0 totalSoldeFinalCredit=0");
    // A filter that matches nothing leaves only the bare gl element.
    EXPECT_EQ(velShape(posted.ledger.toXml("zz")), "gl");
    velGrandLivre empty(false);
    EXPECT_EQ(velShape(empty.toXml(wxString())), "gl");
    // Even with no account, the aged balance still cuts the current April period and shows it as a
    // row.
    EXPECT_EQ(velShape(velBalanceAgeToXml(none, wxString())),
              "balance_age totalSoldeInitialDebit=0 totalSoldeInitialCredit=0 "
              "totalSoldeFinalDebit=0 totalSoldeFinalCredit=0\n"
              "  periode name=April");
}

// The opening balance of 1 January is held at 23:00 and a picker gives 00:00: the period may
// start and end on 1 January, and from there the trial balance is the one from 2 January when
// nothing moved on 1 January.
TEST(velTrialBalance, FromTheOpeningBalancesDayAsFromTheNextDay)
{
    velPeriodScope period("2025-03-01 00:00:00:000", "2025-03-31 12:00:00:000");
    velTestLog log;
    velPostedLedger posted(
        velOpening2025(),
        {velEntry("2025-01-02 00:00:00:000", {velLine(0, "601", "100"), velLine(1, "521", "100")}),
         velEntry("2025-02-10 00:00:00:000",
                  {velLine(0, "411", "200"), velLine(1, "701", "200")})});
    // The opening of 1 January is held at 23:00, later than any midnight a picker can give for
    // that day.
    const wxDateTime opening = posted.firstBalanceDate();
    ASSERT_EQ(velDateTimeToString(opening), "2025-01-01 23:00:00:000");
    // Posts the ledger again before each build, so every trial balance follows the period most
    // recently chosen.
    const auto trialBalance = [&] {
        posted.run();
        return velShape(velBalanceToXml(posted.ledger.sortedAll(), wxString()));
    };

    // The first day alone: the opening balance, nothing moved.
    const auto choose = [&](const wxDateTime& start, const wxDateTime& end) {
        return velApplyPeriod(velPeriodCause::Chosen, {start, end}, posted.ledger.opening())
            .applied;
    };
    // Start and end both fall at midnight on 1 January, before the opening's 23:00, and the choice
    // must still be accepted.
    ASSERT_TRUE(choose(velAt("2025-01-01 00:00:00:000"), velAt("2025-01-01 00:00:00:000")));
    const wxString firstDay = trialBalance();
    // Nothing moved on the first day, so the movement totals are absent and the initial totals are
    // followed directly by the final ones.
    EXPECT_TRUE(firstDay.StartsWith("balance totalSoldeInitialDebit=1,000 totalSoldeInitialCredit="
                                    "1,000 totalSoldeFinalDebit=1,000"))
        << firstDay;

    // An invalid start date leaves the start open; the movements then cover both entries, 100 +
    // 200 = 300.
    ASSERT_TRUE(choose(wxDateTime(), velAt("2025-12-31 00:00:00:000")));
    const wxString fromFirst = trialBalance();
    EXPECT_TRUE(fromFirst.Contains("totalMouvementDebit=300 totalMouvementCredit=300"))
        << fromFirst;
    // Starting on 2 January with an open end must give the same text, because nothing moved on 1
    // January.
    ASSERT_TRUE(choose(velAt("2025-01-02 00:00:00:000"), wxDateTime()));
    EXPECT_EQ(trialBalance(), fromFirst);
    EXPECT_TRUE(log.records().empty());
}

// 100 entries of 10^13 make 10^15, and the extra cent makes 1000000000000000.01. A double is
// spaced 0.125 apart near 10^15, so these exact texts show the totals are kept to the cent.
TEST(velTrialBalance, LargeTotalsKeepEveryCentWithoutExponent)
{
    velPeriodScope period("2025-03-01 00:00:00:000", "2025-03-31 12:00:00:000");
    std::vector<velArticle> entries;
    // 100 entries of 10^13 and one of a cent: totals of 10^15 and 1000000000000000.01.
    for (int i = 0; i < 100; ++i)
        entries.push_back(velEntry("2025-03-10 00:00:00:000", {velLine(0, "601", "10000000000000"),
                                                               velLine(1, "401", "10000000000000")}));
    entries.push_back(velEntry("2025-03-11 00:00:00:000",
                               {velLine(0, "411", "0.01"), velLine(1, "701", "0.01")}));
    const velPostedLedger posted(velOpening2025(), entries);
    std::unique_ptr<wxXmlNode> balance(velBalanceToXml(posted.ledger.sortedAll(), wxString()));
    EXPECT_EQ(balance->GetAttribute("totalMouvementDebit"), "1,000,000,000,000,000.01");
    EXPECT_EQ(balance->GetAttribute("totalMouvementCredit"), "1,000,000,000,000,000.01");
    // The final debit adds 1000 opening on 521, the 10^15 on 601 and the cent on 411.
    EXPECT_EQ(balance->GetAttribute("totalSoldeFinalDebit"), "1,000,000,000,001,000.01");
    // Accounts are searched by number rather than by position in the list.
    const wxXmlNode* account = balance->GetChildren();
    while (account && account->GetAttribute("number") != "601")
        account = account->GetNext();
    ASSERT_TRUE(account);
    EXPECT_EQ(account->GetAttribute("totalDebit"), "1,000,000,000,000,000");
    EXPECT_EQ(account->GetAttribute("soldeFinal"), "1,000,000,000,000,000");
}

// Over 12 Feb to 31 Mar, 401 opens at credit 100 from the 10 Feb purchase and is paid off by the
// 15 Feb debit in the first, partial month. 408's 50 falls in March. Every matching account gets a
// row for each month, even an empty one, and the fragment ends with the per-month movement totals.
TEST_F(velSmallLedger, TheAgedBalanceSpreadsTheMovementsOverTheMonths)
{
    velPeriodScope spring("2025-02-12 00:00:00:000", "2025-03-31 12:00:00:000");
    EXPECT_EQ(velShape(velBalanceAgeToXml(posted.ledger.sortedAll(), "fourn")),
              wxString::FromUTF8(R"(balance_age totalSoldeInitialCredit=100 totalSoldeFinalDebit=50
  compte number=401 name=Fournisseurs divers typeSoldeANouveau=SOLDE_CREDITEUR soldeANouveau=100 typeSoldeFinal=SOLDE_NUL totalDebit=100 totalCredit=100 soldeFinal=0
    periode name=February ( 12 - 28 ) totalDebit=100
    periode name=March
  compte number=408 name=Fournisseurs, factures non parvenues typeSoldeANouveau=SOLDE_NUL soldeANouveau=0 typeSoldeFinal=SOLDE_DEBITEUR totalDebit=50 soldeFinal=50
    periode name=February ( 12 - 28 )
    periode name=March totalDebit=50
  periode name=February ( 12 - 28 ) totalMouvementDebit=100
  periode name=March totalMouvementDebit=50)"));
}

// Each case sets a period and an exercise start, then compares each cut month as "start|end|name".
TEST(velMakeBalPeriods, CutsTheCalendarMonthsOfThePeriod)
{
    struct Case
    {
        const char* start;
        const char* limit;
        std::vector<std::string> periods; // start, end, name
    } cases[] = {
        {"2025-03-15 08:30:00:000",
         "2025-05-10 09:00:00:000",
         {"2025-03-15 08:30:00:000|2025-03-31 23:59:59:999|March ( 15 - 31 )",
          "2025-04-01 00:00:00:000|2025-04-30 23:59:59:999|April",
          "2025-05-01 00:00:00:000|2025-05-10 23:59:59:999|May ( 1 - 10 )"}},
        {"2025-03-01 00:00:00:000",
         "2025-03-31 00:00:00:000",
         {"2025-03-01 00:00:00:000|2025-03-31 23:59:59:999|March"}},
        {"2025-05-07 00:00:00:000",
         "2025-05-07 16:00:00:000",
         {"2025-05-07 00:00:00:000|2025-05-07 23:59:59:999|May ( 7 - 7 )"}},
        {"2024-02-01 00:00:00:000",
         "2024-03-01 00:00:00:000",
         {"2024-02-01 00:00:00:000|2024-02-29 23:59:59:999|February",
          "2024-03-01 00:00:00:000|2024-03-01 23:59:59:999|March ( 1 - 1 )"}},
        // A period that starts before the exercise starts with it.
        {"2024-11-15 00:00:00:000",
         "2025-02-03 00:00:00:000",
         {"2025-01-01 00:00:00:000|2025-01-31 23:59:59:999|January",
          "2025-02-01 00:00:00:000|2025-02-03 23:59:59:999|February ( 1 - 3 )"}},
    };
    for (const Case& c : cases)
    {
        // The leap-year case needs an exercise starting in 2024; every other case uses the 2025
        // exercise.
        velPeriodScope period(c.start, c.limit,
                              wxString(c.start).StartsWith("2024-02") ? "2024-01-01 00:00:00:000"
                                                                      : "2025-01-01 00:00:00:000");
        wxVector<velBalPeriod> periods;
        // Fills the list from the period now in scope. A partial month is named with its "( first
        // - last )" days. The first period keeps the start's time, 08:30 in the first case, and
        // the last period runs to 23:59:59.999 of the limit's day, whatever the limit's time.
        velMakeBalPeriods(periods);
        std::vector<std::string> texts;
        for (const velBalPeriod& p : periods)
            texts.push_back((p.getStartAsString() + "|" + p.getEndAsString() + "|" + p.getName())
                                .utf8_string());
        EXPECT_EQ(texts, c.periods) << c.start;
    }
}

// One movement is placed at the last millisecond of March and one at the first instant of April.
TEST(velBalPeriod, AMovementAtTheEndsLastInstantBelongsToItsPeriod)
{
    velPeriodScope period("2025-03-01 00:00:00:000", "2025-04-30 00:00:00:000");
    velPostedLedger posted(velOpening2025(),
                           {velEntry("2025-03-31 23:59:59:999",
                                     {velLine(0, "411", "7"), velLine(1, "701", "7")}),
                            velEntry("2025-04-01 00:00:00:000",
                                     {velLine(0, "411", "3"), velLine(1, "701", "3")})});
    std::unique_ptr<wxXmlNode> aged(velBalanceAgeToXml(posted.ledger.sortedAll(), "411"));
    const wxXmlNode* account = aged->GetChildren();
    ASSERT_NE(account, nullptr);
    // The first period row is March, so the 7 booked at 23:59:59.999 on 31 March counts there;
    // April gets only the 3.
    EXPECT_EQ(account->GetChildren()->GetAttribute("totalDebit"), "7");
    EXPECT_EQ(account->GetChildren()->GetNext()->GetAttribute("totalDebit"), "3");
}
} // namespace
