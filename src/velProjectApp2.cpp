// The application object's two ways on: the desktop (one accounting document) and the web ERP.
#include "velProjectApp.h"

#include "TalvoMain.h"
#include "velBrowser/velBrowserRuntime.h"
#include "velDlg/velDialogParts.h"
#include "velDocument.h"
#include "velDocumentFile.h"
#include "velDownload.h"
#include "velFrame/velFrame.h"
#include "velGlobals.h"
#include "velReferentiel.h"
#include "velSaveTarget.h"
#include "velSettings.h"
#include "velStartup.h"
#include "velTranslate.h"

#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/html/htmprint.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

namespace
{
// Name of the document dialogs.
const char* const velFileDialogName = "filedlg";
} // namespace

// Reads the skin, makes the document manager and its template, then asks for or takes the document
// path; returns false when no path is chosen or the document cannot be created, and in both cases
// leaves the process to end.
bool velProjectApp::startDesktop()
{
    velSkin = wxConfigBase::Get()->Read(velKeySkin, "default_skin");
    m_docManager = new velDocManager(0, true);
    m_docTemplate = velCreateDocumentTemplate(m_docManager);
    if (!chooseDocumentPath())
        return false;
    // Report pages play no media.
    velLeaveOutMediaPlugins();
    if (!velCefStarted)
        initCef();
    // A failure here removes the file only when this run wrote it as a new document; an opened or
    // command-line file is never deleted.
    if (!m_docManager->CreateDocument(velDocumentPath, 0))
    {
        // Leaves no unopened new document behind.
        if (!m_newDocumentPath.empty())
            wxRemoveFile(m_newDocumentPath);
        return false;
    }
    // The printer's parent is the top window only when it is a velFrame; otherwise the cast gives
    // null.
    m_printer = std::make_unique<wxHtmlEasyPrinting>(velAppName,
                                                     dynamic_cast<velFrame*>(GetTopWindow()));
    return true;
}

// A new document takes precedence over opening one. Only the new path is kept in
// m_newDocumentPath, so that a failed creation can remove that file alone. With neither flag and
// no file parameters, velDocumentPath keeps its earlier value and the result is true.
bool velProjectApp::chooseDocumentPath()
{
    if (velNewDocument)
    {
        m_newDocumentPath = velAskNewDocumentPath();
        velDocumentPath = m_newDocumentPath;
        return !velDocumentPath.empty();
    }
    if (velOpenDocument)
    {
        velDocumentPath = velAskOpenDocumentPath();
        return !velDocumentPath.empty();
    }
    // The last file parameter wins.
    for (const wxString& file : m_files)
        velDocumentPath = file;
    return true;
}

// Returns askAgain when no target can be made from the choice or the user will not replace a file,
// written when the file is written, and failed when writing fails without a refusal.
velNewDocumentAnswer velTakeNewDocumentName(const wxString& chosen, int filterIndex,
                                            wxString& target, int64_t dialogOpened)
{
    target = velNewDocumentTarget(chosen, filterIndex);
    if (target.empty())
        return velNewDocumentAnswer::askAgain;
    velReplaceQuestion question;
    // The dialog's opening time lets the replace check tell a file saved while the dialog was
    // open.
    question.dialogOpened = dialogOpened;
    if (!velMayReplaceSuffixed(chosen, target, &question))
        return velNewDocumentAnswer::askAgain;
    // Another program's save of the file since the user was asked about it is asked about;
    // a no chooses the name again.
    bool refused = false;
    velSaveQuestions questions;
    const wxString name = target;
    questions.changed = [&] {
        refused = !velAskBeforeSaving(nullptr, wxString::Format(velChangedOnDiskQuestion(), name),
                                      "Overwrite");
        return !refused;
    };
    const wxString instances = velAppDir + wxFileName::GetPathSeparator() + "instances";
    if (velWriteNewDocument(velCurrentSystem, instances, target, question, questions))
        return velNewDocumentAnswer::written;
    // refused is set only inside the changed callback, so a write that fails after that no lets
    // the user choose again instead of ending.
    return refused ? velNewDocumentAnswer::askAgain : velNewDocumentAnswer::failed;
}

wxString velAskNewDocumentPath()
{
    // Repeats the dialog until a document is written, writing fails, or the user cancels.
    for (;;)
    {
        wxFileDialog dialog(nullptr, velTranslate("Create an accounting document"),
                            velFileDialogFolder(), wxString(), velDocumentDialogFilter(),
                            wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize,
                            velFileDialogName);
        // Taken before ShowModal, so any save during the dialog counts as after this moment.
        const int64_t opened = velFileTimeNow();
        if (dialog.ShowModal() != wxID_OK)
            return wxString();
        wxString target;
        switch (velTakeNewDocumentName(dialog.GetPath(), dialog.GetFilterIndex(), target, opened))
        {
        case velNewDocumentAnswer::written:
            return target;
        case velNewDocumentAnswer::failed:
            return wxString();
        case velNewDocumentAnswer::askAgain:
            break;
        }
    }
}

wxString velAskOpenDocumentPath()
{
    wxFileDialog dialog(nullptr, "Select a file", velFileDialogFolder(), wxString(),
                        velDocumentDialogFilter(), wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_PREVIEW,
                        wxDefaultPosition, wxDefaultSize, velFileDialogName);
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}

// Stops before making a window when the web ERP configuration does not load.
bool velStartWebErp()
{
    if (!velLoadWebErpConfig())
        return false;
    auto* frame = new TalvoFrame(nullptr, velAppName);
    if (!frame->initialize())
    {
        frame->Destroy(); // never shown
        return false;
    }
    frame->SetIcon(getIcon("a"));
    wxTheApp->SetTopWindow(frame);
    frame->Maximize();
    frame->Show();
    // The browser runtime starts after the frame is shown and made the top window, and only if it
    // has not already started; the first tab opens after it.
    if (!velCefStarted)
        initCef();
    frame->addWebTab(wxString(), wxString());
    frame->Raise();
    return true;
}
