// The SIG journal of the demonstration document, in French, period 2025: its page offers no
// input row; after "Calculer les SIG" clicked on the ribbon, an entry pasted with Ctrl+V, a
// double click on a closing's cell and an import from the ribbon that names it in French and in
// English are refused with one message that points to another journal; the import's other
// entry comes in, and the saved file's SIG journal holds the run's entries alone.
#include "velDateText.h"
#include "velDemonstrationWindow.h"
#include "velDocumentFile.h"
#include "velGuiWait.h"
#include "velRibbonPoints.h"
#include "velSplitterWindow.h"
#include "velTestXml.h"
#include "veljournal/velJournal.h"
#include "veljournal/velJrn.h"
#include "veljournal/velJrnCore.h"
#include "veljournal/velJrnModel.h"

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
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
} // namespace
