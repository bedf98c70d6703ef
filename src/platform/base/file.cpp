/*
 * Wraps the POSIX file calls so that failures come back as errno values, and lets one process-wide
 * hook fail many of them on purpose before the system is asked. A File owns one descriptor: its
 * open methods close the former one, record the path, ask the hook, and pass the new descriptor to
 * TakeOpened or TakeRegular, which check it and keep or close it. Reads and writes on a closed
 * File give EBADF. Removing, renaming and linking by path first reach the folder, then act on the
 * entry relative to that folder's descriptor. ReadWholeFile builds on File and turns its errno
 * values into a Result.
 */
#include "platform/base/file.h"

#include "platform/base/dirlist.h"
#include "platform/base/file_result.h"
#include "platform/base/mazovia.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace mtw {
namespace {

// A function-local static is constructed at the first call, so the hook can be used whatever order
// the program's globals are initialised in.
FileFaultHook& Hook() {
    static FileFaultHook hook;
    return hook;
}

// Without a hook the answer is 0, which lets the operation go on. Operations that have no byte
// count pass a null `size`, so a hook must look at it before writing through it.
int Fault(FileOp op, const std::string& path, uint64_t offset, std::size_t* size) {
    return Hook() ? Hook()(op, path, offset, size) : 0;
}

int OpenFlags(OpenMode mode) {
    switch (mode) {
        case OpenMode::kRead:
            return O_RDONLY;
        case OpenMode::kWrite:
            return O_WRONLY;
        case OpenMode::kReadWrite:
            return O_RDWR;
        case OpenMode::kCreate:
            return O_RDWR | O_CREAT | O_TRUNC;
        case OpenMode::kOpenOrCreate:
            return O_RDWR | O_CREAT;
        case OpenMode::kCreateNew:
            return O_RDWR | O_CREAT | O_EXCL;
    }
    // Reached only by a value that is none of the enumerators; it gets the flags that neither
    // create nor change a file.
    return O_RDONLY;
}

// A descriptor that cannot seek, such as a pipe, reports 0: the number only informs the hook, so
// its failure must not fail the read or write.
uint64_t Position(int fd) {
    off_t p = lseek(fd, 0, SEEK_CUR);
    return p < 0 ? 0 : static_cast<uint64_t>(p);
}

// A fault at the file's current position. The position costs a system call,
// so it is asked for only when a hook is there to be told.
int FaultHere(FileOp op, const std::string& path, int fd, std::size_t* size) {
    return Hook() ? Hook()(op, path, Position(fd), size) : 0;
}

}  // namespace

int OpenDescriptor(const std::string& path, int flags, uint32_t create_mode) {
    return OpenNoForeignLinks(path, flags, create_mode & 0777);
}

FileFaultHook SetFileFaultHook(FileFaultHook hook) {
    // The old hook is moved out before the new one is assigned, since the assignment would destroy
    // it. A moved-from std::function has an unspecified value, so the slot has to be filled again
    // at once.
    FileFaultHook old = std::move(Hook());
    Hook() = std::move(hook);
    return old;
}

File::~File() {
    Close();
}

File::File(File&& other) noexcept
    : fd_(other.fd_),
      path_(std::move(other.path_)),
      id_(other.id_),
      size_at_open_(other.size_at_open_) {
    // Only the descriptor marks a File as open. Leaving it in `other` would make both destructors
    // close the same number.
    other.fd_ = -1;
}

File& File::operator=(File&& other) noexcept {
    // Without this test a self-move would close the descriptor and then take over its stale
    // number.
    if (this != &other) {
        Close();
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        id_ = other.id_;
        size_at_open_ = other.size_at_open_;
        other.fd_ = -1;
    }
    return *this;
}

// Both values are a snapshot: later writes and truncations through this File do not update
// size_at_open_, for which Size asks the system.
void File::Remember(const struct ::stat& st) {
    id_ = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
    size_at_open_ = static_cast<uint64_t>(st.st_size);
}

int File::Open(const std::string& path, OpenMode mode, uint32_t create_mode) {
    Close();
    // The path is stored before anything can fail, so path() names the attempted file after a
    // failed open too.
    path_ = path;
    if (int err = Fault(FileOp::kOpen, path, 0, nullptr)) return err;
    return TakeOpened(OpenDescriptor(path, OpenFlags(mode), create_mode));
}

