#pragma once
// The one way to replace a whole file (tests, their .BAK copies, options
// files, help files, imports and exports):
//
//  1. The target is reached as path_walk.h says: its path is walked from an
//     open folder one part at a time, a link of the writer's own or root's
//     is followed (in the last place too, so the file it points to is the
//     one replaced), another user's link anywhere on the way is refused
//     with kErrForeignLink and nothing is written. Every later step works
//     on the folder so opened (openat, linkat, renameat relative to it), so
//     a link or folder swapped in meanwhile is never written through: the
//     rename replaces whatever stands under the name. A target that exists
//     and is no regular file, or has no write permission bits, is refused;
//     its mode, owner and group are taken from what was opened.
//  2. The target's folder is locked for the length of the save, so two
//     writers of one folder take turns: a flock on a local disk, the lock
//     file ".MTWZAPIS.LCK" in the folder on a share (whose flock may be the
//     client's own; the server decides the lock file's exclusive create; it
//     names its holder, is removed only by it, and a dead holder's is taken
//     over after the stale age). The wait is the one lock policy's
//     (lock_policy.h), told to its listener; when it runs out the save is
//     refused with kErrFolderBusy and nothing is written, and a holder whose
//     lock file was taken over meanwhile finds it out before its rename
//     (kErrLockLost). Where the folder cannot be locked at all, the save goes
//     on, since step 5 keeps every file whole anyway.
//  3. Temporary files of earlier writers of the same target that were killed
//     are removed (their name carries host and process id; a live writer's
//     file is left alone).
//  4. With a backup asked for and an old target there: the old file gets a
//     second name (a hard link) under a temporary name beside the backup,
//     which is renamed over the backup, so the previous backup stays whole
//     until the new one is, and no byte is copied. Where the file system
//     gives no hard link (another file system, no support, the kernel's
//     rules), the old contents are copied to such a temporary instead,
//     flushed and renamed. The backup's name is never followed: a link
//     planted there is replaced, not written through.
//  5. A temporary ".NAME.HOST-PID-N.tmp" is created exclusively (so never
//     through a link) with mode 0600 in the target's folder, written by the
//     caller, flushed to the disk (fsync), given the old target's mode, owner
//     and group (owner and group where the system allows) or, for a new
//     file, 0666 less the umask, renamed over the target, and the folder is
//     flushed. On a share whose server refuses to replace a file that
//     another workstation holds open (Samba), the rename is tried again for
//     as long as the lock policy waits, then refused with EBUSY; a reader
//     gets the old file or the new one, whole.
//
// Any failure removes the temporary and leaves the target and its backup as
// they were; the result names the cause. Every step passes the fault seam of
// file.h (kOpen, kLink, kWrite, kSync, kRename on the temporary or target
// path, kSync on the folder path), so tests can fail each of them.

#include <functional>
#include <string>
#include <string_view>

#include "platform/base/file.h"
#include "platform/base/file_result.h"
#include "platform/base/result.h"

namespace mtw {

// Writes the new contents into `out`, a fresh empty temporary opened for
// reading and writing, and returns 0, or the errno value (or kErr... code)
// of the failure. It must not close `out`.
using ContentWriter = std::function<int(File& out)>;

struct ReplaceOptions {
    // When not empty, the old target (if it exists) first becomes this file
    // the safe way (see MakeBackup). A backup that
    // is the target itself is refused with kErrSameAsBackup.
    std::string backup;
    // Runs once the backup is complete, before the new contents are written
    // (to tell the user that the save moved on from the copy).
    std::function<void()> after_backup;
    // Flush the file and the folder to the disk. Only benchmarks and
    // throw-away files turn this off.
    bool sync = true;
};

// Replaces `target` by what `write` writes, as described above. A failure
// (FileError) has the cause in `err` and the target in `path`, or the backup
// and the kind kErrorKindBackup when the copy failed (the target is
// untouched then).
Result<void> ReplaceFile(const std::string& target, const ContentWriter& write,
                         const ReplaceOptions& options = {});

// ReplaceFile with `bytes` as the new contents.
Result<void> ReplaceFileContents(const std::string& target, std::string_view bytes,
                                 const ReplaceOptions& options = {});

// Makes `backup` hold `target` as it is, the safe way of step 4: a second
// name of the old file (or, where there can be none, a flushed copy) made
// under a temporary name beside the backup and renamed over it, the folder
// flushed. A missing target is no error and makes
// no backup. `backup` naming the target itself (also through a link or
// another spelling of the path) gives kErrSameAsBackup and changes nothing.
// ReplaceFile with options.backup calls this under its lock; call it alone
// only when the new contents are written some other way.
Result<void> MakeBackup(const std::string& target, const std::string& backup, bool sync = true);

// The backup's name of `path`: its folder, its name without the extension,
// and ".BAK" ("T/HIST.MTW" gives "T/HIST.BAK", "A" gives "A.BAK").
std::string BackupName(const std::string& path);

// True when `a` and `b` name one file: the same path once links are followed
// and the folder is spelled out, or one file under two names (a hard link, a
// file system that ignores letter case).
bool SameFile(const std::string& a, const std::string& b);

// True when `backup` cannot be the backup of `target` because it is the
// target's own file: the same path once the target's links are followed, or
// one file with a single name under two spellings (a file system that
// ignores letter case). A link under the backup's name is not followed, and
// a second name of the target's file (a hard link, which a save leaves for a
// moment) is a backup like any other. ReplaceFile and MakeBackup refuse such
// a backup with kErrSameAsBackup.
bool BackupIsTarget(const std::string& target, const std::string& backup);

// The file `path` names once symbolic links are followed (at most 40 of
// them); `path` itself when it is no link or does not exist.
std::string ResolveLinks(const std::string& path);

// 0 when every symbolic link on the way from `path` to the file it names is
// the running user's or root's (none at all included); kErrForeignLink when
// one is another user's, ELOOP for too many. Only to tell the user early:
// every open and replace makes the same check itself on what it opens.
int CheckLinkOwners(const std::string& path);

// Makes the new file `path` that a whole class writes (the results file):
// made under a temporary name, shared with the folder's group (see
// File::ShareWithFolderGroup) and only then given its name, so that no
// other member ever finds it with the creator's private mode. `*out` is then
// open on it for reading and writing. EEXIST when the name was taken first.
int CreateForFolderGroup(const std::string& path, File* out);

// The regular file `path` opened for reading and writing, or, when it is
// missing, made as CreateForFolderGroup makes it (a writer that made it a
// moment earlier wins, and its file is opened). The errno value or 0.
int OpenOrCreateForFolderGroup(const std::string& path, File* out);

// The wildcard that the names of the temporaries of `target`'s saves match,
// for the fault seam (".T.MTW.*.tmp").
std::string TemporaryPattern(const std::string& target);

// Temporaries left by killed writers of `target` (their process is gone and
// they were made on this host) are removed; returns how many were.
int RemoveStaleTemporaries(const std::string& target);

}  // namespace mtw
