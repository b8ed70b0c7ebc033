// SIG runs over a small hand-made book of 2025 (opening balance on 31 December 2024, working
// date 30 June 2025) on the installed model's "sig" table: the entries' results against the
// income statement worked out by hand, the ledger afterwards, and a module without SIG journal.
#include "velAccounting.h"

#include "velAmount.h"
#include "velBalance/velBalanceXml.h"
#include "velConvert.h"
#include "velAnswerModal.h"
#include "velDateText.h"
#include "velDemonstrationWindow.h"
#include "velDocumentFile.h"
#include "velGL/velGrandLivreBook.h"
#include "velTranslate.h"
#include "veljournal/velJrnCore.h"

#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/testing.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
struct velBookEntry
{
    const char* journal;
    const char* date;  // value date, "%Y-%m-%d"
    const char* reference;
    const char* lines; // "D 6011 1000000, C 4011 1000000"
};

const char* const velPurchases = "Journal des achats";
const char* const velSales = "Journal des ventes";
const char* const velBank = "Journal de banque";
const char* const velMisc = "Journal des opérations diverses";

// Five months of trade, services, staff and depreciation, and one sale after the working date.
const velBookEntry velBook[] = {
    {velPurchases, "2025-01-05", "Achat de marchandises",
     "D 6011 1000000, D 4452 180000, C 4011 1180000"},
    {velPurchases, "2025-02-10", "Fournitures de bureau", "D 6047 60000, C 4011 60000"},
    {velPurchases, "2025-03-05", "Achat de marchandises",
     "D 6011 800000, D 4452 144000, C 4011 944000"},
    {velSales, "2025-01-20", "Ventes de marchandises",
     "D 4111 1770000, C 7011 1500000, C 4431 270000"},
    {velSales, "2025-03-20", "Ventes de marchandises",
     "D 4111 1416000, C 7011 1200000, C 4431 216000"},
    {velSales, "2025-04-15", "Installation chez un client",
     "D 4111 2360000, C 7061 2000000, C 4431 360000"},
    {velSales, "2025-07-10", "Ventes de marchandises",
     "D 4111 590000, C 7011 500000, C 4431 90000"},
    {velBank, "2025-01-03", "Loyer du magasin", "D 6222 200000, C 5211 200000"},
    {velBank, "2025-02-03", "Loyer du magasin", "D 6222 200000, C 5211 200000"},
    {velBank, "2025-03-03", "Loyer du magasin", "D 6222 200000, C 5211 200000"},
    {velBank, "2025-04-03", "Loyer du magasin", "D 6222 200000, C 5211 200000"},
    {velBank, "2025-05-03", "Loyer du magasin", "D 6222 200000, C 5211 200000"},
    {velBank, "2025-02-15", "Transport sur ventes", "D 612 45000, C 5211 45000"},
    {velBank, "2025-03-31", "Frais bancaires", "D 631 15000, C 5211 15000"},
    {velBank, "2025-04-10", "Patente", "D 641 40000, C 5211 40000"},
    {velBank, "2025-04-30", "Intérêts reçus", "D 5211 10000, C 771 10000"},
    {velBank, "2025-05-15", "Cession de mobilier", "D 5211 100000, C 822 100000"},
    {velBank, "2025-05-20", "Intérêts de l'emprunt", "D 671 35000, C 5211 35000"},
    {velMisc, "2025-01-28", "Salaires", "D 6611 300000, D 6641 50000, C 422 300000, C 4311 50000"},
    {velMisc, "2025-02-28", "Salaires", "D 6611 300000, D 6641 50000, C 422 300000, C 4311 50000"},
    {velMisc, "2025-03-28", "Salaires", "D 6611 300000, D 6641 50000, C 422 300000, C 4311 50000"},
    {velMisc, "2025-04-28", "Salaires", "D 6611 300000, D 6641 50000, C 422 300000, C 4311 50000"},
    {velMisc, "2025-05-28", "Salaires", "D 6611 300000, D 6641 50000, C 422 300000, C 4311 50000"},
    {velMisc, "2025-05-15", "Sortie du mobilier cédé", "D 812 60000, C 2441 60000"},
    {velMisc, "2025-06-30", "Variation du stock de marchandises", "D 311 150000, C 6031 150000"},
    {velMisc, "2025-06-30", "Dotation aux amortissements", "D 6813 240000, C 2844 240000"},
    {velMisc, "2025-06-30", "Impôt sur le résultat", "D 891 50000, C 441 50000"},
};

