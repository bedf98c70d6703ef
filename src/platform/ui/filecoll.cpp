/*
 * Reads a directory into a sorted collection for the file dialog and converts names between disk
 * and screen. ReadFileCollection lists everything, filters by the wildcards, caps the number, and
 * leaves the ordering to Assign, which sorts through CompareSearchRecs.
 */
#include "platform/ui/filecoll.h"

#include <algorithm>

#include "platform/base/dirlist.h"
#include "platform/base/mazovia.h"

namespace mtw {
namespace {

int Group(const TSearchRec& r) {
    if (r.name == "..") return 2;
    return r.IsDirectory() ? 1 : 0;
}

}  // namespace

std::string DiskNameToText(std::string_view disk_name) {
    // Validity is judged for the whole name: one bad byte turns every byte from 0x80 up into '?'.
    // The original cannot be recovered from the result.
    if (IsValidUtf8(disk_name)) return Utf8ToMazovia(disk_name, '?');
    std::string text(disk_name);
    for (char& c : text)
        if (static_cast<uint8_t>(c) >= 0x80) c = '?';
    return text;
}

std::string TextToDiskName(std::string_view text) {
    return MazoviaToUtf8(text);
}

int CompareSearchRecs(const TSearchRec& a, const TSearchRec& b) {
    const int ga = Group(a), gb = Group(b);
    if (ga != gb) return ga < gb ? -1 : 1;
    const int c = CompareNamesIgnoringCase(a.name, b.name);
    if (c != 0) return c;
    // Names differing only in case fall back to byte order, so within a group only identical names
    // compare equal.
    return a.name.compare(b.name) < 0 ? -1 : (a.name == b.name ? 0 : 1);
}

void TFileCollection::Assign(std::vector<TSearchRec> recs) {
    items_ = std::move(recs);
    std::stable_sort(items_.begin(), items_.end(), [](const TSearchRec& x, const TSearchRec& y) {
        return CompareSearchRecs(x, y) < 0;
    });
}

bool MatchWildcardList(std::string_view list, std::string_view name) {
    for (;;) {
        const std::size_t semi = list.find(';');
        // Without a semicolon, substr takes the whole rest. "*.DIC;*.TXT" is tried as "*.DIC",
        // then the list shrinks to "*.TXT".
        const std::string_view one = list.substr(0, semi);
        if (!one.empty() && MatchWildcard(one, name)) return true;
        if (semi == std::string_view::npos) return false;
        list.remove_prefix(semi + 1);
    }
}

std::string_view FirstWildcard(std::string_view list) {
    return list.substr(0, list.find(';'));
}

ReadDirResult ReadFileCollection(const std::string& dir, std::string_view wildcard,
                                 bool with_directories, TFileCollection* out) {
    ListOptions options;
    options.directories = with_directories;
    options.parent = with_directories;
    std::vector<FileListEntry> entries;
    // Cleared before reading, so an unreadable directory leaves `out` empty.
    out->Clear();
    // Every file is listed and the list's wildcards pick from them, so that
    // a file matching two of them shows once.
    if (!ListFiles(dir, "*", options, &entries, nullptr)) return ReadDirResult::kUnreadable;
    std::erase_if(entries, [&](const FileListEntry& e) {
        // Directories stay whatever their name; the wildcards choose among files only.
        return !e.directory && !MatchWildcardList(wildcard, e.name);
    });
    const bool too_many = entries.size() > kMaxFileEntries;
    // The cut comes before the sort, so the order ListFiles gives decides which entries are
    // dropped.
    if (too_many) entries.resize(kMaxFileEntries);
    std::vector<TSearchRec> recs;
    recs.reserve(entries.size());
    for (FileListEntry& e : entries) {
        TSearchRec r;
        r.attr = static_cast<uint8_t>((e.directory ? faDirectory : faArchive) |
                                      (e.read_only ? faReadOnly : 0));
        r.time = e.modified;
        r.size = e.size;
        r.name = std::move(e.name);
        recs.push_back(std::move(r));
    }
    out->Assign(std::move(recs));
    return too_many ? ReadDirResult::kTooMany : ReadDirResult::kOk;
}

}  // namespace mtw
