// The accounting document and the document/view framework around it: the document manager,
// a view that draws nothing, the main window's file drop target and the document-name validator.
#pragma once

#include "velDocumentRead.h"
#include "velFileFormat.h"
#include "velFileStamp.h"
#include "velSaveTarget.h"
#include "veljournal/velJournalStore.h"

#include <wx/dnd.h>
#include <wx/docview.h>
#include <wx/validate.h>

class velFrame;

class velDocument : public wxDocument
{
public:
    velDocument() = default;
    ~velDocument() override;

    bool Revert() override;
    std::ostream& SaveObject(std::ostream& stream) override;
    std::istream& LoadObject(std::istream& stream) override;
    bool OnNewDocument() override;
    bool OnCloseDocument() override;
    void Modify(bool modified) override;
    /// Writes the tree as a ".kadu" or ".vel" file; false (the document stays modified) when
    /// nothing was written. A file that another program wrote since this document read or
    /// wrote it, or another file than that one under the document's own name, is written over
    /// only when the user says so.
    bool DoSaveDocument(const wxString& file) override;
    /// Reads the file and creates the main window; always true.
    bool DoOpenDocument(const wxString& file) override;
    /// Asks for a name, in a dialog open on the document's own kind, and saves under it; false
    /// when cancelled or not saved.
    bool SaveAs() override;
    /// Saves under the document's own name, as the toolkit does; a document read from or saved
    /// to a file that is gone is written again, changed or not, and one whose file another
    /// program wrote since is written over it once the user says so. False when not saved.
    bool Save() override;
    /// Asks before closing whether to save a changed document, or one whose file is gone
    /// (saying so); false when the user cancels or the save fails.
    bool OnSaveModified() override;
    /// Closing asks nothing after this: changes not saved, and a document whose file is gone,
    /// are lost.
    void discardUnsaved();

    /// Opens the file as the document's own and marks it saved.
    bool loadFromFile(wxString file);
    /// The same with a file already read (velReadDocumentFile), which is not read again.
    bool loadFromRead(std::unique_ptr<velDocumentRead> read);

    wxXmlNode* getPlanComptableNode() const { return m_chart; }
    wxXmlNode* getBalancesNode() const { return m_balances; }
    void setPlanComptableNode(wxXmlNode* chart) { m_chart = chart; }
    void setBalancesNode(wxXmlNode* balances) { m_balances = balances; }
    velFileFormat& getFileFormat() { return m_fileFormat; }
    /// The entries of the document's journals, from its opening to its closing.
    velJournalStore& getJournalStore() { return m_journals; }
    /// The main window of the document; null before opening and once it is gone.
    velFrame* getFrame() const { return m_frame; }
    void frameGone() { m_frame = nullptr; }

private:
    /// Asks the question, with the translated key on its OK button; true when the user chose
    /// it.
    bool ask(const wxString& question, const char* yes) const;
    /// Whether the document was read from or saved to a file that is gone since.
    bool fileGone() const;
    /// Whether the file the document read or last wrote was written since by another program:
    /// its bytes are no longer those the document knows (velFileChangedSince); a file only
    /// touched, or written again with the same bytes, was not.
    bool fileWrittenElsewhere() const;

    velFileFormat m_fileFormat;
    velJournalStore m_journals;
    wxXmlNode* m_chart = nullptr;
    wxXmlNode* m_balances = nullptr;
    velFrame* m_frame = nullptr;
    // False when the file could not be read as a document: such a document is never saved
    // over the user's file.
    bool m_readable = false;
    // The file as this document last read or wrote it.
    velFileStamp m_onDisk;
    // Save as is writing: the name is not the document's own.
    bool m_savingAs = false;
    // Closing asks nothing.
    bool m_closeUnasked = false;
    // What Save as's dialogs asked about the file it writes.
    velReplaceQuestion m_replaceQuestion;
    // A file read already, which the next opening of its path takes instead of reading it.
    std::unique_ptr<velDocumentRead> m_read;

