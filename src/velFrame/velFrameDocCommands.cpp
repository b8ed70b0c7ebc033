// The main window's document, process and import commands.
#include "velFrame/velFrame.h"

#include "velAccounting.h"
#include "velDlg/velAboutDialog.h"
#include "velDocCommands.h"
#include "velDocument.h"
#include "velFrame/velEnterpriseInfoDialog.h"
#include "velPeriodDates.h"
#include "velXQGenerator.h"

#include <wx/filedlg.h>
#include <wx/file.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/utils.h>

namespace
{
void startProgram(const char* argument)
{
    velStartDetached(velProgramPath(), wxArrayString(1, &argument));
}
}

void velFrame::clicNewBtn()
{
    startProgram("new");
}

void velFrame::clicOpenBtn()
{
    startProgram("open");
}

bool velFrame::TryBefore(wxEvent& event)
{
    // The document manager sees menu events first and would open a recent file in this process.
    const int id = event.GetId();
    if (event.GetEventType() == wxEVT_MENU && id >= wxID_FILE1 && id <= wxID_FILE9)
    {
        OnMRUFile(static_cast<wxCommandEvent&>(event));
        return true;
    }
    return wxDocParentFrame::TryBefore(event);
}

void velFrame::OnMRUFile(wxCommandEvent& event)
{
    wxDocManager* manager = GetDocumentManager();
    wxFileHistory* history = manager ? manager->GetFileHistory() : nullptr;
    const size_t n = static_cast<size_t>(event.GetId() - wxID_FILE1);
    if (!history || n >= history->GetCount())
        return;
    const wxString file = history->GetHistoryFile(n);
    if (file.empty())
        return;
    // The further process reads local files only; it is handed the name as it stands.
    if (wxFile::Exists(file) || file.Lower().StartsWith("ftp://"))
    {
        velStartDetached(velProgramPath(), wxArrayString(1, &file));
        return;
    }
    manager->RemoveFileFromHistory(n);
    // The path may hold "%": it is an argument, never part of the format.
    const wxString format = _(wxS("Impossible d'ouvrir le fichier '%s'. Ce fichier n'existe pas."));
    wxLogError("%s", wxString::Format(format, file) + "\n" +
                         _(wxS("Il a été supprimé de la liste des fichiers ouverts récemment.")));
}

void velFrame::clicImportBalanceBtn()
{
    // Nothing reads the chosen file yet.
    wxFileSelector(wxS("Importation de la balance"), velFileDialogFolder(), wxString(), wxString(),
                   wxS("Fichier CSV (*.csv)|*.csv"), wxFD_OPEN | wxFD_FILE_MUST_EXIST, this);
}

void velFrame::clicPutInstanceBtn()
{
    velStringMap variables;
    if (!velPutInstanceVariables(velPutInstanceFile(), getCurrentDocumentName(),
                                 velCurrentExercise(), variables))
    {
        wxLogError("E366 Error");
        return;
    }
    const wxString text = velQueryGenerator.getQuery("instances", "update", variables, false);
    if (!query(text, nullptr, 1))
    {
        wxLogError(wxS("Erreur n°372E"));
        return;
    }
    if (velAccounting* module = getCompta(false))
        module->updateInstanceFile(true);
}

void velFrame::clicAboutBtn()
{
    velAboutDialog about(this);
}

void velFrame::clicSupportBtn()
{
    wxLogMessage("%s", velSupportNotice());
}

void velFrame::clicCalcBtn()
{
    wxString path;
    wxGetEnv("PATH", &path);
    const wxString calculator = velFindCalculator(path);
    if (calculator.empty() || !velStartDetached(calculator, wxArrayString()))
        wxLogMessage("%s", velNoCalculatorMessage());
}

void velFrame::onInfo()
{
    velEnterpriseInfoDialog dialog(this);
    if (dialog.ShowModal() != wxID_OK || !m_document)
        return;
    const wxString name = dialog.getCompanyName();
    const wxString address = dialog.getAddress();
    const wxString id = dialog.getIdentificationNumber();
    if (!velRewriteEnterpriseInfo(m_document->getFileFormat().getDocument(), name, address, id))
        return;
    // The next dialog and the report headers follow what was entered.
    velTheEnterpriseName = name;
    velTheEnterpriseAddress = address;
    velTheEnterpriseID = id;
    for (velAccounting* module : {m_realisation, m_prevision})
        if (module)
            module->setShouldUpdate();
    m_document->Modify(true);
}

