#pragma once
// Directory listings for the file dialogs: DOS-style wildcards matched
// ignoring ASCII case, so "*.MTW" finds "test.mtw", and only the entries DOS
// would have shown (no hidden dot files, no devices). Names are returned as
// they are spelt on disk. Plain file access (open, exists, the current
// directory) is in file.h.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/clock.h"

namespace mtw {

// One entry of a listing, with what the file dialogs show of it.
struct FileListEntry {
    std::string name;  // last component, spelt as on disk
    bool directory = false;
    bool hidden = false;     // a dot file, hidden as DOS hid hidden files
    bool read_only = false;  // no write permission bit for its owner
    uint64_t size = 0;       // bytes; 0 for directories
    WallTime modified;       // local time of the last change
    // Which file it is: another one put under the same name differs.
    uint64_t device = 0, inode = 0;
};

// True when `name` matches `pattern` as a whole, ignoring ASCII case: '*'
// matches any run of bytes, '?' exactly one. "*.*" matches every name, with a
// dot or without, as it did on DOS.
bool MatchWildcard(std::string_view pattern, std::string_view name);

// True when `s` holds '*' or '?'.
bool HasWildcards(std::string_view s);

// ASCII-case-insensitive ordering of names (negative when a comes first).
int CompareNamesIgnoringCase(std::string_view a, std::string_view b);

struct ListOptions {
    bool files = true;         // regular files matching the pattern
    bool directories = false;  // every subdirectory, whatever the pattern
    bool parent = false;       // ".." unless `dir` is the root
    bool hidden = false;       // dot files and dot directories too
};

// Reads the entries of `dir` chosen by `options` (in the order the system
// gives them). Entries that are neither regular files nor directories
// (devices, sockets, broken links) are left out, as DOS left out system
// files. Returns false with a reason in `error` when `dir` cannot be read.
bool ListFiles(const std::string& dir, std::string_view pattern, const ListOptions& options,
               std::vector<FileListEntry>* out, std::string* error);

// Facts of one path (symbolic links followed); false when it does not exist.
bool StatEntry(const std::string& path, FileListEntry* out);

// `name` made absolute against `base_dir` (or the current directory when it is
// empty), with "." and ".." resolved by the text alone and repeated slashes
// folded. The result has no trailing slash except for the root.
std::string ExpandPath(std::string_view name, std::string_view base_dir = {});

// Splits a path after its last '/': the directory keeps its slash ("" when
// the path has none).
void SplitPath(std::string_view path, std::string* dir, std::string* name);

}  // namespace mtw
