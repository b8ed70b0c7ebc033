// The main window's command ids, accelerators and dispatcher, and the commands it runs in place.
#include "velFrame/velFrame.h"

#include "velAUI/velAuiNotebook.h"
#include "velAccounting.h"
#include "velDocument.h"
#include "velFrame/velCageControl.h"
#include "velTranslate.h"
#include "veljournal/velJrn.h"

#include <wx/accel.h>
#include <wx/fdrepdlg.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/panel.h>
#include <wx/textentry.h>

#include <vector>

namespace
{
// The find dialog owns its search data: they go together.
class velFindDialog : public wxFindReplaceDialog
{
public:
    velFindDialog(wxWindow* parent, const wxString& title) : m_data(wxFR_DOWN)
    {
        Create(parent, &m_data, title, 0);
    }

private:
    wxFindReplaceData m_data;
};

static_assert(wxACCEL_CTRL == 2 && wxACCEL_SHIFT == 4 && WXK_DELETE == 127 && WXK_UP == 315
                  && WXK_DOWN == 317 && WXK_F1 == 340 && wxID_HELP == 5009,
              "the accelerator table's codes are the toolkit's");
} // namespace

void velFrame::initCommands()
{
    for (const velFixedCommand& command : velFixedCommandsBeforeKeys())
        commandNames[command.id] = command.name;
    std::vector<wxAcceleratorEntry> entries;
    for (const velAcceleratorKey& key : velAcceleratorKeys())
        entries.emplace_back(key.flags, key.keyCode, key.id);
    SetAcceleratorTable(wxAcceleratorTable(int(entries.size()), entries.data()));
    for (const velFixedCommand& command : velFixedCommandsAfterKeys())
        commandNames[command.id] = command.name;
}

bool velFrame::runCommand(int id)
{
    // Looking up must not add the id.
    const auto name = commandNames.find(id);
    if (name == commandNames.end() || name->second.empty())
        return false;
    const auto label = commandLabels.find(id);
    return velRunCommand(*this, name->second,
                         label == commandLabels.end() ? wxString() : label->second);
}

void velFrame::clicBtn(int id)
{
    runCommand(id);
}

// An event whose id ran a command is handled: on GTK an accelerator's menu event that comes
// back unhandled is sent again as a button event. Others go on to their own handlers (the
// recent files, the exit item).
void velFrame::onRibbonButton(wxRibbonButtonBarEvent& event)
{
    if (!runCommand(event.GetId()))
        event.Skip();
}

void velFrame::onCommand(wxCommandEvent& event)
{
    // On GTK the window's accelerators are tried before the focused control sees the key: the
    // editing keys of a text field stay with the text.
    if (velIsTextEditingCommand(event.GetId()))
    {
        wxWindow* focus = wxWindow::FindFocus();
        if (focus && dynamic_cast<wxTextEntryBase*>(focus) && wxGetTopLevelParent(focus) == this)
        {
            event.Skip();
            return;
        }
    }
    if (!runCommand(event.GetId()))
        event.Skip();
}

void velFrame::onRibbonPanelExtButton(wxRibbonPanelEvent& event)
{
    if (!runCommand(event.GetId()))
        event.Skip();
}

bool velFrame::commitTyping()
{
    if (m_cageControl && !m_cageControl->commitTyping())
        return false;
    // The pages in the notebook, then the journal pages whose tab was closed.
    if (m_notebook)
        for (size_t i = 0; i < m_notebook->GetPageCount(); ++i)
            if (velPageBase* page = getPage(m_notebook->GetPage(i)))
                if (!page->commitTyping())
                    return false;
    for (velAccounting* module : {m_realisation, m_prevision})
        if (module)
            for (velJrn* page : module->getJournalPages())
                if (!page->commitTyping())
                    return false;
    return true;
}

void velFrame::saveDocument()
{
    if (m_document)
        m_document->Save();
}

void velFrame::saveDocumentAs()
{
    if (!m_document)
        return;
    // The toolkit's save-as dialog opens in its template's folder.
    if (wxDocTemplate* temp = m_document->GetDocumentTemplate())
        temp->SetDirectory(velFileDialogFolder());
    m_document->SaveAs();
}

void velFrame::clicSearchDocumentBtn()
{
    auto* dialog = new velFindDialog(this, velTranslate("Find"));
    dialog->Show();
}

void velFrame::onFindClose(wxFindDialogEvent& event)
{
    if (wxFindReplaceDialog* dialog = event.GetDialog())
        dialog->Destroy();
}
