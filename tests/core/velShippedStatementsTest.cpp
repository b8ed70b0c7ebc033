// The statements of the shipped SYSCOHADA_SN model over ledgers posted in the test: the balance
// sheet balances whatever leaf account is used, and a year of ordinary operations gives a
// TAFIRE whose uses equal its resources.
#include "../velGL/velLedgerTestData.h"

#include "velDocGen.h"
#include "velReferenceManager.h"
#include "velReferentiel.h"
#include "velTestLog.h"

#include <wx/filename.h>

#include <gtest/gtest.h>

namespace
{
// VEL_SOURCE_DIR must expand to a string literal for this concatenation. The trailing slash lets a
// language folder name be appended.
const char* const velModelFolder = VEL_SOURCE_DIR "/data/instances/SYSCOHADA_SN/default/";

// A failed load is reported as a non-fatal failure naming the path. The document is still
// returned, so the caller carries on with it unloaded.
std::unique_ptr<wxXmlDocument> velLoadXml(const wxString& path)
{
    auto document = std::make_unique<wxXmlDocument>();
    EXPECT_TRUE(document->Load(path)) << path;
    return document;
}

// The leaf accounts of classes 1 to 8 of the shipped chart.
void velLeaves(const wxXmlNode* node, wxArrayString& leaves)
{
    // Recursive walk. A compt with a compt child is a parent: it is descended into and never
    // listed itself. Child elements of other names are skipped, and a leaf is kept by the first
    // character of its number, so 4011 is kept and a number starting with 9 is not.
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetName() != "compt")
            continue;
        bool parent = false;
        for (const wxXmlNode* c = child->GetChildren(); c; c = c->GetNext())
            parent |= c->GetName() == "compt";
        const wxString num = child->GetAttribute("num");
        if (parent)
            velLeaves(child, leaves);
        else if (num[0] >= '1' && num[0] <= '8')
            leaves.Add(num);
    }
}

// Parameterized by the language folder name, which is appended to the model folder to load
// conf.xml and template.xml. The scope members are built in declaration order before config and
// manager and destroyed after them. gtest builds a new fixture for each test and each parameter.
class velShippedStatements : public ::testing::TestWithParam<const char*>
{
protected:
    velPeriodScope period{"2025-01-01 00:00:00:000", "2025-12-31 12:00:00:000"};
    velValueScope<velSystem> system{velCurrentSystem, velSystem("SYSCOHADA_CG", "SYSCOHADA_SN")};
    velLocaleScope locale{"en_US.UTF-8"};
    velTestLog log;
    std::unique_ptr<wxXmlDocument> config =
        velLoadXml(wxString(velModelFolder) + GetParam() + "/conf.xml");
    velReferenceManager manager;

    double emplois(const char* code)
    {
        return manager.getEmploisByReference(code);
    }
    // The negation turns what the manager returns for resources into the positive amounts the
    // tables expect. For example, the 5000 loan compares as 5000 on GQ.
    double ressources(const char* code)
    {
        return -manager.getRessourcesByReference(code);
    }
};

TEST_P(velShippedStatements, EveryLeafOfClassesOneToEightBalancesAgainstCash)
{
    const auto chart = velLoadXml(wxString(velModelFolder) + GetParam() + "/template.xml");
    // The chart lies two levels below the root. The first child of the root's first child must be
    // plan_comptable, which the ASSERT checks before the walk.
    const wxXmlNode* plan = chart->GetRoot()->GetChildren()->GetChildren();
    ASSERT_EQ(plan->GetName(), "plan_comptable");
    wxArrayString leaves;
    velLeaves(plan, leaves);
    // Requiring more than 500 leaves makes an empty or truncated walk fail here, rather than pass
    // with nothing checked.
    ASSERT_GT(leaves.size(), 500u);
    wxArrayString failed;
    // Each leaf is put once on the debit side and once on the credit side of an opening balance of
    // 1234.56, against 571 on the other side, and integriteBilan must hold for both.
    for (const wxString& leaf : leaves)
        for (bool debit : {true, false})
        {
            const std::string num = leaf.ToStdString();
            const std::string side = debit ? "debit" : "credit";
            const std::string other = debit ? "credit" : "debit";
            velPostedLedger posted(
                "<balances><balance date='2025-01-01 00:00:00:000' realisation='true'><" + side +
                " num='" + num + "' solde='1234.56'/><" + other +
                " num='571' solde='1234.56'/></balance></balances>");
            // The same manager is initialised again for each posting, each time over a new ledger.
            manager.init(config.get(), &posted.ledger, false);
            if (!manager.integriteBilan())
                failed.Add(leaf + " " + side);
        }
    EXPECT_TRUE(failed.empty()) << wxJoin(failed, ',');
    // The streamed message is only evaluated when the expectation fails, that is when the error
    // list is non-empty, so front() has an element.
    EXPECT_TRUE(log.texts(wxLOG_Error).empty()) << log.texts(wxLOG_Error).front();
}

