#include "teacher/zapis_testu.h"

#include "platform/base/file.h"
#include "platform/base/file_result.h"
#include "platform/base/replace.h"
#include "platform/stream/replace_stream.h"

namespace mtw::nauczyciel {
namespace {

// The stream's buffer of a save: a test of thousands of questions goes to the
// disk in large blocks, not in one system call per 512 bytes.
constexpr std::size_t kBufor = 256 * 1024;

}  // namespace

WynikZapisu ZapiszPlikTestu(const std::string& nazwa, const std::string& kopia,
                            const PiszTest& pisz, const std::function<void()>& poKopii) {
    // One replace with its backup, under one lock of the folder: the old
    // test becomes the backup without a copy where the disk allows it.
    const Result<void> r =
        ReplaceFileByStream(nazwa, pisz, {.backup = kopia, .after_backup = poKopii}, kBufor);
    WynikZapisu w;
    if (!r) {
        w.err = r.error().err;
        w.kopia = r.error().kind == kErrorKindBackup;
    }
    return w;
}

int SprawdzCel(const std::string& nazwa) {
    File f;
    return f.OpenRegular(nazwa, OpenMode::kReadWrite);
}

std::string NazwaKopii(const std::string& nazwa) {
    return BackupName(nazwa);
}

std::string PrzyczynaBledu(int err) {
    return CauseText(err);
}

}  // namespace mtw::nauczyciel
