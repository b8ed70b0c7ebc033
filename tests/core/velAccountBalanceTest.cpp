/*
 * Checks the balance getters of velAccount against four exercise bounds that the fixture pins: 1
 * March 2016 for the period start, and 1 January of 2016, 2015 and 2014 for N, N-1 and N-2. Each
 * test builds an account from an opening amount, side and date, then pushes debit (0) or credit
 * (1) operations. It reads the figures back as unsigned texts, as signed numbers (credit negative)
 * and as a side. Criteria lists narrow the operations counted: min-date, max-date, flux, attribute
 * names and "!" negations. Error logs and wx assertions are captured, so tests can also require
 * that nothing was reported.
 */
#include "velAmount.h"
#include "velAssertScope.h"
#include "velGlobals.h"
#include "velLedgerFixtures.h"
#include "velPeriodDates.h"
#include "velPeriodForTests.h"
#include "velTestEnv.h"
#include "velTestLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace
{
// An empty criteria list, passed wherever a getter should count every operation and the opening.
const wxArrayString velNoCriteria;
// The exact error text that the tests on an undated opening expect, once per call that reports it.
const wxString velE323 = wxS("E323 Incohérence interne. Le solde initial doit avoir une date");

// Pins the four bound dates: period start 1 March 2016, exercise N 2016, N-1 2015, N-2 2014.
class velAccountBalances : public testing::Test
{
protected:
    // Each scope sets one period value when the fixture is built. Every test in the fixture reads
    // these four bounds, so the worked numbers below depend on them.
    velPeriodValueScope<wxDateTime> m_periodStart{&velPeriodValues::userStartDate,
                                                  velAt("2016-03-01 00:00:00:000")};
    velPeriodValueScope<wxDateTime> m_exercise{&velPeriodValues::exerciseStart,
                                               velAt("2016-01-01 00:00:00:000")};
    velPeriodValueScope<wxDateTime> m_previous{&velPeriodValues::previousExerciseStart,
                                               velAt("2015-01-01 00:00:00:000")};
    velPeriodValueScope<wxDateTime> m_previous2{&velPeriodValues::previousExercise2Start,
                                                velAt("2014-01-01 00:00:00:000")};

    // Opening 1000 on the credit side, dated at the start of N; one debit of 300 in February.
    static velAccount workedAccount(const char* openingDate = "2016-01-01 00:00:00:000")
    {
        // The opening is 1000 on side 1. Its numbers come out negative (-1000), which marks side 1
        // as credit. Callers pass "" or an unreadable text as the date to reach the E323 cases.
        velAccount account("401", "Fournisseurs", "1000", 1, openingDate);
        // A debit of 300 dated after N's bound and before the period start. It turns the credit
        // 1000 into a final credit of 700 in every exercise.
        account.operations.push_back(velOp(0, "2016-02-10 00:00:00:000", "300"));
        return account;
    }
};

// Reads every getter once on the worked account and compares it with one hand-computed table, so a
// change to any single getter shows up under its own name.
TEST_F(velAccountBalances, WorkedAccountEveryMember)
{
    velTestLog log;
    const velAccount a = workedAccount();
    const wxArrayString& c = velNoCriteria;

    struct TextCase
    {
        const char* member;
        wxString value;
        const char* expected;
    };
    wxString finalN, finalOld, finalOld2;
    // The ...AndType getters return the side and fill the text through the reference, so they run
    // before the tables, which then check both results.
    const int sideN = a.getSoldeFinalAndType(finalN, c);
    const int sideOld = a.getOldSoldeFinalAndType(finalOld, c);
    const int sideOld2 = a.getOld2SoldeFinalAndType(finalOld2, c);
    // Texts carry no sign. Opening credit 1000 minus the February debit 300 gives 700, both at the
    // period start (1 March) and at the end. getTotal is 1000 because the credit side, 1000, is
    // larger than the debit side, 300. N-1 and N-2 give the same figures, since their earlier
    // bounds still see the opening and the debit.
    const TextCase texts[] = {
        {"getSoldeDebutPeriode", a.getSoldeDebutPeriode(c), "700"},
        {"getSoldeANouveau", a.getSoldeANouveau(c), "1000"},
        {"getOldSoldeANouveau", a.getOldSoldeANouveau(c), "1000"},
        {"getOld2SoldeANouveau", a.getOld2SoldeANouveau(c), "1000"},
        {"getSoldeFinal", a.getSoldeFinal(c), "700"},
        {"getOldSoldeFinal", a.getOldSoldeFinal(c), "700"},
        {"getOld2SoldeFinal", a.getOld2SoldeFinal(c), "700"},
        {"getSoldeFinalAndType", finalN, "700"},
        {"getOldSoldeFinalAndType", finalOld, "700"},
        {"getOld2SoldeFinalAndType", finalOld2, "700"},
        {"getTotalDebit", a.getTotalDebit(c), "300"},
        {"getOldTotalDebit", a.getOldTotalDebit(c), "300"},
        {"getOld2TotalDebit", a.getOld2TotalDebit(c), "300"},
        {"getTotalCredit", a.getTotalCredit(c), "0"},
        {"getOldTotalCredit", a.getOldTotalCredit(c), "0"},
        {"getOld2TotalCredit", a.getOld2TotalCredit(c), "0"},
        {"getTotalDebutPeriode", a.getTotalDebutPeriode(c), "700"},
        {"getTotal", a.getTotal(c), "1000"},
        {"getOldTotal", a.getOldTotal(c), "1000"},
        {"getOld2Total", a.getOld2Total(c), "1000"},
        {"getDateANouveau", a.getDateANouveau(), "01/01/16 00:00:00"},
        {"getOldDateANouveau", a.getOldDateANouveau(), "01/01/15 00:00:00"},
        {"getOld2DateANouveau", a.getOld2DateANouveau(), "01/01/14 00:00:00"},
    };
    // The member name goes into the failure message, so a failing row names its getter.
    for (const auto& t : texts)
        EXPECT_EQ(t.value, t.expected) << t.member;

    struct NumberCase
    {
        const char* member;
        double value;
        double expected;
    };
    // Numbers are signed: credit balances are negative (-1000, -700), debit totals are positive
    // (300), and the side of each credit balance is 1. getSoldeMouvementsAsDouble is N's net
    // movement, the debit 300 alone.
    const NumberCase numbers[] = {
        {"getTypeSoldeDebutPeriode", double(a.getTypeSoldeDebutPeriode(c)), 1},
        {"getTypeSoldeANouveau", double(a.getTypeSoldeANouveau(c)), 1},
        {"getOldTypeSoldeANouveau", double(a.getOldTypeSoldeANouveau(c)), 1},
        {"getOld2TypeSoldeANouveau", double(a.getOld2TypeSoldeANouveau(c)), 1},
        {"getOldSoldeANouveauAsDouble", a.getOldSoldeANouveauAsDouble(c), -1000},
        {"getOld2SoldeANouveauAsDouble", a.getOld2SoldeANouveauAsDouble(c), -1000},
        {"getSoldeDebutPeriodeAsDouble", a.getSoldeDebutPeriodeAsDouble(c), -700},
        {"getSoldeANouveauAsDouble", a.getSoldeANouveauAsDouble(c), -1000},
        {"getTypeSoldeFinal", double(a.getTypeSoldeFinal(c)), 1},
        {"getOldTypeSoldeFinal", double(a.getOldTypeSoldeFinal(c)), 1},
        {"getOld2TypeSoldeFinal", double(a.getOld2TypeSoldeFinal(c)), 1},
        {"getSoldeFinalAsDouble", a.getSoldeFinalAsDouble(c), -700},
        {"getOldSoldeFinalAsDouble", a.getOldSoldeFinalAsDouble(c), -700},
        {"getOld2SoldeFinalAsDouble", a.getOld2SoldeFinalAsDouble(c), -700},
        {"getSoldeFinalAndType", double(sideN), 1},
        {"getOldSoldeFinalAndType", double(sideOld), 1},
        {"getOld2SoldeFinalAndType", double(sideOld2), 1},
        {"getSoldeMouvementsAsDouble", a.getSoldeMouvementsAsDouble(c), 300},
        {"getTotalDebitAsDouble", a.getTotalDebitAsDouble(c), 300},
        {"getOldTotalDebitAsDouble", a.getOldTotalDebitAsDouble(c), 300},
        {"getOld2TotalDebitAsDouble", a.getOld2TotalDebitAsDouble(c), 300},
        {"getTotalCreditAsDouble", a.getTotalCreditAsDouble(c), 0},
        {"getOldTotalCreditAsDouble", a.getOldTotalCreditAsDouble(c), 0},
        {"getOld2TotalCreditAsDouble", a.getOld2TotalCreditAsDouble(c), 0},
    };
    for (const auto& n : numbers)
    {
        EXPECT_EQ(n.value, n.expected) << n.member;
        // -0.0 compares equal to 0 and passes the first check, so signbit is needed to refuse a
        // negative zero where zero is expected.
        EXPECT_FALSE(std::signbit(n.value) && n.expected == 0) << n.member << " gave -0";
    }
    // A dated opening gives no getter a reason to log.
    EXPECT_TRUE(log.records().empty());
}

// The account has no opening, so each exercise's opening is only the operations dated before its
// own bound. N-2 (2014) sees none and gives 0. N-1 (2015) sees the 2014 debit and gives 1. N
// (2016) gives 1 - 20 = -19, and so does the period start, because the June 2016 debit comes
// later. From 2014 on, debits total 1 + 300 = 301. N's final balance is -19 + 300 = 281.
TEST_F(velAccountBalances, ExercisesSeeOnlyTheirOwnBound)
{
    // No opening; one operation in each of 2014, 2015 and 2016.
    velAccount a("512", "Banque", "", 2, "");
    a.operations.push_back(velOp(0, "2014-06-01 00:00:00:000", "1"));
    a.operations.push_back(velOp(1, "2015-06-01 00:00:00:000", "20"));
    a.operations.push_back(velOp(0, "2016-06-01 00:00:00:000", "300"));
    EXPECT_EQ(a.getOld2SoldeANouveauAsDouble(velNoCriteria), 0);
    EXPECT_EQ(a.getOldSoldeANouveauAsDouble(velNoCriteria), 1);
    EXPECT_EQ(a.getSoldeANouveauAsDouble(velNoCriteria), -19);
    EXPECT_EQ(a.getSoldeDebutPeriodeAsDouble(velNoCriteria), -19);
    EXPECT_EQ(a.getOld2TotalDebitAsDouble(velNoCriteria), 301);
    EXPECT_EQ(a.getOldTotalCreditAsDouble(velNoCriteria), -20);
    EXPECT_EQ(a.getTotalCreditAsDouble(velNoCriteria), 0);
    EXPECT_EQ(a.getSoldeMouvementsAsDouble(velNoCriteria), 300);
    EXPECT_EQ(a.getSoldeFinalAsDouble(velNoCriteria), 281);
}

// An operation one millisecond before N's bound falls into the opening (1). An operation exactly
// at the bound counts as a movement of N (10). The final balance is 11, and getTotal gives "11"
// because the debit side holds both.
TEST_F(velAccountBalances, OperationAtABoundCountsFromIt)
{
    velAccount a("601", "Achats", "", 2, "");
    a.operations.push_back(velOp(0, "2015-12-31 23:59:59:999", "1"));
    a.operations.push_back(velOp(0, "2016-01-01 00:00:00:000", "10"));
    EXPECT_EQ(a.getSoldeANouveauAsDouble(velNoCriteria), 1);
    EXPECT_EQ(a.getSoldeANouveau(velNoCriteria), "1");
    EXPECT_EQ(a.getSoldeMouvementsAsDouble(velNoCriteria), 10);
    EXPECT_EQ(a.getTotalDebitAsDouble(velNoCriteria), 10);
    EXPECT_EQ(a.getSoldeFinalAsDouble(velNoCriteria), 11);
    EXPECT_EQ(a.getTotal(velNoCriteria), "11");
}

// The undated opening is still counted as credit 1000. The test expects E323 after N's opening and
// final numbers, but not after the opening text or N-1's final number.
TEST_F(velAccountBalances, OpeningWithoutADate)
{
    velTestLog log;
    const velAccount a = workedAccount("");
    EXPECT_EQ(a.getSoldeANouveauAsDouble(velNoCriteria), -1000);
    EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>{velE323});
    // The log is cleared so that the next checks see only what the following calls report.
    log.clear();

    // Every kind counts it, N's final balance too, and no window of dates leaves it out.
    EXPECT_EQ(a.getSoldeANouveau(velNoCriteria), "1000");
    EXPECT_EQ(a.getOldSoldeFinalAsDouble(velNoCriteria), -700);
    EXPECT_TRUE(log.records().empty());
    EXPECT_EQ(a.getSoldeFinalAsDouble(velNoCriteria), -700);
    EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>{velE323});
    // With flux on, a min-date window leaves out a dated opening (the second case of
    // WindowsOnTheOpeningAndTheOperations). An undated opening still counts here, as -1000.
    const wxArrayString window = velList({"min-date:2016-03-01 00:00:00:000", "flux:true"});
    EXPECT_EQ(a.getSoldeANouveauAsDouble(window), -1000);

    // An account made for a journal line has neither amount nor date: nothing to report.
    log.clear();
    // No amount and no date: the balance is 0 and nothing is logged, unlike an amount without a
    // date.
    velAccount line("411", "Clients", "", 2, "");
    EXPECT_EQ(line.getSoldeANouveauAsDouble(velNoCriteria), 0);
    EXPECT_TRUE(log.records().empty());
}

