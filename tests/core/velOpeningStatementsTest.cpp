// The statements of the shipped SYSCOHADA_SN model over an opening balance: one of
// balance-sheet accounts is the position at the start of the exercise it opens, whether dated
// on its first day, on the day before or, for a company created within the year, on a later
// day; one that carries income accounts counts them as the exercise's own.
#include "../velGL/velLedgerTestData.h"

#include "velPeriodDates.h"
#include "velReferenceManager.h"
#include "velReferentiel.h"
#include "velTestLog.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
const char* const velModelConf =
    VEL_SOURCE_DIR "/data/instances/SYSCOHADA_SN/default/fr_FR/conf.xml";

// Each line of the four fragments: "fragment ref" to its attributes as text; each fragment's
// own attributes under its name.
using velStatementLines = std::map<wxString, wxString>;

class velOpeningStatements : public ::testing::Test
{
protected:
    velPeriodScope period{"2025-01-01 00:00:00:000", "2025-12-31 12:00:00:000"};
    velValueScope<velSystem> system{velCurrentSystem, velSystem("SYSCOHADA_CG", "SYSCOHADA_SN")};
    velLocaleScope locale{"en_US.UTF-8"};
    velTestLog log;
    wxXmlDocument config{velModelConf};
    velReferenceManager manager;
    std::unique_ptr<velPostedLedger> posted;

    /// The books posted as the program posts them at that working date: the opening balance
    /// read, the exercises derived from the working date and the opening, then a posting run.
    void post(const std::string& balances, const std::vector<velArticle>& entries,
              const char* workingDate)
    {
        const wxDateTime end = velAt(workingDate);
        posted = std::make_unique<velPostedLedger>(balances, entries);
        // The year's period, from the opening's day when the books start within the year. The
        // exercises follow the opening the ledger read, of its kind: books taken over within
        // the year leave the year's from 1 January, as the program's module gives it.
        wxDateTime start(1, wxDateTime::Jan, end.GetYear());
        const velOpeningBalance opening = posted->ledger.opening();
        if (opening.moment().IsValid() && opening.moment().GetDateOnly().IsLaterThan(start))
            start = opening.moment().GetDateOnly();
        ASSERT_TRUE(velApplyPeriod(velPeriodCause::Chosen, {start, end}, opening).applied);
        posted->run();
        manager.init(&config, &posted->ledger, false);
    }

    /// The statements' four fragments over the books, line by line.
    velStatementLines statements(const std::string& balances,
                                 const std::vector<velArticle>& entries, const char* workingDate)
    {
        post(balances, entries, workingDate);
        velStatementLines lines;
        const auto attributesOf = [](const wxXmlNode& node) {
            wxString attributes;
            for (const wxXmlAttribute* a = node.GetAttributes(); a; a = a->GetNext())
                attributes << a->GetName() << "=" << a->GetValue() << " ";
            return attributes;
        };
        for (wxXmlNode* fragment : manager.generate())
        {
            lines[fragment->GetName()] = attributesOf(*fragment);
            for (const wxXmlNode* line = fragment->GetChildren(); line; line = line->GetNext())
                lines[fragment->GetName() + " " + line->GetAttribute("ref")] = attributesOf(*line);
            delete fragment;
        }
        return lines;
    }

    double emplois(const char* code) { return manager.getEmploisByReference(code); }
    double ressources(const char* code) { return -manager.getRessourcesByReference(code); }
    double oldEmplois(const char* code) { return manager.getOldEmploisByReference(code); }
    double oldRessources(const char* code) { return -manager.getOldRessourcesByReference(code); }

    /// The annex line of that code among the fixed assets, and among the depreciation.
    const velAnnexeImmoLine* fixedAssets(const char* code) const
    {
        for (const velAnnexeImmoLine& line : manager.getAnnexeImmoLines())
            if (line.ref == code)
                return &line;
        return nullptr;
    }
    const velAnnexeAmortLine* depreciation(const char* code) const
    {
        for (const velAnnexeAmortLine& line : manager.getAnnexeAmortLines())
            if (line.ref == code)
                return &line;
        return nullptr;
    }
};

