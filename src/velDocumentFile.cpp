#include "velDocumentFile.h"

#include "velGlobals.h"
#include "velTextFile.h"
#include "velTranslate.h"

#include <wx/base64.h>
#include <wx/datetime.h>
#include <wx/dir.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <random>
#include <string>
#include <vector>

#ifdef __UNIX__
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace
{
const char* const velKaduEntryName = "zivur.xml";
const char* const velTempSuffix = ".tmp";
const size_t velTempRandomLength = 6;

void velLogCannotWrite(const wxString& path)
{
    wxLogError("%s", wxString::Format(_(wxS("Impossible d'écrire dans le fichier \"%s\".")), path));
}

void velLogCannotSave(const wxString& path)
{
    // The fixed text is the key; the path is appended after the lookup.
    wxLogError("%s", velTranslate("Cannot save") + " " + path);
}

// A file the user made read-only is not replaced, even by root, whom permissions do not stop.
bool velIsReadOnlyFile(const wxString& path)
{
#ifdef __UNIX__
    struct stat info;
    if (stat(path.fn_str(), &info) != 0 || S_ISDIR(info.st_mode))
        return false;
    return (info.st_mode & 0222) == 0 || access(path.fn_str(), W_OK) != 0;
#else
    return wxFileExists(path) && !wxFileName::IsFileWritable(path);
#endif
}

// Our temporary files are hidden beside the target: ".<name>.<six letters or digits>.tmp".
wxString velSaveTempPrefix(const wxFileName& target)
{
    return "." + target.GetFullName() + ".";
}

bool velIsTempName(const wxString& name, const wxString& prefix)
{
    wxString rest;
    if (!name.StartsWith(prefix, &rest) || rest.length() != velTempRandomLength + 4 ||
        !rest.EndsWith(velTempSuffix))
        return false;
    for (size_t i = 0; i < velTempRandomLength; ++i)
        if (!wxIsalnum(rest[i]) || !rest[i].IsAscii())
            return false;
    return true;
}

wxString velRandomLetters()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, sizeof letters - 2);
    wxString text;
    for (size_t i = 0; i < velTempRandomLength; ++i)
        text += letters[pick(random)];
    return text;
}

// Temporary files of this target left by saves that died before renaming them (a crash, a
// kill). Only files older than this process are taken: a newer one may be another program's
// save still under way.
void velRemoveStaleTempFiles(const wxFileName& target)
{
    wxLogNull quiet; // a folder that cannot be listed is reported by the save itself
    wxDir dir(target.GetPath());
    if (!dir.IsOpened())
        return;
    const wxString prefix = velSaveTempPrefix(target);
    const time_t start = velStartTime.GetTicks();
    std::vector<wxString> stale;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxString(), wxDIR_FILES | wxDIR_HIDDEN); more;
         more = dir.GetNext(&name))
    {
        if (!velIsTempName(name, prefix))
            continue;
        const wxString path = target.GetPathWithSep() + name;
        const time_t modified = wxFileModificationTime(path);
        if (modified != static_cast<time_t>(-1) && modified < start)
            stale.push_back(path);
    }
    for (const wxString& path : stale)
        wxRemoveFile(path);
}

// A new temporary file beside the target; commit() renames it over the target in one step.
// Until then the target is untouched, and the temporary file is removed unless it was
// committed.
class velTempFile
{
public:
    explicit velTempFile(const wxString& target)
    {
        wxFileName name(target);
        name.MakeAbsolute();
        m_target = name.GetFullPath();
        velRemoveStaleTempFiles(name);
        wxLogNull quiet; // the caller reports the failure in its own words
        for (int attempt = 0; attempt < 100; ++attempt)
        {
            const wxString path = name.GetPathWithSep() + velSaveTempPrefix(name) +
                                  velRandomLetters() + velTempSuffix;
            // Created only when no file of that name exists.
            if (m_file.Create(path, false, wxS_IRUSR | wxS_IWUSR))
            {
                m_tempPath = path;
                break;
            }
            if (!wxFileExists(path))
                break; // not a clash of names: the folder is missing or closed to us
        }
        if (created())
            keepTargetMode();
    }

    ~velTempFile()
    {
        if (m_committed || !created())
            return;
        wxLogNull quiet; // nothing to report: the save has already failed
        m_file.Close();
        wxRemoveFile(m_tempPath);
    }

    velTempFile(const velTempFile&) = delete;
    velTempFile& operator=(const velTempFile&) = delete;

    bool created() const { return !m_tempPath.empty(); }