// A year of ordinary operations, checked line by line by hand.
TEST_P(velShippedStatements, AnOrdinaryYearGivesEqualUsesAndResources)
{
    // 822 receives the 900 sale price below, and this entry moves it to 131 at year end. sigMark
    // is set on this entry alone.
    velArticle closing =
        velEntry("2025-12-31 00:00:00:000", {velLine(0, "822", "900"), velLine(1, "131", "900")});
    closing.sigMark = true;
    // Opening balance: 11000 debit on 521 against 10000 on 1013 and 1000 on 121, so it balances
    // before any entry.
    velPostedLedger posted(
        "<balances><balance date='2024-12-31 00:00:00:000' realisation='true'>"
        "<debit num='521' solde='11000'/><credit num='1013' solde='10000'/>"
        "<credit num='121' solde='1000'/></balance></balances>",
        {
            // Equipment bought on credit, partly paid; depreciation.
            velEntry("2025-01-10 00:00:00:000",
                     {velLine(0, "2441", "6000"), velLine(1, "481", "6000")}),
            velEntry("2025-02-10 00:00:00:000",
                     {velLine(0, "481", "4000"), velLine(1, "521", "4000")}),
            velEntry("2025-12-31 00:00:00:000",
                     {velLine(0, "6813", "1200"), velLine(1, "2844", "1200")}),
            // A disposal: cost 1000, depreciated 300, sold 900 and cashed.
            velEntry(
                "2025-06-01 00:00:00:000",
                {velLine(0, "2844", "300"), velLine(0, "812", "700"), velLine(1, "2441", "1000")}),
            velEntry("2025-06-01 00:00:00:000",
                     {velLine(0, "485", "900"), velLine(1, "822", "900")}),
            velEntry("2025-06-15 00:00:00:000",
                     {velLine(0, "521", "900"), velLine(1, "485", "900")}),
            // A loan and a repayment; a capital increase; an investment grant.
            velEntry("2025-03-01 00:00:00:000",
                     {velLine(0, "521", "5000"), velLine(1, "162", "5000")}),
            velEntry("2025-09-01 00:00:00:000",
                     {velLine(0, "162", "1000"), velLine(1, "521", "1000")}),
            velEntry("2025-04-01 00:00:00:000",
                     {velLine(0, "521", "3000"), velLine(1, "1013", "3000")}),
            velEntry("2025-04-02 00:00:00:000",
                     {velLine(0, "521", "2000"), velLine(1, "141", "2000")}),
            // Dividends declared, partly paid.
            velEntry("2025-05-01 00:00:00:000",
                     {velLine(0, "121", "500"), velLine(1, "465", "500")}),
            velEntry("2025-05-20 00:00:00:000",
                     {velLine(0, "465", "300"), velLine(1, "521", "300")}),
            // Goods bought, stocked and written down; sales, a collection and a bad-debt provision.
            velEntry("2025-02-01 00:00:00:000",
                     {velLine(0, "6011", "4000"), velLine(1, "401", "4000")}),
            velEntry("2025-03-01 00:00:00:000",
                     {velLine(0, "401", "3000"), velLine(1, "521", "3000")}),
            velEntry("2025-12-31 00:00:00:000",
                     {velLine(0, "311", "2000"), velLine(1, "6031", "2000")}),
            velEntry("2025-12-31 00:00:00:000",
                     {velLine(0, "6593", "200"), velLine(1, "391", "200")}),
            velEntry("2025-07-01 00:00:00:000",
                     {velLine(0, "411", "8000"), velLine(1, "7011", "8000")}),
            velEntry("2025-08-01 00:00:00:000",
                     {velLine(0, "521", "6000"), velLine(1, "411", "6000")}),
            velEntry("2025-12-31 00:00:00:000",
                     {velLine(0, "6594", "500"), velLine(1, "491", "500")}),
            closing,
        });
    manager.init(config.get(), &posted.ledger, false);
    // Profit: sales 8000 plus price 900 gives 8900. Purchases 4000, less the 2000 stocked, plus
    // depreciation 1200, write-downs 200 and 500 and book value 700, gives 4600.
    EXPECT_TRUE(manager.integriteBilan());

    // Profit 8900 - 4600 = 4300; self-financing adds the depreciation and the book value
    // disposed of, less the price.
    EXPECT_EQ(manager.getBrutByReference("XI"), -4300);
    // 4300 + 1200 + 700 - 900 = 5300. Both this figure and XI come back negative, unlike the
    // positive TAFIRE amounts below.
    EXPECT_EQ(manager.getBrutByReference("CAFG"), -5300);
    // Expected TAFIRE amounts. GB is the 6000 of equipment, GE the 1000 repaid on the loan, GH
    // 2000 stocked less 200 written down. GL carries the 5300 of CAFG, GM the 900 price, and GO,
    // GP and GQ the 3000 capital, 2000 grant and 5000 loan. The uses 6000+1000+500+1800+1500+8600
    // and the resources 3200+5300+900+3000+2000+5000 both total the 19400 of control.
    const struct
    {
        const char* ref;
        double emplois, ressources;
    } lines[] = {
        {"GA", 0, 0},    {"GB", 6000, 0},
        {"GC", 0, 0},    {"GD", 0, 0},
        {"GE", 1000, 0}, {"GF", 0, 0},
        {"GG", 500, 0},  {"GH", 1800, 0}, // net stock
        {"GI", 1500, 0}, {"GJ", 0, 3200},
        {"GK", 8600, 0}, {"GL", 0, 5300},
        {"GM", 0, 900},  {"GN", 0, 0},
        {"GO", 0, 3000}, {"GP", 0, 2000},
        {"GQ", 0, 5000}, {"control", 19400, 19400},
    };
    // Each line is checked on both sides, and the message names the line.
    for (const auto& l : lines)
    {
        EXPECT_EQ(emplois(l.ref), l.emplois) << l.ref;
        EXPECT_EQ(ressources(l.ref), l.ressources) << l.ref;
    }
    // Three annex lines are expected, and the second carries this disposal. Book value is 1000 -
    // 300 = 700, the price is 900 and the gain is 900 - 700 = 200.
    ASSERT_EQ(manager.getAnnexePMVCLines().size(), 3u);
    const velAnnexePMVCLine& tangible = manager.getAnnexePMVCLines()[1];
    EXPECT_EQ(tangible.vnc, 700);
    EXPECT_EQ(tangible.prix, 900);
    EXPECT_EQ(tangible.pmvalue, 200);
    EXPECT_TRUE(log.texts(wxLOG_Error).empty()) << log.texts(wxLOG_Error).front();
}

