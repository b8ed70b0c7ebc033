#include "velDocument.h"
#include "velAccounting.h"

#include "velConvert.h"
#include "velDlg/velDialogParts.h"
#include "velDlg/velLogDialog.h"
#include "velDocumentFile.h"
#include "velDocumentLoad.h"
#include "velFrame/velFrame.h"
#include "velGlobals.h"
#include "velSaveTarget.h"
#include "velStartup.h"
#include "velTranslate.h"
#include "velXml.h"
#include "veljournal/velJournal.h"
#include "veljournal/velJrnParse.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(velDocument, wxDocument);
wxIMPLEMENT_DYNAMIC_CLASS(velView, wxView);

wxBEGIN_EVENT_TABLE(velView, wxView)
wxEND_EVENT_TABLE()

namespace
{
// The main window's title: the document's path, then the application's name.
wxString velWindowTitle(const wxString& file)
{
    return file + " - " + wxTheApp->GetAppName();
}
} // namespace

wxString velChangedOnDiskQuestion()
{
    // TRANSLATORS: %s is the document file's path.
    return velTranslate("The file \"%s\" has been changed by another program since this document "
                        "was opened or saved. Overwrite it with this document, losing those "
                        "changes? To keep them, choose Cancel and save this document under "
                        "another name with Save as.");
}

wxString velOtherFileQuestion()
{
    // TRANSLATORS: the first %s is the document's name, the second the file it was read from,
    // the third the file the name now leads to.
    return velTranslate("The name \"%s\" no longer leads to \"%s\", which this document was read "
                        "from or last saved to, but to \"%s\". Replace that file with this "
                        "document? To leave both files as they are, choose Cancel and save this "
                        "document under another name with Save as.");
}

wxString velFileGoneQuestion()
{
    // TRANSLATORS: %s is the document file's path.
    return velTranslate("The file \"%s\" of this document no longer exists: it was removed or "
                        "moved. Do you want to save the document?");
}

wxString velSaveBusyQuestion()
{
    // TRANSLATORS: %s is the document file's path.
    return velTranslate("Another program is saving the file \"%s\" at this moment. Try again?");
}

wxString velOtherNamesQuestion()
{
    // TRANSLATORS: %s is the document file's path.
    return velTranslate("The file \"%s\" has other names (hard links). Saving writes a new file "
                        "under this name only: the other names will keep the old content. Save "
                        "it all the same?");
}

velDocument::~velDocument()
{
    if (m_frame)
        m_frame->documentClosed();
}

bool velDocument::Revert()
{
    velFrame* frame = velMainFrame();
    // What is being typed counts as a change.
    if (!frame || !frame->commitTyping() || !IsModified())
        return false;
    // The revert closes this document: nothing of it may be touched afterwards.
    return frame->onRevertToSaved();
}

std::ostream& velDocument::SaveObject(std::ostream& stream)
{
    if (velMainFrame())
        wxLogError(wxS("E3743 Cette fonctionnalité n'est plus supportée"));
    else
        wxLogError("%s", _(wxS("Impossible d'accéder à la fenètre du document")));
    return stream;
}

std::istream& velDocument::LoadObject(std::istream& stream)
{
    wxDocument::LoadObject(stream);
    m_fileFormat.setFileName(GetFilename());
    return stream;
}

bool velDocument::OnNewDocument()
{
    if (!DoOpenDocument(GetFilename()))
        return false;
    SetFilename(wxString(), false);
    return true;
}

bool velDocument::OnCloseDocument()
{
    m_chart = nullptr;
    m_balances = nullptr;
    if (m_frame)
    {
        // The window must not go on using a closed document.
        velFrame* frame = m_frame;
        m_frame = nullptr;
        frame->documentClosed();
    }
    return wxDocument::OnCloseDocument();
}

void velDocument::Modify(bool modified)
{
    wxDocument::Modify(modified);
}

