// The SIG journal of the demonstration document, in French, period 2025: its page offers no
// input row; after "Calculer les SIG" clicked on the ribbon, an entry pasted with Ctrl+V, a
// double click on a closing's cell and an import from the ribbon that names it in French and in
// English are refused with one message that points to another journal; the import's other
// entry comes in, and the saved file's SIG journal holds the run's entries alone.
#include "../velDlg/velJournalDialogs.h"
#include "velDateText.h"
#include "velDemonstrationWindow.h"
#include "velDlg/velSaisiePieceDlg.h"
#include "velDocumentFile.h"
#include "velGuiWait.h"
#include "velPeriodFigures.h"
#include "velRibbonPoints.h"
#include "velSplitterWindow.h"
#include "velTestXml.h"
#include "veljournal/velJournal.h"
#include "veljournal/velJrn.h"
#include "veljournal/velJrnCore.h"
#include "veljournal/velJrnModel.h"

#include <gtest/gtest.h>
#include <wx/datectrl.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/grid.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace
{
using Texts = std::vector<wxString>;

const wxString velRefusal = wxString::FromUTF8(
    u8"Le journal « Journal des Soldes Significatifs de Gestion » est écrit par les seules "
    u8"commandes « Calculer les SIG » et « SIG des exercices clos » : passez vos écritures dans "
    u8"un autre journal, comme « Journal des opérations diverses ».");

// The message boxes the window opens, as the user sees them: their texts, and the box still
// on the screen.
class velShownBoxes : public wxModalDialogHook
{
public:
    velShownBoxes() { Register(); }
    ~velShownBoxes() override { Unregister(); }
    velShownBoxes(const velShownBoxes&) = delete;
    velShownBoxes& operator=(const velShownBoxes&) = delete;

    /// The box shown last and still open, once mapped; null otherwise.
    wxMessageDialog* shown() const
    {
        auto* widget = open ? static_cast<GtkWidget*>(open->GetHandle()) : nullptr;
        return widget && gtk_widget_get_mapped(widget) ? open : nullptr;
    }
    std::vector<wxString> messages;
    /// The answer the next box takes without being shown; wxID_NONE shows it.
    int answer = wxID_NONE;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* box = dynamic_cast<wxMessageDialog*>(dialog);
        if (!box)
            return wxID_NONE;
        messages.push_back(box->GetMessage());
        const int given = answer;
        answer = wxID_NONE;
        if (given == wxID_NONE)
            open = box;
        return given;
    }
    void Exit(wxDialog* dialog) override
    {
        if (dialog == open)
            open = nullptr;
    }

private:
    wxMessageDialog* open = nullptr;
};

class velSigJournalWindow : public velDemonstrationWindow
{
protected:
    wxString interfaceLanguage() const override { return "fr_FR"; }
    wxString documentPath() override
    {
        const wxString path = dir.path() + "/Sahel.kadu";
        EXPECT_TRUE(wxCopyFile(VEL_PROGRAM_DIR "/examples/Sahel-Negoce-2025.kadu", path));
        return path;
    }

    velValueScope<velArticle*> current{velCurrentArticle, nullptr};
    velValueScope<velMouvement*> currentLine{velCurrentMouvement, nullptr};
    velValueScope<velArticle> clipboard{velClipboardArticle,
                                        velArticle(-1, wxString(), wxString(), wxString())};
    wxUIActionSimulator simulator;
    velJrn* sig = nullptr;
    velJrn* bank = nullptr;

    void SetUp() override
    {
        velDemonstrationWindow::SetUp();
        if (HasFatalFailure())
            return;
        frame->SetSize(0, 0, 1366, 740);
        frame->getSplitter()->SetSashPosition(220);
        frame->Show();
        frame->Raise();
        ASSERT_TRUE(velRunUntil([&] { return frame->IsActive(); }, 5000));
        ASSERT_TRUE(frame->changePeriod(wxDateTime(1, wxDateTime::Jan, 2025),
                                        wxDateTime(31, wxDateTime::Dec, 2025, 23, 59, 59)));
        for (velJrn* each : module->getJournalPages())
        {
            if (each->getCore() && each->getCore()->isSIG() && !each->getCore()->isForecast())
                sig = each;
            if (each->getName() == wxS("Journal de banque"))
                bank = each;
        }
        ASSERT_NE(sig, nullptr);
        ASSERT_NE(bank, nullptr);
        log.clear();
    }

