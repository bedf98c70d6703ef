/*
 * Reads an import file whole into memory, has CzytajDic split it into records and appends a
 * written-answer question for each. Whatever can be refused is checked before the first Insert, so
 * a refused file leaves the collection as it was. Each failure is shown here, and the caller only
 * gets false.
 */
#include "teacher/import.h"

#include <cerrno>
#include <memory>
#include <vector>

#include "model/pyt_wpis.h"
#include "platform/base/file.h"
#include "platform/base/file_result.h"
#include "platform/base/mazovia.h"
#include "teacher/dic.h"
#include "views/info.h"

namespace mtw {
namespace {

// The file's bytes, or the error number of the step that failed.
int CzytajBajty(File& f, std::string* out) {
    char buf[64 * 1024];
    for (;;) {
        std::size_t got = 0;
        // On an error the bytes read so far stay in out; OdczytajImport returns without using
        // them.
        if (int err = f.Read(buf, sizeof buf, &got)) return err;
        if (got == 0) return 0;
        out->append(buf, got);
    }
}

Pytanie DoPytania(const RekordDic& r) {
    // Answer 4 stays empty with no points, as do the fields the file has none for.
    Pytanie p;
    p.Pytanie = r.Pytanie;
    for (std::size_t i = 0; i < 3; ++i) {
        p.Odpowiedzi[i].Odpowiedz = r.Odp[i];
        p.Odpowiedzi[i].Pkt = r.Pkt[i];
    }
    return p;
}

}  // namespace

int KodBleduImportu(int err, bool przy_odczycie) {
    // A failed read gives 100 whatever err is; the switch sorts only failures to open.
    if (przy_odczycie) return 100;
    switch (err) {
        case ENOENT:
            return 2;
        case ENOTDIR:
        case ENAMETOOLONG:
            return 3;
        case EMFILE:
        case ENFILE:
            return 4;
        default:
            return 5;
    }
}

bool OdczytajImport(const std::string& nazwa, TCollection& kol) {
    File f;
    if (int err = f.OpenRegular(nazwa, OpenMode::kRead, kMaxImportFileSize)) {
        ShowBlad(MZ("Błąd importu pliku ") + FileNameForMessage(nazwa) + " " +
                 std::to_string(KodBleduImportu(err, false)) + ": " + CauseText(err));
        return false;
    }
    std::string bytes;
    int err = CzytajBajty(f, &bytes);
    // The result is already kept in err, so the file is closed on both paths before a message is
    // shown.
    f.Close();
    if (err != 0) {
        ShowBlad(MZ("Błąd importu :") + std::to_string(KodBleduImportu(err, true)) + ": " +
                 CauseText(err));
        return false;
    }
    std::vector<RekordDic> rekordy = CzytajDic(bytes);
    // Compared with the room left, not the whole size: when kol is full the room is 0 and a single
    // record is refused. A file without records passes and returns true.
    if (rekordy.size() > static_cast<std::size_t>(MaxCollectionSize - kol.Count())) {
        ShowBlad(MZ("Za dużo pytań w pliku ") + FileNameForMessage(nazwa) + " (" +
                 std::to_string(rekordy.size()) + MZ(", test mieści ") +
                 std::to_string(MaxCollectionSize) + ")");
        return false;
    }
    for (const RekordDic& r : rekordy) kol.Insert(TPyt_Wpis::OdczytajZPliku(DoPytania(r)));
    return true;
}

}  // namespace mtw