bool velDocument::DoSaveDocument(const wxString& file)
{
    if (!m_readable || !velIsDocumentTree(m_fileFormat.getDocument()))
    {
        wxLogError("%s", velTranslate("This document could not be read: it is not saved, so that "
                                      "its file stays as it was."));
        return false;
    }
    // The name is resolved once: what the user is asked about is what the writer replaces,
    // whatever becomes of the name's links meanwhile. A name that leads to no file is the
    // writer's to report.
    velSaveTarget target = velResolveSaveTarget(file);
    switch (velSaveDoubtAbout(target, m_onDisk, !m_savingAs,
                              m_savingAs ? &m_replaceQuestion : nullptr))
    {
    case velSaveDoubt::none:
        break;
    case velSaveDoubt::changed:
        if (!ask(wxString::Format(velChangedOnDiskQuestion(), file), "Overwrite"))
            return false;
        break;
    case velSaveDoubt::otherFile:
        if (!ask(wxString::Format(velOtherFileQuestion(), file, m_onDisk.path, target.real.path),
                 "Overwrite"))
            return false;
        break;
    }
    if (target.real.found() && target.real.names > 1 &&
        !ask(wxString::Format(velOtherNamesQuestion(), file), "Save"))
        return false;
    // Asked while the file is written: another program may save it meanwhile.
    velSaveQuestions questions;
    questions.changed = [&] {
        return ask(wxString::Format(velChangedOnDiskQuestion(), file), "Overwrite");
    };
    questions.busy = [&] {
        return ask(wxString::Format(velSaveBusyQuestion(), file), "Try again");
    };
    wxXmlDocument& tree = m_fileFormat.getDocument();
    // Every journal's entries are written from the store as they stand, whatever the
    // document's encoding: the tree never holds them.
    velAccounting* forecast = m_frame ? m_frame->getCompta(true) : nullptr;
    velAccounting* realised = m_frame ? m_frame->getCompta(false) : nullptr;
    const velJournalPart journals(tree, m_journals, forecast ? forecast->getJournal() : nullptr,
                                  realised ? realised->getJournal() : nullptr);
    velFileStamp written;
    if (!velWriteDocumentTree(tree, target, &journals, &written, questions))
        return false;
    m_onDisk = written;
    return true;
}

bool velDocument::fileGone() const
{
    // A document never read cannot be saved; one not yet saved has no file of its own.
    return m_readable && GetDocumentSaved() && !GetFilename().empty() &&
           velFileGone(GetFilename());
}

bool velDocument::fileWrittenElsewhere() const
{
    return m_readable && GetDocumentSaved() && !GetFilename().empty() &&
           velFileChangedSince(m_onDisk);
}

bool velDocument::Save()
{
    // The toolkit takes an unchanged document for saved, even where its file is gone or holds
    // another program's save: the file is written again, that save asked about first.
    if (!IsModified() && (fileGone() || fileWrittenElsewhere()))
        return OnSaveDocument(GetFilename());
    return wxDocument::Save();
}

bool velDocument::OnSaveModified()
{
    if (m_closeUnasked || !fileGone())
        return wxDocument::OnSaveModified();
    wxMessageDialog dialog(m_frame, wxString::Format(velFileGoneQuestion(), GetFilename()),
                           velAppName, wxYES_NO | wxCANCEL | wxICON_WARNING);
    switch (dialog.ShowModal())
    {
    case wxID_YES:
        return Save();
    case wxID_NO:
        // The toolkit asks again on its way to deleting the document.
        discardUnsaved();
        return true;
    default:
        return false;
    }
}

void velDocument::discardUnsaved()
{
    Modify(false);
    m_closeUnasked = true;
}

bool velAskBeforeSaving(wxWindow* parent, const wxString& question, const char* yes)
{
    wxMessageDialog dialog(parent, question, velAppName,
                           wxOK | wxCANCEL | wxCANCEL_DEFAULT | wxICON_WARNING);
    dialog.SetOKCancelLabels(velTranslate(yes), wxID_CANCEL);
    return dialog.ShowModal() == wxID_OK;
}