    void show(velJrn* page)
    {
        frame->showPage(page, page->getName(), wxString(), wxNullBitmap);
        ASSERT_TRUE(velRunUntil([&] { return frame->getCurrentPage() == page; }, 3000));
        velRunFor(300);
    }

    // The rows of the page that show an entry, and those offered for input (no line).
    size_t rowsOf(velJrn* page, bool input) const
    {
        size_t count = 0;
        velArticleModel* model = page->getModel();
        for (unsigned row = 0; row < model->GetCount(); ++row)
            if (const velJrnRow* each = model->getRowOf(model->GetItem(row));
                each && each->kind == velJrnRowKind::entry &&
                each->entry->hasMouvements() != input)
                ++count;
        return count;
    }

    // The SIG journal's entries, each as its day and lines.
    Texts sigEntries() const
    {
        Texts texts;
        const velArticleObjContainer& entries = sig->getCore()->getArticles();
        for (size_t i = 0; i < entries.GetCount(); ++i)
        {
            if (!entries[i].hasMouvements() || entries[i].deleted)
                continue;
            wxString text = entries[i].valueDate.FormatISOCombined();
            for (size_t k = 0; k < entries[i].mouvements.GetCount(); ++k)
                text << " " << entries[i].mouvements[k].getNumber() << "="
                     << entries[i].mouvements[k].getValue();
            texts.push_back(text);
        }
        return texts;
    }

    void clickAt(const wxPoint& screen, bool twice = false)
    {
        simulator.MouseMove(screen);
        velRunFor(100);
        twice ? simulator.MouseDblClick() : simulator.MouseClick();
        velRunFor(400);
    }

    // A click (or a double click) on the cell of the entry's own row in the column.
    void clickEntryRow(velJrn* page, const velArticle* wanted, unsigned column, bool twice = false)
    {
        if (page->getDataView()->GetColumn(column)->GetWidth() == 0)
            page->appendFixedColumns(false);
        velArticleModel* model = page->getModel();
        int row = -1;
        for (unsigned each = 0; each < model->GetCount() && row < 0; ++each)
            if (const velJrnRow* found = model->getRowOf(model->GetItem(each));
                found && found->kind == velJrnRowKind::entry && found->entry == wanted)
                row = int(each);
        ASSERT_GE(row, 0);
        wxDataViewCtrl* view = page->getDataView();
        const wxDataViewItem item = model->GetItem(unsigned(row));
        view->EnsureVisible(item);
        wxRect cell;
        velRunUntil([&] {
            cell = view->GetItemRect(item, view->GetColumn(column));
            return !cell.IsEmpty();
        }, 3000);
        ASSERT_FALSE(cell.IsEmpty());
        clickAt(view->ClientToScreen(cell.GetPosition() + wxPoint(cell.width / 2, cell.height / 2)),
                twice);
    }

    // Whether an editor is open on a cell of the page's entry view.
    static bool cellEditorOpen(velJrn* page)
    {
        bool open = false;
        GList* children =
            gtk_container_get_children(GTK_CONTAINER(page->getDataView()->GtkGetTreeView()));
        for (GList* child = children; child; child = child->next)
            open = open || GTK_IS_ENTRY(child->data);
        g_list_free(children);
        return open;
    }

    // The serials of the SIG journal's entries: a run replaces them all.
    std::vector<std::uint64_t> sigSerials() const
    {
        std::vector<std::uint64_t> serials;
        const velArticleObjContainer& entries = sig->getCore()->getArticles();
        for (size_t i = 0; i < entries.GetCount(); ++i)
            serials.push_back(entries[i].getSerial());
        return serials;
    }

    // "Calculer les SIG" clicked on the ribbon; returns once the run has written.
    void runSig()
    {
        const std::vector<std::uint64_t> before = sigSerials();
        ASSERT_NO_FATAL_FAILURE(velClickRibbonCommand(*frame, simulator, "WRITE_SIG"));
        ASSERT_TRUE(velRunUntil([&] { return sigSerials() != before && sigEntries().size() > 2; },
                                20000))
            << "the run wrote nothing";
        velRunFor(300);
    }

    // The SIG journal's entry of that description, not deleted.
    velArticle* sigEntry(const char* reference) const
    {
        velArticleObjContainer& entries = sig->getCore()->getArticles();
        for (size_t i = 0; i < entries.GetCount(); ++i)
            if (!entries[i].deleted && entries[i].hasMouvements() &&
                entries[i].getStoredReference() == wxString::FromUTF8(reference))
                return &entries[i];
        return nullptr;
    }

