// "Calculer les SIG" and "SIG des exercices clos" clicked on the ribbon over three exercises,
// the period typed into the tool panel's pickers and the document saved with Ctrl+S: a run
// for an earlier year keeps the later closings in the saved file, and the next year opens on
// the result in 131.
#include "velConvert.h"
#include "velDateText.h"
#include "velDemonstrationWindow.h"
#include "velDlg/velDialogParts.h"
#include "velDocumentFile.h"
#include "velFrame/velCageControl.h"
#include "velFrame/velFrame.h"
#include "velGuiWait.h"
#include "velPeriodFigures.h"
#include "velRibbonPoints.h"
#include "velShownMessageBoxes.h"
#include "velTestXml.h"
#include "velTranslate.h"
#include "velTypedEntry.h"
#include "veljournal/velJrnCore.h"

#include <gtest/gtest.h>
#include <wx/datectrl.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Opening balance on 1 January 2025; 2025 on a loss, 2026 on a profit that a depreciation of
// 31 December lowers, 2027 with a sale and a rent.
const char* const velSIGBook = R"(<?xml version='1.0' encoding='UTF-8'?>
<velmora><exercice plan='SYSCOHADA_CG' model='SYSCOHADA_SN' designation_entreprise='Atelier SIG'
 addresse='' numero_identification='' date_cloture='2025-12-31 00:00:00:000'><plan_comptable>
<compt num='1013' nom='Capital'/><compt num='12' nom='Report à nouveau'>
<compt num='129' nom='Report débiteur'><compt num='1291' nom='Perte à reporter'/></compt>
</compt>
<compt num='13' nom='Résultat net'><compt num='131' nom='Bénéfice'/>
<compt num='132' nom='Marge commerciale'/><compt num='133' nom='Valeur ajoutée'/>
<compt num='134' nom='EBE'/><compt num='135' nom='Résultat d’exploitation'/>
<compt num='136' nom='Résultat financier'/><compt num='137' nom='RAO'/>
<compt num='138' nom='HAO'/><compt num='139' nom='Perte'/></compt>
<compt num='2441' nom='Mobilier'/><compt num='2844' nom='Amortissements'/>
<compt num='4011' nom='Fournisseurs'/><compt num='4111' nom='Clients'/>
<compt num='5211' nom='Banque'/><compt num='6011' nom='Achats'/><compt num='6222' nom='Loyers'/>
<compt num='6813' nom='Dotations'/><compt num='7011' nom='Ventes'/></plan_comptable>
<livre_journal>
<journal_auxiliaire budget='false' id='' deleted='false' nom='Journal des ventes' special_type=''>
%ENTRIES%</journal_auxiliaire>
<journal_auxiliaire nom='Journal des Soldes Significatifs de Gestion' budget='false' deleted='false' special_type='sig'>%SIG%</journal_auxiliaire>
<journal_auxiliaire nom='Journal des Soldes Significatifs de Gestion' budget='true' deleted='false' special_type='sig'/>
</livre_journal><balances>
<balance date='2025-01-01 00:00:00:000' realisation='true'><debit num='5211' solde='4000000'/>
<debit num='2441' solde='2400000'/><credit num='1013' solde='6400000'/></balance>
<balance date='2025-01-01 00:00:00:000' realisation='false'/></balances><instances/>
</exercice></velmora>
)";

struct velEntry
{
    const char* date;
    const char* debit;
    const char* credit;
    const char* amount;
};

const velEntry velEntries[] = {
    {"2025-03-10", "6011", "4011", "900000"},  {"2025-05-20", "4111", "7011", "600000"},
    {"2026-02-10", "6011", "4011", "400000"},  {"2026-03-10", "4111", "7011", "1000000"},
    {"2026-12-31", "6813", "2844", "240000"},  {"2027-04-12", "4111", "7011", "500000"},
    {"2027-05-03", "6222", "5211", "200000"},
};