// The lines of the TAFIRE table, its total row last.
const char* const velTafireLines[] = {"GA", "GB", "GC", "GD", "GE", "GF", "GG", "GH", "GI", "GJ",
                                      "GK", "GL", "GM", "GN", "GO", "GP", "GQ", "control"};

// The lines that differ, one per line of text; empty when none does.
wxString velDifferences(const velStatementLines& a, const velStatementLines& b)
{
    wxString differences;
    for (const auto& [line, attributes] : a)
    {
        const auto other = b.find(line);
        const wxString theirs = other == b.end() ? wxString("(none)") : other->second;
        if (theirs != attributes)
            differences << line << ": " << attributes << " | " << theirs << "\n";
    }
    if (a.size() != b.size())
        differences << a.size() << " lines against " << b.size() << "\n";
    return differences;
}

// The value of one attribute in a line's attributes as text ("name=value " each).
wxString velAttributeOf(const wxString& attributes, const wxString& name)
{
    const wxString text = " " + attributes;
    const int at = text.Find(" " + name + "=");
    if (at == wxNOT_FOUND)
        return "(none)";
    return text.Mid(size_t(at) + name.length() + 2).BeforeFirst(' ');
}

std::string velBalances(const char* date, const char* lines)
{
    return std::string("<balances><balance date='") + date + " 00:00:00:000' realisation='true'>" +
           lines + "</balance></balances>";
}

// An opening dated on the exercise's first day reads as one dated on the day before: in the
// exercise it opens, and as the N-1 figures of the next one.
TEST_F(velOpeningStatements, AnOpeningOnTheFirstDayIsTheOneOfTheDayBefore)
{
    const struct
    {
        const char* what;
        const char* lines;
        const char* line;  // a line of the balance sheet the opening is on
        double opening;    // its net at the opening, in the sense of its table
    } cases[] = {
        {"a capital and a bank",
         "<debit num='5211' solde='5000000'/><credit num='1013' solde='5000000'/>", "BS",
         5000000},
        {"fixed assets with their depreciation",
         "<debit num='2441' solde='3000000'/><credit num='2844' solde='1000000'/>"
         "<debit num='5211' solde='500000'/><credit num='1013' solde='2500000'/>",
         "AM", 2000000},
        {"a receivable and a payable",
         "<debit num='4111' solde='800000'/><credit num='4011' solde='600000'/>"
         "<debit num='5211' solde='300000'/><credit num='1013' solde='500000'/>",
         "BI", 800000},
    };
    // A sale on credit and its collection, a purchase and its payment, equipment bought and
    // depreciated; one sale in the next year.
    const std::vector<velArticle> year = {
        velEntry("2025-02-10 00:00:00:000", {velLine(0, "4111", "1180000"),
                                             velLine(1, "7011", "1000000"),
                                             velLine(1, "4431", "180000")}),
        velEntry("2025-03-10 00:00:00:000",
                 {velLine(0, "5211", "900000"), velLine(1, "4111", "900000")}),
        velEntry("2025-04-10 00:00:00:000",
                 {velLine(0, "6011", "500000"), velLine(1, "4011", "500000")}),
        velEntry("2025-05-10 00:00:00:000",
                 {velLine(0, "4011", "400000"), velLine(1, "5211", "400000")}),
        velEntry("2025-06-10 00:00:00:000",
                 {velLine(0, "2441", "600000"), velLine(1, "5211", "600000")}),
        velEntry("2025-12-31 00:00:00:000",
                 {velLine(0, "6813", "150000"), velLine(1, "2844", "150000")}),
        velEntry("2026-02-10 00:00:00:000",
                 {velLine(0, "5211", "100000"), velLine(1, "7011", "100000")}),
    };
    for (const auto& c : cases)
    {
        const std::string firstDay = velBalances("2025-01-01", c.lines);
        const std::string dayBefore = velBalances("2024-12-31", c.lines);
        for (const char* workingDate : {"2025-12-31 12:00:00:000", "2026-12-31 12:00:00:000"})
        {
            const velStatementLines before = statements(dayBefore, year, workingDate);
            EXPECT_TRUE(manager.integriteBilan()) << c.what << " " << workingDate;
            // The opening is there to be compared: N-1's in 2025, N-2's in 2026.
            const bool next = wxString(workingDate).StartsWith("2026");
            const double shown = next ? manager.getOld2AmountByReference(c.line)
                                      : manager.getOldAmountByReference(c.line);
            EXPECT_EQ(std::abs(shown), c.opening) << c.what << " " << workingDate;
            const velStatementLines first = statements(firstDay, year, workingDate);
            EXPECT_TRUE(manager.integriteBilan()) << c.what << " " << workingDate;
            EXPECT_EQ(velDifferences(first, before), "") << c.what << " " << workingDate;
            // The TAFIRE balances, and in 2026 its N-1 column too: the change from the opening.
            EXPECT_EQ(emplois("control"), ressources("control")) << c.what << " " << workingDate;
            if (next)
            {
                EXPECT_EQ(oldEmplois("control"), oldRessources("control")) << c.what;
                EXPECT_GT(oldEmplois("control"), 0) << c.what;
            }
        }
    }
    EXPECT_TRUE(log.texts(wxLOG_Error).empty()) << log.texts(wxLOG_Error).front();
}