    // Types the text into the field, focused first.
    void typeInto(wxTextCtrl* text, const wxString& typed)
    {
        text->SetFocus();
        velRunUntil([&] { return text->HasFocus(); }, 3000);
        text->SelectAll();
        simulator.Text(typed.utf8_str());
        EXPECT_TRUE(velRunUntil([&] { return text->GetValue() == typed; }, 3000))
            << text->GetValue();
    }

    // "Nouvelle écriture" clicked on the ribbon: the cash journal chosen, the day and the label
    // typed, the debit of 5711 and the credit of 7011 typed into the grid, OK clicked.
    void bookSale(const wxDateTime& day, const char* amount)
    {
        const wxString cash = wxS("Journal de caisse");
        const std::function<int(velSaisiePieceDlg*)> answer = [&](velSaisiePieceDlg* dialog) {
            dialog->Show();
            dialog->Raise();
            EXPECT_TRUE(velRunUntilActive(*dialog)) << "the keys would go to another window";
            EXPECT_TRUE(dialog->getJournalChoice()->SetStringSelection(cash));
            std::vector<wxTextCtrl*> texts;
            for (wxWindow* child : dialog->getJournalChoice()->GetParent()->GetChildren())
                if (auto* text = dynamic_cast<wxTextCtrl*>(child))
                    texts.push_back(text);
            if (texts.size() == 2)
            {
                typeInto(texts[0], "V1");
                typeInto(texts[1], "Vente");
            }
            if (auto* picker = dynamic_cast<wxDatePickerCtrl*>(
                    wxWindow::FindWindowByName("datectrl", dialog)))
                typeInto(velTextPart(picker), velDateAsShown(day));
            velTypeCell(dialog->getGrid(), 0, 0, "5711");
            velTypeCell(dialog->getGrid(), 0, 2, amount);
            velTypeCell(dialog->getGrid(), 1, 0, "7011");
            velTypeCell(dialog->getGrid(), 1, 3, amount);
            const wxRect ok = dialog->FindWindow(wxID_OK)->GetScreenRect();
            simulator.MouseMove(ok.GetPosition() + ok.GetSize() / 2);
            velRunFor(100);
            simulator.MouseClick();
            const bool accepted = velRunUntil([&] { return !dialog->IsShown(); }, 5000);
            EXPECT_TRUE(accepted);
            return accepted ? int(wxID_OK) : int(wxID_CANCEL);
        };
        ASSERT_NO_FATAL_FAILURE(
            velAnswerRibbonCommand(*frame, simulator, "SAISIR_PIECE", answer));
        velRunFor(300);
    }

    // The trial balance's figures of the period, from the data its page shows.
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

    // "Importer des écritures" clicked, the file chosen in its dialog.
    void import(const wxString& text)
    {
        const wxString path = dir.write("ecritures.txt", text.utf8_string());
        const std::function<int(wxFileDialog*)> answer = [&](wxFileDialog* dialog) {
            dialog->SetPath(path);
            EXPECT_TRUE(velRunUntil([&] { return dialog->GetPath() == path; }, 5000));
            return int(wxID_OK);
        };
        ASSERT_NO_FATAL_FAILURE(
            velAnswerRibbonCommand(*frame, simulator, "IMPORT_ECRITURES", answer));
    }
};