// Two more exercises: 2026 ends on its 31 December depreciation, 2027 is closed at 30 June.
const velBookEntry velLaterBook[] = {
    {velPurchases, "2026-02-10", "Achat de marchandises",
     "D 6011 400000, D 4452 72000, C 4011 472000"},
    {velSales, "2026-03-10", "Ventes de marchandises",
     "D 4111 1180000, C 7011 1000000, C 4431 180000"},
    {velMisc, "2026-12-31", "Dotation aux amortissements", "D 6813 240000, C 2844 240000"},
    {velSales, "2027-04-12", "Ventes de marchandises",
     "D 4111 590000, C 7011 500000, C 4431 90000"},
    {velBank, "2027-05-03", "Loyer du magasin", "D 6222 200000, C 5211 200000"},
};

const char* const velChartAccounts[] = {
    "1013", "2441", "2844", "311", "4011", "4111", "422", "4311", "441", "4431", "4452", "5211",
    "6011", "6031", "6047", "612", "6222", "631", "641", "6611", "6641", "671", "6813", "7011",
    "7061", "771", "812", "822", "891"};

std::string velEntryXml(const velBookEntry& entry)
{
    std::ostringstream xml;
    xml << "<article label='' reference=\"" << entry.reference << "\" lettrage='' deleted='false'"
        << " recordDate='" << entry.date << " 09:00:00:000' valueDate='" << entry.date
        << " 00:00:00:000' validated='true' expanded='false' autoCosting='false'"
        << " costDriver='' costDriverUserType='debit'>";
    std::istringstream lines(entry.lines);
    std::string side, number, amount;
    while (lines >> side >> number >> amount)
    {
        if (amount.back() == ',')
            amount.pop_back();
        xml << "<mouvement label='' reference='' lettrage='' echeance='' type='"
            << (side == "D" ? "debit" : "credit") << "' number='" << number
            << "' deleted='false' value='" << amount << "'/>";
    }
    xml << "</article>";
    return xml.str();
}

// The book as a document of the installed model; its realised SIG journal deleted or not,
// with the later exercises or not.
std::string velBookXml(bool withSigJournal, bool laterYears)
{
    std::ostringstream xml;
    xml << "<?xml version='1.0' encoding='UTF-8'?>\n<velmora><exercice plan='SYSCOHADA_CG'"
           " model='SYSCOHADA_SN' designation_entreprise='Atelier Test' addresse=''"
           " numero_identification='' date_cloture='2025-12-31 00:00:00:000'><plan_comptable>";
    for (const char* number : velChartAccounts)
        xml << "<compt num='" << number << "' nom='Compte " << number << "'/>";
    xml << "<compt num='13' nom='Résultat net'>";
    for (int n = 131; n <= 139; ++n)
        xml << "<compt num='" << n << "' nom='Résultat " << n << "'/>";
    xml << "</compt></plan_comptable><livre_journal>";
    for (const char* journal : {velPurchases, velSales, velBank, velMisc})
    {
        xml << "<journal_auxiliaire budget='false' id='' deleted='false' nom=\"" << journal
            << "\" special_type=''>";
        for (const velBookEntry& entry : velBook)
            if (std::string(entry.journal) == journal)
                xml << velEntryXml(entry);
        for (const velBookEntry& entry : velLaterBook)
            if (laterYears && std::string(entry.journal) == journal)
                xml << velEntryXml(entry);
        xml << "</journal_auxiliaire>";
    }
    // A document always has its SIG journals (opening adds missing ones); a deleted one
    // leaves the module without.
    for (const char* budget : {"false", "true"})
            xml << "<journal_auxiliaire nom='Journal des Soldes Significatifs de Gestion'"
                   " budget='" << budget << "' deleted='"
                << (withSigJournal || budget[0] == 't' ? "false" : "true")
                << "' special_type='sig'/>";
    xml << "</livre_journal><balances>"
           "<balance date='2024-12-31 00:00:00:000' realisation='true'>"
           "<debit num='5211' solde='4000000'/><debit num='2441' solde='2400000'/>"
           "<credit num='2844' solde='480000'/><credit num='1013' solde='5920000'/></balance>"
           "<balance date='2024-12-31 00:00:00:000' realisation='false'/>"
           "</balances><instances/></exercice></velmora>\n";
    return xml.str();
}

class velSIGRunTest : public velDemonstrationWindow
{
protected:
    virtual bool withSigJournal() const { return true; }
    virtual bool laterYears() const { return false; }