    /// Writes every byte, then flushes them to disk and closes the file; false when any of
    /// these failed (a full disk).
    bool writeAll(const void* data, size_t size)
    {
        if (!created())
            return false;
        wxLogNull quiet; // the caller reports the failure in its own words
        for (auto* bytes = static_cast<const char*>(data); size > 0;)
        {
            const size_t written = m_file.Write(bytes, size);
            if (written == 0)
                return false;
            bytes += written;
            size -= written;
        }
        return m_file.Flush() && m_file.Close();
    }

    /// Renames the written file over the target.
    bool commit()
    {
        if (!created() || m_file.IsOpened())
            return false;
        wxLogNull quiet;
        // rename(2) replaces the target in one step; when it fails the old file stays whole.
        m_committed = wxRename(m_tempPath, m_target) == 0;
        return m_committed;
    }

private:
    // The new file gets the old target's permissions, or those of a new file (the umask).
    void keepTargetMode()
    {
#ifdef __UNIX__
        struct stat old;
        mode_t mode;
        if (stat(m_target.fn_str(), &old) == 0)
            mode = old.st_mode & 07777;
        else
        {
            const mode_t mask = umask(0777);
            umask(mask);
            mode = 0666 & ~mask;
        }
        fchmod(m_file.fd(), mode);
#endif
    }

    wxString m_target;
    wxString m_tempPath;
    wxFile m_file;
    bool m_committed = false;
};

// Builds the archive with its one entry in memory, so that no failure of the disk can reach
// the zip and zlib streams (on a full disk the toolkit's zip stream crashes in its destructor).
bool velWriteKaduArchive(const wxString& text, wxMemoryOutputStream& out)
{
    wxLogNull quiet; // the caller reports the failure with the file's path
    // The format keeps CRLF line ends whatever the platform's own are.
    wxString crlf = text;
    crlf.Replace("\n", "\r\n");
    const wxScopedCharBuffer utf8 = crlf.utf8_str();
    wxZipOutputStream zip(out, -1);
    bool ok = zip.PutNextEntry(velKaduEntryName, wxDateTime::Now());
    ok = ok && zip.Write(utf8.data(), utf8.length()).LastWrite() == utf8.length();
    ok = zip.CloseEntry() && ok;
    ok = zip.Close() && ok;
    return ok && out.IsOk();
}

// The whole of a stream, read in fixed steps straight into a buffer that doubles up to the cap
// and never grows past it: a small archive can inflate to gigabytes of blanks.
class velCappedBuffer
{
public:
    /// False when the stream fails or holds more than the cap (tooLong() then tells).
    bool readAll(wxInputStream& in)
    {
        const size_t step = size_t(1) << 16;
        for (;;)
        {
            if (m_size == m_capacity)
            {
                if (m_capacity == velMaxDocumentBytes)
                {
                    char more;
                    m_tooLong = in.Read(&more, 1).LastRead() > 0;
                    if (m_tooLong)
                        return false;
                    break;
                }
                if (!grow(std::min(velMaxDocumentBytes, std::max(m_capacity * 2, step))))
                    return false;
            }
            const size_t read = in.Read(m_data.get() + m_size, std::min(step, m_capacity - m_size))
                                    .LastRead();
            if (read == 0)
                break;
            m_size += read;
        }
        return in.GetLastError() == wxSTREAM_EOF;
    }

    bool tooLong() const { return m_tooLong; }
    const char* data() const { return m_data.get(); }
    size_t size() const { return m_size; }

private:
    // realloc moves large blocks by remapping their pages, without copying them.
    bool grow(size_t capacity)
    {
        auto* grown = static_cast<char*>(std::realloc(m_data.get(), capacity));
        if (!grown)
            return false;
        m_data.release();
        m_data.reset(grown);
        m_capacity = capacity;
        return true;
    }

    struct Free
    {
        void operator()(char* data) const { std::free(data); }
    };
    std::unique_ptr<char, Free> m_data;
    size_t m_size = 0;
    size_t m_capacity = 0;
    bool m_tooLong = false;
};

// Writes the bytes through a temporary file; logs the failure (cannot save: the writing; else
// the file's own message) and answers false, the target untouched.
bool velReplaceFile(const wxString& path, const void* data, size_t size, bool cannotSave)
{
    if (velIsReadOnlyFile(path))
    {
        velLogCannotSave(path);
        return false;
    }
    velTempFile out(path);
    if (!out.created())
    {
        velLogCannotWrite(path);
        return false;
    }
    if (!out.writeAll(data, size))
    {
        if (cannotSave)
            velLogCannotSave(path);
        else
            velLogCannotWrite(path);
        return false;
    }
    if (!out.commit())
    {
        velLogCannotWrite(path);
        return false;
    }
    return true;
}
} // namespace