bool velDocument::ask(const wxString& question, const char* yes) const
{
    return velAskBeforeSaving(m_frame, question, yes);
}

bool velDocument::SaveAs()
{
    wxDocTemplate* temp = GetDocumentTemplate();
    if (!temp)
        return false;
    // The dialog opens in the template's folder, as the toolkit's does, and on the document's
    // own kind, so that the folder's files of that kind show.
    const wxString current = GetFilename();
    const wxString folder =
        temp->GetDirectory().empty() ? velFileDialogFolderFor(current) : temp->GetDirectory();
    wxFileDialog dialog(m_frame, _("Save As"), folder, wxFileNameFromPath(current),
                        velDocumentDialogFilter(), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    dialog.SetFilterIndex(velDocumentFileKindOf(current) == velDocumentFileKind::vel ? 1 : 0);
    wxString file;
    velReplaceQuestion question;
    do
    {
        question = velReplaceQuestion();
        question.dialogOpened = velFileTimeNow();
        if (dialog.ShowModal() != wxID_OK)
            return false;
        file = velNewDocumentTarget(dialog.GetPath(), dialog.GetFilterIndex());
    } while (file.empty() || !velMayReplaceSuffixed(dialog.GetPath(), file, &question));
    // The name was chosen in the dialog, which asked about a file there: it is not the
    // document's own name, whose file must be the one read. The save expects the file as the
    // user was asked about it.
    m_replaceQuestion = question;
    m_savingAs = true;
    const bool saved = OnSaveDocument(file);
    m_savingAs = false;
    if (!saved)
        return false;
    SetTitle(wxFileNameFromPath(file));
    SetFilename(file, true);
    // Only the template's kind enters the recent files, as the toolkit's Save As does.
    if (temp->FileMatchesTemplate(file))
        GetDocumentManager()->AddFileToHistory(file);
    return true;
}

bool velDocument::DoOpenDocument(const wxString& file)
{
    // An earlier window of this document lets go of it, and its pages of the store's entries,
    // before the reading empties the store.
    if (m_frame)
    {
        velFrame* earlier = m_frame;
        m_frame = nullptr;
        earlier->documentClosed();
    }
    bool read;
    if (m_read && m_read->path == file)
    {
        // Read and checked already: the tree and its entries are taken as they are.
        m_fileFormat.takeDocument(m_read->format);
        m_journals = std::move(m_read->journals);
        m_onDisk = m_read->stamp;
        read = m_read->isDocument();
        m_read->replayMessages();
        m_read.reset();
    }
    else
    {
        m_read.reset();
        // The file's bytes go to the parser as they are, and are freed once the tree is built.
        velDocumentBytes xml;
        read = velReadDocumentXml(file, xml, &m_onDisk);
        if (read)
        {
            m_fileFormat.setFileName(file);
            read = velLoadDocumentXml(m_fileFormat, m_journals, xml.data(), xml.size());
        }
    }
    m_readable = read && velIsDocumentTree(m_fileFormat.getDocument());
    // The files of saves of this document that died (a crash, a kill) go now, not at its next
    // save, which may never come.
    if (m_readable)
        velRemoveLeftoverSaveFiles(file);

    auto* frame = new velFrame(GetDocumentManager(), nullptr, wxID_ANY, wxTheApp->GetAppName(),
                               wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE, "frame");
    frame->Centre(wxBOTH);
    wxTheApp->SetTopWindow(frame);
    frame->SetTitle(velWindowTitle(file));
    m_frame = frame;
    frame->setDocument(this);
    if (frame->initialize())
    {
        frame->Show();
        frame->Maximize();
        frame->afterShow(true);
        frame->refreshAccountings();
    }
    else
    {
        frame->Show();
    }
    return true;
}

bool velDocument::loadFromFile(wxString file)
{
    if (!DoOpenDocument(file))
        return false;
    SetFilename(file, true);
    SetDocumentSaved(true);
    return true;
}

bool velDocument::loadFromRead(std::unique_ptr<velDocumentRead> read)
{
    const wxString file = read->path;
    m_read = std::move(read);
    return loadFromFile(file);
}

velDocManager::velDocManager(long flags, bool initialize) : wxDocManager(0, initialize)
{
    wxUnusedVar(flags);
}

void velDocManager::AddFileToHistory(const wxString& file)
{
    wxDocManager::AddFileToHistory(file);
    saveFileHistory();
}

void velDocManager::RemoveFileFromHistory(size_t i)
{
    wxDocManager::RemoveFileFromHistory(i);
    saveFileHistory();
}

void velDocManager::saveFileHistory()
{
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!config || !GetFileHistory())
        return;
    FileHistorySave(*config);
    if (!config->Flush())
        wxLogWarning("%s", velTranslate("The list of recent files could not be saved."));
}

