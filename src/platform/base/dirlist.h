#pragma once
// Directory listing and file facts for the file dialogs. Names are matched as
// DOS matched them, ignoring ASCII case, so "*.MTW" finds "test.mtw"; they are
// returned as they are spelt on disk. Paths use '/'.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/clock.h"

namespace mtw {

// One entry of a directory, with what the file dialogs show of it.
struct DirEntry {
    std::string name;  // last component, spelt as on disk
    bool directory = false;
    bool hidden = false;     // a dot file: not shown, as DOS hid hidden files
    bool read_only = false;  // no write permission bit for its owner
    uint64_t size = 0;       // bytes; 0 for directories
    WallTime modified;       // local time of the last change
};

// True when `name` matches `pattern` as a whole, ignoring ASCII case: '*'
// matches any run of bytes, '?' exactly one. "*.*" matches every name, with a
// dot or without, as it did on DOS.
bool MatchWildcard(std::string_view pattern, std::string_view name);

// True when `s` holds '*' or '?'.
bool HasWildcards(std::string_view s);

// ASCII-case-insensitive ordering and equality of names.
int CompareNamesIgnoringCase(std::string_view a, std::string_view b);
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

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
bool ListDirectory(const std::string& dir, std::string_view pattern, const ListOptions& options,
                   std::vector<DirEntry>* out, std::string* error);

// Facts of one path (symbolic links followed); false when it does not exist.
bool StatPath(const std::string& path, DirEntry* out);

bool IsDirectory(const std::string& path);

// The current directory, always ending in '/'.
std::string CurrentDirectory();

// `name` made absolute against `base_dir` (or the current directory when it is
// empty), with "." and ".." resolved by the text alone and repeated slashes
// folded. The result has no trailing slash except for the root.
std::string ExpandPath(std::string_view name, std::string_view base_dir = {});

// Splits a path after its last '/': the directory keeps its slash.
void SplitPath(std::string_view path, std::string* dir, std::string* name);

// The spelling on disk of the entry of `dir` whose name equals `name` ignoring
// ASCII case; an exact match wins. Empty when there is none.
std::string FindNameIgnoringCase(const std::string& dir, std::string_view name);

}  // namespace mtw