// Commands that do nothing.
void velFrame::clicExportBtn() {}
void velFrame::clicHelpBtn() {}

void velFrame::toCSV(const wxString& text)
{
    const wxString chosen =
        wxFileSelector(wxS("Choisissez un nom pour le fichier"), velFileDialogFolder(),
                       wxString(), wxString(), wxS("Fichier CSV (*.csv)|*.csv"),
                       wxFD_SAVE | wxFD_OVERWRITE_PROMPT, this);
    if (chosen.empty())
        return;
    wxFileName name(chosen);
    name.SetExt("csv");
    const wxString path = name.GetFullPath();
    // The selector asked about the name as typed; a file that the extension leads to is asked
    // about here.
    if (path != chosen && wxFileExists(path) &&
        wxMessageBox(wxString::Format(_("File '%s' already exists, do you really want to "
                                        "overwrite it?"),
                                      path),
                     _("Confirm"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    velWriteCsvFile(path, text);
}

// Handlers of the drop-down and menu lines that nothing binds.

void velFrame::xonClicOpenBtn(wxRibbonButtonBarEvent& event)
{
    wxDocManager* manager = GetDocumentManager();
    if (!manager || !manager->GetFileHistory())
    {
        wxLogError("%s", _(wxS("Erreur n°17: Menu document invalide")));
        return;
    }
    // Its items' ids are the recent-file ids, which OnMRUFile handles.
    wxMenu menu;
    manager->FileHistoryAddFilesToMenu(&menu);
    event.PopupMenu(&menu);
}

void velFrame::zonClicOpenBtn(wxCommandEvent&)
{
    wxDocManager* manager = GetDocumentManager();
    if (manager && manager->GetFileHistory())
        wxLogError(wxS("E362 Ligne désactivé ci-dessous"));
    else
        wxLogError("%s", _(wxS("Erreur n°17: Menu document invalide")));
}

void velFrame::xonClicNewBtn(wxRibbonButtonBarEvent& event)
{
    if (m_referentielMenu)
        event.PopupMenu(m_referentielMenu.get());
    else
        wxLogError("%s", _(wxS("Erreur n°14: Menu Nouveau invalide")));
}

void velFrame::zonClicNewBtn(wxCommandEvent&)
{
    if (m_referentielMenu)
        wxLogError(wxS("E2772 Ligne désactivée ci-dessous"));
    else
        wxLogError("%s", _(wxS("Erreur n°14: Menu Nouveau invalide")));
}

// The window makes no exercise, chart, task or services menu.
void velFrame::zonClicExercice(wxCommandEvent&)
{
    wxLogError("%s", _(wxS("Erreur n°18a: Menu Enregistrer invalide")));
}

void velFrame::zonClicPlan(wxCommandEvent&)
{
    wxLogError("%s", _(wxS("Erreur n°18a: Menu Enregistrer invalide")));
}

void velFrame::zonClicTask(wxCommandEvent&)
{
    wxLogError("%s", _(wxS("Erreur n°18a: Menu Enregistrer invalide")));
}

void velFrame::zonClicServices(wxCommandEvent&)
{
    wxLogError("%s", _(wxS("Erreur n°18a: Menu Enregistrer invalide")));
}

void velFrame::zonClicPrintBtn(wxCommandEvent&)
{
    // The application menu enables its print item by the current document when it is built.
    wxLogError(wxS("E362k Ligne désactivé ci-dessous"));
}

void velFrame::clicOpenBtn(wxCommandEvent&)
{
    clicOpenBtn();
}

void velFrame::clicSupportBtn(wxCommandEvent&)
{
    clicSupportBtn();
}

void velFrame::clicSupportBtn(wxRibbonButtonBarEvent&)
{
    clicSupportBtn();
}

void velFrame::clicImportBalanceBtn(wxCommandEvent&)
{
    clicImportBalanceBtn();
}

void velFrame::clicImportBalanceBtn(wxRibbonButtonBarEvent&)
{
    clicImportBalanceBtn();
}

void velFrame::clicPrintBtn(wxCommandEvent&)
{
    clicPrintBtn(false);
}
