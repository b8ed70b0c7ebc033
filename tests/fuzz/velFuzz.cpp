/*
 * Shared setup for the fuzz targets. velFuzzStart starts wx base once, sends its log to a sink
 * that only formats messages, turns wx assertions into aborts, and makes a fresh scratch folder
 * that is removed at exit. velFuzzFile and velFuzzReopen write into that folder, so velFuzzStart
 * must run before them. velFuzzReopen saves a tree, rereads the file, and aborts when an accepted
 * save cannot be read back.
 */
#include "velFuzz.h"

#include "velDocumentFile.h"
#include "velFileFormat.h"
#include "velToolkitLeaks.h"
#include "velXml.h"

#include <wx/debug.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
// Formats every record, as a shown message would be, and keeps nothing.
class velFuzzLog : public wxLog
{
protected:
    void DoLogRecord(wxLogLevel, const wxString& message, const wxLogRecordInfo&) override
    {
        // Counting the length forces the message to be formatted, without storing or showing it.
        m_characters += message.length();
    }

private:
    size_t m_characters = 0;
};

void velAbortOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                      const wxString& msg)
{
    std::fprintf(stderr, "wx assertion \"%s\" failed in %s (%s:%d): %s\n",
                 static_cast<const char*>(cond.utf8_str()), static_cast<const char*>(func.utf8_str()),
                 static_cast<const char*>(file.utf8_str()), line,
                 static_cast<const char*>(msg.utf8_str()));
    // Aborting makes libFuzzer report the failed assertion as a crash together with its input.
    std::abort();
}

std::filesystem::path velScratchFolder;

void velRemoveScratchFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(velScratchFolder, ignored);
}
} // namespace

void velFuzzStart()
{
    // Every input calls this, so later calls must return at once.
    static bool started = false;
    if (started)
        return;
    started = true;
    if (!wxInitialize())
        velFuzzFault("wx base could not start");
    // SetActiveTarget returns the previous target, which is deleted here.
    delete wxLog::SetActiveTarget(new velFuzzLog);
    wxLog::SetLogLevel(wxLOG_Max);
    wxSetAssertHandler(&velAbortOnAssert);

    std::string folder = (std::filesystem::temp_directory_path() / "velFuzz-XXXXXX").string();
    // mkdtemp fills in the XXXXXX inside the string's own buffer, so folder then holds the created
    // path.
    if (!mkdtemp(folder.data()))
        velFuzzFault("no scratch folder");
    velScratchFolder = folder;
    std::atexit(&velRemoveScratchFolder);
}

wxString velFuzzFile(const uint8_t* data, size_t size, const char* suffix)
{
    // The name depends only on the suffix, so each input truncates and overwrites the last one's
    // file.
    const std::filesystem::path path = velScratchFolder / (std::string("input") + suffix);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    // Checked after close, so a failure while flushing also counts.
    if (!out)
        velFuzzFault("the scratch file could not be written");
    return wxString::FromUTF8(path.string().c_str());
}

std::unique_ptr<wxXmlDocument> velFuzzReopen(const wxXmlDocument& tree, const char* suffix)
{
    const wxString path =
        wxString::FromUTF8((velScratchFolder / (std::string("saved") + suffix)).string().c_str());
    wxLogNull quiet;
    if (!velWriteDocumentTree(tree, path))
        return nullptr; // refused: nothing would be written
    velDocumentBytes xml;
    velFileFormat reread;
    if (!velReadDocumentXml(path, xml) || !reread.loadXmlBytes(xml.data(), xml.size()))
        velFuzzFault("the writer accepted a tree whose document cannot be read back");
    auto document = std::make_unique<wxXmlDocument>();
    // Detaching hands the reread tree to the new document before reread is destroyed.
    document->SetDocumentNode(reread.getDocument().DetachDocumentNode());
    return document;
}

void velFuzzFault(const char* what)
{
    std::fprintf(stderr, "fuzz fault: %s\n", what);
    std::abort();
}