const char* const velCompanyCapital =
    "<credit num='1013' solde='10000000'/><debit num='5211' solde='10000000'/>";

// Its balance sheet's N-1 column is the opening, and its TAFIRE the change from it: uses
// (equipment 3 000 000, receivables and VAT 1 810 000) equal resources (payables 4 130 000,
// self-financing 355 000, the bank's fall 325 000). In 2026 they are the N-1 column.
TEST_F(velOpeningStatements, ACompanyCreatedWithinTheYearHasItsOpeningAsItsStart)
{
    post(velBalances("2025-03-01", velCompanyCapital), velCompanyFirstYear(), "2025-12-31 12:00:00:000");
    EXPECT_TRUE(manager.integriteBilan());
    EXPECT_EQ(manager.getOldAmountByReference("BT"), 10000000);
    EXPECT_EQ(manager.getOldAmountByReference("CA"), -10000000);
    EXPECT_EQ(manager.getBrutByReference("BT"), 9675000);
    const struct
    {
        const char* ref;
        double emplois, ressources;
    } lines[] = {
        {"GB", 3000000, 0}, {"GI", 1810000, 0}, {"GJ", 0, 4130000}, {"GK", 0, 325000},
        {"GL", 0, 355000},  {"GO", 0, 0},       {"control", 4810000, 4810000},
    };
    for (const auto& l : lines)
    {
        EXPECT_EQ(emplois(l.ref), l.emplois) << l.ref;
        EXPECT_EQ(ressources(l.ref), l.ressources) << l.ref;
    }

    post(velBalances("2025-03-01", velCompanyCapital), velCompanyFirstYear(), "2026-12-31 12:00:00:000");
    EXPECT_TRUE(manager.integriteBilan());
    EXPECT_EQ(manager.getOld2AmountByReference("BT"), 10000000);
    for (const auto& l : lines)
    {
        EXPECT_EQ(oldEmplois(l.ref), l.emplois) << l.ref << " in 2026";
        EXPECT_EQ(oldRessources(l.ref), l.ressources) << l.ref << " in 2026";
    }
    EXPECT_TRUE(log.texts(wxLOG_Error).empty()) << log.texts(wxLOG_Error).front();
}

