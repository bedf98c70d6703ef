// The import command: a new test of written-answer questions from a plain
// text file of four lines per question.

#include <cstring>

#include "platform/base/file.h"
#include "platform/base/mazovia.h"
#include "teacher/czesci.h"
#include "teacher/import.h"
#include "teacher/myapp.h"
#include "teacher/nazwy_plikow.h"
#include "views/info.h"

namespace mtw {
namespace {

// Text has no NUL bytes; a program, an image or a UTF-16 file has them. A
// file that cannot be read here is left to the reader, which says why.
bool CzyTekst(const std::string& nazwa) {
    File f;
    if (f.Open(nazwa, OpenMode::kRead) != 0) return true;
    char buf[64 * 1024];
    for (;;) {
        std::size_t got = 0;
        if (f.Read(buf, sizeof buf, &got) != 0 || got == 0) return true;
        if (std::memchr(buf, '\0', got)) return false;
    }
}

}  // namespace

void MyApp::Importuj() {
    if (!SpytajCzyZapisac()) return;
    std::optional<std::string> wybrana = PodajNazwePliku(
        "*.DIC", MZ("Import pliku"), MZ("~I~mportuj test z pliku:"), "*.DIC", 101, hcNoContext);
    if (!wybrana) return;
    ZwolnijTest();
    NowyPustyTest();
    ZmienPrawa(TT::A);
    // The reader reports what went wrong and keeps nothing of a file it
    // could not read whole.
    if (!OdczytajImport(*wybrana, *TestKol)) {
        ZwolnijZBladem();
        return;
    }
    // Looked at only once the reader took the file, which refuses what is no
    // regular file (a FIFO would keep this waiting).
    if (!CzyTekst(*wybrana)) {
        ShowBlad(MZ("Plik ") + NazwaWKomunikacie(*wybrana) + MZ(" nie jest plikiem tekstowym"));
        ZwolnijZBladem();
        return;
    }
    // A file without a single line is no question bank: most likely the
    // wrong file was chosen, and an empty test would only hide that.
    if (TestKol->Count() == 0) {
        ShowBlad(MZ("Plik ") + NazwaWKomunikacie(*wybrana) + MZ(" jest pusty: nie ma w nim pytań"));
        ZwolnijZBladem();
        return;
    }
    Opcje();
    NazwaPliku = kBezNazwy;
    PrzegladajPytania();
    CzyZapisano = false;
}

}  // namespace mtw