// "01/01/2016" is not in the stored date form. The opening is still counted, even under a window,
// and the test expects exactly one error and no wx assertion.
TEST_F(velAccountBalances, UnreadableOpeningDateStillCounts)
{
    velTestLog log;
    velAssertScope asserts;
    const velAccount a = workedAccount("01/01/2016");
    const wxArrayString window = velList({"min-date:2016-03-01 00:00:00:000", "flux:true"});
    EXPECT_EQ(a.getSoldeANouveauAsDouble(window), -1000);
    EXPECT_EQ(asserts.count(), 0);
    EXPECT_EQ(log.texts(wxLOG_Error).size(), 1u);
}

TEST_F(velAccountBalances, WindowsOnTheOpeningAndTheOperations)
{
    // Opening credit 1000 on 2016-01-01; debits of 300 on 2016-02-10 and 50 on 2016-04-01.
    velAccount a = workedAccount();
    a.operations.push_back(velOp(0, "2016-04-01 00:00:00:000", "50"));
    // Each case lists the criteria and the three numbers that the window should give on the
    // account below.
    struct Case
    {
        wxArrayString criteria;
        double openingN;  // kind B at N
        double finalN;    // kind C at N
        double finalOld;  // kind C at N-1, every opening counted
    };
    // Operations are: credit 1000 on 1 Jan, debit 300 on 10 Feb, debit 50 on 1 Apr. With min-date
    // 1 March and flux on, N keeps only the April debit, so the final is 50, while N-1 still
    // counts the opening: -1000 + 50 = -950. With flux off, the min-date changes nothing. A
    // max-date of 1 March drops the April debit even with flux off: -700. A max-date before the
    // opening empties N. A max-date before the min-date gives the same figures as no criteria.
    const Case cases[] = {
        {velList({}), -1000, -650, -650},
        {velList({"min-date:2016-03-01 00:00:00:000", "flux:true"}), 0, 50, -950},
        {velList({"min-date:2016-03-01 00:00:00:000", "flux:false"}), -1000, -650, -650},
        {velList({"max-date:2016-03-01 00:00:00:000", "flux:false"}), -1000, -700, -700},
        {velList({"max-date:2015-12-31 23:59:59:999", "flux:true"}), 0, 0, -1000},
        {velList({"min-date:2016-03-01 00:00:00:000", "max-date:2015-01-01 00:00:00:000"}),
         -1000, -650, -650},
    };
    // The log is captured only around the loop: no window may produce a report.
    velTestLog log;
    for (const auto& c : cases)
    {
        // The joined criteria label each failure with the case that produced it.
        const wxString text = wxJoin(c.criteria, '|');
        EXPECT_EQ(a.getSoldeANouveauAsDouble(c.criteria), c.openingN) << text;
        EXPECT_EQ(a.getSoldeFinalAsDouble(c.criteria), c.finalN) << text;
        EXPECT_EQ(a.getOldSoldeFinalAsDouble(c.criteria), c.finalOld) << text;
        // Kind A counts the opening whatever the window.
        EXPECT_EQ(a.getSoldeANouveau(c.criteria), "1000") << text;
    }
    EXPECT_TRUE(log.records().empty());
}

