// The statement computation over a ledger posted in the test: the sums by prefix, the lookups,
// the evaluation of the definition tables, the TAFIRE, the annexes, the result elements and the
// balance-sheet integrity test.
#include "../velGL/velLedgerTestData.h"

#include "velPeriodForTests.h"
#include "velReferenceManager.h"
#include "velReferentiel.h"
#include "velTestLog.h"

#include <wx/sstream.h>

#include <gtest/gtest.h>

namespace
{
// Turns UTF-8 literals into the list type that the manager's prefix and reference lookups take,
// keeping their order and any duplicates.
wxArrayString velNums(std::initializer_list<const char*> items)
{
    wxArrayString list;
    for (const char* item : items)
        list.Add(wxString::FromUTF8(item));
    return list;
}

// An element's text as the document writer lays it out.
wxString velText(wxXmlNode* node)
{
    // The document takes the node as its root, so the node is freed when the document goes out of
    // scope on return. Callers pass only nodes they have no further use for.
    wxXmlDocument document;
    document.SetRoot(node);
    wxStringOutputStream out(nullptr, wxConvUTF8);
    // Saves with an indent of two spaces per level, which is the layout the expected strings spell
    // out.
    document.Save(out, 2);
    wxString text = out.GetString();
    // Drops the first line, which is the XML declaration that Save writes before the root. Trim
    // then removes the trailing newline, leaving only the element and its children.
    text = text.AfterFirst('\n');
    text.Trim();
    return text;
}

// The opening balance from pairs of account and signed amount (debit positive): at the start
// of exercise N, or at the date given.
std::string velOpening(std::initializer_list<std::pair<const char*, const char*>> lines,
                       const std::string& date = "2025-01-01 00:00:00:000")
{
    // Every pair goes into a single balance dated at the given time. A leading minus picks a
    // credit line, and amount + 1 skips the sign, so {"2183", "-40"} becomes <credit num='2183'
    // solde='40'/>. Any other amount is written unchanged as a debit.
    std::string text = "<balances><balance date='" + date + "' realisation='true'>";
    for (const auto& [num, amount] : lines)
        text += amount[0] == '-'
                    ? std::string("<credit num='") + num + "' solde='" + (amount + 1) + "'/>"
                    : std::string("<debit num='") + num + "' solde='" + amount + "'/>";
    return text + "</balance></balances>";
}

// A manager over a posted ledger and the model "M" of the given tables.
class velStatements : public ::testing::Test
{
protected:
    // Exercise N runs over 2025. Tests that open at 2024-12-31 put the opening before N starts;
    // tests that use the default date put it at N's first instant.
    velPeriodScope period{"2025-01-01 00:00:00:000", "2025-12-31 12:00:00:000"};
    // Makes chart SYSCOHADA_CG with model M the current system for as long as the test runs.
    velValueScope<velSystem> system{velCurrentSystem, velSystem("SYSCOHADA_CG", "M")};
    // Fixes the number format to comma thousands separators and a dot before the cents, which is
    // how the expected strings are written.
    velLocaleScope locale{"en_US.UTF-8"};
    // Collects what the code logs, so tests can compare the messages level by level.
    velTestLog log;
    std::unique_ptr<velPostedLedger> posted;
    std::unique_ptr<wxXmlDocument> config;
    // Declared after posted and config, so it is destroyed before the ledger and configuration
    // whose pointers it receives in open.
    velReferenceManager manager;

    void open(const std::string& balances, std::vector<velArticle> entries,
              const std::string& tables)
    {
        // Posts the entries over the opening balances and replaces any ledger from an earlier
        // open.
        posted = std::make_unique<velPostedLedger>(balances, std::move(entries));
        config = velParseXml(wxString::FromUTF8("<conf><m>" + tables + "</m></conf>"));
        // Each open calls init again on the same manager, so a test can reopen it with new
        // balances, as the integrity test does for each case.
        manager.init(config.get(), &posted->ledger, false);
    }

