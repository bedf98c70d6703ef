#pragma once
// The entries a file dialog lists, kept sorted the way the dialog shows them:
// files by name first, then directories by name, and the parent directory
// ("..") last.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/clock.h"

namespace mtw {

// Attribute bits of a directory entry, as DOS gave them.
enum : uint8_t {
    faReadOnly = 0x01,
    faHidden = 0x02,
    faSysFile = 0x04,
    faDirectory = 0x10,
    faArchive = 0x20,
};

struct TSearchRec {
    uint8_t attr = 0;
    WallTime time;      // last change, local time
    uint64_t size = 0;  // bytes
    std::string name;   // as spelt on disk

    bool IsDirectory() const { return (attr & faDirectory) != 0; }
};

// File names on disk are bytes, on this system nearly always UTF-8; the
// screen and the input lines hold Mazovia. These two convert between them
// (a character Mazovia lacks shows as '?', and bytes that are not UTF-8 too).
std::string DiskNameToText(std::string_view disk_name);
std::string TextToDiskName(std::string_view text);

// Orders two entries as the list shows them (negative when a comes first).
int CompareSearchRecs(const TSearchRec& a, const TSearchRec& b);

class TFileCollection {
  public:
    // Takes many entries at once and sorts them.
    void Assign(std::vector<TSearchRec> recs);
    void Clear() { items_.clear(); }

    std::size_t Count() const { return items_.size(); }
    const TSearchRec& At(std::size_t i) const { return items_[i]; }
    const std::vector<TSearchRec>& Items() const { return items_; }

  private:
    std::vector<TSearchRec> items_;
};

// A list holds at most this many entries, as the framework's collections did.
constexpr std::size_t kMaxFileEntries = 16380;

enum class ReadDirResult { kOk, kTooMany, kUnreadable };

// True when `name` matches one of the wildcards of `list`, separated by ';'
// ("*.DIC;*.GIFT;*.TXT"), ignoring ASCII case. A single wildcard is a list
// of one; empty parts match nothing.
bool MatchWildcardList(std::string_view list, std::string_view name);

// The first wildcard of a list ("*.DIC" of "*.DIC;*.TXT").
std::string_view FirstWildcard(std::string_view list);

// Reads `dir` (ending in '/') into `out`: the files that match `wildcard`,
// a list as for MatchWildcardList and, with `with_directories`, every subdirectory and
// "..". Hidden entries and devices are left out. Past kMaxFileEntries the
// rest is dropped and kTooMany says so; the list keeps what was read.
ReadDirResult ReadFileCollection(const std::string& dir, std::string_view wildcard,
                                 bool with_directories, TFileCollection* out);

}  // namespace mtw