wxDocTemplateVector velDocManager::GetVisibleTemplates(const wxList& templates) const
{
    wxDocTemplateVector visible;
    for (wxList::compatibility_iterator node = templates.GetFirst(); node; node = node->GetNext())
    {
        auto* temp = static_cast<wxDocTemplate*>(node->GetData());
        if (temp->IsVisible())
            visible.push_back(temp);
    }
    return visible;
}

wxDocument* velDocManager::CreateDocument(const wxString& path, long flags)
{
    if (path.empty())
        return nullptr;
    wxDocTemplateVector templates = GetVisibleTemplates(m_templates);
    if (templates.empty())
        return nullptr;

    wxDocTemplate* temp = nullptr;
    if (flags & wxDOC_SILENT)
    {
        temp = FindTemplateForPath(path);
        if (!temp)
        {
            wxLogWarning(_("The format of file '%s' couldn't be determined."), path);
            return nullptr;
        }
    }
    else
    {
        temp = SelectDocumentType(&templates[0], static_cast<int>(templates.size()));
    }
    if (!temp)
        return nullptr;

    for (wxList::compatibility_iterator node = GetDocuments().GetFirst(); node;
         node = node->GetNext())
    {
        auto* doc = static_cast<wxDocument*>(node->GetData());
        if (!wxFileName(path).SameAs(wxFileName(doc->GetFilename())))
            continue;
        wxView* view = doc->GetFirstView();
        if (!view)
            continue;
        ActivateView(view);
        if (wxWindow* window = view->GetFrame())
            window->SetFocus();
        return doc;
    }

    wxDocument* doc = temp->CreateDocument(path, flags);
    if (!doc)
        return nullptr;
    doc->SetDocumentName(temp->GetDocumentName());
    doc->SetDocumentTemplate(temp);
    const bool opened = (flags & wxDOC_NEW) ? doc->OnNewDocument() : doc->OnOpenDocument(path);
    if (!opened)
    {
        doc->DeleteAllViews();
        return nullptr;
    }
    if (!(flags & wxDOC_NEW) && temp->FileMatchesTemplate(path))
        AddFileToHistory(path);
    return doc;
}

bool velView::OnCreate(wxDocument*, long)
{
    return true;
}

void velView::OnDraw(wxDC*) {}

void velView::OnClosingDocument() {}

void velView::OnChangeFilename()
{
    // The main window is no view's frame: it shows the path that the next save writes.
    auto* document = dynamic_cast<velDocument*>(GetDocument());
    velFrame* frame = document ? document->getFrame() : nullptr;
    if (frame && !document->GetFilename().empty())
        frame->SetTitle(velWindowTitle(document->GetFilename()));
}