    wxDECLARE_DYNAMIC_CLASS(velDocument);
};

class velDocManager : public wxDocManager
{
public:
    explicit velDocManager(long flags = 0, bool initialize = true);
    ~velDocManager() override = default;

    /// The open document of the path, or a new one; null for an empty path or a failed open.
    wxDocument* CreateDocument(const wxString& path, long flags = 0) override;
    /// The templates whose visible flag is set, in list order.
    wxDocTemplateVector GetVisibleTemplates(const wxList& templates) const;
    /// The history changes are written to the settings store at once, so the next process
    /// lists them.
    void AddFileToHistory(const wxString& file) override;
    void RemoveFileFromHistory(size_t i) override;

private:
    void saveFileHistory();
};

/// A view without window: the framework needs one per document.
class velView : public wxView
{
public:
    bool OnCreate(wxDocument* doc, long flags) override;
    void OnDraw(wxDC* dc) override;
    void OnClosingDocument() override;
    /// Titles the document's main window with its new path (after Save As).
    void OnChangeFilename() override;

private:
    wxDECLARE_DYNAMIC_CLASS(velView);
    wxDECLARE_EVENT_TABLE();
};

/// The question asked before a save writes over a file that another program wrote since the
/// document read or wrote it; "%s" stands for the path.
wxString velChangedOnDiskQuestion();
/// The question asked before a save of the document's own name writes another file than the
/// one it read or last wrote (a link re-pointed since); "%s" stands for the name, then the file
/// read or written, then the file the save would replace.
wxString velOtherFileQuestion();
/// The question asked before closing a document whose file is gone; "%s" stands for the path.
wxString velFileGoneQuestion();
/// Asks a question before a save, with the translated key on its OK button and Cancel the
/// default; true when the user chose OK.
bool velAskBeforeSaving(wxWindow* parent, const wxString& question, const char* yes);
/// The question asked when another program's save of the same folder goes on past the wait;
/// "%s" stands for the path.
wxString velSaveBusyQuestion();
/// The question asked before a save writes a new file under one of the names of a file that
/// has several (hard links); "%s" stands for the path.
wxString velOtherNamesQuestion();
/// Creates the ".vel" document template of the manager (the manager owns it).
wxDocTemplate* velCreateDocumentTemplate(velDocManager* manager);
/// The manager's first document template; null when it has none.
wxDocTemplate* velFirstTemplate(wxDocManager& manager);
/// The folder every file dialog opens in: velFileDialogFolderFor the document manager's current
/// document, so never the program folder.
wxString velFileDialogFolder();
/// Closes the manager's documents, each asking its save question, then opens the document read
/// in a new document of the manager's first template, bypassing the duplicate test and the file
/// history (a drop or a revert). A file that the question's save or another program wrote since
/// it was read is read again. False, every document kept, when a document stays open.
bool velOpenInPlaceOfDocuments(wxDocManager& manager, std::unique_ptr<velDocumentRead> read);

/// Files dropped on the main window replace the open documents.
class velFileDropTarget : public wxFileDropTarget
{
public:
    /// Opens the first file that is a document in place of the open documents; the others are
    /// named as not opened, and a drop of no document changes nothing. The manager and template
    /// are those of the application unless given.
    explicit velFileDropTarget(wxDocManager* manager = nullptr) : m_manager(manager) {}
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files) override;

private:
    wxDocManager* m_manager;
};

/// Accepts a non-empty name of ASCII letters, digits and underscores in a text control.
class velDocNameValidator : public wxValidator
{
public:
    explicit velDocNameValidator(wxString* value = nullptr) : m_value(value) {}
    wxObject* Clone() const override { return new velDocNameValidator(*this); }
    bool Validate(wxWindow* parent) override;
    bool TransferToWindow() override;
    bool TransferFromWindow() override;

private:
    wxString* m_value;
};