TEST_F(velSigJournalWindow, ItTakesNothingTypedPastedOrImported)
{
    ASSERT_NO_FATAL_FAILURE(show(sig));
    EXPECT_EQ(rowsOf(sig, true), 0u) << "the SIG journal's page offers an input row";

    velClickRibbonCommand(*frame, simulator, "WRITE_SIG");
    ASSERT_TRUE(velRunUntil([&] { return sigEntries().size() > 2; }, 20000));
    velRunFor(300);
    const Texts written = sigEntries();
    ASSERT_NO_FATAL_FAILURE(show(sig));
    ASSERT_TRUE(velRunUntil([&] { return rowsOf(sig, false) == written.size(); }, 3000));
    EXPECT_EQ(rowsOf(sig, true), 0u);
    const velArticle* closing = nullptr;
    for (size_t i = 0; i < sig->getCore()->getArticles().GetCount() && !closing; ++i)
        if (sig->getCore()->getArticles()[i].hasMouvements())
            closing = &sig->getCore()->getArticles()[i];
    ASSERT_NE(closing, nullptr);

    // A bank entry copied with Ctrl+C, pasted on a closing with Ctrl+V.
    ASSERT_NO_FATAL_FAILURE(show(bank));
    const velArticle* bankEntry = &bank->getCore()->getArticles()[0];
    ASSERT_NO_FATAL_FAILURE(clickEntryRow(bank, bankEntry, velColDebitAccount));
    simulator.Char('C', wxMOD_CONTROL);
    ASSERT_TRUE(velRunUntil([&] { return velClipboardArticle.hasMouvements(); }, 3000));
    ASSERT_NO_FATAL_FAILURE(show(sig));
    ASSERT_NO_FATAL_FAILURE(clickEntryRow(sig, closing, velColDebitAccount));
    log.clear();
    simulator.Char('V', wxMOD_CONTROL);
    velRunUntil([&] { return !log.texts(wxLOG_Warning).empty(); }, 3000);
    velRunFor(300);
    EXPECT_EQ(log.texts(wxLOG_Warning), Texts{velRefusal}) << "Ctrl+V";
    EXPECT_EQ(sigEntries(), written) << "after Ctrl+V";

    // A closing's account double-clicked: no editor, one message.
    log.clear();
    ASSERT_NO_FATAL_FAILURE(clickEntryRow(sig, closing, velColDebitAccount, true));
    velRunUntil([&] { return !log.texts(wxLOG_Warning).empty(); }, 3000);
    velRunFor(300);
    EXPECT_FALSE(cellEditorOpen(sig));
    EXPECT_EQ(log.texts(wxLOG_Warning), Texts{velRefusal}) << "double click";
    EXPECT_EQ(sigEntries(), written) << "after the double click";

    // An import whose entries name the SIG journal in French and in English.
    const size_t journals = module->getJournal()->getPages().size();
    log.clear();
    ASSERT_NO_FATAL_FAILURE(import(wxString::FromUTF8(
        u8"2025-12-15;5211;70000;D;IM1;Vente;IM1;Journal de banque\n"
        u8"2025-12-15;7011;70000;C;IM1;Vente;IM1;Journal de banque\n"
        u8"2025-12-15;5211;300;D;IM2;Correction;IM2;Journal des Soldes Significatifs de Gestion\n"
        u8"2025-12-15;7011;300;C;IM2;Correction;IM2;Journal des Soldes Significatifs de Gestion\n"
        u8"2025-12-15;5211;400;D;IM3;Correction;IM3;Significant Management Balances Journal\n"
        u8"2025-12-15;7011;400;C;IM3;Correction;IM3;Significant Management Balances Journal\n")));
    ASSERT_TRUE(velRunUntil([&] { return !log.texts(wxLOG_Message).empty(); }, 5000));
    const wxString day = velDateAsShown(wxDateTime(15, wxDateTime::Dec, 2025));
    EXPECT_EQ(log.texts(wxLOG_Message),
              Texts{wxString::FromUTF8(
                        u8"Écritures importées : 1, journaux : 1, nouveaux journaux : 0.\n"
                        u8"Une écriture a été importée dans le journal « Journal de banque ».\n") +
                    velRefusal +
                    wxString::FromUTF8(u8"\nCes écritures n'ont pas été importées :\n"
                                       u8"- Journal « Journal des Soldes Significatifs de "
                                       u8"Gestion », référence « IM2 », pièce « IM2 », ") +
                    day + wxString::FromUTF8(u8", lignes 3, 4\n- Journal « Significant "
                                             u8"Management Balances Journal », référence « IM3 », "
                                             u8"pièce « IM3 », ") +
                    day + wxS(", lignes 5, 6")});
    EXPECT_EQ(module->getJournal()->getPages().size(), journals);
    EXPECT_EQ(sigEntries(), written) << "after the import";

    // Saved: the SIG journal holds the run's entries alone, the bank journal the import's.
    simulator.Char('S', wxMOD_CONTROL);
    ASSERT_TRUE(velRunUntil([&] { return !frame->getDocument()->IsModified(); }, 20000));
    wxString text;
    ASSERT_TRUE(velReadKaduFile(dir.path() + "/Sahel.kadu", text));
    const std::unique_ptr<wxXmlDocument> saved = velParseXml(text);
    ASSERT_TRUE(saved && saved->GetRoot());
    size_t sigSaved = 0;
    Texts bankVouchers;
    for (const wxXmlNode* part = saved->GetRoot()->GetChildren()->GetChildren(); part;
         part = part->GetNext())
        for (const wxXmlNode* journal = part->GetName() == "livre_journal" ? part->GetChildren()
                                                                            : nullptr;
             journal; journal = journal->GetNext())
            for (const wxXmlNode* entry = journal->GetChildren(); entry; entry = entry->GetNext())
            {
                if (journal->GetAttribute("special_type") == "sig" &&
                    journal->GetAttribute("budget") == "false")
                    ++sigSaved;
                if (journal->GetAttribute("nom") == "Journal de banque")
                    bankVouchers.push_back(entry->GetAttribute("label"));
            }
    EXPECT_EQ(sigSaved, written.size());
    EXPECT_NE(std::find(bankVouchers.begin(), bankVouchers.end(), "IM1"), bankVouchers.end());
    EXPECT_EQ(log.texts(wxLOG_Error), Texts{});
}