// A small year (an opening balance sheet, a sale, its collection, a purchase, equipment bought
// and depreciated) with entries of fixed assets added: transfers between fixed-asset accounts,
// a contribution in kind, a revaluation and a disposal in two entries. Transfers are neither
// acquisitions nor disposals, a contribution is no revaluation, and a depreciation written off
// is no transfer; the TAFIRE's uses equal its resources in every case.
TEST_P(velShippedStatements, FixedAssetEntriesReachTheAnnexAndTheTafireAsAnAccountantSaysThey)
{
    // Debits 10000000+2000000+3000000+1000000 equal credits 2700000+13300000, so the opening
    // balance balances. The 2451 asset is fully depreciated on 2845 except for 300000.
    const std::string opening =
        "<balances><balance date='2024-12-31 00:00:00:000' realisation='true'>"
        "<debit num='5211' solde='10000000'/><debit num='2441' solde='2000000'/>"
        "<debit num='2451' solde='3000000'/><debit num='2741' solde='1000000'/>"
        "<credit num='2845' solde='2700000'/><credit num='1013' solde='13300000'/>"
        "</balance></balances>";
    // A lambda builds a new vector for each case, so the entries added by one case never reach the
    // next.
    const auto year = [] {
        return std::vector<velArticle>{
            velEntry("2025-03-01 00:00:00:000",
                     {velLine(0, "4111", "1000000"), velLine(1, "7011", "1000000")}),
            velEntry("2025-04-01 00:00:00:000",
                     {velLine(0, "5211", "600000"), velLine(1, "4111", "600000")}),
            velEntry("2025-05-01 00:00:00:000",
                     {velLine(0, "6011", "400000"), velLine(1, "4011", "400000")}),
            velEntry("2025-02-01 00:00:00:000",
                     {velLine(0, "2441", "500000"), velLine(1, "5211", "500000")}),
            velEntry("2025-12-31 00:00:00:000",
                     {velLine(0, "6813", "250000"), velLine(1, "2844", "250000")}),
        };
    };
    struct Annex
    {
        double acquisitions, transfersIn, revaluations, disposals, transfersOut;
    };
    // Worked cases. Paying 300000 into 2494 is an acquisition that lifts GB to 800000; moving it
    // to 2441 shows in AM only as 300000 transferred in and out. The contribution credits 1013, so
    // it is an acquisition (GB and AM 1000000) and also a GO resource of 500000. The two-entry
    // disposal clears 2700000 of depreciation and 300000 of book value from 2451, so AN shows the
    // full 3000000 disposed and the 350000 cashed appears as GM.
    const struct
    {
        const char* what;
        std::vector<velArticle> added;
        double gb, gd, gn, go, gm; // acquisitions, disposals and contributions of the TAFIRE
        Annex am, an, as;          // the fixed-asset annex's rows AM, AN and AS
    } cases[] = {
        {"the year alone", {}, 500000, 0, 0, 0, 0, {500000, 0, 0, 0, 0}, {}, {}},
        {"a transfer from equipment to furniture",
         {velEntry("2025-06-01 00:00:00:000",
                   {velLine(0, "2444", "200000"), velLine(1, "2441", "200000")},
                   "Reclassement matériel en mobilier")},
         500000, 0, 0, 0, 0, {500000, 200000, 0, 0, 200000}, {}, {}},
        {"an asset under construction put into service",
         {velEntry("2025-06-01 00:00:00:000",
                   {velLine(0, "2494", "300000"), velLine(1, "5211", "300000")}),
          velEntry("2025-09-01 00:00:00:000",
                   {velLine(0, "2441", "300000"), velLine(1, "2494", "300000")})},
         800000, 0, 0, 0, 0, {800000, 300000, 0, 0, 300000}, {}, {}},
        {"a transfer between financial assets",
         {velEntry("2025-06-01 00:00:00:000",
                   {velLine(0, "2751", "400000"), velLine(1, "2741", "400000")})},
         500000, 0, 0, 0, 0, {500000, 0, 0, 0, 0}, {}, {0, 400000, 0, 0, 400000}},
        {"a contribution in kind",
         {velEntry("2025-06-01 00:00:00:000",
                   {velLine(0, "2444", "500000"), velLine(1, "1013", "500000")},
                   "Apport en nature")},
         1000000, 0, 0, 500000, 0, {1000000, 0, 0, 0, 0}, {}, {}},
        {"a revaluation",
         {velEntry("2025-06-01 00:00:00:000",
                   {velLine(0, "2441", "100000"), velLine(1, "1061", "100000")})},
         500000, 0, 0, 0, 0, {500000, 0, 100000, 0, 0}, {}, {}},
        {"a disposal written as two entries, and its price",
         {velEntry("2025-06-01 00:00:00:000",
                   {velLine(0, "2845", "2700000"), velLine(1, "2451", "2700000")}),
          velEntry("2025-06-01 00:00:00:000",
                   {velLine(0, "812", "300000"), velLine(1, "2451", "300000")}),
          velEntry("2025-06-01 00:00:00:000",
                   {velLine(0, "5211", "350000"), velLine(1, "822", "350000")})},
         500000, 0, 0, 0, 350000, {500000, 0, 0, 0, 0}, {0, 0, 0, 3000000, 0}, {}},
    };
    // Finds a row by ref. A missing row records a failure and returns a zeroed Annex, so the
    // remaining checks still run. The fields are read in the order acquisitions, transfers in,
    // revaluations, disposals, transfers out.
    const auto annexRow = [this](const char* code) {
        for (const velAnnexeImmoLine& row : manager.getAnnexeImmoLines())
            if (row.ref == code)
                return Annex{row.augmentation1, row.augmentation2, row.augmentation3,
                             row.diminution1, row.diminution2};
        ADD_FAILURE() << "no row " << code;
        return Annex{};
    };
    const auto expectRow = [&](const char* what, const char* code, const Annex& expected) {
        const Annex row = annexRow(code);
        EXPECT_EQ(row.acquisitions, expected.acquisitions) << what << " " << code;
        EXPECT_EQ(row.transfersIn, expected.transfersIn) << what << " " << code;
        EXPECT_EQ(row.revaluations, expected.revaluations) << what << " " << code;
        EXPECT_EQ(row.disposals, expected.disposals) << what << " " << code;
        EXPECT_EQ(row.transfersOut, expected.transfersOut) << what << " " << code;
    };
    for (const auto& c : cases)
    {
        std::vector<velArticle> entries = year();
        entries.insert(entries.end(), c.added.begin(), c.added.end());
        velPostedLedger posted(opening, entries);
        // The same manager is initialised again over each case's new ledger.
        manager.init(config.get(), &posted.ledger, false);
        EXPECT_TRUE(manager.integriteBilan()) << c.what;
        EXPECT_EQ(emplois("GB"), c.gb) << c.what;
        EXPECT_EQ(emplois("GD"), c.gd) << c.what;
        EXPECT_EQ(ressources("GN"), c.gn) << c.what;
        EXPECT_EQ(ressources("GO"), c.go) << c.what;
        EXPECT_EQ(ressources("GM"), c.gm) << c.what;
        // A positive control total keeps the equality below from passing with both sides zero.
        EXPECT_GT(emplois("control"), 0) << c.what;
        EXPECT_EQ(emplois("control"), ressources("control")) << c.what;
        expectRow(c.what, "AM", c.am);
        expectRow(c.what, "AN", c.an);
        expectRow(c.what, "AS", c.as);
    }
    EXPECT_TRUE(log.texts(wxLOG_Error).empty()) << log.texts(wxLOG_Error).front();
}

