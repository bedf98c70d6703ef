/*
 * Lists directories and works on path text for callers that pick files by name. ListFiles walks
 * readdir, drops entries by name, then by what stat says they are, and appends the rest to the
 * caller's vector; StatEntry fills the same record for a single path. Path expansion and splitting
 * never ask the disk whether a path exists; the file system is consulted only for the working
 * directory when a path is relative. No state is kept between calls.
 */
#include "platform/base/dirlist.h"

#include <dirent.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/base/ascii.h"

namespace mtw {
namespace {

// Shared by ListFiles and StatEntry so both report a file alike; the name and the hidden flag are
// left to the caller.
void FillFromStat(const struct stat& st, FileListEntry* e) {
    e->directory = S_ISDIR(st.st_mode);
    e->read_only = (st.st_mode & S_IWUSR) == 0;
    e->size = e->directory ? 0 : static_cast<uint64_t>(st.st_size);
    e->modified = LocalWallTime(st.st_mtime);
    e->device = static_cast<uint64_t>(st.st_dev);
    e->inode = static_cast<uint64_t>(st.st_ino);
}

std::string Join(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

std::string WorkingDirectory() {
    std::string buf(256, '\0');
    while (getcwd(buf.data(), buf.size()) == nullptr) {
        // ERANGE alone means the buffer was too small; after another error a larger one would not
        // help.
        if (errno != ERANGE) return "/";
        buf.resize(buf.size() * 2);
    }
    buf.resize(std::strlen(buf.c_str()));
    return buf;
}

}  // namespace

bool MatchWildcard(std::string_view pattern, std::string_view name) {
    if (pattern == "*.*" || pattern == "*") return true;
    // Greedy match with one backtrack point: the last '*' seen. Linear in
    // practice and never exponential, whatever the pattern.
    std::size_t p = 0, n = 0;
    std::size_t star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            // Remembers the star and lets it match nothing at first. With "*ab" against "aab" the
            // star is tried on "", 'b' then fails against the second 'a', and the retry gives the
            // star one byte more, after which "ab" fits.
            star = p++;
            mark = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || AsciiLower(pattern[p]) == AsciiLower(name[n]))) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool HasWildcards(std::string_view s) {
    return s.find_first_of("*?") != std::string_view::npos;
}

int CompareNamesIgnoringCase(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Compared unsigned, so bytes above 0x7F sort after ASCII whether or not char is signed.
        const auto ca = static_cast<unsigned char>(AsciiLower(a[i]));
        const auto cb = static_cast<unsigned char>(AsciiLower(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool ListFiles(const std::string& dir, std::string_view pattern, const ListOptions& options,
               std::vector<FileListEntry>* out, std::string* error) {
    const std::string path = dir.empty() ? std::string(".") : dir;
    std::unique_ptr<DIR, int (*)(DIR*)> d(opendir(path.c_str()), closedir);
    if (!d) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    // Tested on the expanded path, so "/usr/.." counts as the root too.
    const bool at_root = ExpandPath(path) == "/";
    while (struct dirent* de = readdir(d.get())) {
        const std::string name = de->d_name;
        if (name == ".") continue;
        const bool parent = name == "..";
        if (parent && (!options.parent || at_root)) continue;
        const bool hidden = !parent && name[0] == '.';
        if (hidden && !options.hidden) continue;
        struct stat st {};
        // stat follows links, so a broken link fails here and is skipped, as is an entry removed
        // since readdir returned it.
        if (stat(Join(path, name).c_str(), &st) != 0) continue;
        FileListEntry e;
        e.name = name;
        e.hidden = hidden;
        FillFromStat(st, &e);
        if (e.directory) {
            if (!(parent || options.directories)) continue;
        } else if (S_ISREG(st.st_mode)) {
            if (!options.files || !MatchWildcard(pattern, name)) continue;
        } else {
            continue;
        }
        // Appended: entries already in the vector stay.
        out->push_back(std::move(e));
    }
    return true;
}

bool StatEntry(const std::string& path, FileListEntry* out) {
    struct stat st {};
    if (path.empty() || stat(path.c_str(), &st) != 0) return false;
    std::string dir;
    SplitPath(path, &dir, &out->name);
    out->hidden = !out->name.empty() && out->name[0] == '.';
    FillFromStat(st, out);
    return true;
}

std::string ExpandPath(std::string_view name, std::string_view base_dir) {
    std::string full;
    if (!name.empty() && name[0] == '/') {
        full = name;
    } else {
        full = base_dir.empty() ? WorkingDirectory() : std::string(base_dir);
        // A relative base is itself expanded against the working directory.
        if (full.empty() || full[0] != '/') full = ExpandPath(full);
        full += '/';
        full += name;
    }
    // The parts are views into `full`, which must not change from here on.
    std::vector<std::string_view> parts;
    std::string_view rest = full;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        // Without the npos test, slash + 1 would wrap to 0 and the loop would never end.
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // A ".." above the root is dropped: "/../x" gives "/x", and "/a/./b//../c" gives
            // "/a/c".
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string result;
    for (std::string_view p : parts) {
        result += '/';
        result += p;
    }
    return result.empty() ? "/" : result;
}

void SplitPath(std::string_view path, std::string* dir, std::string* name) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        *dir = "";
        *name = path;
    } else {
        *dir = path.substr(0, slash + 1);
        *name = path.substr(slash + 1);
    }
}

}  // namespace mtw