// Books taken over within the year carry income accounts: the opening is the exercise's own
// figures, as a movement of it, its N-1 column empty, and no exercise's start.
TEST_F(velOpeningStatements, AnOpeningWithIncomeAccountsCountsThemInItsExercise)
{
    for (const char* date : {"2025-01-01", "2025-03-01"})
    {
        const velStatementLines lines = statements(
            velBalances(date, "<debit num='5211' solde='1000000'/>"
                              "<debit num='6011' solde='300000'/>"
                              "<credit num='1013' solde='800000'/>"
                              "<credit num='7011' solde='500000'/>"),
            {velEntry("2025-06-01 00:00:00:000", {velLine(0, "4111", "236000"),
                                                  velLine(1, "7011", "200000"),
                                                  velLine(1, "4431", "36000")})},
            "2025-12-31 12:00:00:000");
        EXPECT_TRUE(manager.integriteBilan()) << date;
        // The result counts the opening's income accounts.
        EXPECT_EQ(manager.getBrutByReference("XI"), -400000) << date;
        EXPECT_EQ(manager.getBrutByReference("BT"), 1000000) << date;
        for (const auto& [line, attributes] : lines)
        {
            if (line.StartsWith("references "))
            {
                EXPECT_TRUE(attributes.Contains(" old= "))
                    << date << " " << line << ": " << attributes;
            }
        }
        // The books hold no start of this exercise: its TAFIRE columns are empty, and the
        // statements say why: an opening of 1 January that carries income accounts, or books
        // that start during the exercise.
        EXPECT_EQ(emplois("GK"), 0) << date;
        EXPECT_EQ(emplois("control"), 0) << date;
        EXPECT_EQ(ressources("control"), 0) << date;
        const wxString root = lines.at("references");
        EXPECT_EQ(velAttributeOf(root, "takeover"),
                  velAt((date + std::string(" 00:00:00:000")).c_str()).Format("%x"))
            << date;
        EXPECT_EQ(velAttributeOf(root, "takeoverN"),
                  wxString(date).EndsWith("01-01") ? "firstDay" : "during")
            << date;
        EXPECT_EQ(velAttributeOf(root, "takeoverN1"), "(none)") << date;
    }
    EXPECT_TRUE(log.texts(wxLOG_Error).empty()) << log.texts(wxLOG_Error).front();
}

