#include "velFileStamp.h"

#include <wx/filefn.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace
{
// The digest is XXH64 with seed 0.
const uint64_t velPrime1 = 0x9E3779B185EBCA87ULL;
const uint64_t velPrime2 = 0xC2B2AE3D27D4EB4FULL;
const uint64_t velPrime3 = 0x165667B19E3779F9ULL;
const uint64_t velPrime4 = 0x85EBCA77C2B2AE63ULL;
const uint64_t velPrime5 = 0x27D4EB2F165667C5ULL;

uint64_t velRotate(uint64_t value, int bits)
{
    return (value << bits) | (value >> (64 - bits));
}

uint64_t velRead64(const unsigned char* data)
{
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | data[i];
    return value;
}

uint64_t velRead32(const unsigned char* data)
{
    return uint64_t(data[0]) | uint64_t(data[1]) << 8 | uint64_t(data[2]) << 16 |
           uint64_t(data[3]) << 24;
}

uint64_t velRound(uint64_t lane, uint64_t input)
{
    return velRotate(lane + input * velPrime2, 31) * velPrime1;
}

uint64_t velMerge(uint64_t hash, uint64_t lane)
{
    return (hash ^ velRound(0, lane)) * velPrime1 + velPrime4;
}

int64_t velNanoseconds(const struct timespec& time)
{
    return int64_t(time.tv_sec) * 1000000000 + time.tv_nsec;
}

// The name made absolute from the working folder, as the system reads it: a ".." is left for
// the system, which goes up from the physical folder, not from the name's text.
wxString velAbsoluteName(const wxString& path)
{
    if (path.StartsWith(wxFILE_SEP_PATH))
        return path;
    return wxGetCwd() + wxFILE_SEP_PATH + path;
}

// The system's own resolution of the name; false, with the reason in error when asked for,
// when it has none (nothing there).
bool velSystemPath(const wxString& given, wxString& result, int* error = nullptr)
{
    const auto name = given.fn_str();
    char* resolved = ::realpath(name, nullptr);
    if (!resolved)
    {
        if (error)
            *error = errno ? errno : ENOENT;
        return false;
    }
    result = wxString(resolved, wxConvFile);
    std::free(resolved);
    return true;
}

// The folder of an absolute name.
wxString velFolderOf(const wxString& absolute)
{
    const wxString folder = absolute.BeforeLast(wxFILE_SEP_PATH);
    return folder.empty() ? wxString(wxFILE_SEP_PATH) : folder;
}

// The physical folder of the name: its folder as the system resolves it, links and dots
// followed; the folder as written when the system cannot resolve it.
wxString velPhysicalFolder(const wxString& absolute)
{
    const wxString folder = velFolderOf(absolute);
    wxString real;
    return velSystemPath(folder, real) ? real : folder;
}

// The absolute path without links or dots; a file not there yet keeps its name in its folder's
// real path. Empty, the reason in error, when the system cannot resolve the folder.
wxString velCanonicalPath(const wxString& path, int* error = nullptr)
{
    const wxString absolute = velAbsoluteName(path);
    wxString result;
    if (velSystemPath(absolute, result))
        return result;
    return velNameInRealFolder(absolute, error);
}

// The bytes of the open file, read whole; false when they cannot be.
bool velReadDigest(int fd, uint64_t& digest)
{
    velByteDigest bytes;
    char buffer[1 << 16];
    for (;;)
    {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return false;
        if (count == 0)
        {
            digest = bytes.value();
            return true;
        }
        bytes.add(buffer, size_t(count));
    }
}

// Whether the bytes of the open file have the digest; false when it cannot be read whole.
bool velFileHasDigest(int fd, uint64_t digest)
{
    uint64_t read = 0;
    return velReadDigest(fd, read) && read == digest;
}
} // namespace

velByteDigest::velByteDigest()
    : m_lanes{velPrime1 + velPrime2, velPrime2, 0, uint64_t(0) - velPrime1}
{
}

void velByteDigest::stripe(const unsigned char* data)
{
    for (int i = 0; i < 4; ++i)
        m_lanes[i] = velRound(m_lanes[i], velRead64(data + 8 * i));
}

void velByteDigest::add(const void* data, size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    m_total += size;
    if (m_heldSize > 0)
    {
        const size_t taken = std::min(size, sizeof m_held - m_heldSize);
        std::memcpy(m_held + m_heldSize, bytes, taken);
        m_heldSize += taken;
        bytes += taken;
        size -= taken;
        if (m_heldSize < sizeof m_held)
            return;
        stripe(m_held);
        m_heldSize = 0;
    }
    for (; size >= sizeof m_held; bytes += sizeof m_held, size -= sizeof m_held)
        stripe(bytes);
    std::memcpy(m_held, bytes, size);
    m_heldSize = size;
}

