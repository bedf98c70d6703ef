/*
 * Takes an import file from disk to questions in a collection, in two calls. CzytajPlikImportu
 * reads the bytes and turns a failure into a Polish message with a numeric code.
 * DodajPytaniaImportu then parses those bytes with the kDic reader and appends the questions. Both
 * report a file with nothing in it through the same Pusty error.
 */
#include "banks/import.h"

#include <cerrno>
#include <memory>
#include <vector>

#include "banks/bank.h"
#include "banks/formaty.h"
#include "platform/base/file.h"
#include "platform/base/file_result.h"
#include "platform/base/mazovia.h"

namespace mtw {
namespace {

// A file without a single question is no question bank: most likely the
// wrong file was chosen, and an empty test would only hide that.
Error Pusty(const std::string& nazwa) {
    return Error{0, nazwa, MZ("Plik ") + FileNameForMessage(nazwa) + MZ(" jest pusty: nie ma w nim pytań")};
}

}  // namespace

// A failed read gives 100 whatever err holds; the switch sorts only failures before reading, so
// ENOENT gives 2 and an unlisted number gives 5.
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

Result<std::string> CzytajPlikImportu(const std::string& nazwa) {
    Result<std::string> bytes = ReadWholeFile(nazwa, kMaxImportFileSize);
    if (!bytes) {
        const Error& e = bytes.error();
        const int kod = KodBleduImportu(e.err, e.while_reading);
        // The flag is passed on as the last field, so the caller can still tell a read failure
        // from a failed opening.
        if (e.while_reading)
            return Error{e.err, nazwa,
                         MZ("Błąd importu :") + std::to_string(kod) + ": " + CauseText(e.err), true};
        return Error{e.err, nazwa,
                     MZ("Błąd importu pliku ") + FileNameForMessage(nazwa) + " " +
                         std::to_string(kod) + ": " + CauseText(e.err)};
    }
    // A program, an image or a UTF-16 file has NUL bytes; no text has.
    if (bytes->find('\0') != std::string::npos)
        return Error{0, nazwa, MZ("Plik ") + FileNameForMessage(nazwa) + MZ(" nie jest plikiem tekstowym")};
    if (bytes->empty()) return Pusty(nazwa);
    return bytes;
}

Result<void> MiesciSie(const std::string& nazwa, std::size_t ile, const TCollection& kol) {
    // The count must not exceed MaxCollectionSize, or the cast would turn a negative difference
    // into a huge one. With 10 places left, 10 questions pass and 11 are refused.
    if (ile <= static_cast<std::size_t>(MaxCollectionSize - kol.Count())) return {};
    return Error{0, nazwa,
                 MZ("Za dużo pytań w pliku ") + FileNameForMessage(nazwa) + " (" + std::to_string(ile) +
                     MZ(", test mieści ") + std::to_string(MaxCollectionSize) + ")"};
}

Result<WynikBanku> DodajPytaniaImportu(const std::string& nazwa, std::string_view bytes,
                                       TCollection& kol, std::string_view nazwa_raportu) {
    WynikBanku w = OpisFormatuBanku(FormatBanku::kDic).czytaj(bytes, {}, nazwa_raportu);
    if (w.pytania.empty()) return Pusty(nazwa);
    // Checked before the first Insert, so a file with too many questions leaves kol as it was.
    MTW_TRY(MiesciSie(nazwa, w.pytania.size(), kol));
    for (const PytanieBanku& p : w.pytania) kol.Insert(ZrobPytanie(p));
    return w;
}

}  // namespace mtw
