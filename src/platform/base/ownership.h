#pragma once
// Who owns a file or a folder, and with which rights: what a teacher's
// command checks before it calls a lab's folder closed to the students (a
// file a student owns is one the student can change; a folder others may
// enter lets them past the programs). Taken from what was opened (fstat),
// so the answer is about the file that was reached, not a link swapped in.

#include <cstdint>
#include <string>

namespace mtw {

class File;

struct Ownership {
    uint32_t uid = 0;
    uint32_t gid = 0;
    uint32_t mode = 0;  // the permission bits with set-id and sticky (07777)
};

// Of the open file `f`: 0 or the errno value.
int OwnershipOf(const File& f, Ownership* out);

// Of the folder `dir`, reached as every path is (path_walk.h): 0 or the
// errno value.
int OwnershipOfFolder(const std::string& dir, Ownership* out);

// Of the file `path` (a link in the last place followed under the same
// rule): 0 or the errno value (ENOENT when there is none).
int OwnershipOfPath(const std::string& path, Ownership* out);

// The account's and the group's name, or the number when it has none.
std::string AccountName(uint32_t uid);
std::string GroupName(uint32_t gid);

// The effective user of this process.
uint32_t CurrentUser();

}  // namespace mtw