// Random books over the shipped chart, some of their year-end entries closing the result: the
// balance sheet balances, its totals agree with the control lines, and the net result of the
// liabilities is the income statement's.
TEST_P(velShippedStatements, RandomBooksOverTheChartBalance)
{
    const auto chart = velLoadXml(wxString(velModelFolder) + GetParam() + "/template.xml");
    const wxXmlNode* plan = chart->GetRoot()->GetChildren()->GetChildren();
    // Twelve fixed seeds, so any failure reproduces; each draws 300 entries for 2025 over the
    // chart.
    for (std::uint64_t seed = 1; seed <= 12; ++seed)
    {
        velDocGenOptions options;
        options.seed = seed;
        options.year = 2025;
        options.entryCount = 300;
        velDrawnBooks books = velDrawBooks(options, *plan);
        // The ledger is reset on the chart and the drawn opening balances, fed every drawn entry
        // in order, then refreshed before the manager reads it.
        velGrandLivre ledger(false);
        ledger.reset(plan, books.balances->GetRoot());
        for (velArticle& entry : books.entries)
            ledger.proceed(entry);
        ledger.refresh();
        manager.init(config.get(), &ledger, false);
        // An ASSERT, so the first seed whose balance sheet does not balance ends the test before
        // its totals are compared.
        ASSERT_TRUE(manager.integriteBilan()) << seed;
        // net adds a line's gross and depreciation figures. CO and EE must be opposite, within
        // half a cent of rounding. BZ must equal CO and DZ equal EE exactly, and CJ must match XI.
        // XI must be non-zero, so that last match is not 0 against 0.
        const auto net = [this](const char* code)
        { return manager.getBrutByReference(code) + manager.getAmortByReference(code); };
        EXPECT_NEAR(net("CO"), -net("EE"), 0.005) << seed;
        EXPECT_EQ(net("BZ"), net("CO")) << seed;
        EXPECT_EQ(net("DZ"), net("EE")) << seed;
        EXPECT_NEAR(net("CJ"), net("XI"), 0.005) << seed;
        EXPECT_NE(net("XI"), 0) << seed;
    }
    EXPECT_TRUE(log.texts(wxLOG_Error).empty()) << log.texts(wxLOG_Error).front();
}

// Every test runs once for each language folder, so both configurations of the model are checked.
INSTANTIATE_TEST_SUITE_P(BothLanguages, velShippedStatements, ::testing::Values("fr_FR", "en_US"));
} // namespace
