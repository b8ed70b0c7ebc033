#include "velDocumentFile.h"

#include "velFileStamp.h"
#include "velTextFile.h"
#include "velTranslate.h"
#include "velXmlEncoding.h"

#include <wx/base64.h>
#include <wx/file.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#ifdef __linux__
#include <sys/mman.h>
#endif
#ifdef __UNIX__
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace
{
// Whether the name ends with the suffix, dot included, in any letter case.
bool velEndsWithSuffix(const wxString& name, const wxString& suffix)
{
    return name.length() >= suffix.length() &&
           name.Right(suffix.length()).IsSameAs(suffix, false);
}
} // namespace

velDocumentFileKind velDocumentFileKindOf(const wxString& name)
{
    // Names without the dot ("Compta.novel") have always been documents: they stay readable,
    // and are written back in the format they were read in.
    if (name.EndsWith("kadu") || velEndsWithSuffix(name, velSuffixKadu))
        return velDocumentFileKind::kadu;
    if (name.EndsWith("vel") || velEndsWithSuffix(name, velSuffixVel))
        return velDocumentFileKind::vel;
    return velDocumentFileKind::none;
}

bool velHasDocumentSuffix(const wxString& name)
{
    return velEndsWithSuffix(name, velSuffixKadu) || velEndsWithSuffix(name, velSuffixVel);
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

namespace
{
// The bytes of a ".vel" file's text in another encoding than ASCII, decoded as text first as
// the file's text is; false when it is no strict base64 of UTF-8.
bool velDecodeVelBytes(const std::string& file, velDocumentBytes& xml)
{
    wxString decoded;
    if (!velDecodeVelText(velDecodeText(file), decoded))
        return false;
    const wxScopedCharBuffer utf8 = decoded.utf8_str();
    char* bytes = xml.resize(utf8.length());
    if (bytes)
        std::memcpy(bytes, utf8.data(), utf8.length());
    return bytes && utf8.length() > 0;
}

// Decodes the file in steps straight into the bytes, without holding its base64 text whole.
bool velReadVelBytes(const wxString& path, velDocumentBytes& xml, velFileStamp* read)
{
    wxFile file;
    if (!file.Open(path, wxFile::read))
        return false; // the toolkit has said why
    velByteDigest digest;
    // A file that the system cannot describe is read all the same; its stamp knows nothing.
    if (read && !velStampOpenFile(file.fd(), path, *read))
        read = nullptr;
    const size_t length = velRegularFileSize(file);
    if (length > 0 && !xml.resize(wxBase64DecodedSize(length)))
        return false;
    size_t decoded = 0;
    std::string pending; // base64 text not yet decoded: less than a group of four, or a step
    bool padded = false; // text after padding is no strict base64
    char buffer[65536];
    for (bool first = true;; first = false)
    {
        const ssize_t count = file.Read(buffer, sizeof buffer);
        if (count == wxInvalidOffset)
            return false;
        if (count == 0)
            break;
        digest.add(buffer, size_t(count));
        const char* text = buffer;
        size_t size = size_t(count);
        if (first && size >= 3 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0)
        {
            text += 3; // a UTF-8 byte-order mark
            size -= 3;
        }
        if (std::any_of(text, text + size, [](char c) {
                const auto byte = static_cast<unsigned char>(c);
                return byte == 0 || byte > 0x7F;
            }))
        {
            std::string whole;
            if (velReadFileBytes(path, whole) != velFileReading::ok ||
                !velDecodeVelBytes(whole, xml))
                return false;
            if (read)
            {
                velByteDigest wholeDigest; // the file read again, as it was decoded
                wholeDigest.add(whole.data(), whole.size());
                read->digest = wholeDigest.value();
            }
            return true;
        }
        pending.append(text, size);
        const size_t groups = pending.size() - pending.size() % 4;
        if (groups == 0)
            continue;
        if (padded)
            return false;
        char* bytes = xml.resize(std::max(xml.size(), decoded + wxBase64DecodedSize(groups)));
        if (!bytes)
            return false;
        const size_t part = wxBase64Decode(bytes + decoded, xml.size() - decoded, pending.data(),
                                           groups, wxBase64DecodeMode_Strict);
        if (part == wxCONV_FAILED)
            return false;
        padded = pending[groups - 1] == '=';
        decoded += part;
        pending.erase(0, groups);
    }
    if (!pending.empty() || decoded == 0)
        return false;
    xml.resize(decoded);
    if (read)
        read->digest = digest.value();
    return true;
}

// A file for the archive reader that takes the digest of the file as read. The reader moves
// about (the archive's directory lies at its end): a byte counts the first time a read reaches
// it in the file's order; finish() reads the bytes that no read reached.
class velDigestFileInputStream : public wxFileInputStream
{
public:
    using wxFileInputStream::wxFileInputStream;

    /// The digest of the whole file; false when its end cannot be read.
    bool finish(uint64_t& digest)
    {
        if (GetFile()->Seek(m_taken) == wxInvalidOffset)
            return false;
        char buffer[65536];
        for (;;)
        {
            const size_t count = OnSysRead(buffer, sizeof buffer);
            if (count == 0)
                break;
        }
        if (m_lasterror == wxSTREAM_READ_ERROR)
            return false;
        digest = m_digest.value();
        return true;
    }

private:
    size_t OnSysRead(void* buffer, size_t size) override
    {
        const wxFileOffset at = OnSysTell();
        const size_t count = wxFileInputStream::OnSysRead(buffer, size);
        if (at != wxInvalidOffset && uint64_t(at) <= m_taken && m_taken < uint64_t(at) + count)
        {
            const size_t skipped = size_t(m_taken - uint64_t(at));
            m_digest.add(static_cast<const char*>(buffer) + skipped, count - skipped);
            m_taken = uint64_t(at) + count;
        }
        return count;
    }

    velByteDigest m_digest;
    uint64_t m_taken = 0; // the digest holds the bytes before this offset
};

bool velReadKaduBytes(const wxString& path, velDocumentBytes& xml, velFileStamp* read)
{
    velDigestFileInputStream file(path);
    if (!file.IsOk())
        return false;
    if (read && !velStampOpenFile(file.GetFile()->fd(), path, *read))
        read = nullptr;
    wxZipInputStream zip(file);
    std::unique_ptr<wxZipEntry> entry;
    // Names are tested before any data is read; the data of other entries is never inflated.
    while (entry.reset(zip.GetNextEntry()), entry)
    {
        if (entry->GetName(wxPATH_NATIVE).Lower() != velKaduEntryName)
            continue;
        const wxFileOffset length = entry->GetSize();
        if (xml.readAll(zip, length > 0 ? size_t(length) : 0))
            return !read || file.finish(read->digest);
        if (xml.tooLong())
            wxLogError("%s", velTooMuchTextMessage(path));
        return false; // else a damaged entry; the toolkit has said why
    }
    return false;
}
} // namespace

size_t velMaxDecodedBytes = velMaxDocumentBytes;

wxString velTooMuchTextMessage(const wxString& path)
{
    return wxString::Format(velTranslate("The document \"%s\" holds more than %d MiB of text: "
                                         "it cannot be read."),
                            path, static_cast<int>(velMaxDocumentBytes >> 20));
}

bool velDocumentBytes::readAll(wxInputStream& in, size_t expected)
{
    const size_t step = size_t(1) << 16;
    m_size = 0;
    m_tooLong = false;
    // One byte more than expected, so that the end is found without growing.
    if (expected > 0 && expected < velMaxDocumentBytes && expected >= m_capacity
        && !grow(expected + 1))
        return false;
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
        const size_t read =
            in.Read(m_data + m_size, std::min(step, m_capacity - m_size)).LastRead();
        if (read == 0)
            break;
        m_size += read;
    }
    return in.GetLastError() == wxSTREAM_EOF;
}

