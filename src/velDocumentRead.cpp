/*
 * Reads a document file into a velDocumentRead without showing anything to the user. It checks the
 * name's kind, that the path is not a folder and that the system opens it, then reads the bytes
 * and builds the tree while velReadLog holds every log message. Each failed check sets a fault and
 * returns at once, and reason() turns that fault into a translated explanation.
 * velReadDroppedFiles keeps the first document among dropped files, and velDropMessage reports the
 * files it did not open.
 */
#include "velDocumentRead.h"

#include "velDocumentFile.h"
#include "velDocumentLoad.h"
#include "velTranslate.h"
#include "veljournal/velJrnParse.h"

#include <wx/filefn.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace
{
// Holds what is logged while it lives; the active target is given back at the end.
class velReadLog : public wxLog
{
public:
    // The target is swapped in the initialiser and restored by the destructor, so nested instances
    // must end in reverse order. Copying is deleted so the restore happens once.
    explicit velReadLog(std::vector<velDocumentRead::Message>& held)
        : m_held(held), m_previous(wxLog::SetActiveTarget(this))
    {
    }
    ~velReadLog() override { wxLog::SetActiveTarget(m_previous); }
    velReadLog(const velReadLog&) = delete;
    velReadLog& operator=(const velReadLog&) = delete;

protected:
    // Records are only kept; none reaches the previous target while this one is active.
    void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo& info) override
    {
        m_held.push_back({level, text, info});
    }

private:
    std::vector<velDocumentRead::Message>& m_held;
    wxLog* m_previous;
};

// The errors held, one a line.
wxString velHeldErrors(const std::vector<velDocumentRead::Message>& held)
{
    wxString text;
    for (const velDocumentRead::Message& message : held)
        if (message.level <= wxLOG_Error)
            text << (text.empty() ? "" : "\n") << message.text;
    return text;
}

// Whether the system lets the file be opened for reading; its error when not.
int velOpenError(const wxString& path)
{
    // Opening and closing at once yields the system's reason for a refusal before any reading
    // starts.
    const int fd = ::open(path.fn_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno ? errno : ENOENT;
    ::close(fd);
    return 0;
}
} // namespace

wxString velDocumentRead::reason() const
{
    wxString text;
    switch (fault)
    {
    case velDocumentFault::none:
        return wxString();
    case velDocumentFault::kind:
        text = velTranslate("Its name ends neither in .kadu nor in .vel: it is not an accounting "
                            "document.");
        break;
    case velDocumentFault::folder:
        text = velTranslate("It is a folder.");
        break;
    case velDocumentFault::open:
        // ENOTDIR, where a part of the path is not a folder, also reads as absent.
        if (error == ENOENT || error == ENOTDIR)
            text = velTranslate("It does not exist.");
        else if (error == EACCES || error == EPERM)
            text = velTranslate("You are not allowed to read it.");
        else
            text = wxString::Format(velTranslate("It cannot be read: %s"),
                                    wxSysErrorMsgStr(error));
        break;
    case velDocumentFault::content:
        text = velTranslate("No accounting document could be read from it.");
        break;
    case velDocumentFault::xml:
        text = velTranslate("Its text cannot be read as XML.");
        break;
    case velDocumentFault::tree:
        text = velTranslate("It holds XML, but not an accounting document.");
        break;
    }
    if (!detail.empty())
        text << "\n" << detail;
    return text;
}

void velDocumentRead::replayMessages()
{
    std::vector<Message> held;
    // Messages are moved out first: the vector is emptied and a second call replays nothing.
    held.swap(messages);
    for (const Message& message : held)
        wxLog::OnLog(message.level, message.text, message.info);
}

// Never returns null; the checks run in order and the first that fails sets the fault. A tree that
// is XML but no document is still returned with its data, marked tree.
std::unique_ptr<velDocumentRead> velReadDocumentFile(const wxString& path)
{
    auto read = std::make_unique<velDocumentRead>();
    read->path = path;
    if (velDocumentFileKindOf(path) == velDocumentFileKind::none)
    {
        read->fault = velDocumentFault::kind;
        return read;
    }
    if (wxDirExists(path))
    {
        read->fault = velDocumentFault::folder;
        return read;
    }
    read->error = velOpenError(path);
    if (read->error != 0)
    {
        read->fault = velDocumentFault::open;
        return read;
    }
    // Held from here until return, so everything logged while reading and loading lands in
    // read->messages for the detail and a later replay.
    const velReadLog held(read->messages);
    // The bytes are freed once the tree is built.
    velDocumentBytes xml;
    if (!velReadDocumentXml(path, xml, &read->stamp))
    {
        read->fault = velDocumentFault::content;
        // The archive reader's own words say little to a user; a document too large is ours.
        if (xml.tooLong())
            read->detail = velTooMuchTextMessage(path);
        return read;
    }
    read->format.setFileName(path);
    if (!velLoadDocumentXml(read->format, read->journals, xml.data(), xml.size()))
    {
        read->fault = velDocumentFault::xml;
        read->detail = velHeldErrors(read->messages);
        return read;
    }
    if (!velIsDocumentTree(read->format.getDocument()))
        read->fault = velDocumentFault::tree;
    return read;
}

velDroppedFiles velReadDroppedFiles(const wxArrayString& files)
{
    velDroppedFiles dropped;
    for (const wxString& file : files)
    {
        // Once a document is taken, later files are not read and are only listed as not opened.
        if (dropped.document)
        {
            dropped.notOpened.Add(file);
            continue;
        }
        std::unique_ptr<velDocumentRead> read = velReadDocumentFile(file);
        if (read->isDocument())
            dropped.document = std::move(read);
        else
        {
            dropped.refusedPaths.Add(file);
            dropped.refused.Add(velNotOpenedMessage(*read));
        }
    }
    return dropped;
}

wxString velNotOpenedMessage(const velDocumentRead& read)
{
    // TRANSLATORS: %s is the file's path; why follows on the next lines.
    return wxString::Format(velTranslate("The file \"%s\" was not opened."), read.path) + "\n" +
           read.reason();
}

wxString velNotRevertedMessage(const velDocumentRead& read)
{
    // TRANSLATORS: %s is the document file's path; why follows on the next lines.
    return wxString::Format(velTranslate("The document was not reverted to its file \"%s\": "
                                         "it stays as it is."),
                            read.path) +
           "\n" + read.reason();
}

wxString velDropTitle()
{
    return velTranslate("Document opened");
}

wxString velDropMessage(const wxString& opened, const velDroppedFiles& dropped)
{
    // Empty when nothing was refused or skipped. Example: with "a.vel" opened, "b.txt" refused and
    // "c.vel" dropped after it, the text lists "b.txt" then "c.vel", then b's refusal, then the
    // one-at-a-time line.
    if (dropped.refusedPaths.empty() && dropped.notOpened.empty())
        return wxString();
    wxString files;
    for (const wxArrayString* paths : {&dropped.refusedPaths, &dropped.notOpened})
        for (const wxString& path : *paths)
            // TRANSLATORS: a file's path in quotes.
            files << (files.empty() ? "" : ", ") << wxString::Format(velTranslate("\"%s\""), path);
    // TRANSLATORS: the path of the file opened, then the files not opened, each in quotes.
    wxString text = wxString::Format(velTranslate("\"%s\" was opened; these files were not: %s."),
                                     opened, files);
    for (const wxString& refusal : dropped.refused)
        text << "\n" << refusal;
    if (!dropped.notOpened.empty())
        text << "\n"
             << velTranslate("One document is opened at a time: the files dropped after it were "
                             "not read.");
    return text;
}