    wxString documentPath() override
    {
        const wxString path = dir.path() + "/Atelier-2025.kadu";
        EXPECT_TRUE(velWriteDocumentText(wxString::FromUTF8(velBookXml(withSigJournal(), laterYears())), path));
        return path;
    }

    void SetUp() override
    {
        velDemonstrationWindow::SetUp();
        if (HasFatalFailure())
            return;
        frame->setDate(wxDateTime(30, wxDateTime::Jun, 2025));
        frame->doDateChanged();
        frame->setStartDate(wxDateTime(1, wxDateTime::Jan, 2025));
        frame->doStartDateChanged();
        working = velUserLimitDate();
        ASSERT_EQ(working, wxDateTime(30, wxDateTime::Jun, 2025));
        ASSERT_EQ(velUserStartDate(), wxDateTime(1, wxDateTime::Jan, 2025));
        module->initJournal(true); // the book posted at the working date, as a page does
    }

    /// The sum of the final balances of the accounts under the number, debit positive.
    double balance(const char* number) const
    {
        return module->getSoldeByPrefix(number, wxArrayString());
    }

    wxDateTime working;
};

class velSIGRunWithoutJournalTest : public velSIGRunTest
{
protected:
    bool withSigJournal() const override { return false; }
};

class velSIGLaterYearsTest : public velSIGRunTest
{
protected:
    bool laterYears() const override { return true; }

    /// The period set as the tool panel sets it, the book posted at its end as a page does.
    void setPeriod(const wxDateTime& start, const wxDateTime& end)
    {
        frame->setDate(end);
        frame->doDateChanged();
        frame->setStartDate(start);
        frame->doStartDateChanged();
        ASSERT_EQ(velUserStartDate(), start);
        ASSERT_EQ(velUserLimitDate(), end);
        module->initJournal(true);
    }

    /// Each SIG entry as its day, label and lines, by year, in the journal's order.
    std::map<int, std::vector<std::string>> closings() const
    {
        std::map<int, std::vector<std::string>> years;
        velJrnCore* sig = module->getSigJrn();
        for (size_t i = 0; sig && i < sig->getArticles().GetCount(); ++i)
        {
            const velArticle& entry = sig->getArticles()[i];
            if (entry.deleted || !entry.hasMouvements())
                continue;
            std::string text = std::string(velDateTimeToString(entry.valueDate).utf8_str()) +
                               " " + std::string(entry.getLabel().utf8_str()) + ":";
            for (size_t n = 0; n < entry.mouvements.GetCount(); ++n)
                text += std::string(entry.mouvements[n].type == 0 ? " D " : " C ") +
                        std::string(entry.mouvements[n].getNumber().utf8_str()) + " " +
                        std::string(entry.mouvements[n].getValue().utf8_str());
            years[entry.valueDate.GetYear()].push_back(text);
        }
        return years;
    }
};

// "D 139 135000": the side, account and amount of a line.
std::string velLineText(const velMouvement& line)
{
    return std::string(line.type == 0 ? "D " : "C ") + std::string(line.getNumber().utf8_str()) +
           " " + std::string(line.getValue().utf8_str());
}

double velTotal(const wxXmlNode& balance, const wxString& name)
{
    double value = 0;
    EXPECT_TRUE(velGetCurrentLocalDouble(balance.GetAttribute(name, "0"), &value))
        << balance.GetAttribute(name);
    return value;
}
} // namespace