// An entry as the file holds it; lines "D 5211 300, C 7011 300".
wxString velArticleXml(const char* valueDate, const char* reference, const char* lines)
{
    wxString xml = wxString::Format(
        "<article label='' reference=\"%s\" lettrage='' deleted='false' recordDate='%s' "
        "valueDate='%s' validated='true' expanded='false' autoCosting='false' costDriver='' "
        "costDriverUserType='debit'>",
        wxString::FromUTF8(reference), valueDate, valueDate);
    wxArrayString parts = wxSplit(lines, ',');
    for (wxString part : parts)
    {
        const wxArrayString words = wxSplit(part.Trim(false), ' ');
        xml += wxString::Format("<mouvement label='' reference='' lettrage='' echeance='' "
                                "type='%s' number='%s' deleted='false' value='%s'/>",
                                words[0] == "D" ? "debit" : "credit", words[1], words[2]);
    }
    return xml + "</article>\n";
}

wxString velSIGDocument(const wxString& sigEntries = wxString())
{
    wxString entries;
    for (const velEntry& e : velEntries)
        entries += wxString::Format(
            "<article label='' reference='Vente' lettrage='' deleted='false' recordDate='%s "
            "09:00:00:000' valueDate='%s 00:00:00:000' validated='true' expanded='false' "
            "autoCosting='false' costDriver='' costDriverUserType='debit'>"
            "<mouvement label='' reference='' lettrage='' echeance='' type='debit' number='%s' "
            "deleted='false' value='%s'/><mouvement label='' reference='' lettrage='' "
            "echeance='' type='credit' number='%s' deleted='false' value='%s'/></article>\n",
            e.date, e.date, e.debit, e.amount, e.credit, e.amount);
    wxString text = wxString::FromUTF8(velSIGBook);
    text.Replace("%ENTRIES%", entries);
    text.Replace("%SIG%", sigEntries);
    return text;
}

class velSIGRunWindow : public velDemonstrationWindow
{
protected:
    /// What the file's SIG journal holds when opened.
    virtual wxString sigEntries() const { return wxString(); }

    wxString documentPath() override
    {
        const wxString path = dir.path() + "/Atelier.kadu";
        EXPECT_TRUE(velWriteDocumentText(velSIGDocument(sigEntries()), path));
        return path;
    }

    void SetUp() override
    {
        velDemonstrationWindow::SetUp();
        if (HasFatalFailure())
            return;
        frame->Show();
        frame->Raise();
        ASSERT_TRUE(velRunUntil([&] { return startPicker()->IsShownOnScreen(); }));
        ASSERT_TRUE(velRunUntilActive(*frame)) << "the keys would go to another window";
    }

    wxDatePickerCtrl* endPicker() const { return frame->getCageControl()->endDatePicker; }
    wxDatePickerCtrl* startPicker() const { return frame->getCageControl()->startDatePicker; }

    /// Types the day into "to:" as the picker shows dates, then Enter; "From:" follows into
    /// the day's year.
    void typeEnd(const wxDateTime& day)
    {
        wxTextCtrl* text = velTextPart(endPicker());
        ASSERT_NE(text, nullptr);
        ASSERT_TRUE(velRunUntilActive(*frame)) << "the keys would go to another window";
        text->SetFocus();
        ASSERT_TRUE(velRunUntil([&] { return text->HasFocus(); }, 3000));
        text->SelectAll();
        simulator.Text(velDateAsShown(day).utf8_str());
        simulator.Char(WXK_RETURN);
        ASSERT_TRUE(velRunUntil([&] { return velUserLimitDate().IsSameDate(day); }, 3000))
            << velDateAsShown(day) << " typed, " << velDateAsShown(velUserLimitDate())
            << " applied";
        ASSERT_EQ(velUserStartDate().GetYear(), day.GetYear());
        velRunFor(100);
    }

    /// Clicks the command's ribbon button; returns once the run has changed the document.
    void runFromTheRibbon(const char* command)
    {
        ASSERT_FALSE(frame->getDocument()->IsModified());
        ASSERT_NO_FATAL_FAILURE(velClickRibbonCommand(*frame, simulator, command));
        ASSERT_TRUE(velRunUntil([&] { return frame->getDocument()->IsModified(); }, 20000))
            << command << " changed nothing";
    }