// Over each opening, the TAFIRE computes a column only for an exercise whose start the books
// hold: for an opening of balance-sheet accounts (on the exercise's first day, within the year,
// on 31 December of the year before) the N column is the change from the opening and the N-1
// column, the year before the books, is empty on every line and on the total row; the next
// exercise's N-1 column is this one's N, line by line. For books taken over within the year
// both columns are empty, and the annexes close on the balance sheet.
TEST_F(velOpeningStatements, TheTafireHasAColumnOnlyForAnExerciseWhoseStartTheBooksHold)
{
    const struct
    {
        const char* what;
        std::string balances;
        std::vector<velArticle> entries;
        bool takeover;
    } cases[] = {
        {"on the first day", velBalances("2025-01-01", velCompanyCapital), velCompanyFirstYear(),
         false},
        {"within the year", velBalances("2025-03-01", velCompanyCapital), velCompanyFirstYear(),
         false},
        {"on 31 December of the year before", velBalances("2024-12-31", velCompanyCapital),
         velCompanyFirstYear(), false},
        {"within the year with classes 6 to 8", velBalances("2025-06-30", velTakeoverLines),
         velTakeoverHalfYear(), true},
    };
    // The N column of a balance-sheet opening, as before: uses and resources of each line.
    const std::map<wxString, std::pair<double, double>> column = {
        {"GB", {3000000, 0}},       {"GI", {1810000, 0}}, {"GJ", {0, 4130000}},
        {"GK", {0, 325000}},        {"GL", {0, 355000}},
        {"control", {4810000, 4810000}}};
    for (const auto& c : cases)
    {
        const velStatementLines lines =
            statements(c.balances, c.entries, "2025-12-31 12:00:00:000");
        EXPECT_TRUE(manager.integriteBilan()) << c.what;
        std::map<wxString, std::pair<double, double>> first;
        for (const char* ref : velTafireLines)
        {
            const auto expected = column.find(ref);
            const std::pair<double, double> n =
                c.takeover || expected == column.end() ? std::make_pair(0.0, 0.0)
                                                       : expected->second;
            EXPECT_EQ(emplois(ref), n.first) << c.what << " " << ref;
            EXPECT_EQ(ressources(ref), n.second) << c.what << " " << ref;
            EXPECT_EQ(oldEmplois(ref), 0) << c.what << " " << ref;
            EXPECT_EQ(oldRessources(ref), 0) << c.what << " " << ref;
            const wxString& attributes = lines.at(wxString("references ") + ref);
            EXPECT_TRUE(attributes.Contains(" oldTafire= oldEmplois= oldRessources= "))
                << c.what << " " << ref << ": " << attributes;
            first[ref] = {emplois(ref), ressources(ref)};
        }
        // The total row's two sums, as the fragment gives them.
        const wxString total = lines.at("references control");
        // Only books taken over say why a column is empty: a first exercise's N-1 is the year
        // before the books.
        EXPECT_EQ(lines.at("references"),
                  c.takeover ? "takeover=06/30/2025 takeoverN=during " : "")
            << c.what;
        if (!c.takeover)
        {
            // The balance sheet's N-1 column is the opening.
            EXPECT_EQ(manager.getOldAmountByReference("BT"), 10000000) << c.what;
            EXPECT_EQ(manager.getOldAmountByReference("CA"), -10000000) << c.what;
        }
        else
        {
            // The whole year's result; the annexes close on the balance sheet's gross and
            // depreciation of the equipment.
            EXPECT_EQ(manager.getBrutByReference("XI"), -550000);
            ASSERT_NE(fixedAssets("AM"), nullptr);
            ASSERT_NE(depreciation("AM"), nullptr);
            EXPECT_EQ(manager.getBrutByReference("AM"), 3000000);
            EXPECT_EQ(fixedAssets("AM")->brutOuverture, 3000000);
            EXPECT_EQ(fixedAssets("AM")->brutCloture, manager.getBrutByReference("AM"));
            EXPECT_EQ(depreciation("AM")->ouverture, 300000);
            EXPECT_EQ(depreciation("AM")->cloture, -manager.getAmortByReference("AM"));
            EXPECT_EQ(depreciation("AM")->cloture, 450000);
        }

        // The next exercise: its N-1 column is this exercise's N, line by line, the total row's
        // two sums included.
        const velStatementLines next =
            statements(c.balances, c.entries, "2026-12-31 12:00:00:000");
        EXPECT_TRUE(manager.integriteBilan()) << c.what << " in 2026";
        for (const char* ref : velTafireLines)
        {
            EXPECT_EQ(oldEmplois(ref), first[ref].first) << c.what << " " << ref << " in 2026";
            EXPECT_EQ(oldRessources(ref), first[ref].second)
                << c.what << " " << ref << " in 2026";
        }
        const wxString totals = next.at("references control");
        // 2025's result, never closed nor allocated, is still in 2026's CJ: the line under CJ
        // and XI says so.
        const wxString attributes = next.at("references");
        const int gap = attributes.Find("resultGap=");
        ASSERT_NE(gap, wxNOT_FOUND) << c.what << ": " << attributes;
        EXPECT_EQ(attributes.Left(size_t(gap)),
                  c.takeover ? "takeover=06/30/2025 takeoverN1=during " : "")
            << c.what;
        EXPECT_TRUE(attributes.Contains("account 13 still holds the result of the financial "
                                        "year 2025, not allocated."))
            << c.what << ": " << attributes;
        EXPECT_EQ(velAttributeOf(totals, "oldEmplois"), velAttributeOf(total, "emplois"))
            << c.what;
        EXPECT_EQ(velAttributeOf(totals, "oldRessources"), velAttributeOf(total, "ressources"))
            << c.what;
        if (!c.takeover)
        {
            EXPECT_NE(velAttributeOf(totals, "oldEmplois"), "") << c.what;
        }
        if (c.takeover)
        {
            EXPECT_EQ(depreciation("AM")->ouverture, 450000);
            EXPECT_EQ(fixedAssets("AM")->brutOuverture, 3000000);
        }
    }
    EXPECT_TRUE(log.texts(wxLOG_Error).empty()) << log.texts(wxLOG_Error).front();
}
} // namespace