TEST_F(velSIGRunTest, EachEntryCarriesItsIncomeStatementLineAndTheYearEndsInTheResult)
{
    EXPECT_DOUBLE_EQ(balance("4111"), 5546000); // the July sale lies after the working date
    const wxDateTime exerciseStarts[] = {velExerciseStart(), velPreviousExerciseStart(),
                                         velPreviousExercise2Start()};
    const wxString years[] = {velCurrentExercise(), velPreviousExercise(), velPreviousExercise2()};
    const int monthsBefore = velExerciseMonths();
    log.clear();
    module->writeSIG();
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
    EXPECT_EQ(velUserLimitDate(), working);
    // Nor the exercises.
    EXPECT_EQ(velExerciseStart(), exerciseStarts[0]);
    EXPECT_EQ(velPreviousExerciseStart(), exerciseStarts[1]);
    EXPECT_EQ(velPreviousExercise2Start(), exerciseStarts[2]);
    EXPECT_EQ(velCurrentExercise(), years[0]);
    EXPECT_EQ(velPreviousExercise(), years[1]);
    EXPECT_EQ(velPreviousExercise2(), years[2]);
    EXPECT_EQ(velExerciseMonths(), monthsBefore);
    // The run's own year ends move neither date of the period, nor its pickers.
    EXPECT_EQ(velUserStartDate(), wxDateTime(1, wxDateTime::Jan, 2025));
    EXPECT_EQ(frame->getStartDate(), wxDateTime(1, wxDateTime::Jan, 2025));
    EXPECT_EQ(frame->getDate(), working);

    // The income statement of the book worked out by hand (products +, charges -):
    // XA = TA 2700000 + RA -1800000 + RB 150000 (stock up)            = 1050000
    // XC = XB 4700000 (701 2700000 + 706 2000000) + RA + RB - RE 60000 - RG 45000
    //      - RH 1015000 (rent 1000000, bank fees 15000) - RI 40000     = 1890000
    // XD = XC - RK 1750000 (5 x (300000 + 50000))                      = 140000
    // XE = XD - RL 240000                                              = -100000
    // XF = TK 10000 - RM 35000                                         = -25000
    // XG = XE + XF                                                     = -125000
    // XH = TN 100000 - RO 60000                                        = 40000
    // XI = XG + XH - RS 50000                                          = -135000
    const std::map<std::string, std::string> results = {
        {"Trading margin", "C 132 1050000"},
        {"Value added", "C 133 1890000"},
        {"Gross operating surplus", "C 134 140000"},
        {"Operating income", "D 135 100000"},
        {"Financial result", "D 136 25000"},
        {"Income from ordinary activities", "D 137 125000"},
        {"Income outside ordinary activities", "C 138 40000"},
        {"Net income", "D 139 135000"},
    };
    velJrnCore* sig = module->getSigJrn();
    ASSERT_NE(sig, nullptr);
    std::map<std::string, std::string> written;
    const wxDateTime yearEnd(30, wxDateTime::Jun, 2025, 23, 59, 59, 999);
    for (size_t i = 0; i < sig->getArticles().GetCount(); ++i)
    {
        const velArticle& entry = sig->getArticles()[i];
        if (!entry.hasMouvements())
            continue; // the page's empty input entry
        const std::string label(entry.getLabel().utf8_str());
        // Nothing in 2024: its pass finds only the opening balance, with nothing to close.
        EXPECT_EQ(entry.valueDate, yearEnd) << label;
        EXPECT_TRUE(entry.sigMark) << label;
        double debit = 0;
        for (size_t n = 0; n < entry.mouvements.GetCount(); ++n)
            debit += entry.mouvements[n].getValueAsDouble();
        EXPECT_TRUE(velIsZeroAmount(debit)) << label;
        EXPECT_TRUE(written.emplace(label, velLineText(entry.mouvements.Last())).second) << label;
    }
    EXPECT_EQ(written, results);

    for (const char* number : {"6", "7", "8", "132", "133", "134", "135", "136", "137", "138"})
        EXPECT_NEAR(balance(number), 0.0, 1e-6) << number;
    EXPECT_DOUBLE_EQ(balance("139"), 135000);
    EXPECT_DOUBLE_EQ(balance("131"), 0);
    // The book is posted at the working date again.
    EXPECT_DOUBLE_EQ(balance("4111"), 5546000);

    std::unique_ptr<wxXmlNode> trial(velBalanceToXml(module->getGrandLivre()->sortedAll(), ""));
    for (const char* side : {"SoldeInitial", "Mouvement", "SoldeFinal"})
        EXPECT_TRUE(velIsZeroAmount(velTotal(*trial, wxString("total") + side + "Debit") -
                                    velTotal(*trial, wxString("total") + side + "Credit")))
            << side;
    EXPECT_GT(velTotal(*trial, "totalMouvementDebit"), 0);

    // The complete exercises only: 2024, with nothing to close; the closing cut at 30 June is
    // taken back; the book is back at 30 June.
    module->clearSIG();
    EXPECT_EQ(velUserLimitDate(), working);
    for (size_t i = 0; i < sig->getArticles().GetCount(); ++i)
        EXPECT_FALSE(sig->getArticles()[i].hasMouvements())
            << sig->getArticles()[i].getLabel() << " kept";
    EXPECT_DOUBLE_EQ(balance("7011"), -2700000);
    EXPECT_DOUBLE_EQ(balance("139"), 0);
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

TEST_F(velSIGRunWithoutJournalTest, EndsWithTheMessageAndGivesTheWorkingDateBack)
{
    ASSERT_EQ(module->getSigJrn(), nullptr);
    const double receivables = balance("4111");
    // Lambdas, not member pointers: gcc 12's dynamic-type check misreads a loop over those.
    const std::function<void()> runs[] = {[this] { module->writeSIG(); },
                                          [this] { module->clearSIG(); }};
    for (const std::function<void()>& run : runs)
    {
        log.clear();
        run();
        // The SIG journal is neither emptied nor written.
        const std::vector<wxString> errors = {
            wxString::FromUTF8("Impossible d'accéder au journal"), "E372 Journal SIG invalide"};
        EXPECT_EQ(log.texts(wxLOG_Error), errors);
        EXPECT_EQ(velUserLimitDate(), working);
        EXPECT_DOUBLE_EQ(balance("4111"), receivables);
        EXPECT_DOUBLE_EQ(balance("7011"), -2700000);
    }
}

// 2025 and 2026 closed, 2027 closed at 30 June; a late 2025 sale booked; then each command run
// with the period before the last closing rebuilds 2025 and gives 2026 and 2027 back line for
// line, 2026 at its 31 December with its depreciation, whatever day the period ends on.
TEST_F(velSIGLaterYearsTest, ARunForAnEarlierYearKeepsTheLaterClosings)
{
    const wxDateTime::Month jan = wxDateTime::Jan, dec = wxDateTime::Dec;
    ASSERT_NO_FATAL_FAILURE(setPeriod(wxDateTime(1, jan, 2025), wxDateTime(31, dec, 2025)));
    module->writeSIG();
    ASSERT_NO_FATAL_FAILURE(setPeriod(wxDateTime(1, jan, 2026), wxDateTime(31, dec, 2026)));
    module->writeSIG();
    ASSERT_NO_FATAL_FAILURE(setPeriod(wxDateTime(1, jan, 2027), wxDateTime(30, wxDateTime::Jun, 2027)));
    module->writeSIG();
    const std::map<int, std::vector<std::string>> closed = closings();
    ASSERT_EQ(closed.size(), 3u);
    ASSERT_EQ(closed.at(2027).front().substr(0, 10), "2027-06-30");
    // 2026: 1000000 of sales, 400000 of goods, 240000 of depreciation.
    const std::vector<std::string>& closed2026 = closed.at(2026);
    EXPECT_NE(std::find_if(closed2026.begin(), closed2026.end(),
                           [](const std::string& text) {
                               return text.find(" C 131 360000") != std::string::npos;
                           }),
              closed2026.end());

    velJrnCore* sales = module->getJrn(velSales);
    ASSERT_NE(sales, nullptr);
    velArticle late(-1, wxString(), wxString(), wxString());
    late.setLabel("Facture tardive");
    late.setReference("Facture tardive");
    late.valueDate = wxDateTime(20, wxDateTime::Nov, 2025);
    for (const velMouvement& line :
         {velMouvement(-1, 0, "4111", "236000", "", "", "", wxArrayString(), wxDateTime()),
          velMouvement(-1, 1, "7011", "200000", "", "", "", wxArrayString(), wxDateTime()),
          velMouvement(-1, 1, "4431", "36000", "", "", "", wxArrayString(), wxDateTime())})
        late.mouvements.Add(line);
    ASSERT_TRUE(sales->addArticle(late, false));

    struct Run
    {
        const char* name;
        wxDateTime start;
        wxDateTime end;
        bool completeYears;
    };
    const Run runs[] = {
        {"computed for 2025", wxDateTime(1, jan, 2025), wxDateTime(31, dec, 2025), false},
        {"complete years from 2026", wxDateTime(1, jan, 2026), wxDateTime(17, dec, 2026), true},
        {"computed up to 17/12/2026", wxDateTime(1, jan, 2026), wxDateTime(17, dec, 2026), false},
    };
    for (const Run& run : runs)
    {
        SCOPED_TRACE(run.name);
        ASSERT_NO_FATAL_FAILURE(setPeriod(run.start, run.end));
        log.clear();
        if (run.completeYears)
            module->clearSIG();
        else
            module->writeSIG();
        EXPECT_TRUE(log.texts(wxLOG_Error).empty());
        EXPECT_EQ(velUserLimitDate(), run.end);
        const std::map<int, std::vector<std::string>> now = closings();
        ASSERT_EQ(now.count(2025), 1u);
        EXPECT_NE(now.at(2025), closed.at(2025));
        EXPECT_EQ(now.count(2026) ? now.at(2026) : std::vector<std::string>(), closed2026);
        EXPECT_EQ(now.count(2027) ? now.at(2027) : std::vector<std::string>(), closed.at(2027));
        EXPECT_EQ(now.size(), 3u);
    }
}

// Two entries another program left in the SIG journal of 2025: its closing on 131, which the
// run asks about and replaces as an earlier closing when told, and a correction on 5211, kept
// and named. A sale booked afterwards in 2025 says once that 2025's closing is stale; the next
// run takes the notice back.
TEST_F(velSIGLaterYearsTest, AnotherProgramsClosingIsAskedAboutAndALaterChangeSaysItIsStale)
{
    ASSERT_NO_FATAL_FAILURE(setPeriod(wxDateTime(1, wxDateTime::Jan, 2025),
                                      wxDateTime(31, wxDateTime::Dec, 2025)));
    velJrnCore* sig = module->getSigJrn();
    ASSERT_NE(sig, nullptr);
    const auto entry = [](const char* reference, const wxDateTime& date, const char* debit,
                          const char* credit) {
        velArticle made(-1, wxString(), wxString(), wxString());
        made.setReference(wxString::FromUTF8(reference));
        made.valueDate = date;
        made.mouvements.Add(
            velMouvement(-1, 0, debit, "300", "", "", "", wxArrayString(), wxDateTime()));
        made.mouvements.Add(
            velMouvement(-1, 1, credit, "300", "", "", "", wxArrayString(), wxDateTime()));
        return made;
    };
    // Left in the file: the page itself takes no entry of the user's.
    sig->getArticles().Add(
        new velArticle(entry("Clôture 2025", wxDateTime(31, wxDateTime::Dec, 2025), "7011", "131")));
    const wxDateTime corrected(15, wxDateTime::Aug, 2025);
    sig->getArticles().Add(new velArticle(entry("Correction manuelle", corrected, "5211", "7011")));
    module->initJournal(true);

    wxString asked;
    log.clear();
    wxTEST_DIALOG(module->writeSIG(),
                  velAnswerModal<wxMessageDialog>([&asked](wxMessageDialog* box) {
                      asked = box->GetMessage();
                      return int(wxID_YES);
                  }));
    EXPECT_NE(asked.find(wxString::FromUTF8("\"Clôture 2025\"")), wxString::npos) << asked;
    EXPECT_NE(asked.find("131"), wxString::npos) << asked;
    const std::vector<wxString> kept = {
        "1 entry of this journal was not written by the SIG calculation and is kept: " +
        velDateAsShown(corrected) + " \"Correction manuelle\""};
    EXPECT_EQ(log.texts(wxLOG_Message), kept);
    std::vector<std::string> references;
    for (size_t i = 0; i < sig->getArticles().GetCount(); ++i)
        if (sig->getArticles()[i].hasMouvements() && !sig->getArticles()[i].writtenBySIG)
            references.push_back(sig->getArticles()[i].getStoredReference().utf8_str().data());
    EXPECT_EQ(references, std::vector<std::string>{"Correction manuelle"});
    // 2025 closed once, at its 31 December; nothing later.
    const std::map<int, std::vector<std::string>> closed = closings();
    EXPECT_EQ(closed.size(), 1u);
    EXPECT_DOUBLE_EQ(balance("7011"), 0);

    wxStatusBar* status = frame->GetStatusBar();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetStatusText(3), "");
    velJrnCore* sales = module->getJrn(velSales);
    ASSERT_NE(sales, nullptr);
    const wxString stale = wxString::Format(
        velTranslate("The SIG closing of %d no longer follows its entries: run \"%s\" again."),
        2025, velTranslate("Compute the SIG"));
    ASSERT_TRUE(sales->addArticle(
        entry("Facture tardive", wxDateTime(20, wxDateTime::Nov, 2025), "4111", "7011"), false));
    EXPECT_EQ(status->GetStatusText(3), stale);
    // Said once: cleared by hand, a second change says nothing more.
    status->SetStatusText(wxString(), 3);
    ASSERT_TRUE(sales->addArticle(
        entry("Avoir", wxDateTime(21, wxDateTime::Nov, 2025), "7011", "4111"), false));
    EXPECT_EQ(status->GetStatusText(3), "");
    module->writeSIG();
    ASSERT_TRUE(sales->addArticle(
        entry("Facture", wxDateTime(22, wxDateTime::Nov, 2025), "4111", "7011"), false));
    EXPECT_EQ(status->GetStatusText(3), stale);
    module->writeSIG();
    EXPECT_EQ(status->GetStatusText(3), "");
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}