    /// Clicks "Calculer les SIG"; returns once the SIG journal holds a closing of the year.
    void closeFromTheRibbon(int year)
    {
        const auto closed = [&] {
            velJrnCore* sig = module->getSigJrn();
            for (size_t i = 0; sig && i < sig->getArticles().GetCount(); ++i)
                if (sig->getArticles()[i].hasMouvements() &&
                    sig->getArticles()[i].valueDate.GetYear() == year)
                    return true;
            return false;
        };
        ASSERT_FALSE(closed());
        ASSERT_NO_FATAL_FAILURE(velClickRibbonCommand(*frame, simulator, "WRITE_SIG"));
        ASSERT_TRUE(velRunUntil(closed, 20000)) << year << " not closed";
    }

    /// Ctrl+S, and the saved file's SIG entries: each as its day, label and lines, by year.
    std::map<int, std::vector<std::string>> saveAndReadClosings()
    {
        std::map<int, std::vector<std::string>> years;
        simulator.Char('S', wxMOD_CONTROL);
        EXPECT_TRUE(velRunUntil([&] { return !frame->getDocument()->IsModified(); }, 20000))
            << "not saved";
        wxString text;
        EXPECT_TRUE(velReadKaduFile(dir.path() + "/Atelier.kadu", text));
        const std::unique_ptr<wxXmlDocument> saved = velParseXml(text);
        if (!saved || !saved->GetRoot())
            return years;
        for (const wxXmlNode* part = saved->GetRoot()->GetChildren()->GetChildren(); part;
             part = part->GetNext())
            for (const wxXmlNode* journal = part->GetName() == "livre_journal"
                                                ? part->GetChildren()
                                                : nullptr;
                 journal; journal = journal->GetNext())
            {
                if (journal->GetAttribute("special_type") != "sig" ||
                    journal->GetAttribute("budget") == "true")
                    continue;
                for (const wxXmlNode* entry = journal->GetChildren(); entry;
                     entry = entry->GetNext())
                {
                    const wxString date = entry->GetAttribute("valueDate");
                    std::string line = std::string(date.utf8_str()) + " " +
                                       std::string(entry->GetAttribute("reference").utf8_str()) +
                                       (entry->GetAttribute("sigRun") == "true" ? " [run]" : "") +
                                       ":";
                    for (const wxXmlNode* m = entry->GetChildren(); m; m = m->GetNext())
                        line += " " + std::string(m->GetAttribute("type").utf8_str()) + " " +
                                std::string(m->GetAttribute("number").utf8_str()) + " " +
                                std::string(m->GetAttribute("value").utf8_str());
                    long year = 0;
                    date.Left(4).ToLong(&year);
                    years[int(year)].push_back(line);
                }
            }
        return years;
    }

    /// The trial balance's figures of the period, from the data its page shows.
    velFiguresByAccount trialBalance()
    {
        module->generate(false, wxString());
        wxXmlDocument data;
        EXPECT_TRUE(data.Load(module->getDataFile()));
        for (const wxXmlNode* child = data.GetRoot()->GetChildren(); child;
             child = child->GetNext())
            if (child->GetName() == "balance")
                return velTrialBalanceFigures(*child);
        ADD_FAILURE() << "no trial balance";
        return {};
    }

    wxUIActionSimulator simulator;
};