int File::OpenIn(const OpenFolder& dir, const std::string& name, OpenMode mode,
                 uint32_t create_mode) {
    Close();
    path_ = dir.PathOf(name);
    if (int err = Fault(FileOp::kOpen, path_, 0, nullptr)) return err;
    return TakeOpened(OpenInFolder(dir, name, OpenFlags(mode), create_mode));
}

int File::TakeOpened(int fd) {
    // errno still belongs to the open here, so nothing that may change it can come between the
    // open and this test.
    if (fd < 0) return errno;
    struct stat st {};
    if (fstat(fd, &st) == 0) {
        // The system opens a folder for reading without complaint, and only a later read would
        // fail; the check turns that into EISDIR at the open.
        if (S_ISDIR(st.st_mode)) {
            ::close(fd);
            return EISDIR;
        }
        Remember(st);
    }
    fd_ = fd;
    return 0;
}

// Non-blocking, so that a FIFO without a writer or a device answers at once
// instead of holding the program.
constexpr int kRegularProbe = O_NONBLOCK | O_NOCTTY;

int File::OpenRegular(const std::string& path, OpenMode mode, uint64_t max_size) {
    Close();
    path_ = path;
    // kCreate would empty the file before its type and size could be checked, and kCreateNew has
    // no existing file to check. kOpenOrCreate passes, because it never empties one.
    if (mode == OpenMode::kCreate || mode == OpenMode::kCreateNew) return EINVAL;
    if (int err = Fault(FileOp::kOpen, path, 0, nullptr)) return err;
    const int fd = OpenDescriptor(path, OpenFlags(mode) | kRegularProbe);
    // errno is handed over as a value because the system calls inside TakeRegular may overwrite
    // it.
    return TakeRegular(fd, errno, nullptr, path, max_size);
}

int File::OpenRegularIn(const OpenFolder& dir, const std::string& name, OpenMode mode,
                        uint64_t max_size) {
    Close();
    path_ = dir.PathOf(name);
    if (mode == OpenMode::kCreate || mode == OpenMode::kCreateNew) return EINVAL;
    if (int err = Fault(FileOp::kOpen, path_, 0, nullptr)) return err;
    const int fd = OpenInFolder(dir, name, OpenFlags(mode) | kRegularProbe, kNewFileMode);
    return TakeRegular(fd, errno, &dir, name, max_size);
}

// Works in two halves. A failed open is explained by looking at the entry without opening it; a
// successful one is checked through the descriptor, so the file that was checked is the file that
// will be read, even if its name is given to another meanwhile.
int File::TakeRegular(int fd, int open_err, const OpenFolder* dir, const std::string& name,
                      uint64_t max_size) {
    if (fd < 0) {
        // A foreign link is reported as it is, without looking at the entry behind it.
        if (open_err == kErrForeignLink) return open_err;
        // A folder opened for writing, a FIFO without a reader opened for
        // writing, a socket: all of them are no regular file.
        OpenFolder at;
        std::string entry;
        const int reached = dir ? ReachEntryFrom(*dir, name, true, &at, &entry)
                                : ReachEntry(name, true, &at, &entry);
        struct stat st {};
        // Only an entry that can be reached and is no regular file changes the error. A FIFO
        // without a reader, opened for writing, fails with ENXIO and becomes kErrNotRegularFile; a
        // missing file fails this lookup too and keeps its ENOENT.
        if (reached == 0 && fstatat(at.fd(), entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            !S_ISREG(st.st_mode))
            return kErrNotRegularFile;
        return open_err;
    }
    struct stat st {};
    int err = 0;
    // The limit itself is allowed: with `max_size` 100 a file of 100 bytes passes and one of 101
    // gives EFBIG.
    if (fstat(fd, &st) != 0)
        err = errno;
    else if (!S_ISREG(st.st_mode))
        err = kErrNotRegularFile;
    else if (static_cast<uint64_t>(st.st_size) > max_size)
        err = EFBIG;
    else {
        // The flags are read first so that clearing O_NONBLOCK leaves the other status flags as
        // they were.
        const int flags = fcntl(fd, F_GETFL);
        if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) err = errno;
    }
    if (err != 0) {
        ::close(fd);
        return err;
    }
    Remember(st);
    fd_ = fd;
    return 0;
}