// The run's "Résultat net" clicked on the SIG page, then clicked again and Ctrl+Z: nothing is
// said; "Couper" clicked on the ribbon: refused with the closing's own message, nothing moved,
// and Ctrl+V on the miscellaneous operations' page pastes nothing. A sale of 1 000 then booked through "Nouvelle écriture" and "Calculer les SIG" clicked: the
// SIG page's result and the trial balance show the year's loss on 139 alone.
TEST_F(velSigJournalWindow, ARunsEntryIsNotCutAndTheYearsResultStaysWhole)
{
    ASSERT_NO_FATAL_FAILURE(show(sig));
    ASSERT_NO_FATAL_FAILURE(runSig());
    const Texts written = sigEntries();
    velArticle* result = sigEntry(u8"Résultat net");
    ASSERT_NE(result, nullptr);
    ASSERT_NO_FATAL_FAILURE(show(sig));
    log.clear();
    ASSERT_NO_FATAL_FAILURE(clickEntryRow(sig, result, velColDescription));
    ASSERT_TRUE(velRunUntil([&] { return velCurrentArticle == result; }, 3000));
    ASSERT_NO_FATAL_FAILURE(clickEntryRow(sig, result, velColDescription));
    velRunFor(500);
    EXPECT_EQ(log.texts(wxLOG_Warning), Texts{}) << "a click on the selected row";
    EXPECT_FALSE(cellEditorOpen(sig));
    simulator.Char('Z', wxMOD_CONTROL);
    velRunFor(500);
    EXPECT_EQ(log.texts(wxLOG_Warning), Texts{}) << "Ctrl+Z";
    ASSERT_EQ(velCurrentArticle, result);
    // A digit typed on the row is an edit tried.
    simulator.Char('7');
    velRunUntil([&] { return !log.texts(wxLOG_Warning).empty(); }, 3000);
    velRunFor(300);
    EXPECT_EQ(log.texts(wxLOG_Warning), Texts{velRefusal}) << "a key typed";
    EXPECT_FALSE(cellEditorOpen(sig));
    log.clear();

    const wxString yearEnd = velDateAsShown(wxDateTime(31, wxDateTime::Dec, 2025));
    ASSERT_NO_FATAL_FAILURE(velClickRibbonCommand(*frame, simulator, "CUT"));
    ASSERT_TRUE(velRunUntil([&] { return !log.texts(wxLOG_Warning).empty(); }, 3000));
    velRunFor(300);
    EXPECT_EQ(log.texts(wxLOG_Warning),
              Texts{wxString::FromUTF8(
                  u8"L'écriture « Résultat net » du ") + yearEnd +
                  wxString::FromUTF8(u8" appartient à une clôture écrite par les commandes des "
                                     u8"SIG : une clôture ne se coupe ni ne se copie, les "
                                     u8"commandes « Calculer les SIG » et « SIG des exercices "
                                     u8"clos » la reconstruisent. Supprimer l'écriture retire "
                                     u8"toute sa clôture.")});
    EXPECT_EQ(sigEntries(), written);
    EXPECT_FALSE(velClipboardArticle.hasMouvements());
    // Ctrl+V on the miscellaneous operations' page has nothing to paste.
    velJrn* misc = nullptr;
    for (velJrn* each : module->getJournalPages())
        if (each->getName() == wxString::FromUTF8(u8"Journal des opérations diverses"))
            misc = each;
    ASSERT_NE(misc, nullptr);
    ASSERT_NO_FATAL_FAILURE(show(misc));
    const size_t miscRows = rowsOf(misc, false);
    simulator.Char('V', wxMOD_CONTROL);
    velRunFor(500);
    EXPECT_EQ(rowsOf(misc, false), miscRows);

    ASSERT_NO_FATAL_FAILURE(bookSale(wxDateTime(15, wxDateTime::Jun, 2025), "1000"));
    ASSERT_NO_FATAL_FAILURE(show(sig));
    ASSERT_NO_FATAL_FAILURE(runSig());
    // The SIG page's rows: no line on 131, the result of the year on 139.
    Texts onResult;
    velArticleModel* model = sig->getModel();
    for (unsigned row = 0; row < model->GetCount(); ++row)
    {
        const velJrnRow* each = model->getRowOf(model->GetItem(row));
        if (!each || !each->line)
            continue;
        const wxString number = each->line->getNumber();
        if (number == "131" || number == "139")
            onResult.push_back(number + " " + (each->line->type == 0 ? "D " : "C ") +
                               each->line->getValue());
    }
    EXPECT_EQ(onResult, Texts{"139 D 6479000"});
    const velFiguresByAccount figures = trialBalance();
    EXPECT_EQ(figures.count("131") ? figures.at("131").final : 0, 0);
    ASSERT_EQ(figures.count("139"), 1u);
    EXPECT_EQ(figures.at("139").final, 647900000); // debit 6 479 000, in cents
    EXPECT_EQ(log.texts(wxLOG_Error), Texts{});
}

