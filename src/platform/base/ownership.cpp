/*
 * Reads owner, group and mode from an open descriptor, for files already open and for paths opened
 * just for the question, and turns ids into names. Failures come back as errno values, and `*out`
 * is then left unchanged.
 */
#include "platform/base/ownership.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/base/file.h"
#include "platform/base/path_walk.h"

namespace mtw {

namespace {

int OfDescriptor(int fd, Ownership* out) {
    struct stat st {};
    if (fstat(fd, &st) != 0) return errno;
    *out = {static_cast<uint32_t>(st.st_uid), static_cast<uint32_t>(st.st_gid),
            static_cast<uint32_t>(st.st_mode & 07777)};
    return 0;
}

int OfPath(const std::string& path, int flags, Ownership* out) {
    // O_PATH asks for no read right on the entry itself, so a file this user cannot read still
    // tells its owner.
    const int fd = OpenNoForeignLinks(path, O_PATH | flags, 0);
    if (fd < 0) return errno;
    const int err = OfDescriptor(fd, out);
    close(fd);
    return err;
}

}  // namespace

int OwnershipOf(const File& f, Ownership* out) {
    if (!f.IsOpen()) return EBADF;
    return OfDescriptor(f.fd_, out);
}

int OwnershipOfFolder(const std::string& dir, Ownership* out) {
    // O_DIRECTORY refuses anything but a folder; an empty name means the working folder.
    return OfPath(dir.empty() ? "." : dir, O_DIRECTORY, out);
}

int OwnershipOfPath(const std::string& path, Ownership* out) {
    return OfPath(path, 0, out);
}

std::string AccountName(uint32_t uid) {
    // The entry lies in storage the next lookup may overwrite, so the name is copied out at once.
    if (const passwd* pw = getpwuid(static_cast<uid_t>(uid))) return pw->pw_name;
    return std::to_string(uid);
}

std::string GroupName(uint32_t gid) {
    if (const group* gr = getgrgid(static_cast<gid_t>(gid))) return gr->gr_name;
    return std::to_string(gid);
}

uint32_t CurrentUser() {
    return static_cast<uint32_t>(geteuid());
}

}  // namespace mtw