// 2025, 2026 and 2027 (up to 30 June) closed in turn; then "Calculer les SIG" for 2025, "SIG des
// exercices clos" and "Calculer les SIG" with "to:" on 17/12/2026 leave every closing in the
// saved file as it was, 2026's at its 31 December with the depreciation; 2027 opens on 2026's
// result in 131, with no charge or sale.
TEST_F(velSIGRunWindow, ARunForAnEarlierYearKeepsTheLaterClosingsInTheSavedFile)
{
    const wxDateTime::Month dec = wxDateTime::Dec;
    ASSERT_NO_FATAL_FAILURE(typeEnd(wxDateTime(31, dec, 2025)));
    ASSERT_NO_FATAL_FAILURE(closeFromTheRibbon(2025));
    ASSERT_NO_FATAL_FAILURE(typeEnd(wxDateTime(31, dec, 2026)));
    ASSERT_NO_FATAL_FAILURE(closeFromTheRibbon(2026));
    ASSERT_NO_FATAL_FAILURE(typeEnd(wxDateTime(30, wxDateTime::Jun, 2027)));
    ASSERT_NO_FATAL_FAILURE(closeFromTheRibbon(2027));
    const std::map<int, std::vector<std::string>> closed = saveAndReadClosings();
    ASSERT_EQ(closed.size(), 3u);
    ASSERT_EQ(closed.at(2027).front().substr(0, 10), "2027-06-30");
    // 2026: 1 000 000 of sales, 400 000 of goods and 240 000 of depreciation.
    const std::vector<std::string>& closed2026 = closed.at(2026);
    ASSERT_NE(std::find_if(closed2026.begin(), closed2026.end(),
                           [](const std::string& entry) {
                               return entry.find("credit 131 360000") != std::string::npos;
                           }),
              closed2026.end());

    struct Run
    {
        const char* command;
        wxDateTime end;
    };
    const Run runs[] = {
        {"WRITE_SIG", wxDateTime(31, dec, 2025)},
        {"CLEAR_SIG", wxDateTime(17, dec, 2026)},
        {"WRITE_SIG", wxDateTime(17, dec, 2026)},
    };
    for (const Run& run : runs)
    {
        SCOPED_TRACE(std::string(run.command) + " to " +
                     std::string(velDateAsShown(run.end).utf8_str()));
        ASSERT_NO_FATAL_FAILURE(typeEnd(run.end));
        ASSERT_NO_FATAL_FAILURE(runFromTheRibbon(run.command));
        EXPECT_EQ(saveAndReadClosings(), closed);
    }

    ASSERT_NO_FATAL_FAILURE(typeEnd(wxDateTime(30, wxDateTime::Jun, 2027)));
    const velFiguresByAccount figures = trialBalance();
    ASSERT_EQ(figures.count("131"), 1u);
    EXPECT_EQ(figures.at("131").opening, -36000000); // credit 360 000, in cents
    for (const char* number : {"6011", "6813", "7011"})
        EXPECT_EQ(figures.count(number) ? figures.at(number).opening : 0, 0) << number;
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

// A file saved before runs marked their entries: a closing an older run wrote on 31 December
// 2025, under its English label, and an entry typed on the SIG journal's page on 15 August 2027.
class velSIGKeptWindow : public velSIGRunWindow
{
protected:
    wxString sigEntries() const override
    {
        return velArticleXml("2025-12-31 23:59:59:999", "Trading margin",
                             "D 7011 600000, C 132 600000") +
               velArticleXml("2027-08-15 00:00:00:000", "Correction manuelle",
                             "D 5211 300, C 7011 300");
    }
};

// "Calculer les SIG" on 30/06/2025 rebuilds 2025 at the 31 December the older run had closed it
// on, keeps the typed entry and closes neither 2026 nor 2027 for it; on 30/06/2026 it adds 2026
// cut at 30 June, which "SIG des exercices clos" then takes back; each run names the typed entry.
TEST_F(velSIGKeptWindow, ATypedEntryIsKeptAndClosesNoExercise)
{
    const std::vector<std::string> typed = {
        "2027-08-15 00:00:00:000 Correction manuelle: debit 5211 300 credit 7011 300"};
    const wxDateTime::Month jun = wxDateTime::Jun;
    const auto check = [&](const std::map<int, std::vector<std::string>>& closed,
                           const std::vector<int>& years) {
        std::vector<int> got;
        for (const auto& [year, entries] : closed)
            got.push_back(year);
        EXPECT_EQ(got, years);
        EXPECT_EQ(closed.count(2027) ? closed.at(2027) : std::vector<std::string>(), typed);
        for (const auto& [year, entries] : closed)
            for (const std::string& entry : entries)
            {
                if (year != 2027)
                {
                    EXPECT_NE(entry.find(" [run]:"), std::string::npos) << entry;
                }
            }
    };
    const auto named = [&] {
        const std::vector<wxString> messages = log.texts(wxLOG_Message);
        return std::count_if(messages.begin(), messages.end(), [](const wxString& text) {
            return text.StartsWith("1 entry of this journal was not written by the SIG "
                                   "calculation and is kept: ") &&
                   text.Contains("\"Correction manuelle\"");
        });
    };

    ASSERT_NO_FATAL_FAILURE(typeEnd(wxDateTime(30, jun, 2025)));
    ASSERT_NO_FATAL_FAILURE(runFromTheRibbon("WRITE_SIG"));
    const std::map<int, std::vector<std::string>> first = saveAndReadClosings();
    check(first, {2025, 2027});
    ASSERT_EQ(first.count(2025), 1u);
    for (const std::string& entry : first.at(2025))
        EXPECT_EQ(entry.substr(0, 23), "2025-12-31 23:59:59:999") << entry;
    EXPECT_EQ(named(), 1);

    ASSERT_NO_FATAL_FAILURE(typeEnd(wxDateTime(30, jun, 2026)));
    ASSERT_NO_FATAL_FAILURE(runFromTheRibbon("WRITE_SIG"));
    const std::map<int, std::vector<std::string>> provisional = saveAndReadClosings();
    check(provisional, {2025, 2026, 2027});
    EXPECT_EQ(provisional.count(2025) ? provisional.at(2025) : std::vector<std::string>(),
              first.at(2025));
    for (const std::string& entry : provisional.count(2026) ? provisional.at(2026)
                                                            : std::vector<std::string>())
        EXPECT_EQ(entry.substr(0, 23), "2026-06-30 23:59:59:999") << entry;

    ASSERT_NO_FATAL_FAILURE(runFromTheRibbon("CLEAR_SIG"));
    const std::map<int, std::vector<std::string>> cleared = saveAndReadClosings();
    check(cleared, {2025, 2027});
    EXPECT_EQ(cleared.count(2025) ? cleared.at(2025) : std::vector<std::string>(),
              first.at(2025));
    EXPECT_EQ(named(), 3);
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

// The company in either interface language.
class velSIGRunInLanguage : public velSIGRunWindow, public testing::WithParamInterface<const char*>
{
protected:
    wxString interfaceLanguage() const override { return GetParam(); }

    // The sales journal as the pages name it.
    wxString salesJournal() const
    {
        for (velJrnCore* page : module->getJournal()->getPages())
            if (page->getStoredName() == "Journal des ventes")
                return page->getName();
        return wxString();
    }

    // The SIG journal's entries, each as its day, reference, mark and lines.
    std::vector<std::string> sigJournal() const
    {
        std::vector<std::string> shown;
        velJrnCore* sig = module->getSigJrn();
        for (size_t i = 0; sig && i < sig->getArticles().GetCount(); ++i)
        {
            const velArticle& entry = sig->getArticles()[i];
            if (!entry.hasMouvements() || entry.deleted)
                continue;
            std::string line = std::string(velDateTimeToString(entry.valueDate).utf8_str()) +
                               " " + std::string(entry.getStoredReference().utf8_str()) +
                               (entry.writtenBySIG ? " [run]" : "") + ":";
            for (size_t j = 0; j < entry.mouvements.GetCount(); ++j)
                line += std::string(entry.mouvements[j].type == 0 ? " D " : " C ") +
                        std::string(entry.mouvements[j].getNumber().utf8_str()) + " " +
                        std::string(entry.mouvements[j].getValue().utf8_str());
            shown.push_back(line);
        }
        return shown;
    }
};

// The message boxes shown, with the labels of each question's buttons.
class velQuestionBoxes : public velShownMessageBoxes
{
public:
    /// Yes, No and Cancel of each message dialog, in order.
    std::vector<std::vector<wxString>> labels;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
            labels.push_back({box->GetYesLabel(), box->GetNoLabel(), box->GetCancelLabel()});
        return velShownMessageBoxes::Enter(dialog);
    }
};

// A file of the older form whose SIG journal holds an entry no run wrote, on 131.
class velSIGKeptQuestion : public velSIGRunInLanguage
{
protected:
    wxString sigEntries() const override
    {
        return velArticleXml("2025-12-31 00:00:00:000", "Clôture 2025",
                             "D 7011 2000, C 131 2000");
    }
};

// "Calculer les SIG" clicked on the ribbon asks about the entry in the interface's language;
// Enter, then Escape, pressed on the question as shown, change nothing: the entry stays as it
// was, no closing is written, no message follows, and the saved file holds the entry alone.
TEST_P(velSIGKeptQuestion, EnterAndEscapeOnTheQuestionChangeNothing)
{
    ASSERT_NO_FATAL_FAILURE(typeEnd(wxDateTime(31, wxDateTime::Dec, 2025)));
    const std::vector<std::string> held = sigJournal();
    ASSERT_EQ(held.size(), 1u);
    const wxString question =
        wxString::Format(velTranslate("The entry of %s \"%s\" in the SIG journal was not "
                                      "written by the SIG calculation and is on the account "
                                      "%s, which the calculation writes."),
                         velDateAsShown(wxDateTime(31, wxDateTime::Dec, 2025)),
                         wxString::FromUTF8("Clôture 2025"), "131") +
        "\n\n" + velTranslate("Replace it as an earlier closing, or keep it as it is?");
    if (wxString(GetParam()) == "fr_FR")
    {
        EXPECT_EQ(question,
                  wxString::Format(
                      wxString::FromUTF8("L'écriture du %s « Clôture 2025 » du journal des SIG "
                                         "n'a pas été écrite par le calcul des SIG et porte sur "
                                         "le compte 131, que le calcul écrit.\n\nLa remplacer "
                                         "comme une clôture antérieure, ou la conserver telle "
                                         "quelle ?"),
                      velDateAsShown(wxDateTime(31, wxDateTime::Dec, 2025))));
        EXPECT_EQ(velTranslate("Replace") + velTranslate("Keep") + velTranslate("Cancel"),
                  "RemplacerConserverAnnuler");
    }
    for (const int key : {WXK_RETURN, WXK_ESCAPE})
    {
        SCOPED_TRACE(key == WXK_RETURN ? "Enter" : "Escape");
        {
            velQuestionBoxes boxes;
            ASSERT_NO_FATAL_FAILURE(velClickRibbonCommand(*frame, simulator, "WRITE_SIG"));
            ASSERT_TRUE(boxes.closeNextRaised(10000, key)) << "no question came";
            // Whatever the run would do next, it does at once.
            velRunFor(500);
            EXPECT_EQ(boxes.messages(), std::vector<wxString>{question});
            const std::vector<wxString> buttons = {
                velTranslate("Replace"), velTranslate("Keep"), velTranslate("Cancel")};
            EXPECT_EQ(boxes.labels, std::vector<std::vector<wxString>>{buttons});
        }
        EXPECT_FALSE(frame->getDocument()->IsModified());
        EXPECT_EQ(sigJournal(), held);
    }
    frame->getDocument()->Modify(true);
    const std::map<int, std::vector<std::string>> saved = saveAndReadClosings();
    const std::map<int, std::vector<std::string>> expected = {
        {2025, {"2025-12-31 00:00:00:000 Cl\xc3\xb4ture 2025: debit 7011 2000 credit 131 2000"}}};
    EXPECT_EQ(saved, expected);
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, velSIGKeptQuestion, testing::Values("fr_FR", "en_US"));

// 2025 and 2026 closed from the ribbon, in a window 1366 pixels wide; then entries typed in
// "Nouvelle écriture". An allocation of 2025's loss in 2026 (1291 / 139) reaches no account a
// SIG line reads: no notice. A late sale of 2025 does: the notice, whole in its field. An entry
// typed on 137 in 2025: the next "Calculer les SIG" names it, and takes the notice back.
TEST_P(velSIGRunInLanguage, TheStaleNoticeComesForWhatTheSigReadsAndShowsWhole)
{
    frame->SetSize(0, 0, 1366, 740);
    wxStatusBar* status = frame->GetStatusBar();
    ASSERT_NE(status, nullptr);
    ASSERT_TRUE(velRunUntil([&] { return status->GetSize().x >= 1300; }, 5000))
        << status->GetSize().x;
    const wxDateTime::Month dec = wxDateTime::Dec;
    ASSERT_NO_FATAL_FAILURE(typeEnd(wxDateTime(31, dec, 2025)));
    ASSERT_NO_FATAL_FAILURE(closeFromTheRibbon(2025));
    ASSERT_NO_FATAL_FAILURE(typeEnd(wxDateTime(31, dec, 2026)));
    ASSERT_NO_FATAL_FAILURE(closeFromTheRibbon(2026));
    ASSERT_EQ(status->GetStatusText(3), "");
    const wxString sales = salesJournal();
    ASSERT_FALSE(sales.empty());

    // 2025's loss of 300 000 allocated in 2026.
    ASSERT_NO_FATAL_FAILURE(velTypeNewEntry(
        *frame, *module, simulator, sales,
        {wxDateTime(15, wxDateTime::Jun, 2026), "Affectation",
         {{"1291", "300000", ""}, {"139", "", "300000"}}}));
    velRunFor(200);
    EXPECT_EQ(status->GetStatusText(3), "") << "after an allocation";

    // A late sale of 2025.
    ASSERT_NO_FATAL_FAILURE(typeEnd(wxDateTime(31, dec, 2025)));
    ASSERT_NO_FATAL_FAILURE(velTypeNewEntry(
        *frame, *module, simulator, sales,
        {wxDateTime(20, wxDateTime::Nov, 2025), "Facture tardive",
         {{"4111", "100000", ""}, {"7011", "", "100000"}}}));
    const wxString stale = wxString::Format(
        velTranslate("The SIG closing of %d no longer follows its entries: run \"%s\" again."),
        2025, velTranslate("Compute the SIG"));
    ASSERT_TRUE(velRunUntil([&] { return status->GetStatusText(3) == stale; }, 3000))
        << status->GetStatusText(3);
    velRunFor(200); // laid out
    // The whole text fits its field, margins and size grip aside, within the line.
    wxRect field;
    ASSERT_TRUE(status->GetFieldRect(3, field));
    const int width = status->GetTextExtent(stale).x;
    EXPECT_GE(field.width - status->GetSize().y, width + 8)
        << "field " << field.width << " px, text " << width << " px, line "
        << status->GetSize().x;
    EXPECT_LE(field.GetRight(), status->GetClientSize().x);

    // An entry typed on 137 in 2025: the run carries it into the result and says so.
    ASSERT_NO_FATAL_FAILURE(velTypeNewEntry(
        *frame, *module, simulator, sales,
        {wxDateTime(10, dec, 2025), "Resultat saisi",
         {{"137", "50000", ""}, {"5211", "", "50000"}}}));
    log.clear();
    ASSERT_NO_FATAL_FAILURE(velClickRibbonCommand(*frame, simulator, "WRITE_SIG"));
    const wxString named =
        wxString::Format(velTranslate("%s, %s (%s)"), sales,
                         wxString::Format(velTranslate("%s \"%s\""),
                                          velDateAsShown(wxDateTime(10, dec, 2025)),
                                          "Resultat saisi"),
                         "137");
    const auto said = [&] {
        for (const wxString& text : log.texts(wxLOG_Message))
            if (text.Contains(named))
                return true;
        return false;
    };
    EXPECT_TRUE(velRunUntil(said, 20000))
        << "not named: " << named << "; messages: " << log.texts(wxLOG_Message).size();
    EXPECT_TRUE(velRunUntil([&] { return status->GetStatusText(3).empty(); }, 3000))
        << status->GetStatusText(3);
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, velSIGRunInLanguage, testing::Values("fr_FR", "en_US"));
} // namespace
