#pragma once
// Files and directories of the machine. Every open, read, write, seek,
// truncation, rename, removal, flush, lock and second name of a file passes
// one fault seam (SetFileFaultHook), so that tests can make a file impossible
// to open, a write fail or the disk fill up: the tests run as root, and root
// ignores permission bits. Outside it stay the listing of a folder and the
// clean-up after a failed step (the removal of a save's temporary), which
// must not fail a second time where a test failed the first.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/base/path_walk.h"
#include "platform/base/result.h"

struct stat;

namespace mtw {

enum class OpenMode {
    kRead,          // existing file, reading only
    kWrite,         // existing file, writing only
    kReadWrite,     // existing file, reading and writing
    kCreate,        // created or emptied, reading and writing
    kOpenOrCreate,  // reading and writing; created empty when missing, never emptied
    kCreateNew,     // created, reading and writing; EEXIST when the name exists
};

// kSync is the flush of a file to the disk, or of a folder (its path) after a
// rename; kLock the taking of a lock; kLink the making of a second name of a
// file (the new name's path).
enum class FileOp { kOpen, kRead, kWrite, kSeek, kTruncate, kRename, kRemove, kSync, kLock, kLink };

// No limit on the size of a file opened with OpenRegular.
inline constexpr uint64_t kNoSizeLimit = UINT64_MAX;

// The permission bits a new ordinary file is created with, before the umask
// takes its part; temporaries that must stay private until their final mode
// is set use kPrivateFileMode.
inline constexpr uint32_t kNewFileMode = 0666;
inline constexpr uint32_t kPrivateFileMode = 0600;

// The one place where files are created: open(2) with `flags` (O_CREAT
// among them or not) and always an explicit mode, cut to the permission
// bits, so that no file is ever made with a set-id or sticky bit or with
// whatever happened to be on the stack. The path is walked as path_walk.h
// says: another user's link anywhere on it gives kErrForeignLink. O_CLOEXEC
// is added; EINTR retried. The descriptor, or -1 with errno set.
int OpenDescriptor(const std::string& path, int flags, uint32_t create_mode = kNewFileMode);

// The identity of a file on the machine: which file system, which file.
struct FileId {
    uint64_t dev = 0;
    uint64_t ino = 0;
    bool operator==(const FileId&) const = default;
};

// Called before every operation on `path`. `offset` is the file position for
// reads and writes; `size` points to the byte count of a read or write (or is
// null), and the hook may lower it to let only part of a write through.
// Returns 0 to let the operation go on, else the errno value it fails with
// (after the part of a write that `*size` still allows).
using FileFaultHook =
    std::function<int(FileOp op, const std::string& path, uint64_t offset, std::size_t* size)>;

// Installs a hook and returns the previous one; an empty hook removes it.
FileFaultHook SetFileFaultHook(FileFaultHook hook);

// An open file. Errors are returned as errno values (0 for success).
class File {
  public:
    File() = default;
    ~File();
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // `create_mode` (before the umask) is the mode of a file the open creates.
    int Open(const std::string& path, OpenMode mode, uint32_t create_mode = kNewFileMode);
    // The open for readers of outside files: an existing file in kRead, kWrite
    // or kReadWrite mode (or kOpenOrCreate) that must be a regular file no larger than
    // `max_size` bytes. It never blocks: the file is opened non-blocking
    // (a FIFO or device must not hang the program), checked, and only then
    // the flag is cleared. A folder, FIFO, device or socket gives
    // kErrNotRegularFile (file_result.h), a larger file EFBIG.
    int OpenRegular(const std::string& path, OpenMode mode, uint64_t max_size = kNoSizeLimit);
    // The same for the entry `name` of an open folder (the fault seam and
    // path() see the folder's path joined with the name).
    int OpenIn(const OpenFolder& dir, const std::string& name, OpenMode mode,
               uint32_t create_mode = kNewFileMode);
    int OpenRegularIn(const OpenFolder& dir, const std::string& name, OpenMode mode,
                      uint64_t max_size = kNoSizeLimit);
    bool IsOpen() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }
    // The open file's identity and its size at the moment it was opened
    // (taken by the open's own check, so asking costs nothing).
    FileId id() const { return id_; }
    uint64_t size_at_open() const { return size_at_open_; }