    // Every line's "ref=net/old" as computed.
    const velReference& line(const char* code)
    {
        // Returns the first line whose code matches. When codes are duplicated, later lines with
        // the same code are never reached.
        for (const velReference& r : manager.getReferences())
            if (r.ref == code)
                return r;
        // A static placeholder lets the function still return a reference. ADD_FAILURE marks the
        // test as failed but lets it carry on.
        static velReference none("", SOLDE_NUL, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        ADD_FAILURE() << "no line " << code;
        return none;
    }

    void generate()
    {
        // generate hands back nodes that the caller owns. Only the computed lines it leaves behind
        // are checked here, so each node is deleted at once.
        for (wxXmlNode* node : manager.generate())
            delete node;
    }
};

// Empty annex sections. A configuration that leaves them out logs the 2782b and 2782c errors seen
// in the faulty-definitions test.
const char* const velEmptyAnnexes = "<immobilisations/><amortissements/><pmvalues/>";

TEST_F(velStatements, SumsByPrefixFromTheFirstCharacterOnTheChosenViews)
{
    open(
        velOpening({{"2154", "300"}, {"2183", "-40"}, {"521", "1000"}, {"101", "-1260"}},
                   "2024-12-31 00:00:00:000"),
        {velEntry("2025-03-01 00:00:00:000", {velLine(0, "2154", "100"), velLine(1, "521", "100")}),
         velEntry("2025-04-01 00:00:00:000", {velLine(0, "601", "7"), velLine(1, "521", "7")})},
        "<references/>" + std::string(velEmptyAnnexes));
    generate();
    const wxArrayString none;
    // Balances are signed, with debits positive. Prefix 2 takes 2154 (300 + 100 = 400) and 2183
    // (−40), giving 360.
    EXPECT_EQ(manager.getSoldeByNum("2", none, false), 360);
    // 21 matches the same two accounts as 2, so the result is 360 + 360.
    EXPECT_EQ(manager.getSoldeByNums(velNums({"2", "21"}), none, false), 720); // counted twice
    EXPECT_EQ(manager.getSoldeByNum("", none, false), 0);      // every account: the books balance
    EXPECT_EQ(manager.getSoldeByNum("1", none, false), -1260); // not 2154 nor 521
    // The totals leave out the opening balance even on the cumulative view, so 2154's debits are
    // the March 100 alone.
    EXPECT_EQ(manager.getTotalDebitByNum("2154", none, false), 100);
    // Credit totals come out negative: 521 was credited 100 and then 7.
    EXPECT_EQ(manager.getTotalCreditByNum("521", none, false), -107);
    // The exercise view holds the postings of N alone; the cumulative one the opening too.
    EXPECT_EQ(manager.getSoldeByNum("2154", none, true), 100);
    EXPECT_EQ(manager.getSoldeByNum("2154", none, false), 400);

    velSoldeTypes debit{SOLDE_DEBITEUR, SOLDE_DEBITEUR};
    // The side is checked account by account. Under 21, 2154's debit of 400 counts and 2183's
    // credit of −40 is dropped. Under 5, 521 holds 1000 − 107 = 893.
    EXPECT_EQ(manager.getSolde(velNums({"21", "5"}), debit, none, false), 400 + 893);
    EXPECT_EQ(manager.getSolde(velNums({"2183"}), velSoldeTypes{SOLDE_CREDITEUR}, none, false),
              -40);
    EXPECT_EQ(manager.getSolde(velNums({"2183"}), velSoldeTypes{SOLDE_DEBITEUR}, none, false), 0);
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
    // Three prefixes against two sides logs a fatal error, and the sum is 0.
    EXPECT_EQ(manager.getSolde(velNums({"21", "5", "1"}), debit, none, false), 0);
    EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>{"Erreur fatale 567"});
    // Empty prefix and side lists yield 0.
    EXPECT_EQ(manager.getSolde(wxArrayString(), velSoldeTypes(), none, false), 0);
}

TEST_F(velStatements, EvaluatesTheTablesInOrderWithCarriedSummedAndSubtractedLines)
{
    open(velOpening({{"2154", "300"}, {"2183", "200"}, {"521", "500"}, {"101", "-1000"}}),
         {velEntry("2025-06-30 00:00:00:000", {velLine(0, "681", "50"), velLine(1, "2815", "50")}),
          velEntry("2025-07-01 00:00:00:000", {velLine(0, "521", "80"), velLine(1, "701", "80")})},
         "<references>"
         "<table type='debit'>"
         "<element ref='AA'><brut num='21'/><minus num='2183'/><amort num='281'/></element>"
         "<element ref='AB'><brut num='2183'/></element>"
         "<element ref='AZ'><sum ref='AA'/><sum ref='AB'/></element>"
         "<element ref='BS'><brut num='52' type_solde='debiteur'/></element>"
         "<element ref='CO'><sum ref='AZ'/><sum ref='BS'/></element>"
         "<element ref='CR' report='AZ'/>"
         "</table>"
         "<table type='credit'>"
         "<element ref='CA'><brut num='10'/><amort num='281'/></element>"
         "<element ref='CJ' fromResultTable='true'><brut num='6'/><brut num='7'/></element>"
         "<element ref='EE'><sum ref='CA'/><sum ref='CJ'/></element>"
         "<element ref='EX' report='CO'/>"
         "</table></references>" +
             std::string(velEmptyAnnexes));
    generate();
    // 21 holds 2154 (300) and 2183 (200), and the minus prefix takes 2183 back out, leaving 300.
    // The depreciation prefix 281 reads 2815's credit of 50 as −50.
    EXPECT_EQ(line("AA").brut, 300);
    EXPECT_EQ(line("AA").amort, -50);
    EXPECT_EQ(line("AZ").brut, 500);
    EXPECT_EQ(line("AZ").amort, -50);
    // AZ's 500 plus BS, which is 521's debit of 500 + 80 = 580.
    EXPECT_EQ(line("CO").brut, 1080);
    EXPECT_EQ(line("CR").brut, 500); // carried with its depreciation on a debit table
    EXPECT_EQ(line("CR").amort, -50);
    EXPECT_EQ(line("CA").amort, 0); // no depreciation on a credit table
    // The fromResultTable line sums 681's 50 and 701's −80.
    EXPECT_EQ(line("CJ").brut, -30);
    // CA's 101 (−1000) plus CJ's −30.
    EXPECT_EQ(line("EE").brut, -1030);
    EXPECT_EQ(line("EX").amort, 0);
    EXPECT_EQ(line("AA").soldeType, SOLDE_DEBITEUR);
    EXPECT_EQ(line("CA").soldeType, SOLDE_CREDITEUR);
    // CO's net of 1080 − 50 = 1030 matches EE's credit of 1030, so the balance sheet holds.
    EXPECT_TRUE(manager.integriteBilan());
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

TEST_F(velStatements, ReportsFaultyDefinitionsAndStillComputesTheLines)
{
    open(velOpening({{"521", "10"}, {"101", "-10"}}), {},
         "<references><table><element ref='A'><brut num='5' type_solde='both'/></element></table>"
         "<table type='other' fromResultTable='maybe'><element><sum ref='LATER'/></element>"
         "<element ref='LATER' fromResultTable='yes'/></table>"
         "<table type='tafire'><element ref='F'><flux type='neither'><brut "
         "num='5'/></flux></element>"
         "</table></references>");
    generate();
    // The messages follow the definitions table by table, which shows that each line is computed
    // as it is read. The last three concern the annex sections, which this configuration leaves
    // out.
    const std::vector<wxString> expected = {
        wxS("E392 Impossible d'initialiser le gestionnaire de référence"), // at init
        wxS("Erreur n°24ja: Données corrompues"),
        "Type de solde inconnu",
        wxS("Erreur n°24ia: Table non reconnu other"),
        "E6778 attribut fromResultTable invalide maybe",
        wxS("Erreur n°24jb: Données corrompues"),
        // The line without code reads LATER, not yet computed, for each amount.
        wxS("Erreur 602: Référence manquante.LATER"),
        wxS("Erreur 601: Référence manquante lors de l'édition du bilan.LATER"),
        wxS("Erreur 601: Référence manquante.LATER"),
        wxS("Erreur 601: Référence manquante lors de l'édition du bilan.LATER"),
        "E6778 attribut fromResultTable invalide yes",
        wxS("Erreur n°24m: Tafire, Type de flux inconnu"),
        wxS("Erreur n°2782b au noeud des immobilisations"),
        wxS("Erreur n°2782b au noeud des immobilisations"),
        wxS("Erreur n°2782c au noeud des amortissements"),
    };
    EXPECT_EQ(log.texts(wxLOG_Error), expected);
    // Every element still yields a line despite the errors: A, the one without a code, LATER and
    // F.
    ASSERT_EQ(manager.getReferences().size(), 4u);
    EXPECT_EQ(manager.getReferences()[0].brut, 10); // a side it does not know filters nothing
    EXPECT_EQ(manager.getReferences()[1].ref, "");
}

TEST_F(velStatements, LookupsFindTheFirstLineAndNameTheMissingCode)
{
    open(velOpening({{"521", "10"}, {"101", "-10"}}), {},
         "<references><table type='debit'><element ref='X'><brut num='5'/></element>"
         "<element ref='X'><brut num='1'/></element></table></references>" +
             std::string(velEmptyAnnexes));
    generate();
    // Both lines are coded X. The first one, on prefix 5 (521's 10), is the one found.
    EXPECT_EQ(manager.getBrutByReference("X"), 10);
    // Drops what generate logged, so that only the lookups' messages are compared.
    log.clear();
    EXPECT_EQ(manager.getBrutByReference("CO"), 0);
    EXPECT_EQ(manager.getAmortByReference("CO"), 0);
    // The missing CO adds 0 and X adds its emplois of 10. Each lookup names the missing code, and
    // some also name the statement they were computing.
    EXPECT_EQ(manager.getEmploisByReferences(velNums({"CO", "X"})), 10);
    const std::vector<wxString> expected = {
        wxS("Erreur 601: Référence manquante lors de l'édition du bilan.CO"),
        wxS("Erreur 602: Référence manquante.CO"),
        wxS("Erreur 601: Référence manquante lors de l'édition du tafire.CO")};
    EXPECT_EQ(log.texts(wxLOG_Error), expected);
}

TEST_F(velStatements, TheIntegrityTestComparesToHalfACentAndShowsBothTotals)
{
    struct Case
    {
        const char* assets;
        const char* liabilities;
        bool balanced;
        const char* message;
    } cases[] = {
        {"0.3", "-0.1", true, nullptr}, // with 0.2 below: 0.1 + 0.2 is not exactly 0.3
        {"1500", "-1499.5", false, "Actif: 1500 Passif: 1499.7"},
        {"0.2", "0", true, nullptr},
    };
    // CO takes prefix 5 (521) and EE takes prefix 1 (101 and 102), so the liabilities always
    // include 102's −0.2.
    for (const Case& c : cases)
    {
        open(velOpening({{"521", c.assets}, {"101", c.liabilities}, {"102", "-0.2"}}), {},
             "<references><table type='debit'><element ref='CO'><brut num='5'/></element></table>"
             "<table type='credit'><element ref='EE'><brut num='1'/></element></table>"
             "</references>" +
                 std::string(velEmptyAnnexes));
        // Clears the log on every pass, so only this case's message is compared.
        log.clear();
        // In the second case, 1500 against 1499.5 + 0.2 = 1499.7 differs by 0.3. That is more than
        // half a cent, so the check fails and logs both totals, with the liabilities shown
        // positive.
        EXPECT_EQ(manager.integriteBilan(), c.balanced) << c.assets;
        EXPECT_EQ(log.texts(wxLOG_Message),
                  c.message ? std::vector<wxString>{c.message} : std::vector<wxString>());
    }
}

TEST_F(velStatements, WritesTheResultElementsInTheInterfaceLocale)
{
    open(velOpening({{"2154", "1500.5"}, {"2815", "-500"}, {"101", "-1000.5"}}), {},
         "<references><table type='debit'><element ref='AA'><brut num='2154'/><amort num='2815'/>"
         "</element><element ref='Z'/></table><table type='credit'><element ref='CA'>"
         "<brut num='101'/></element></table></references>"
         "<immobilisations><element ref='AJ'><compt num='2154'/></element><bad/></immobilisations>"
         "<amortissements><element ref='AJ'><compt num='2815'/></element></amortissements>"
         "<pmvalues/>");
    // AA's depreciation is written positive and its net is 1500.50 − 500. Nothing is posted in N,
    // so the old figures equal the current ones.
    generate();
    const wxString expectedEn =
        "<references>\n"
        "  <element ref=\"AA\" brut=\"1,500.50\" amort=\"500\" net=\"1,000.50\" old=\"1,000.50\" "
        "old2=\"\" var1=\"1,000.50\" var2=\"\" emplois=\"1,500.50\" ressources=\"\" "
        "oldTafire=\"1,500.50\" oldEmplois=\"1,500.50\" oldRessources=\"\"/>\n"
        "  <element ref=\"Z\" brut=\"\" amort=\"\" net=\"\" old=\"\" old2=\"\" var1=\"\" var2=\"\" "
        "emplois=\"\" ressources=\"\" oldTafire=\"\" oldEmplois=\"\" oldRessources=\"\"/>\n"
        "  <element ref=\"CA\" brut=\"1,000.50\" amort=\"\" net=\"1,000.50\" old=\"1,000.50\" "
        "old2=\"\" var1=\"\" var2=\"1,000.50\" emplois=\"\" ressources=\"1,000.50\" "
        "oldTafire=\"-1,000.50\" oldEmplois=\"\" oldRessources=\"1,000.50\"/>\n"
        "</references>";
    // Whole amounts drop the decimals (500), while amounts with cents keep two. Zero comes out as
    // an empty field, as on every attribute of Z, which has no definitions.
    EXPECT_EQ(velText(manager.referencesToXml()), expectedEn);
    // The unknown <bad/> child still yields a blank line with an empty code, after logging E266.
    // Because <pmvalues/> is empty, there are no disposals to write.
    EXPECT_EQ(velText(manager.immobilisationsToXml()),
              "<immobilisations>\n"
              "  <element ref=\"AJ\" brut_ouverture=\"1,500.50\" augmentation1=\"\" "
              "augmentation2=\"\" augmentation3=\"\" diminution1=\"\" diminution2=\"\" "
              "brut_cloture=\"1,500.50\"/>\n"
              "  <element ref=\"\" brut_ouverture=\"\" augmentation1=\"\" augmentation2=\"\" "
              "augmentation3=\"\" diminution1=\"\" diminution2=\"\" brut_cloture=\"\"/>\n"
              "</immobilisations>");
    EXPECT_EQ(velText(manager.cessionsToXml()), "<cessions/>");
    EXPECT_EQ(log.texts(wxLOG_Error),
              std::vector<wxString>{"E266 Noeud element attendu obtenu: bad"});

    // The text getters format when they are called, so switching locale afterwards changes the
    // separators without generating again.
    velLocaleScope french("fr_FR.UTF-8");
    EXPECT_EQ(manager.getReferences()[0].getBrutAsString(), "1 500,50");
    EXPECT_EQ(manager.getReferences()[2].getNetAsString(), "1 000,50");
}

TEST_F(velStatements, TextFormsFollowTheLineSide)
{
    // On a credit line, the negative gross of −1500 shows as 1,500 and appears under var2 rather
    // than var1. The −200 shows as resources of 200, while the old TAFIRE figure keeps its minus
    // sign.
    const velReference credit("C", SOLDE_CREDITEUR, -1500, 0, 0, 0, 0, 0, 300, 0, -200, -100);
    EXPECT_EQ(credit.getBrutAsString(), "1,500");
    EXPECT_EQ(credit.getNetAsString(), "1,500");
    EXPECT_EQ(credit.getVar2AsString(), "1,500");
    EXPECT_EQ(credit.getVar1AsString(), "");
    EXPECT_EQ(credit.getAmortAsString(), "");
    EXPECT_EQ(credit.getRessourcesAsString(), "200");
    EXPECT_EQ(credit.getOldTafireAsString(), "-100");
    EXPECT_EQ(credit.getOldRessourcesAsString(), "100");
    EXPECT_EQ(credit.getOldEmploisAsString(), "");
    // Negative zero is written as an empty field, not as -0.
    const velReference zero("Z", SOLDE_DEBITEUR, -0.0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(zero.getBrutAsString(), "");
    EXPECT_EQ(zero.getVar1AsString() + zero.getVar2AsString(), "");
}

TEST_F(velStatements, FiguresAreWrittenToTheCentWithoutExponent)
{
    const double residue = 0.1 + 0.2 - 0.3; // 5.55e-17
    // Every field holding only the residue is blank once rounded to the cent, while 0.1 + 0.2
    // keeps two decimals as 0.30.
    const velReference line("R", SOLDE_DEBITEUR, 0.1 + 0.2, residue, 0, -0.3, 0, 0, residue,
                            residue, residue, 0);
    EXPECT_EQ(line.getNetAsString(), "");
    EXPECT_EQ(line.getVar1AsString() + line.getVar2AsString(), "");
    EXPECT_EQ(line.getOldAsString(), "");
    EXPECT_EQ(line.getEmploisAsString(), "");
    EXPECT_EQ(line.getRessourcesAsString(), "");
    EXPECT_EQ(line.getOldTafireAsString(), "");
    EXPECT_EQ(line.getBrutAsString(), "0.30");
    // For the closing figure, 0.1 plus 0.2 less 0.3 leaves the same residue, which is written
    // blank.
    const velAnnexeAmortLine annex("A", 0.1, 0.2, 0.3);
    EXPECT_EQ(annex.getClotureAsString(), "");

    // Large figures come out in full, with grouping and no exponent, and the credit line is again
    // shown positive.
    const velReference large("L", SOLDE_CREDITEUR, -1e15, -12345678901234.56, 0, 0, 0, 0, 0, 0,
                             0, 0);
    EXPECT_EQ(large.getBrutAsString(), "1,000,000,000,000,000");
    EXPECT_EQ(large.getOldAsString(), "12,345,678,901,234.56");
}

// Mends: a carried debit line keeps its own gross of N-1 (its depreciation is added once), and
// the N-2 gross subtracts the "minus" prefixes as N and N-1 do.
TEST_F(velStatements, ACarriedDebitLineCountsItsPreviousDepreciationOnce)
{
    // Exercise N is 2027, N-1 starts in 2026 and N-2 in 2025, so an opening at the default
    // 2025-01-01 date counts in both earlier exercises.
    velPeriodScope lateYear("2027-01-01 00:00:00:000", "2027-12-31 12:00:00:000",
                            "2027-01-01 00:00:00:000");
    velPeriodValueScope<wxDateTime> n1(&velPeriodValues::previousExerciseStart,
                                       velAt("2026-01-01 00:00:00:000"));
    velPeriodValueScope<wxDateTime> n2(&velPeriodValues::previousExercise2Start,
                                       velAt("2025-01-01 00:00:00:000"));
    open(velOpening({{"2154", "1000"}, {"2183", "100"}, {"2815", "-200"}, {"101", "-900"}}), {},
         "<references><table type='debit'>"
         "<element ref='AA'><brut num='21'/><minus num='2183'/><amort num='2815'/></element>"
         "<element ref='AC' report='AA'/></table></references>" +
             std::string(velEmptyAnnexes));
    generate();
    // 21 is 2154 (1000) plus 2183 (100), less the minus prefix 2183, which gives 1000 for both N-1
    // and N-2.
    EXPECT_EQ(line("AA").oldBrut, 1000);
    EXPECT_EQ(line("AA").old2Brut, 1000);
    // Gross 1000 and depreciation −200 give 800, so 2815 is counted once on the carried line.
    EXPECT_EQ(line("AC").oldBrut + line("AC").oldAmort, 800);
    EXPECT_EQ(line("AC").old2Brut + line("AC").old2Amort, 800);
}

TEST_F(velStatements, AnnexesFollowTransfersRevaluationsAndTheExercisesDisposals)
{
    // The entry moves the sale price from 822 to 131 at year end, and the flag below marks it as
    // the closing entry.
    velArticle closing =
        velEntry("2025-12-31 00:00:00:000", {velLine(0, "822", "700"), velLine(1, "131", "700")});
    closing.sigMark = true;
    open(
        velOpening({{"2154", "1000"}, {"2815", "-400"}, {"521", "1000"}, {"101", "-1600"}},
                   "2024-12-31 00:00:00:000"),
        {velEntry("2025-02-01 00:00:00:000", {velLine(0, "2154", "300"), velLine(1, "521", "300")}),
         velEntry("2025-03-01 00:00:00:000", {velLine(0, "2183", "50"), velLine(1, "2154", "50")}),
         velEntry("2025-04-01 00:00:00:000", {velLine(0, "2154", "20"), velLine(1, "1061", "20")}),
         velEntry("2025-05-01 00:00:00:000", {velLine(0, "681", "100"), velLine(1, "2815", "100")}),
         // A disposal: the asset out at its book value, then the price.
         velEntry("2025-06-01 00:00:00:000",
                  {velLine(0, "2815", "150"), velLine(0, "812", "50"), velLine(1, "2154", "200")}),
         velEntry("2025-06-01 00:00:00:000", {velLine(0, "521", "700"), velLine(1, "822", "700")}),
         closing},
        "<references/>"
        "<immobilisations><element ref='AM'><compt num='2154'/></element></immobilisations>"
        "<amortissements><element ref='AM'><compt num='2815'/><other/></element></amortissements>"
        "<pmvalues><element ref='AI'><compt num='812' type='vnc'/><compt num='822' type='prix'/>"
        "<compt num='9' type='x'/></element></pmvalues>");
    generate();
    ASSERT_EQ(manager.getAnnexeImmoLines().size(), 1u);
    const velAnnexeImmoLine& immo = manager.getAnnexeImmoLines()[0];
    // 2154 opens at 1000, buys 300 against cash, transfers 50 to 2183, is revalued by 20 against
    // 1061 and disposes of 200. The closing is 1000 + 300 + 20 − 200 − 50 = 1070.
    EXPECT_EQ(immo.brutOuverture, 1000);
    EXPECT_EQ(immo.augmentation1, 300);
    EXPECT_EQ(immo.augmentation2, 0);
    EXPECT_EQ(immo.augmentation3, 20);
    EXPECT_EQ(immo.diminution1, 200);
    EXPECT_EQ(immo.diminution2, 50);
    EXPECT_EQ(immo.brutCloture, 1070);
    const velAnnexeAmortLine& amort = manager.getAnnexeAmortLines()[0];
    // 2815 opens at 400, takes a charge of 100 through 681 and has 150 written back on the
    // disposal, so 400 + 100 − 150 = 350.
    EXPECT_EQ(amort.ouverture, 400);
    EXPECT_EQ(amort.dotation, 100);
    EXPECT_EQ(amort.reprise, 150);
    EXPECT_EQ(amort.cloture, 350);
    const velAnnexePMVCLine& disposal = manager.getAnnexePMVCLines()[0];
    EXPECT_EQ(disposal.brut, 50);
    EXPECT_EQ(disposal.prix, 700); // the closing into the result left it
    // The price of 700 less the book value of 50 held on 812, which has type vnc.
    EXPECT_EQ(disposal.pmvalue, 650);
    // The first error comes from the unknown compt type x; the second from the <other/> child
    // where a compt was expected.
    const std::vector<wxString> expected = {"E262 Attribut type non valide: x",
                                            "E383 Noeud compt attendu"};
    EXPECT_EQ(log.texts(wxLOG_Error), expected);
}
} // namespace
