// A document file read and checked whole before anything open is closed for it: a dropped file
// or the file a revert goes back to replaces the open document only once it is known to be an
// accounting document, and what was read is then opened as it is, without reading it again.
#pragma once

#include "velFileFormat.h"
#include "velFileStamp.h"
#include "veljournal/velJournalStore.h"

#include <wx/arrstr.h>
#include <wx/log.h>
#include <wx/string.h>

#include <memory>
#include <vector>

/// What kept a file from being read as a document.
enum class velDocumentFault
{
    none,
    kind,     // its name is of neither document kind
    folder,   // it is a folder
    open,     // the system does not let it be opened
    content,  // no document's text could be taken from it
    xml,      // its text is no XML that can be read
    tree      // XML, but not an accounting document
};

/// A file read as the document's opening reads it, its tree and entries held apart.
struct velDocumentRead
{
    struct Message
    {
        wxLogLevel level;
        wxString text;
        wxLogRecordInfo info;
    };

    wxString path;
    velFileFormat format;
    velJournalStore journals;
    velFileStamp stamp; // the file as it was read
    velDocumentFault fault = velDocumentFault::none;
    int error = 0;                 // the system's error, for a file that could not be opened
    wxString detail;               // the readers' own reasons, one a line
    std::vector<Message> messages; // what the reading logged, held until the document opens

    bool isDocument() const { return fault == velDocumentFault::none; }
    /// Why the file is no document, translated: one sentence, the readers' reasons on the
    /// following lines. Empty for a document.
    wxString reason() const;
    /// Logs the held messages, as the document's opening would have, and forgets them.
    void replayMessages();
};

/// Reads and checks the file without logging anything; never null. The result is a document
/// only when its tree has the root "velmora" beginning with "exercice".
std::unique_ptr<velDocumentRead> velReadDocumentFile(const wxString& path);

/// Files dropped together: the first that is a document, read, and what is said of the others.
struct velDroppedFiles
{
    std::unique_ptr<velDocumentRead> document; // null when none is a document
    wxArrayString refusedPaths; // the files before it that are no document
    wxArrayString refused;      // the refusal of each of them
    wxArrayString notOpened;    // the files after it, which are not read
};

/// Reads the files in order up to the first that is a document.
velDroppedFiles velReadDroppedFiles(const wxArrayString& files);

/// The message, translated, of a dropped file that is no document: its path, then why.
wxString velNotOpenedMessage(const velDocumentRead& read);
/// The message, translated, of a revert refused because its file is no document.
wxString velNotRevertedMessage(const velDocumentRead& read);
/// The message, translated, of files dropped beside the document opened (its path): a first
/// line that names it and every file not opened, then the refusals, then why the files after
/// it were not read. Empty when it was dropped alone.
wxString velDropMessage(const wxString& opened, const velDroppedFiles& dropped);
/// The title, translated, of that message.
wxString velDropTitle();
