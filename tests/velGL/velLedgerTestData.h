// Builders shared by the ledger and balance tests: entries and lines, the period dates of the
// tests, and a ledger posted from a chart, its opening balances and entries.
#pragma once

#include "velConvert.h"
#include "velGL/velGrandLivre.h"
#include "velGlobals.h"
#include "velPeriodDates.h"
#include "velPeriodForTests.h"
#include "velTestEnv.h"
#include "velTestXml.h"
#include "veljournal/velJrnData.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

inline wxDateTime velAt(const char* text)
{
    return velStringToDate(text);
}

/// A debit (0) or credit (1) line.
inline velMouvement velLine(int type, const char* number, const char* amount)
{
    return velMouvement(-1, type, number, amount, "", "", "", wxArrayString(), wxDateTime());
}

/// An entry valued (and recorded) at the date.
inline velArticle velEntry(const char* valueDate, std::initializer_list<velMouvement> lines,
                           const char* reference = "Facture")
{
    velMouvementObjContainer mouvements;
    for (const velMouvement& line : lines)
        mouvements.Add(line);
    return velArticle(velAt(valueDate), velAt(valueDate), "", reference, "", 0, mouvements,
                      true, false, false, false);
}

/// The period and exercises of the tests: exercise 2025 (N-1 2024, N-2 2023), period from the
/// start to the working date given.
class velPeriodScope
{
public:
    velPeriodScope(const char* start, const char* limit,
                   const char* exerciseStart = "2025-01-01 00:00:00:000")
    {
        velPeriodValues period = velCurrentPeriodValues();
        period.userStartDate = velAt(start);
        period.userLimitDate = velAt(limit);
        period.exerciseStart = velAt(exerciseStart);
        period.previousExerciseStart = velAt("2024-01-01 00:00:00:000");
        period.previousExercise2Start = velAt("2023-01-01 00:00:00:000");
        velSetPeriodForTests(period);
    }

private:
    velSavedPeriod m_saved;
};

/// A small chart: 10 > 101, 2 > 20 > 2154 and 2183, 40 > 401 and 408, 140, 411, 521, 601, 701.
inline const char* velTestChart()
{
    return "<plan_comptable>"
           "<compt num='1' nom='Capitaux'><compt num='10' nom='Capital'>"
           "<compt num='101' nom='Capital social'/></compt>"
           "<compt num='14' nom='Subventions'><compt num='140' nom='Subvention 40'/></compt>"
           "</compt>"
           "<compt num='2' nom='Immobilisations'><compt num='20' nom='Charges immobilisées'/>"
           "<compt num='21' nom='Corporelles'><compt num='2154' nom='Matériel'/>"
           "<compt num='2183' nom='Mobilier'/></compt></compt>"
           "<compt num='4' nom='Tiers'><compt num='40' nom='Fournisseurs'>"
           "<compt num='401' nom='Fournisseurs divers'/>"
           "<compt num='408' nom='Fournisseurs, factures non parvenues'/></compt>"
           "<compt num='411' nom='Clients'/></compt>"
           "<compt num='5' nom='Trésorerie'><compt num='521' nom='Banque'/></compt>"
           "<compt num='6' nom='Charges'><compt num='601' nom='Achats'/></compt>"
           "<compt num='7' nom='Produits'><compt num='701' nom='Ventes'/></compt>"
           "</plan_comptable>";
}

/// A ledger posted from the chart, the "balances" text and the entries, then refreshed.
class velPostedLedger
{
public:
    explicit velPostedLedger(const std::string& balances, std::vector<velArticle> entries = {},
                             bool budget = false)
        : ledger(budget), chart(velParseXml(wxString::FromUTF8(velTestChart()))),
          balancesTree(velParseXml(wxString::FromUTF8(balances))), articles(std::move(entries))
    {
        run();
    }

    /// One posting run over the entries.
    void run()
    {
        ledger.reset(chart->GetRoot(), balancesTree->GetRoot());
        std::vector<const velArticle*> expected;
        for (const velArticle& entry : articles)
            expected.push_back(&entry);
        ledger.expect(expected);
        for (velArticle& entry : articles)
            ledger.proceed(entry);
        ledger.refresh();
    }

    /// The moment from which entries count: the ledger's opening's.
    wxDateTime firstBalanceDate() const { return ledger.opening().moment(); }

    velGrandLivre ledger;
    std::unique_ptr<wxXmlDocument> chart;
    std::unique_ptr<wxXmlDocument> balancesTree;
    std::vector<velArticle> articles;
};

/// The opening balance of 2025 (realised): 521 debit 1000, 101 credit 1000.
inline std::string velOpening2025()
{
    return "<balances><balance date='2025-01-01 00:00:00:000' realisation='true'>"
           "<debit num='521' solde='1000'/><credit num='101' solde='1000'/>"
           "</balance><balance date='2025-01-01 00:00:00:000' realisation='false'/></balances>";
}