    // Reads up to `n` bytes at the current position into `buf`; `*got` is the
    // number read, 0 at the end of the file.
    int Read(void* buf, std::size_t n, std::size_t* got);
    // Writes all `n` bytes or fails; a failed write may leave part written.
    int Write(const void* buf, std::size_t n);
    int Seek(uint64_t pos);
    int Tell(uint64_t* pos) const;
    int Size(uint64_t* size) const;
    // The size the file has on its own disk, where a network client keeps
    // an older one (a share mounted on another workstation grew it): the
    // size is asked of the server, not of the client's cache, and a read at
    // that end that still finds data moves the end past it. Fault seam:
    // kRead at the end.
    int TrueSize(uint64_t* size);
    int Truncate(uint64_t size);
    // Flushes the file's data to the disk (fault seam: kSync).
    int Sync();
    // Asks the system to start writing `len` bytes from `offset` to the disk
    // now, without waiting: a later Sync then has less left to wait for. A
    // hint only; where the system has no such call nothing happens.
    void StartWriteBack(uint64_t offset, uint64_t len);
    // The permission bits (07777) and the owner and group of the file.
    int SetMode(uint32_t mode);
    int SetOwner(uint32_t uid, uint32_t gid);
    // For a file just created in `dir`: where the folder is writable by its
    // group (a lab folder shared by a class), the file gets the folder's
    // group and read and write for it, whatever the creator's umask, so
    // that every member can go on writing it. Elsewhere nothing changes.
    int ShareWithFolderGroup(const std::string& dir);
    int ShareWithFolderGroup(const OpenFolder& dir);
    // An advisory lock on the whole file, taken at once or not at all:
    // EAGAIN while another process holds a lock on it (a wait for it is
    // bounded, platform/base/lockfile.h). Released by Unlock or by closing.
    int TryLock();
    int Unlock();
    int Close();

  private:
    friend int OwnershipOf(const File& f, struct Ownership* out);
    // Takes the identity and size of the newly opened descriptor.
    void Remember(const struct ::stat& st);
    // Holds the descriptor of an open (-1: the errno value is returned).
    int TakeOpened(int fd);
    // The checks of OpenRegular on the descriptor `fd` that opened `path`
    // (-1 with `open_err` its errno), `dir` and `name` where it was reached.
    int TakeRegular(int fd, int open_err, const OpenFolder* dir, const std::string& name,
                    uint64_t max_size);

    int fd_ = -1;
    std::string path_;
    FileId id_;
    uint64_t size_at_open_ = 0;
};

bool FileExists(const std::string& path);
bool IsDirectory(const std::string& path);
int RemoveFile(const std::string& path);
// Replaces `to` by `from` in one step (both in one file system).
int RenameFile(const std::string& from, const std::string& to);
// The same within open folders, entries named as they are (no link
// followed in the last place): the rename, the second name (kLink), the
// removal and the flush of the folder (kSync), each through the fault seam
// with the folder's path joined with the name.
int RenameInFolder(const OpenFolder& dir, const std::string& from, const OpenFolder& to_dir,
                   const std::string& to);
int LinkInFolder(const OpenFolder& dir, const std::string& from, const OpenFolder& to_dir,
                 const std::string& to);
int RemoveInFolder(const OpenFolder& dir, const std::string& name);
int SyncFolder(const OpenFolder& dir);
// The umask of the process, read without changing it.
uint32_t CurrentUmask();
// Whether this user may create files in folder `dir`: 0, or the errno value
// (EACCES, EROFS, ENOENT) of why not.
int CheckCanCreateIn(const std::string& dir);
// Gives the file `from` the second name `to`, which must not exist (a hard
// link; a symbolic link at `from` is not followed). EXDEV, EPERM, EMLINK or
// ENOTSUP/EOPNOTSUPP where the file system or its rules do not allow it.
int LinkFile(const std::string& from, const std::string& to);
// Flushes a folder's entries to the disk, so a rename in it survives a power
// cut (fault seam: kSync with the folder's path).
int SyncDirectory(const std::string& dir);

// The name of any entry of `dir` (file, folder, FIFO, device, link) equal to
// `name` ignoring ASCII case, the exact spelling first; for readers that must
// say what is wrong with the file rather than take it for missing.
std::optional<std::string> FindEntryIgnoringCase(const std::string& dir, const std::string& name);

// The name of a file in `dir` equal to `name` ignoring ASCII case, the exact
// spelling first; nullopt when there is none. (Listings are in dirlist.h.)
std::optional<std::string> FindIgnoringCase(const std::string& dir, const std::string& name);

std::string CurrentDirectory();
// True when this user may create files in the folder `dir`.
bool DirectoryWritable(const std::string& dir);
// The running program's file, its directory (from /proc/self/exe).
std::string ProgramPath();
std::string ProgramDirectory();

// The directory part of `path` ("." when it has none) and the last part.
std::string DirName(const std::string& path);
std::string BaseName(const std::string& path);
// `dir` and `name` joined with one separator.
std::string JoinPath(const std::string& dir, const std::string& name);

// The whole of the regular file `path`, opened as OpenRegular opens it, for
// the readers that take a file in one piece. A file that grows past
// `max_size` while it is read is refused (EFBIG) like one that was larger
// from the start; a failure of memory gives ENOMEM. The error's detail is
// the cause in Polish (CauseText); `while_reading` tells a failed read from
// a failed open.
Result<std::string> ReadWholeFile(const std::string& path, uint64_t max_size);

// CauseText (file_result.h) in UTF-8, for console messages: the cause an
// errno value stands for, in Polish.
std::string ErrorText(int err);

}  // namespace mtw