// "Supprimer" on a run's entry asks to remove the whole closing of its day: Enter keeps it
// (Non is the default), "Oui" removes every entry of that closing.
TEST_F(velSigJournalWindow, DeletingARunsEntryRemovesItsWholeClosingOnceAgreed)
{
    ASSERT_NO_FATAL_FAILURE(show(sig));
    ASSERT_NO_FATAL_FAILURE(runSig());
    const Texts written = sigEntries();
    velArticle* margin = sigEntry("Marge commerciale");
    ASSERT_NE(margin, nullptr);
    ASSERT_NO_FATAL_FAILURE(show(sig));
    ASSERT_NO_FATAL_FAILURE(clickEntryRow(sig, margin, velColDescription));
    ASSERT_TRUE(velRunUntil([&] { return velCurrentArticle == margin; }, 3000));
    // The run's changes are taken as saved: what follows alone may mark the document.
    frame->getDocument()->Modify(false);

    velShownBoxes boxes;
    const wxString question =
        wxString::Format(wxString::FromUTF8(u8"L'écriture « Marge commerciale » appartient à la "
                                            u8"clôture de l'exercice 2025 au %s, écrite par les "
                                            u8"commandes des SIG : une clôture quitte le journal "
                                            u8"des SIG tout entière. Supprimer cette clôture, ses "
                                            u8"%d écritures ? L'exercice 2025 compte alors comme "
                                            u8"non clôturé."),
                         velDateAsShown(wxDateTime(31, wxDateTime::Dec, 2025)),
                         int(written.size()));
    // The question as shown, Enter pressed on it.
    ASSERT_NO_FATAL_FAILURE(velClickRibbonCommand(*frame, simulator, "DELETE"));
    bool pressed = false;
    EXPECT_TRUE(velRunUntil([&] {
        if (!pressed && boxes.shown())
        {
            pressed = true;
            simulator.Char(WXK_RETURN);
        }
        return pressed && !boxes.shown();
    }, 10000));
    velRunFor(300);
    EXPECT_EQ(boxes.messages, Texts{question});
    EXPECT_EQ(sigEntries(), written) << "Enter kept the closing";
    ASSERT_EQ(velCurrentArticle, margin);
    EXPECT_FALSE(frame->getDocument()->IsModified());

    // Asked again, answered "Oui".
    boxes.answer = wxID_YES;
    ASSERT_NO_FATAL_FAILURE(velClickRibbonCommand(*frame, simulator, "DELETE"));
    ASSERT_TRUE(velRunUntil([&] { return boxes.messages.size() == 2; }, 5000));
    velRunFor(300);
    EXPECT_EQ(boxes.messages.back(), question);
    EXPECT_EQ(sigEntries(), Texts{}) << "Oui removed the closing";
    EXPECT_EQ(rowsOf(sig, false), 0u);
    EXPECT_TRUE(frame->getDocument()->IsModified());
    EXPECT_EQ(log.texts(wxLOG_Warning), Texts{});
}
} // namespace
