// Where a save writes, resolved once from the name it was given, what it must ask first, and the
// lock under which its last look at the file and the replacement are one step for every program
// saving into the same folder.
//
//   the name leads to                     own name (Save)        Save as
//   no file (a new one is written)        none                   none
//   the file read or last written,        none                   none
//     unchanged
//   that file, changed on disk            changed                changed
//   another file that is there            otherFile              none (its dialog asked)
//     (a link re-pointed)
//   a file changed since the question     -                      changed
//     about replacing it
//
// Whatever is asked, the target then expects what the user knew of: the file read or last
// written, the file as it was when asked about, or no file at all. Under the lock a target that
// is no longer so is asked about again, as a file changed on disk.
#pragma once

#include "velFileStamp.h"

#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <utility>

/// Opens a folder to lock it: its descriptor, or -1 with errno set, as open(2).
using velFolderOpener = std::function<int(const wxString& folder)>;

/// The file that a save of a name writes. The questions and the writer take it as it was
/// resolved, so that they are about one file whatever becomes of the name's links meanwhile.
struct velSaveTarget
{
    wxString name;          // as given; messages name it
    velRealFile real;       // the file the name stood for when resolved
    velFileStamp expected;  // what that file must still be when replaced; knows nothing: unchecked
    bool expectsNoFile = false; // no file may be there when it is written
    velFolderOpener openFolder; // opens the file's folder for its lock; empty: the system's open
};

/// The target of a save of the name, its links followed now; it expects nothing.
velSaveTarget velResolveSaveTarget(const wxString& name);

/// Whether nothing is at the name any more, its links followed: the file removed, or its
/// folder gone or moved. False while something is there, and when the system cannot say.
bool velFileGone(const wxString& name);

/// What a save must ask before it writes its target.
enum class velSaveDoubt
{
    none,
    changed,   // the file read or last written was changed on disk since
    otherFile  // the name leads to another file than the one read or last written
};

/// What the user was asked about before a save to a name chosen in a file dialog replaces the
/// file there: the file as it was when the program asked whether to replace it; else the
/// moment the dialog opened, which asked itself about a name typed whole: a file whose
/// status-change time is later was changed while the dialog waited (its modification time,
/// which any program sets, says nothing).
struct velReplaceQuestion
{
    velFileStamp asked;       // the file when the program asked; knows nothing where it did not
    int64_t dialogOpened = 0; // nanoseconds since 1970, as file times; 0 when not known
};

/// Now, as file times are counted (nanoseconds since 1970).
int64_t velFileTimeNow();

/// What to ask before writing the target, given the file the document read or last wrote
/// (onDisk; knows nothing for a new document). ownName: a save of the document's own name, not
/// Save as. Sets what the target is expected to be when replaced: the file as read or written;
/// else the file as it is now, which is what the user is asked about (or what Save as's dialog
/// asked about); else no file, where none is. For a name chosen in a dialog, a file changed
/// since the question about replacing it (the question given) is doubted as changed.
velSaveDoubt velSaveDoubtAbout(velSaveTarget& target, const velFileStamp& onDisk, bool ownName,
                               const velReplaceQuestion* question = nullptr);

/// Whether the target's file is no longer what the target expects: another file is there where
/// none was expected, or the expected one changed (velFileChangedSince).
bool velSaveTargetChanged(const velSaveTarget& target);

/// How long a save waits for another program's save of the same folder to end before asking.
constexpr int velSaveLockWaitMs = 2000;

/// An advisory lock (flock) on a file's folder, which a save holds from its last look at the
/// file to the end of the rename: the folder outlives the rename, and no file is left behind.
/// Only programs that take it are kept out. Where the system cannot lock the folder (some
/// network folders), or cannot open it (a folder that may be written into but not listed),
/// the save goes on without it; a folder that is gone or moved is refused.
class velFolderLock
{
public:
    /// The lock opens the folder with the opener given; with the system's open when empty.
    explicit velFolderLock(velFolderOpener open = velFolderOpener()) : m_open(std::move(open)) {}
    velFolderLock(const velFolderLock&) = delete;
    velFolderLock& operator=(const velFolderLock&) = delete;
    ~velFolderLock() { release(); }

    /// Takes the lock of the file's folder, waiting up to waitMs while another program holds
    /// it; false when another program still holds it then, or when the folder is gone or moved
    /// (error() says why). True without the lock where the folder cannot be opened or locked.
    bool take(const wxString& file, int waitMs = velSaveLockWaitMs);
    void release();
    /// Whether this process holds the lock.
    bool held() const { return m_fd >= 0; }
    /// Why the last take() refused the folder (ENOENT, ENOTDIR); 0 when it did not.
    int error() const { return m_error; }

private:
    velFolderOpener m_open;
    int m_fd = -1;
    int m_error = 0;
};