/// A company created on 1 March 2025 with a capital of 10 000 000 paid into the bank: the dozen
/// entries of its first year (purchases and sales with VAT, payments and receipts, wages, rent,
/// equipment and its depreciation).
inline std::vector<velArticle> velCompanyFirstYear()
{
    return {
        velEntry("2025-03-05 00:00:00:000", {velLine(0, "6011", "1200000"),
                                             velLine(0, "4452", "216000"),
                                             velLine(1, "4011", "1416000")}),
        velEntry("2025-03-10 00:00:00:000",
                 {velLine(0, "2441", "3000000"), velLine(1, "4812", "3000000")}),
        velEntry("2025-04-02 00:00:00:000", {velLine(0, "4111", "1770000"),
                                             velLine(1, "7011", "1500000"),
                                             velLine(1, "4431", "270000")}),
        velEntry("2025-04-20 00:00:00:000",
                 {velLine(0, "4011", "1000000"), velLine(1, "5211", "1000000")}),
        velEntry("2025-05-15 00:00:00:000",
                 {velLine(0, "5211", "900000"), velLine(1, "4111", "900000")}),
        velEntry("2025-06-03 00:00:00:000", {velLine(0, "6011", "800000"),
                                             velLine(0, "4452", "144000"),
                                             velLine(1, "4011", "944000")}),
        velEntry("2025-07-08 00:00:00:000", {velLine(0, "4111", "1180000"),
                                             velLine(1, "7011", "1000000"),
                                             velLine(1, "4431", "180000")}),
        velEntry("2025-08-30 00:00:00:000",
                 {velLine(0, "6611", "95000"), velLine(1, "5211", "95000")}),
        velEntry("2025-09-01 00:00:00:000",
                 {velLine(0, "6222", "50000"), velLine(1, "5211", "50000")}),
        velEntry("2025-10-10 00:00:00:000",
                 {velLine(0, "4011", "680000"), velLine(1, "5211", "680000")}),
        velEntry("2025-11-20 00:00:00:000",
                 {velLine(0, "5211", "600000"), velLine(1, "4111", "600000")}),
        velEntry("2025-12-31 00:00:00:000",
                 {velLine(0, "6813", "300000"), velLine(1, "2844", "300000")}),
    };
}

// Books taken over on 30 June 2025, the half-year's income accounts in the opening (a loss of
// 400 000), then the second half-year: purchases and sales with VAT, payments, wages, the
// depreciation; the year's result is 550 000.
inline const char* const velTakeoverLines =
    "<credit num='1013' solde='5000000'/><debit num='2441' solde='3000000'/>"
    "<credit num='2844' solde='300000'/><debit num='4111' solde='1200000'/>"
    "<credit num='4011' solde='800000'/><debit num='5211' solde='2400000'/>"
    "<credit num='4311' solde='900000'/><debit num='6011' solde='4000000'/>"
    "<debit num='6611' solde='800000'/><debit num='6813' solde='100000'/>"
    "<credit num='7011' solde='4500000'/>";

inline std::vector<velArticle> velTakeoverHalfYear()
{
    return {
        velEntry("2025-07-10 00:00:00:000", {velLine(0, "6011", "2000000"),
                                             velLine(0, "4452", "360000"),
                                             velLine(1, "4011", "2360000")}),
        velEntry("2025-08-10 00:00:00:000", {velLine(0, "4111", "5900000"),
                                             velLine(1, "7011", "5000000"),
                                             velLine(1, "4431", "900000")}),
        velEntry("2025-09-10 00:00:00:000",
                 {velLine(0, "4011", "2000000"), velLine(1, "5211", "2000000")}),
        velEntry("2025-10-10 00:00:00:000",
                 {velLine(0, "5211", "4000000"), velLine(1, "4111", "4000000")}),
        velEntry("2025-10-20 00:00:00:000", {velLine(0, "6011", "100000"),
                                             velLine(0, "4452", "18000"),
                                             velLine(1, "4011", "118000")}),
        velEntry("2025-11-30 00:00:00:000",
                 {velLine(0, "6611", "1800000"), velLine(1, "5211", "1800000")}),
        velEntry("2025-12-15 00:00:00:000",
                 {velLine(0, "4431", "500000"), velLine(1, "5211", "500000")}),
        velEntry("2025-12-20 00:00:00:000",
                 {velLine(0, "4011", "300000"), velLine(1, "5211", "300000")}),
        velEntry("2025-12-31 00:00:00:000",
                 {velLine(0, "6813", "150000"), velLine(1, "2844", "150000")}),
    };
}

/// A company whose first year, from an opening on 15 June 2026 (a bank of 10 000 and its
/// capital), closes on a loss of 11 000: a capital increase of 50 000 paid into the bank, a
/// purchase of 5 000 left unpaid, wages of 6 000 paid.
inline const char* const velLossOpeningLines =
    "<credit num='1013' solde='10000'/><debit num='5211' solde='10000'/>";
inline std::vector<velArticle> velCompanyFirstYearOnALoss()
{
    return {
        velEntry("2026-06-20 00:00:00:000",
                 {velLine(0, "5211", "50000"), velLine(1, "1013", "50000")}),
        velEntry("2026-07-10 00:00:00:000",
                 {velLine(0, "6011", "5000"), velLine(1, "4011", "5000")}),
        velEntry("2026-08-10 00:00:00:000",
                 {velLine(0, "6611", "6000"), velLine(1, "5211", "6000")}),
    };
}