char* velDocumentBytes::resize(size_t size)
{
    if (size > m_capacity && !grow(std::max(size, m_capacity * 2)))
        return nullptr;
    m_size = size;
    return m_data;
}

velDocumentBytes::~velDocumentBytes()
{
#ifdef __linux__
    if (m_mapped)
    {
        munmap(m_data, m_capacity);
        return;
    }
#endif
    std::free(m_data);
}

bool velDocumentBytes::grow(size_t capacity)
{
#ifdef __linux__
    // A large block is a mapping of its own, asked for large pages: the bytes are written once,
    // in order, and far fewer faults make them present. Only what is written becomes present;
    // a growing mapping moves its pages without copying them. It goes back whole with the bytes.
    const size_t large = size_t(4) << 20;
    if (capacity >= large)
    {
        void* grown = m_mapped ? mremap(m_data, m_capacity, capacity, MREMAP_MAYMOVE)
                               : mmap(nullptr, capacity, PROT_READ | PROT_WRITE,
                                      MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (grown == MAP_FAILED)
            return false;
        // A first growth has no block to copy from; memcpy takes no null pointer, even for
        // no bytes.
        if (!m_mapped && m_data)
        {
            std::memcpy(grown, m_data, m_size);
            std::free(m_data);
        }
#ifdef MADV_HUGEPAGE
        // Advice only: without large pages the call fails and nothing changes.
        madvise(grown, capacity, MADV_HUGEPAGE);
#endif
        m_data = static_cast<char*>(grown);
        m_capacity = capacity;
        m_mapped = true;
        return true;
    }
#endif
    // realloc moves large blocks by remapping their pages, without copying them.
    auto* grown = static_cast<char*>(std::realloc(m_data, std::max<size_t>(capacity, 1)));
    if (!grown)
        return false;
    m_data = grown;
    m_capacity = capacity;
    return true;
}

bool velReadDocumentXml(const wxString& path, velDocumentBytes& xml, velFileStamp* read)
{
    bool done = false;
    switch (velDocumentFileKindOf(path))
    {
    case velDocumentFileKind::kadu:
        done = velReadKaduBytes(path, xml, read);
        break;
    case velDocumentFileKind::vel:
        done = velReadVelBytes(path, xml, read);
        break;
    case velDocumentFileKind::none:
        break;
    }
    if (!done && read)
        *read = velFileStamp();
    return done;
}

void velReturnFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

wxString readVelFile(const wxString& path)
{
    velDocumentBytes xml;
    if (!velReadVelBytes(path, xml, nullptr))
        return wxString();
    return wxString::FromUTF8(xml.data(), xml.size());
}

bool velReadKaduFile(const wxString& path, wxString& text)
{
    text.clear();
    velDocumentBytes xml;
    if (!velReadKaduBytes(path, xml, nullptr))
        return false;
    text = wxString::FromUTF8(xml.data(), xml.size());
    return true;
}
