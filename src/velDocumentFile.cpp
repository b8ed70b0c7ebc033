#include "velDocumentFile.h"

#include "velTextFile.h"
#include "velTranslate.h"

#include <wx/base64.h>
#include <wx/datetime.h>
#include <wx/ffile.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/stream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <cstring>
#include <memory>
#include <string>

#ifdef __UNIX__
#include <sys/stat.h>
#endif

namespace
{
const char* const velKaduEntryName = "zivur.xml";

void velLogCannotWrite(const wxString& path)
{
    wxLogError("%s", wxString::Format(_(wxS("Impossible d'écrire dans le fichier \"%s\".")), path));
}

// A stream into a new temporary file beside the target; commit() renames it over the target in
// one step. Until then the target is untouched, and the temporary file is removed unless it was
// committed.
class velTempFileStream : public wxOutputStream
{
public:
    explicit velTempFileStream(const wxString& target)
    {
        wxFileName name(target);
        name.MakeAbsolute();
        m_target = name.GetFullPath();
        wxLogNull quiet; // the caller reports the failure in its own words
        m_tempPath = wxFileName::CreateTempFileName(m_target, &m_file);
        if (m_tempPath.empty())
            m_lasterror = wxSTREAM_WRITE_ERROR;
        else
            keepTargetMode();
    }

    ~velTempFileStream() override
    {
        if (m_committed || m_tempPath.empty())
            return;
        wxLogNull quiet; // nothing to report: the save has already failed
        m_file.Close();
        wxRemoveFile(m_tempPath);
    }

    bool created() const { return !m_tempPath.empty(); }

    /// Flushes the data to disk and renames the temporary file over the target.
    bool commit()
    {
        if (!created() || !IsOk())
            return false;
        wxLogNull quiet; // the caller reports the failure in its own words
        if (!m_file.Flush() || !m_file.Close())
            return false;
        // rename(2) replaces the target in one step; when it fails the old file stays whole.
        m_committed = wxRename(m_tempPath, m_target) == 0;
        return m_committed;
    }

    bool IsSeekable() const override { return created(); }

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        if (!m_file.IsOpened())
        {
            m_lasterror = wxSTREAM_WRITE_ERROR;
            return 0;
        }
        wxLogNull quiet; // reported by the caller
        const size_t written = m_file.Write(buffer, size);
        if (written != size)
            m_lasterror = wxSTREAM_WRITE_ERROR;
        return written;
    }

    wxFileOffset OnSysSeek(wxFileOffset pos, wxSeekMode mode) override
    {
        wxLogNull quiet;
        return m_file.Seek(pos, mode);
    }

    wxFileOffset OnSysTell() const override { return m_file.Tell(); }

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

// Writes the archive's one entry; false when the zip stream or the file below it failed.
bool velWriteKaduArchive(const wxString& text, wxOutputStream& out)
{
    wxLogNull quiet; // the caller reports the failure with the file's path
    wxZipOutputStream zip(out, -1);
    if (!zip.PutNextEntry(velKaduEntryName, wxDateTime::Now()))
        return false;
    // The format keeps CRLF line ends whatever the platform's own are.
    wxString crlf = text;
    crlf.Replace("\n", "\r\n");
    const wxScopedCharBuffer utf8 = crlf.utf8_str();
    zip.Write(utf8.data(), utf8.length());
    const bool written = zip.IsOk();
    return zip.Close() && written && out.IsOk();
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
    velTempFileStream out(path);
    if (out.created())
    {
        const wxScopedCharBuffer utf8 = text.utf8_str();
        out.Write(utf8.data(), utf8.length());
        if (out.commit())
            return true;
    }
    velLogCannotWrite(path);
    return false;
}

bool createVelFile(const wxString& text, const wxString& path)
{
    return createVelFileFromBase64(encodeBase64Text(text), path);
}

bool createKaduZipFile(const wxString& text, const wxString& path)
{
    velTempFileStream out(path);
    if (!out.created())
    {
        velLogCannotWrite(path);
        return false;
    }
    if (!velWriteKaduArchive(text, out))
    {
        // The fixed text is the key; the path is appended after the lookup.
        wxLogError("%s", velTranslate("Cannot save") + " " + path);
        return false;
    }
    if (!out.commit())
    {
        velLogCannotWrite(path);
        return false;
    }
    return true;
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
        std::string bytes;
        char buffer[65536];
        while (zip.Read(buffer, sizeof buffer).LastRead() > 0)
            bytes.append(buffer, zip.LastRead());
        if (zip.GetLastError() != wxSTREAM_EOF)
            return false; // a damaged entry; the toolkit has said why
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
