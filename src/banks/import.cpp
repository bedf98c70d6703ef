#include "banks/import.h"

#include <cerrno>
#include <memory>
#include <vector>

#include "banks/dic.h"
#include "model/pyt_wpis.h"
#include "platform/base/file.h"
#include "platform/base/file_result.h"
#include "platform/base/mazovia.h"
#include "views/info.h"

namespace mtw {
namespace {

// The file's bytes, or the error number of the step that failed.
int CzytajBajty(File& f, std::string* out) {
    char buf[64 * 1024];
    for (;;) {
        std::size_t got = 0;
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

// A file without a single question is no question bank: most likely the
// wrong file was chosen, and an empty test would only hide that.
void ZglosPusty(const std::string& nazwa) {
    ShowBlad(MZ("Plik ") + FileNameForMessage(nazwa) + MZ(" jest pusty: nie ma w nim pytań"));
}

}  // namespace

int KodBleduImportu(int err, bool przy_odczycie) {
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

std::optional<std::string> CzytajPlikImportu(const std::string& nazwa) {
    File f;
    if (int err = f.OpenRegular(nazwa, OpenMode::kRead, kMaxImportFileSize)) {
        ShowBlad(MZ("Błąd importu pliku ") + FileNameForMessage(nazwa) + " " +
                 std::to_string(KodBleduImportu(err, false)) + ": " + CauseText(err));
        return std::nullopt;
    }
    std::string bytes;
    int err = CzytajBajty(f, &bytes);
    f.Close();
    if (err != 0) {
        ShowBlad(MZ("Błąd importu :") + std::to_string(KodBleduImportu(err, true)) + ": " +
                 CauseText(err));
        return std::nullopt;
    }
    // A program, an image or a UTF-16 file has NUL bytes; no text has.
    if (bytes.find('\0') != std::string::npos) {
        ShowBlad(MZ("Plik ") + FileNameForMessage(nazwa) + MZ(" nie jest plikiem tekstowym"));
        return std::nullopt;
    }
    if (bytes.empty()) {
        ZglosPusty(nazwa);
        return std::nullopt;
    }
    return bytes;
}

bool MiesciSie(const std::string& nazwa, std::size_t ile, const TCollection& kol) {
    if (ile <= static_cast<std::size_t>(MaxCollectionSize - kol.Count())) return true;
    ShowBlad(MZ("Za dużo pytań w pliku ") + FileNameForMessage(nazwa) + " (" + std::to_string(ile) +
             MZ(", test mieści ") + std::to_string(MaxCollectionSize) + ")");
    return false;
}

bool DodajPytaniaImportu(const std::string& nazwa, std::string_view bytes, TCollection& kol) {
    std::vector<RekordDic> rekordy = CzytajDic(bytes);
    if (rekordy.empty()) {
        ZglosPusty(nazwa);
        return false;
    }
    if (!MiesciSie(nazwa, rekordy.size(), kol)) return false;
    for (const RekordDic& r : rekordy) kol.Insert(TPyt_Wpis::OdczytajZPliku(DoPytania(r)));
    return true;
}

bool OdczytajImport(const std::string& nazwa, TCollection& kol) {
    const std::optional<std::string> bytes = CzytajPlikImportu(nazwa);
    return bytes && DodajPytaniaImportu(nazwa, *bytes, kol);
}

}  // namespace mtw
