// One running instance of the program: its name, its temporary files and their clean-up, and
// the locks it holds for its life.
//
// Temporary files carry the instance's prefix, then the id of the process that made them and
// the tag of its machine, and lie in the "instances" folder, which every start from the
// program's folder shares, whatever its home or runtime folder or machine. At start and at exit
// a process removes the files of this machine's processes that are gone, and the older
// leftovers of its instance; at exit also its own files. A file of a running process, of
// another machine, of another login whose name only begins with this one (jean and
// jean.dupont share "tmp.norsalis-jean.") or of any other shape is never removed.
//
//   after the prefix                              removed when
//   <pid>.<machine>.<stem>   (the program's own)  the machine is this one and the pid is gone
//   <pid>.<stem>             (before machines)    the pid is gone from this machine
//   <stem>                   (before ids)         always
//   anything else                                 never
//
// A stem is a name without dots, "-", six letters or digits and ".xml" ("style-??????.xsl").
#pragma once

#include <wx/string.h>

#include <functional>

class QTemporaryFile;
class wxSingleInstanceChecker;

/// The instance name: the application name, "-" and the login name, every blank turned into "-".
wxString velMakeInstanceName(const wxString& appName, const wxString& login);
/// The temporary-file prefix: "tmp.", the lower-cased instance name and ".".
wxString velMakeTempPrefix(const wxString& instanceName);
/// This machine's tag in temporary-file names: its host name in lower case, every character but
/// letters, digits and "-" turned into "_".
wxString velHostTag();
/// This process's temporary-file prefix: velTempPrefix, the process id, ".", velHostTag() and
/// ".".
wxString velProcessTempPrefix();
/// The user's login name; "" when the system knows none.
wxString velLoginName();
/// The folder of the per-user lock files: the session's runtime folder, else the home folder.
wxString velLockFolder();

/// Removes every file under the folder, subfolders and hidden files included, whose name is the
/// prefix followed by a leftover's rest (the table above). Symbolic links are removed, never
/// followed. Does nothing when the prefix is empty or the folder is not an existing absolute
/// folder. Answers the number of files removed, counting those that another program removed
/// first (quietly); a file that cannot be removed is reported by the toolkit and skipped.
int velRemoveLeftoverTempFiles(const wxString& folder, const wxString& prefix);
/// Called by velRemoveLeftoverTempFiles between its listing of the leftovers and their removal:
/// a test plays another start of the program there. Empty in the program.
extern std::function<void()> velAfterLeftoverListSeam;

/// Creates the checker of the instance name in velLockFolder() and removes the leftovers of
/// gone processes under the instances folder. Answers whether this process was alone; false
/// when the check itself fails.
bool velStartInstance(wxSingleInstanceChecker& checker, const wxString& instanceName,
                      const wxString& instancesDir, const wxString& prefix);
/// Removes the temporary files this process created, then the leftovers of gone processes
/// under the instances folder; answers the number removed.
int velEndInstance(const wxString& instancesDir, const wxString& prefix);

/// Creates an empty temporary file from a name template whose last "XXXXXX" becomes a unique
/// text (a relative name lies under the working folder), and keeps it until the exit clean-up.
/// Answers its absolute path; "" when it cannot be created.
wxString velCreateTempFile(const wxString& nameTemplate);
/// Same, from the file object's template; the object is left closed, its automatic removal off.
wxString velCreateTempFile(QTemporaryFile& file);
/// Removes the temporary files that this process created; answers the number removed.
int velRemoveOwnTempFiles();

/// A lock file held, shared, for the object's life: other processes may hold it too; one that
/// asks for it alone learns that a process of the program runs.
class velNamedLock
{
public:
    /// Opens (creating it, mode 0600) and locks folder/name; held() tells whether it worked.
    velNamedLock(const wxString& folder, const wxString& name);
    ~velNamedLock();
    velNamedLock(const velNamedLock&) = delete;
    velNamedLock& operator=(const velNamedLock&) = delete;

    bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};