uint64_t velByteDigest::value() const
{
    uint64_t hash;
    if (m_total >= sizeof m_held)
    {
        hash = velRotate(m_lanes[0], 1) + velRotate(m_lanes[1], 7) + velRotate(m_lanes[2], 12) +
               velRotate(m_lanes[3], 18);
        for (const uint64_t lane : m_lanes)
            hash = velMerge(hash, lane);
    }
    else
        hash = velPrime5;
    hash += m_total;
    const unsigned char* rest = m_held;
    size_t size = m_heldSize;
    for (; size >= 8; rest += 8, size -= 8)
        hash = velRotate(hash ^ velRound(0, velRead64(rest)), 27) * velPrime1 + velPrime4;
    if (size >= 4)
    {
        hash = velRotate(hash ^ velRead32(rest) * velPrime1, 23) * velPrime2 + velPrime3;
        rest += 4;
        size -= 4;
    }
    for (; size > 0; ++rest, --size)
        hash = velRotate(hash ^ *rest * velPrime5, 11) * velPrime1;
    hash ^= hash >> 33;
    hash *= velPrime2;
    hash ^= hash >> 29;
    hash *= velPrime3;
    hash ^= hash >> 32;
    return hash;
}

wxString velNameInRealFolder(const wxString& name, int* error)
{
    const wxString absolute = velAbsoluteName(name);
    wxString folder;
    if (!velSystemPath(velFolderOf(absolute), folder, error))
        return wxString();
    return (folder.EndsWith(wxFILE_SEP_PATH) ? folder : folder + wxFILE_SEP_PATH) +
           absolute.AfterLast(wxFILE_SEP_PATH);
}

bool velStampOpenFile(int fd, const wxString& path, velFileStamp& stamp)
{
    struct stat info;
    stamp.path = velCanonicalPath(path);
    if (fd < 0 || stamp.path.empty() || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        stamp = velFileStamp();
        return false;
    }
    stamp.device = uint64_t(info.st_dev);
    stamp.inode = uint64_t(info.st_ino);
    stamp.size = uint64_t(info.st_size);
    stamp.modified = velNanoseconds(info.st_mtim);
    stamp.statusChanged = velNanoseconds(info.st_ctim);
    return true;
}

bool velFileChangedSince(const velFileStamp& stamp)
{
    if (!stamp.known())
        return false;
    const int fd = ::open(stamp.path.fn_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno != ENOENT;
    struct stat info;
    bool changed = true;
    if (::fstat(fd, &info) == 0 && uint64_t(info.st_size) == stamp.size)
        changed = !((uint64_t(info.st_dev) == stamp.device &&
                     uint64_t(info.st_ino) == stamp.inode &&
                     velNanoseconds(info.st_ctim) == stamp.statusChanged &&
                     velNanoseconds(info.st_mtim) == stamp.modified) ||
                    velFileHasDigest(fd, stamp.digest));
    ::close(fd);
    return changed;
}

bool velStampFile(const wxString& path, velFileStamp& stamp)
{
    const int fd = ::open(path.fn_str(), O_RDONLY | O_CLOEXEC);
    const bool stamped = velStampOpenFile(fd, path, stamp) && velReadDigest(fd, stamp.digest);
    if (fd >= 0)
        ::close(fd);
    if (!stamped)
        stamp = velFileStamp();
    return stamped;
}

velRealFile velFindRealFile(const wxString& name)
{
    // As many links as the system itself follows in one name.
    const int mostLinks = 40;
    velRealFile found;
    wxString current = velAbsoluteName(name);
    for (int hops = 0;; ++hops)
    {
        struct stat info;
        if (::lstat(current.fn_str(), &info) != 0)
        {
            const int error = errno;
            // Where nothing is, the name itself is written, in its folder as the system
            // resolves it; a folder it cannot resolve takes no file.
            if (hops == 0)
                found.unresolved = (found.path = velCanonicalPath(current, &found.error)).empty();
            else if (error == ENOENT || error == ENOTDIR)
            {
                found.missing = velCanonicalPath(current);
                if (found.missing.empty())
                    found.missing = current;
            }
            else
                found.error = error;
            return found;
        }
        if (!S_ISLNK(info.st_mode))
        {
            found.unresolved = (found.path = velCanonicalPath(current, &found.error)).empty();
            found.names = S_ISREG(info.st_mode) ? uint64_t(info.st_nlink) : 0;
            return found;
        }
        char target[PATH_MAX];
        const ssize_t length =
            hops < mostLinks ? ::readlink(current.fn_str(), target, sizeof target) : -1;
        if (length < 0 || size_t(length) >= sizeof target)
        {
            found.error = hops < mostLinks && length < 0 ? errno : ELOOP;
            return found;
        }
        found.linked = true;
        // A relative link is read from the link's own folder as the system finds it: that
        // folder may itself be reached through a link, where a ".." of the text would go up
        // from the wrong place.
        const wxString next(target, wxConvFile, size_t(length));
        current = next.StartsWith(wxFILE_SEP_PATH)
                      ? next
                      : velPhysicalFolder(current) + wxFILE_SEP_PATH + next;
    }
}
