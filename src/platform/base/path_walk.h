#pragma once
// Reaching a file by its path without following another user's link. A
// folder that a class shares is written by every student: a link planted
// there (or in any folder on the way) must not take a program, or root, to
// a file its owner never meant to be written. The path is walked one part
// at a time from an open folder, each part opened without following a link
// (openat2 with RESOLVE_NO_SYMLINKS where the system has it, O_NOFOLLOW per
// part otherwise). A link found on the way is opened itself, its owner taken
// from what was opened and its text read from the same descriptor, so that
// nothing can be swapped between the check and the use:
//
//  - a link owned by the running user (the effective one) or by root is
//    followed: /tmp or /var/run made by the system, a lab folder that an
//    admin linked, the user's own shortcuts;
//  - a link of any other user gives kErrForeignLink (file_result.h) and
//    nothing is opened. Root is held to the same rule: only root's links.
//    So is a set-id program while it holds its group (set_id.h): only
//    root's links then, not even its user's own.
//
// The walk's ".." is the parent of the folder reached, as the kernel's own
// walk has it after a link. At most 40 links are followed (ELOOP).

#include <cstdint>
#include <string>

namespace mtw {

// An open folder (a descriptor that names it without reading it), and its
// path as it was reached, for messages and the file fault seam.
class OpenFolder {
  public:
    OpenFolder() = default;
    ~OpenFolder();
    OpenFolder(OpenFolder&& other) noexcept;
    OpenFolder& operator=(OpenFolder&& other) noexcept;
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    const std::string& path() const { return path_; }
    // The path of the entry `name` of this folder.
    std::string PathOf(const std::string& name) const;
    // A second descriptor of the same folder opened for reading (for its
    // listing, its lock, its flush), or -1 with errno set.
    int OpenForReading() const;
    // Takes `fd` (closing the one held) with the path it was reached by.
    void Reset(int fd, std::string path);

  private:
    int fd_ = -1;
    std::string path_;
};

// Whether this process follows a link owned by `owner` (the rule above).
bool LinkOwnerAllowed(uint32_t owner);

// The folder that holds the last part of `path`, opened into `*folder`, and
// the last part's name in `*name` ("." for a path that ends at a folder, "/"
// or "a/"). With `follow_last`, a link in the last place is followed too
// (under the same rule), so that `*name` is the entry it leads to; without,
// the last part is named as it is, link or not. 0, kErrForeignLink, ELOOP,
// or the errno value of the part that failed (ENOENT, ENOTDIR, EACCES...).
int ReachEntry(const std::string& path, bool follow_last, OpenFolder* folder, std::string* name);

// The same from the open folder `from` (`path` relative to it, or absolute).
int ReachEntryFrom(const OpenFolder& from, const std::string& path, bool follow_last,
                   OpenFolder* folder, std::string* name);

// The folder `path` itself, opened into `*folder` (a link in the last place
// followed under the rule). 0 or the errno value.
int OpenFolderAt(const std::string& path, OpenFolder* folder);

// open(2) of `path` reached under the rule above; a link in the last place
// is followed under the rule as well, unless `flags` hold O_NOFOLLOW or
// O_CREAT|O_EXCL. O_CLOEXEC is added; EINTR retried. The descriptor, or -1
// with errno set (kErrForeignLink among the values).
int OpenNoForeignLinks(const std::string& path, int flags, uint32_t mode);

// The same for the entry `name` of the open folder `folder`.
int OpenInFolder(const OpenFolder& folder, const std::string& name, int flags, uint32_t mode);

}  // namespace mtw
