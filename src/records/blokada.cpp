/*
 * Derives the lock file's name from a file's folder alone, so the files of one folder share one
 * lock file. Taking the end lock combines that name with a wait that names the file being waited
 * for.
 */
#include "records/blokada.h"

#include <set>

#include "platform/base/file.h"
#include "platform/base/mazovia.h"

namespace mtw {

std::string NazwaBlokady(const std::string& plik_folderu) {
    return JoinPath(DirName(plik_folderu), kNazwaBlokadyWynikow);
}

LockWait CzekanieNaBlokade(const std::string& plik) {
    return PolicyWait(MZ("pliku ") + BaseName(plik), kNazwaBlokadyWynikow);
}

int BlokadaKonca::Zablokuj(File& f) {
    const std::string name = f.path();
    const PolicyWaitScope czekanie(MZ("pliku ") + BaseName(name), kNazwaBlokadyWynikow);
    return lock_.Take(f, NazwaBlokady(name), czekanie.wait());
}

void PowiedzRodzajBlokady(const std::string& plik, bool lock_file) {
    static std::set<std::string> powiedziane;
    const std::string dir = DirName(plik);
    // The key joins folder and lock kind: a second file of the same folder and kind stays silent,
    // while a changed kind is told again.
    if (!powiedziane.insert(dir + (lock_file ? "\n1" : "\n0")).second) return;
    TellLockListener(LockEvent::kKind,
                     "   Blokada wynikow w " + dir + ": " +
                         (lock_file ? std::string("plik blokady ") + kNazwaBlokadyWynikow +
                                          " (udzial sieciowy albo brak blokad zakresu bajtow)"
                                    : std::string("blokada zakresu bajtow (dysk lokalny)")));
}

}  // namespace mtw