wxString velFileDialogFolder()
{
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    wxDocument* document = manager ? manager->GetCurrentDocument() : nullptr;
    return velFileDialogFolderFor(document ? document->GetFilename() : wxString());
}

wxDocTemplate* velCreateDocumentTemplate(velDocManager* manager)
{
    const wxString name = _("Document Comptable");
    auto* temp = new wxDocTemplate(manager, name, "*.vel", wxString(), "vel", name, name,
                                   CLASSINFO(velDocument), CLASSINFO(velView));
    manager->SetMaxDocsOpen(1);
    return temp;
}

wxDocTemplate* velFirstTemplate(wxDocManager& manager)
{
    wxList::compatibility_iterator first = manager.GetTemplates().GetFirst();
    return first ? static_cast<wxDocTemplate*>(first->GetData()) : nullptr;
}

bool velOpenInPlaceOfDocuments(wxDocManager& manager, std::unique_ptr<velDocumentRead> read)
{
    wxDocTemplate* temp = velFirstTemplate(manager);
    if (!temp || !manager.CloseDocuments(false))
        return false;
    // A save asked for by the question may have written the file itself: what opens is the
    // file as it is now. Should it no longer be a document, what was read opens, and its stamp
    // has the next save ask before writing over the file.
    if (velFileChangedSince(read->stamp))
    {
        std::unique_ptr<velDocumentRead> again = velReadDocumentFile(read->path);
        if (again->isDocument())
            read = std::move(again);
    }
    auto* doc = dynamic_cast<velDocument*>(temp->CreateDocument(read->path, 0));
    return doc && doc->loadFromRead(std::move(read));
}

bool velFileDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& files)
{
    wxDocManager* manager = m_manager ? m_manager : wxDocManager::GetDocumentManager();
    if (!manager || !velFirstTemplate(*manager))
        return false;
    // What is being typed is stored first, so that the save question knows of it.
    if (velFrame* frame = velMainFrame(); frame && !frame->commitTyping())
        return false;
    // Nothing is closed before a file is known to be a document.
    velDroppedFiles dropped = velReadDroppedFiles(files);
    const wxString path = dropped.document ? dropped.document->path : wxString();
    const bool opened =
        dropped.document && velOpenInPlaceOfDocuments(*manager, std::move(dropped.document));
    // Said once the question, if any, has been answered and the drop is over, over the window
    // that now shows: news of the document opened, in one message whose first line names all.
    const wxString message = opened ? velDropMessage(path, dropped) : wxString();
    if (!message.empty())
        wxTheApp->CallAfter(
            [message] { velShowMessageBox(message, velDropTitle(), wxICON_INFORMATION); });
    else
        for (const wxString& refusal : dropped.refused)
            wxLogError("%s", refusal);
    return opened;
}

bool velDocNameValidator::Validate(wxWindow*)
{
    auto* text = dynamic_cast<wxTextCtrl*>(GetWindow());
    wxCHECK_MSG(text, false, "velDocNameValidator validates a wxTextCtrl");
    const wxString value = text->GetValue();
    if (m_value)
        *m_value = value;
    if (value.empty())
    {
        wxLogMessage("%s", velTranslate("You has not entered the name. Please enter a name."));
        return false;
    }
    bool checked = false;
    if (velIsIdentifier(value, &checked))
        return true;
    wxLogMessage(wxS("Le nom: \"%s\" contient un ou plusieurs caractères non autorisés. "
                     "Veuillez saisir un autre nom."),
                 value);
    return false;
}

bool velDocNameValidator::TransferToWindow()
{
    auto* text = dynamic_cast<wxTextCtrl*>(GetWindow());
    if (!m_value)
        return true;
    if (!text)
        return false;
    text->SetValue(*m_value);
    return true;
}

bool velDocNameValidator::TransferFromWindow()
{
    auto* text = dynamic_cast<wxTextCtrl*>(GetWindow());
    if (m_value && text)
        *m_value = text->GetValue();
    return true;
}