// Repeats short reads until `n` bytes are in or the file ends, so success with `*got` below `n`
// means the end was reached. After an error `*got` still counts the bytes read before it.
int File::Read(void* buf, std::size_t n, std::size_t* got) {
    *got = 0;
    if (fd_ < 0) return EBADF;
    // A hook can fail a read, but a lowered count has no effect: the loop below goes by `n`.
    std::size_t allowed = n;
    if (int err = FaultHere(FileOp::kRead, path_, fd_, &allowed)) return err;
    auto* p = static_cast<char*>(buf);
    while (*got < n) {
        ssize_t r = ::read(fd_, p + *got, n - *got);
        if (r < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (r == 0) break;
        *got += static_cast<std::size_t>(r);
    }
    return 0;
}

int File::Write(const void* buf, std::size_t n) {
    if (fd_ < 0) return EBADF;
    std::size_t allowed = n;
    int fault = FaultHere(FileOp::kWrite, path_, fd_, &allowed);
    // The count matters only together with an error. If the hook lowers 10 to 3 and returns
    // ENOSPC, 3 bytes are written and then ENOSPC is returned; if it leaves the 10 alone, all are
    // written and the call still fails. The minimum keeps a raised count from reading past `buf`.
    const std::size_t todo = fault ? std::min(allowed, n) : n;
    const auto* p = static_cast<const char*>(buf);
    std::size_t done = 0;
    while (done < todo) {
        ssize_t w = ::write(fd_, p + done, todo - done);
        if (w < 0) {
            // A signal that arrives before any byte is moved is no failure; the same piece is
            // tried again.
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<std::size_t>(w);
    }
    return fault;
}

int File::Seek(uint64_t pos) {
    if (fd_ < 0) return EBADF;
    if (int err = Fault(FileOp::kSeek, path_, pos, nullptr)) return err;
    // off_t is signed, so a larger position would turn negative in the cast.
    if (pos > static_cast<uint64_t>(LLONG_MAX)) return EINVAL;
    return lseek(fd_, static_cast<off_t>(pos), SEEK_SET) < 0 ? errno : 0;
}

int File::Tell(uint64_t* pos) const {
    if (fd_ < 0) return EBADF;
    off_t p = lseek(fd_, 0, SEEK_CUR);
    if (p < 0) return errno;
    *pos = static_cast<uint64_t>(p);
    return 0;
}

int File::Size(uint64_t* size) const {
    if (fd_ < 0) return EBADF;
    struct stat st {};
    if (fstat(fd_, &st) != 0) return errno;
    *size = static_cast<uint64_t>(st.st_size);
    return 0;
}

// Starts from the size the server reports and probes forward from there. With 5000 reported and
// 100 more bytes found, `*size` becomes 5100, and the next read, finding nothing, ends the loop.
// The probe reads, so the file must be open for reading.
int File::TrueSize(uint64_t* size) {
    if (fd_ < 0) return EBADF;
    // A forced statx goes to the server on FUSE, NFS and SMB clients; on a
    // local disk it is an ordinary fstat.
    struct statx sx {};
    // A successful statx may still leave the size out, which the mask tells; then, as after a
    // failure, the ordinary fstat answers.
    if (statx(fd_, "", AT_EMPTY_PATH | AT_STATX_FORCE_SYNC, STATX_SIZE, &sx) == 0 &&
        (sx.stx_mask & STATX_SIZE) != 0) {
        *size = sx.stx_size;
    } else if (int err = Size(size)) {
        return err;
    }
    // What lies past that end was written after the server answered, or by
    // a client whose size the server has not yet taken: the end is behind it.
    char buf[4096];
    for (;;) {
        std::size_t allowed = sizeof buf;
        if (int err = Fault(FileOp::kRead, path_, *size, &allowed)) return err;
        // pread leaves the file position alone, so a caller may ask for the size between its own
        // reads and writes.
        const ssize_t r = pread(fd_, buf, sizeof buf, static_cast<off_t>(*size));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return errno;
        if (r == 0) return 0;
        *size += static_cast<uint64_t>(r);
    }
}

// A size beyond the end lengthens the file with zero bytes. The file position does not move either
// way.
int File::Truncate(uint64_t size) {
    if (fd_ < 0) return EBADF;
    if (int err = Fault(FileOp::kTruncate, path_, size, nullptr)) return err;
    return ftruncate(fd_, static_cast<off_t>(size)) != 0 ? errno : 0;
}

int File::Sync() {
    if (fd_ < 0) return EBADF;
    if (int err = Fault(FileOp::kSync, path_, 0, nullptr)) return err;
    // EINVAL means that this kind of file cannot be flushed, which counts as success; other errors
    // are returned.
    return fsync(fd_) != 0 && errno != EINVAL ? errno : 0;
}

void File::StartWriteBack(uint64_t offset, uint64_t len) {
    // To sync_file_range a length of 0 means everything up to the end of the file, so an empty
    // range has to stop here.
    if (fd_ < 0 || len == 0) return;
#ifdef __linux__
    // Errors show again, and are told, at the Sync that follows.
    (void)sync_file_range(fd_, static_cast<off_t>(offset), static_cast<off_t>(len),
                          SYNC_FILE_RANGE_WRITE);
#else
    (void)offset;
#endif
}

int File::SetMode(uint32_t mode) {
    if (fd_ < 0) return EBADF;
    // Unlike the creation mode in OpenDescriptor, which is cut to 0777, this lets the set-id and
    // sticky bits through.
    return fchmod(fd_, static_cast<mode_t>(mode & 07777)) != 0 ? errno : 0;
}

// A change of owner can clear the set-id bits, so a caller that wants to keep them calls SetOwner
// before SetMode.
int File::SetOwner(uint32_t uid, uint32_t gid) {
    if (fd_ < 0) return EBADF;
    return fchown(fd_, static_cast<uid_t>(uid), static_cast<gid_t>(gid)) != 0 ? errno : 0;
}

int File::ShareWithFolderGroup(const std::string& dir) {
    if (fd_ < 0) return EBADF;
    OpenFolder folder;
    if (int err = OpenFolderAt(dir.empty() ? "." : dir, &folder)) return err;
    return ShareWithFolderGroup(folder);
}

int File::ShareWithFolderGroup(const OpenFolder& dir) {
    if (fd_ < 0) return EBADF;
    struct stat folder {}, st{};
    if (fstat(dir.fd(), &folder) != 0) return errno;
    // A folder its group cannot write to is not shared, and the file keeps its group and mode.
    if ((folder.st_mode & S_IWGRP) == 0) return 0;
    if (fstat(fd_, &st) != 0) return errno;
    // The group first: a user may give a file to any group of their own,
    // and a change of group by an ordinary user clears nothing we keep.
    if (st.st_gid != folder.st_gid &&
        fchown(fd_, static_cast<uid_t>(-1), folder.st_gid) != 0)
        return errno;
    // Adds reading and writing for the group and keeps the other permission bits: 0644 becomes
    // 0664, and 0600 becomes 0660. Set-id and sticky bits are dropped, and since the comparison
    // below covers 07777, a file that has only those to lose is changed too.
    const mode_t mode = (st.st_mode & 0777) | S_IRGRP | S_IWGRP;
    if (mode != (st.st_mode & 07777) && fchmod(fd_, mode) != 0) return errno;
    return 0;
}

// These locks belong to the process, not to the File. A second File on the same file in this
// process is not refused, and closing any descriptor of that file in the process releases the
// lock. A write lock also needs a descriptor open for writing.
int File::TryLock() {
    if (fd_ < 0) return EBADF;
    if (int err = Fault(FileOp::kLock, path_, 0, nullptr)) return err;
    // The zeroed start and length cover the file from its first byte to whatever end it grows to.
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    while (fcntl(fd_, F_SETLK, &fl) != 0) {
        // POSIX allows either value for a lock held elsewhere; callers get one to test for.
        if (errno == EACCES || errno == EAGAIN) return EAGAIN;
        if (errno != EINTR) return errno;
    }
    return 0;
}

int File::Unlock() {
    if (fd_ < 0) return EBADF;
    struct flock fl {};
    fl.l_type = F_UNLCK;
    fl.l_whence = SEEK_SET;
    return fcntl(fd_, F_SETLK, &fl) != 0 ? errno : 0;
}

int File::Close() {
    if (fd_ < 0) return 0;
    int r = ::close(fd_);
    // The descriptor is forgotten even when close reports an error. Linux has released the number
    // by then, and a second try could close a file another thread has just opened. Calling Close
    // again therefore returns 0.
    fd_ = -1;
    return r != 0 && errno != EINTR ? errno : 0;
}

// Follows links and accepts anything that is not a folder, including FIFOs and devices. A dangling
// link, like any other failure of stat, gives false.
bool FileExists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool IsDirectory(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int RemoveFile(const std::string& path) {
    if (int err = Fault(FileOp::kRemove, path, 0, nullptr)) return err;
    OpenFolder dir;
    std::string name;
    if (int err = ReachEntry(path, false, &dir, &name)) return err;
    // Without AT_REMOVEDIR a folder is refused, and a link is removed itself, not its target.
    return ::unlinkat(dir.fd(), name.c_str(), 0) != 0 ? errno : 0;
}

int RenameFile(const std::string& from, const std::string& to) {
    // The hook is told the new name only; `from` does not reach it.
    if (int err = Fault(FileOp::kRename, to, 0, nullptr)) return err;
    OpenFolder from_dir, to_dir;
    std::string from_name, to_name;
    if (int err = ReachEntry(from, false, &from_dir, &from_name)) return err;
    if (int err = ReachEntry(to, false, &to_dir, &to_name)) return err;
    return ::renameat(from_dir.fd(), from_name.c_str(), to_dir.fd(), to_name.c_str()) != 0 ? errno
                                                                                           : 0;
}

int LinkFile(const std::string& from, const std::string& to) {
    if (int err = Fault(FileOp::kLink, to, 0, nullptr)) return err;
    OpenFolder from_dir, to_dir;
    std::string from_name, to_name;
    if (int err = ReachEntry(from, false, &from_dir, &from_name)) return err;
    if (int err = ReachEntry(to, false, &to_dir, &to_name)) return err;
    return ::linkat(from_dir.fd(), from_name.c_str(), to_dir.fd(), to_name.c_str(), 0) != 0 ? errno
                                                                                            : 0;
}

int RenameInFolder(const OpenFolder& dir, const std::string& from, const OpenFolder& to_dir,
                   const std::string& to) {
    if (int err = Fault(FileOp::kRename, to_dir.PathOf(to), 0, nullptr)) return err;
    return ::renameat(dir.fd(), from.c_str(), to_dir.fd(), to.c_str()) != 0 ? errno : 0;
}

int LinkInFolder(const OpenFolder& dir, const std::string& from, const OpenFolder& to_dir,
                 const std::string& to) {
    if (int err = Fault(FileOp::kLink, to_dir.PathOf(to), 0, nullptr)) return err;
    return ::linkat(dir.fd(), from.c_str(), to_dir.fd(), to.c_str(), 0) != 0 ? errno : 0;
}

int RemoveInFolder(const OpenFolder& dir, const std::string& name) {
    if (int err = Fault(FileOp::kRemove, dir.PathOf(name), 0, nullptr)) return err;
    return ::unlinkat(dir.fd(), name.c_str(), 0) != 0 ? errno : 0;
}

namespace {

// Does not ask the hook, since both callers have already done so. The descriptor is opened for
// this flush alone, and the error is saved before the close can change errno.
int FlushFolder(const OpenFolder& dir) {
    const int fd = dir.OpenForReading();
    if (fd < 0) return errno;
    // Some file systems cannot flush a folder; their renames are as safe as
    // they get.
    int err = fsync(fd) != 0 && errno != EINVAL && errno != EROFS ? errno : 0;
    ::close(fd);
    return err;
}

}  // namespace

int SyncFolder(const OpenFolder& dir) {
    if (int err = Fault(FileOp::kSync, dir.path().empty() ? "." : dir.path(), 0, nullptr))
        return err;
    return FlushFolder(dir);
}

uint32_t CurrentUmask() {
    // /proc tells it without the set-and-restore of umask(2), which another
    // thread could see half done.
    File f;
    if (f.Open("/proc/self/status", OpenMode::kRead) == 0) {
        std::string text(4096, '\0');
        std::size_t got = 0;
        if (f.Read(text.data(), text.size(), &got) == 0) {
            text.resize(got);
            const std::size_t at = text.find("Umask:");
            // Six characters skip the label, and strtoul passes over the blank after it: "Umask:"
            // followed by 0022 is read as octal 022.
            if (at != std::string::npos)
                return static_cast<uint32_t>(std::strtoul(text.c_str() + at + 6, nullptr, 8)) &
                       0777;
        }
    }
    // umask(2) tells the old value only by setting a new one. Files that another thread creates
    // between the two calls get 022, which withholds writing from group and others.
    const mode_t old = umask(022);
    umask(old);
    return static_cast<uint32_t>(old);
}

int CheckCanCreateIn(const std::string& dir) {
    // Making an entry needs both write and search permission on the folder. AT_EACCESS tests the
    // effective user, as a real creation would, while DirectoryWritable tests the real one.
    return faccessat(AT_FDCWD, dir.empty() ? "." : dir.c_str(), W_OK | X_OK, AT_EACCESS) != 0
               ? errno
               : 0;
}

int SyncDirectory(const std::string& dir) {
    if (int err = Fault(FileOp::kSync, dir, 0, nullptr)) return err;
    OpenFolder folder;
    if (int err = OpenFolderAt(dir.empty() ? "." : dir, &folder)) return err;
    return FlushFolder(folder);
}

std::optional<std::string> FindEntryIgnoringCase(const std::string& dir, const std::string& name) {
    struct stat st {};
    // lstat does not follow a link in the last place, so a dangling link counts as an entry.
    if (lstat(JoinPath(dir, name).c_str(), &st) == 0) return name;
    DIR* d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return std::nullopt;
    std::optional<std::string> found;
    while (const dirent* e = readdir(d)) {
        if (CompareNamesIgnoringCase(e->d_name, name) == 0) {
            // The spelling on the disk is returned, not the one asked for. If several names differ
            // only in case, the first in the folder's own order wins.
            found = e->d_name;
            break;
        }
    }
    closedir(d);
    return found;
}

std::optional<std::string> FindIgnoringCase(const std::string& dir, const std::string& name) {
    if (FileExists(JoinPath(dir, name))) return name;
    ListOptions only_files;
    only_files.hidden = true;
    std::vector<FileListEntry> entries;
    std::string error;
    // A folder that cannot be listed gives the same answer as one without a match; the error text
    // is dropped.
    if (!ListFiles(dir.empty() ? "." : dir, "*", only_files, &entries, &error)) return std::nullopt;
    for (const FileListEntry& e : entries)
        if (CompareNamesIgnoringCase(e.name, name) == 0) return e.name;
    return std::nullopt;
}

bool DirectoryWritable(const std::string& dir) {
    return access(dir.c_str(), W_OK | X_OK) == 0;
}

std::string CurrentDirectory() {
    std::vector<char> buf(4096);
    while (!getcwd(buf.data(), buf.size())) {
        // ERANGE means that the buffer is too short, so it is doubled; any other failure falls
        // back to the relative name of the current folder.
        if (errno != ERANGE) return ".";
        buf.resize(buf.size() * 2);
    }
    return buf.data();
}

std::string ProgramPath() {
    std::vector<char> buf(4096);
    for (;;) {
        ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0) return "";
        // readlink cuts a long path silently and adds no terminating zero. A result that fills the
        // buffer may have been cut, so it is read again with twice the room.
        if (static_cast<std::size_t>(n) < buf.size()) return std::string(buf.data(), n);
        buf.resize(buf.size() * 2);
    }
}

std::string ProgramDirectory() {
    // When the program's path cannot be read it is empty, and DirName turns that into ".".
    return DirName(ProgramPath());
}

// "/a/b" gives "/a", "/b" gives "/" and "b" gives ".". A slash at the end counts as a separator:
// "a/" gives "a", and its BaseName is empty.
std::string DirName(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string JoinPath(const std::string& dir, const std::string& name) {
    // An empty folder means the current one; adding a separator would turn the name into a path
    // from the root.
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

std::string ErrorText(int err) {
    // The system's own texts are English whatever the locale says, and the
    // messages around them are Polish: one table of causes serves both.
    return MazoviaToUtf8(CauseText(err));
}

Result<std::string> ReadWholeFile(const std::string& path, uint64_t max_size) {
    File f;
    if (int err = f.OpenRegular(path, OpenMode::kRead, max_size))
        return Error{err, path, CauseText(err)};
    const auto failed = [&](int err) { return Error{err, path, CauseText(err), true}; };
    try {
        std::string data;
        // The size at the open is only a hint for the reservation. Files under /proc report 0 and
        // still yield data, so the loop reads until the end.
        data.reserve(static_cast<std::size_t>(std::min<uint64_t>(f.size_at_open(), max_size)));
        std::vector<char> buf(64 * 1024);
        for (;;) {
            std::size_t got = 0;
            if (int err = f.Read(buf.data(), buf.size(), &got)) return failed(err);
            if (got == 0) break;
            // Tested before the append, so `data` never holds more than `max_size` bytes even if
            // the file grows during the reading.
            if (data.size() + got > max_size) return failed(EFBIG);
            data.append(buf.data(), got);
        }
        return data;
    } catch (const std::bad_alloc&) {
        return failed(ENOMEM);
    }
}

}  // namespace mtw
