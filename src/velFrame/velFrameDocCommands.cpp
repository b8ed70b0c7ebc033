// The main window's document, process and import commands.
#include "velFrame/velFrame.h"

#include "velAccounting.h"
#include "velDlg/velAboutDialog.h"
#include "velDocCommands.h"
#include "velDocument.h"
#include "velFrame/velEnterpriseInfoDialog.h"
#include "velXQGenerator.h"

#include <wx/filedlg.h>
#include <wx/file.h>
#include <wx/filehistory.h>
#include <wx/intl.h>
#include <wx/log.h>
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
    wxFileSelector(wxS("Importation de la balance"), wxString(), wxString(), wxString(),
                   wxS("Fichier CSV (*.csv)|*.csv"), wxFD_OPEN | wxFD_FILE_MUST_EXIST, this);
}

void velFrame::clicPutInstanceBtn()
{
    velStringMap variables;
    if (!velPutInstanceVariables(velPutInstanceFile(), getCurrentDocumentName(),
                                 velCurrentExercise, variables))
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