velDocumentFileKind velDocumentFileKindOf(const wxString& name)
{
    if (name.EndsWith("kadu"))
        return velDocumentFileKind::kadu;
    if (name.EndsWith("vel"))
        return velDocumentFileKind::vel;
    return velDocumentFileKind::none;
}

bool velReadTextFile(const wxString& path, wxString& text)
{
    text.clear();
    std::string bytes;
    if (velReadFileBytes(path, bytes) != velFileReading::ok)
        return false;
    text = velDecodeText(bytes);
    return true;
}

wxString readTextFile(const wxString& path)
{
    wxString text;
    velReadTextFile(path, text);
    return text;
}

bool velDecodeVelText(const wxString& base64, wxString& text)
{
    text.clear();
    std::string ascii;
    ascii.reserve(base64.length());
    for (const wxUniChar c : base64)
    {
        // A NUL or a non-ASCII character would be cut or replaced before decoding.
        if (!c.IsAscii() || c == 0)
            return false;
        ascii += static_cast<char>(c.GetValue());
    }
    if (ascii.size() % 4 != 0)
        return false;
    if (ascii.empty())
        return true;
    const wxMemoryBuffer bytes =
        wxBase64Decode(ascii.data(), ascii.size(), wxBase64DecodeMode_Strict);
    if (bytes.IsEmpty())
        return false;
    text = wxString::FromUTF8(static_cast<const char*>(bytes.GetData()), bytes.GetDataLen());
    return !text.empty();
}

wxString readVelFile(const wxString& path)
{
    wxString base64;
    wxString text;
    if (velReadTextFile(path, base64))
        velDecodeVelText(base64, text);
    return text;
}

wxString encodeBase64Text(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return wxBase64Encode(utf8.data(), std::strlen(utf8.data()));
}

bool createVelFileFromBase64(const wxString& text, const wxString& path)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return velReplaceFile(path, utf8.data(), utf8.length(), false);
}

bool createVelFile(const wxString& text, const wxString& path)
{
    return createVelFileFromBase64(encodeBase64Text(text), path);
}

bool createKaduZipFile(const wxString& text, const wxString& path)
{
    wxMemoryOutputStream archive;
    if (!velWriteKaduArchive(text, archive))
    {
        velLogCannotSave(path);
        return false;
    }
    return velReplaceFile(path, archive.GetOutputStreamBuffer()->GetBufferStart(),
                          static_cast<size_t>(archive.GetLength()), true);
}

bool velWriteDocumentText(const wxString& text, const wxString& path)
{
    switch (velDocumentFileKindOf(path))
    {
    case velDocumentFileKind::kadu:
        return createKaduZipFile(text, path);
    case velDocumentFileKind::vel:
        return createVelFile(text, path);
    case velDocumentFileKind::none:
        break;
    }
    return false;
}

bool velReadKaduFile(const wxString& path, wxString& text)
{
    text.clear();
    wxFFileInputStream file(path);
    if (!file.IsOk())
        return false;
    wxZipInputStream zip(file);
    std::unique_ptr<wxZipEntry> entry;
    // Names are tested before any data is read; the data of other entries is never inflated.
    while (entry.reset(zip.GetNextEntry()), entry)
    {
        if (entry->GetName(wxPATH_NATIVE).Lower() != velKaduEntryName)
            continue;
        velCappedBuffer bytes;
        if (!bytes.readAll(zip))
        {
            if (bytes.tooLong())
                wxLogError("%s", wxString::Format(velTranslate("The document \"%s\" holds more "
                                                               "than %d MiB of text: it cannot be "
                                                               "read."),
                                                  path, static_cast<int>(velMaxDocumentBytes >> 20)));
            return false; // else a damaged entry; the toolkit has said why
        }
        text = wxString::FromUTF8(bytes.data(), bytes.size());
        return true;
    }
    return false;
}

bool createDocumentFromTemplate(const wxString& templatePath, const wxString& targetPath)
{
    if (velDocumentFileKindOf(targetPath) == velDocumentFileKind::none)
        return false;
    wxString text;
    if (!velReadTextFile(templatePath, text))
        return false;
    return velWriteDocumentText(text, targetPath);
}

bool convertVelFile(const wxString& sourcePath, const wxString& targetPath)
{
    wxString source;
    switch (velDocumentFileKindOf(targetPath))
    {
    case velDocumentFileKind::kadu:
    {
        wxString text;
        if (!velReadTextFile(sourcePath, source) || !velDecodeVelText(source, text))
            return false;
        return createKaduZipFile(text, targetPath);
    }
    case velDocumentFileKind::vel:
        // The base64 text is copied as it stands.
        return velReadTextFile(sourcePath, source) && createVelFileFromBase64(source, targetPath);
    case velDocumentFileKind::none:
        break;
    }
    return false;
}