TEST_F(velAccountBalances, AttributeFiltersSelectTheOperations)
{
    // Two credits carry one attribute each, and the debit of 5 carries none. A plain name keeps
    // only the operations that carry it, and "!name" drops them. The unfiltered final is -100 - 40
    // + 5 = -135. "reevaluation" keeps -100 alone. Negating both names leaves the debit 5.
    velAccount a("2811", "Amortissements", "", 2, "");
    a.operations.push_back(velOp(1, "2016-02-01 00:00:00:000", "100", {"reevaluation"}));
    a.operations.push_back(velOp(1, "2016-03-01 00:00:00:000", "40", {"virement"}));
    a.operations.push_back(velOp(0, "2016-04-01 00:00:00:000", "5"));
    struct Case
    {
        wxArrayString criteria;
        double credit;
        double final;
    };
    // The last case needs "virement" and a date up to 15 February. The only such operation is
    // dated 1 March, so both the credit total and the final balance are 0.
    const Case cases[] = {
        {velList({}), -140, -135},
        {velList({"reevaluation"}), -100, -100},
        {velList({"!reevaluation"}), -40, -35},
        {velList({"!reevaluation", "!virement"}), 0, 5},
        {velList({"virement", "max-date:2016-02-15 00:00:00:000", "flux:true"}), 0, 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(a.getTotalCreditAsDouble(c.criteria), c.credit) << wxJoin(c.criteria, '|');
        EXPECT_EQ(a.getSoldeFinalAsDouble(c.criteria), c.final) << wxJoin(c.criteria, '|');
    }
}

// An unreadable min-date and an empty max-date leave the window open: the final balance stays -700
// and the debit total "300". At least one error is logged and no wx assertion fires.
TEST_F(velAccountBalances, UnreadableBoundExcludesNothing)
{
    velTestLog log;
    velAssertScope asserts;
    const velAccount a = workedAccount();
    const wxArrayString bad = velList({"min-date:not a date", "max-date:", "flux:true"});
    EXPECT_EQ(a.getSoldeFinalAsDouble(bad), -700);
    EXPECT_EQ(a.getTotalDebit(bad), "300");
    EXPECT_EQ(asserts.count(), 0);
    EXPECT_FALSE(log.texts(wxLOG_Error).empty());
}

TEST_F(velAccountBalances, InvalidDatesAreNeverCompared)
{
    velTestLog log;
    velAssertScope asserts;
    velAccount a("471", "Attente", "", 2, "");
    // An operation whose dates are default-constructed, and so invalid, debit 8.
    a.operations.push_back(velOperation(0, wxDateTime(), "", "8", wxDateTime(), wxArrayString()));
    a.operations.push_back(velOp(1, "2016-02-01 00:00:00:000", "3"));
    // Sorting with an invalid date among valid ones must not raise a wx assertion; the counter is
    // checked at the end.
    a.getSortedOperations();
    // An undated operation is never before a bound, so it counts from every bound.
    EXPECT_EQ(a.getSoldeANouveauAsDouble(velNoCriteria), 0);
    EXPECT_EQ(a.getSoldeFinalAsDouble(velNoCriteria), 5);
    {
        // Inside this block N's bound itself is invalid. The undated debit still counts as a
        // movement (5), and the bound date reads as empty text.
        velPeriodValueScope<wxDateTime> unset(&velPeriodValues::exerciseStart, wxDateTime());
        EXPECT_EQ(a.getSoldeANouveauAsDouble(velNoCriteria), 0);
        EXPECT_EQ(a.getSoldeMouvementsAsDouble(velNoCriteria), 5);
        EXPECT_EQ(a.getDateANouveau(), "");
    }
    EXPECT_EQ(asserts.count(), 0);
}

TEST_F(velAccountBalances, SumsAreExactCents)
{
    struct Case
    {
        std::vector<const char*> debits, credits;
        int side;
        const char* text;
        size_t refused; // amounts that are not whole cents count 0, each logging E27k
    };
    // Sums are exact in cents, so 0.1 + 0.2 against 0.3 balances to side 2 and text "0". Amounts
    // that are not whole cents (0.004, 0.005, 1234567.891) count as 0. The same goes for nan, inf
    // and 1e308. Sums past 2e13 keep their last cent and land on side 0 (debit) or side 1
    // (credit).
    const Case cases[] = {
        {{"0.1", "0.2"}, {"0.3"}, 2, "0", 0},
        {{"0.3"}, {"0.1", "0.2"}, 2, "0", 0},
        {{"100"}, {"100"}, 2, "0", 0},
        {{"0.004"}, {}, 2, "0", 1},
        {{}, {"0.005"}, 2, "0", 1},
        {{"1234567.891", "1"}, {}, 0, "1", 1},
        {{"nan", "inf"}, {"1e308"}, 2, "0", 3},
        {{"10000000000000", "10000000000000", "0.01"}, {}, 0, "20000000000000.01", 0},
        {{}, {"10000000000000", "10000000000000", "0.07"}, 1, "20000000000000.07", 0},
    };
    const char* d = "2016-02-01 00:00:00:000";
    for (const auto& c : cases)
    {
        // A fresh log for each case, so refused counts one case's amounts only.
        velTestLog log;
        velAccount a("512", "Banque", "", 2, "");
        for (const char* amount : c.debits)
            a.operations.push_back(velOp(0, d, amount));
        for (const char* amount : c.credits)
            a.operations.push_back(velOp(1, d, amount));
        // The refusals are already logged when the operations are added, before any getter runs.
        EXPECT_EQ(log.texts(wxLOG_Error).size(), c.refused) << c.text;
        wxString text;
        EXPECT_EQ(a.getSoldeFinalAndType(text, velNoCriteria), c.side) << c.text;
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(a.getTypeSoldeFinal(velNoCriteria), c.side) << c.text;
        EXPECT_EQ(a.getSoldeFinal(velNoCriteria), c.text);
        const double value = a.getSoldeFinalAsDouble(velNoCriteria);
        // Side 2 means the balance is zero, and the number must then be +0, never -0.
        if (c.side == 2)
        {
            EXPECT_EQ(value, 0);
            EXPECT_FALSE(std::signbit(value)) << c.text;
        }
    }
}

// An amount is zero when its magnitude is below half a cent: 0.0049999 is zero, 0.005 is not. NaN
// and infinity are never zero. velSideOf puts NaN on side 2 and -infinity on side 1.
TEST(velIsZeroAmount, BelowHalfACent)
{
    struct Case
    {
        double value;
        bool zero;
    };
    const Case cases[] = {
        {0.0, true},
        {-0.0, true},
        {0.1 + 0.2 - 0.3, true},
        {0.0049999, true},
        {-0.0049999, true},
        {0.005, false},
        {-0.005, false},
        {std::numeric_limits<double>::quiet_NaN(), false},
        {std::numeric_limits<double>::infinity(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(velIsZeroAmount(c.value), c.zero) << c.value;
    EXPECT_EQ(velSideOf(std::numeric_limits<double>::quiet_NaN()), 2);
    EXPECT_EQ(velSideOf(-std::numeric_limits<double>::infinity()), 1);
}

// Credit totals are negative only as numbers. The texts stay positive. N counts 100 + 50 = 150,
// while N-1, bound 2015-01-01, also counts the March 2015 credit: 157.
TEST_F(velAccountBalances, CreditTotalsAreNegatedAsNumbersOnly)
{
    velAccount a("701", "Ventes", "", 2, "");
    a.operations.push_back(velOp(1, "2016-02-01 00:00:00:000", "100"));
    a.operations.push_back(velOp(1, "2016-03-01 00:00:00:000", "50"));
    a.operations.push_back(velOp(1, "2015-03-01 00:00:00:000", "7"));
    EXPECT_EQ(a.getTotalCreditAsDouble(velNoCriteria), -150);
    EXPECT_EQ(a.getTotalCredit(velNoCriteria), "150");
    EXPECT_EQ(a.getOldTotalCredit(velNoCriteria), "157");
    EXPECT_EQ(a.getTotalDebit(velNoCriteria), "0");
}

// Opening credit 1000 plus debits of 500 (2015) and 300 (2016).
TEST_F(velAccountBalances, LargerSideTakesTheSideOfItsOwnBalance)
{
    // The window leaves the credit opening out but keeps a 2015 debit of 500: the balance at N
    // is a debit of 500, so the larger side is 500.
    velAccount a = workedAccount();
    a.operations.push_back(velOp(0, "2015-06-01 00:00:00:000", "500"));
    // With flux on and max-date at the end of 2015, the opening dated 2016-01-01 is left out. Only
    // the 2015 debit 500 remains in N's opening.
    const wxArrayString window = velList({"max-date:2015-12-31 23:59:59:999", "flux:true"});
    EXPECT_EQ(a.getSoldeANouveauAsDouble(window), 500);
    EXPECT_EQ(a.getTotal(window), "500");
    // Without criteria both readings count the opening: credit 500 against a debit of 300.
    EXPECT_EQ(a.getTotal(velNoCriteria), "500");
    // At the period start the balance is credit 500 less the February debit 300: credit 200.
    EXPECT_EQ(a.getTotalDebutPeriode(velNoCriteria), "200");
}

TEST_F(velAccountBalances, NumberTextsIgnoreTheProcessLocale)
{
    // Under a French locale, the decimal separator in the number texts must stay a point.
    velLocaleScope french("fr_FR.UTF-8");
    ASSERT_TRUE(french.ok());
    // Opening debit 1234.5 (side 0) and a credit of 0.25 give a final of 1234.25. getTotal keeps
    // the larger side, the debit 1234.5.
    velAccount a("512", "Banque", "1234.5", 0, "2016-01-01 00:00:00:000");
    a.operations.push_back(velOp(1, "2016-02-01 00:00:00:000", "0.25"));
    EXPECT_EQ(a.getSoldeANouveau(velNoCriteria), "1234.5");
    EXPECT_EQ(a.getSoldeFinal(velNoCriteria), "1234.25");
    EXPECT_EQ(a.getTotalCredit(velNoCriteria), "0.25");
    EXPECT_EQ(a.getTotal(velNoCriteria), "1234.5");
    // The bound texts follow the locale on purpose.
    EXPECT_EQ(a.getDateANouveau(), "01/01/2016 00:00:00");
}
} // namespace
