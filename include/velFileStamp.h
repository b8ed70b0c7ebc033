// What a document file was on disk when this process last read or wrote it, so that a save can
// tell whether another program (or another start of this one) has written it since.
//
//   on disk now, against the stamp            changed
//   missing                                   no: nothing there can be lost
//   same device, inode, size and times        no, without reading it
//   another size                              yes
//   same size, other inode or time            when the digest of its bytes differs
//   cannot be read                            yes
//
// The modification time alone never vouches for a file: any program sets it, back or ahead.
// The system alone sets the status-change time, to its clock, on every change of the file's
// bytes or times.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>

/// A 64-bit digest of bytes given in any number of steps: the same bytes give the same digest
/// however they are split. Fast, for telling files apart, not against forgery.
class velByteDigest
{
public:
    velByteDigest();
    void add(const void* data, size_t size);
    /// The digest of all the bytes added so far.
    uint64_t value() const;

private:
    void stripe(const unsigned char* data);

    uint64_t m_lanes[4];
    unsigned char m_held[32]; // the bytes of a stripe not yet whole
    size_t m_heldSize = 0;
    uint64_t m_total = 0;
};

/// A file as read or written by this process: its path, identity, size, times and digest.
struct velFileStamp
{
    wxString path; // absolute; empty: nothing is known
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t size = 0;
    int64_t modified = 0; // nanoseconds since 1970, as any program may set it
    int64_t statusChanged = 0; // the last change of bytes, name or times; no program sets it
    uint64_t digest = 0;

    bool known() const { return !path.empty(); }
};

/// Fills the stamp's path (the real file's, links followed), identity, size and time from an
/// open file (the digest is left); false, the stamp emptied, when the system cannot say.
bool velStampOpenFile(int fd, const wxString& path, velFileStamp& stamp);
/// The stamp of the file at the path as it is now, digest included; false, the stamp emptied,
/// when it cannot be read.
bool velStampFile(const wxString& path, velFileStamp& stamp);
/// Whether the file at the stamp's path is no longer what the stamp says (the table above);
/// false for a stamp that knows nothing. Reads the file at most once.
bool velFileChangedSince(const velFileStamp& stamp);

/// The file that a name stands for on disk: the name itself, or the end of its chain of
/// symbolic links.
struct velRealFile
{
    wxString path;      // absolute, without links; empty when the chain leads to no file
    wxString missing;   // the name where a link leads and nothing is
    int error = 0;      // why the chain cannot be followed (a loop), or why the folder cannot
                        // be resolved; 0 when it can
    bool linked = false; // the name is a symbolic link
    bool unresolved = false; // the system cannot resolve the folder where the file would be
    uint64_t names = 0; // the regular file's names (hard links); 0 where none is yet

    bool found() const { return !path.empty(); }
};

/// Follows the name's whole chain of symbolic links as the system does: a relative link from
/// its folder as the system resolves it, never by the text of its "..". A name where nothing
/// is yet (a new file) stands for itself, in its folder as the system resolves it; no file when
/// the system cannot resolve that folder (unresolved).
velRealFile velFindRealFile(const wxString& name);

/// The name in its folder as the system resolves it (from the working folder, links and ".."
/// followed), its last part as written: a file's name, never reduced by its text. Empty, the
/// reason in error when asked for, when the system cannot resolve the folder.
wxString velNameInRealFolder(const wxString& name, int* error = nullptr);
