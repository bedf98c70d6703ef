#include "records/blokada.h"

#include <cerrno>
#include <set>
#include <sstream>
#include <utility>

#include "platform/base/file.h"
#include "platform/base/mazovia.h"

namespace mtw {
namespace {

PolitykaBlokady& Polityka() {
    static PolitykaBlokady p;
    return p;
}

SluchaczBlokady& Sluchacz() {
    static SluchaczBlokady s;
    return s;
}

void Powiedz(ZdarzenieBlokady z, const std::string& tekst) {
    if (Sluchacz()) Sluchacz()(z, tekst);
}

// "stanowisko HOST (proces PID, od TIME)" of a lock file's "HOST PID TIME".
std::string Posiadacz(const std::string& tekst) {
    std::istringstream in(tekst);
    std::string host, pid, kiedy;
    in >> host >> pid;
    std::getline(in >> std::ws, kiedy);
    if (host.empty()) return MZ("inny proces");
    std::string s = MZ("stanowisko ") + host;
    if (!pid.empty()) s += " (proces " + pid + (kiedy.empty() ? "" : ", od " + kiedy) + ")";
    return s;
}

}  // namespace

PolitykaBlokady SetPolitykaBlokadyForTest(PolitykaBlokady p) {
    return std::exchange(Polityka(), p);
}

SluchaczBlokady SetSluchaczBlokady(SluchaczBlokady s) {
    return std::exchange(Sluchacz(), std::move(s));
}

std::string NazwaBlokady(const std::string& plik_folderu) {
    return JoinPath(DirName(plik_folderu), kNazwaBlokadyWynikow);
}

LockWait CzekanieNaBlokade(const std::string& plik) {
    const PolitykaBlokady& p = Polityka();
    LockWait w;
    w.wait_ms = p.czekanie_ms;
    w.stale_after_ms = p.porzucona_ms;
    w.notice_after_ms = p.powiadom_ms;
    const std::string nazwa = BaseName(plik);
    const uint64_t sekundy = (p.czekanie_ms + 999) / 1000;
    w.on_wait = [nazwa, sekundy](const std::string& holder) {
        Powiedz(ZdarzenieBlokady::kCzeka,
                MZ("Czekam na dostęp do pliku ") + nazwa + MZ(": zablokował go ") +
                    Posiadacz(holder) + MZ(". Czekam najwyżej ") + std::to_string(sekundy) +
                    " s...");
    };
    w.on_stale = [](const std::string& holder) {
        Powiedz(ZdarzenieBlokady::kPrzejeta,
                std::string("   Przejeto porzucona blokade ") + kNazwaBlokadyWynikow + ": " + holder);
    };
    return w;
}

int BlokadaKonca::Zablokuj(File& f) {
    Zwolnij();
    const std::string name = f.path();
    bool czekal = false;
    LockWait w = CzekanieNaBlokade(name);
    w.on_wait = [&czekal, tell = std::move(w.on_wait)](const std::string& holder) {
        czekal = true;
        tell(holder);
    };
    int err = ENOLCK;
    if (LocksOfFolder(DirName(name)) == FolderLocks::kLocalDisk) err = LockWithin(f, w);
    // A share's own byte-range locks may keep out only the programs of this
    // workstation: there the lock is decided by the server's exclusive create.
    if (err == ENOLCK) err = plik_.Acquire(NazwaBlokady(name), w);
    if (czekal) Powiedz(ZdarzenieBlokady::kKoniecCzekania, "");
    return err;
}

bool BlokadaKonca::Nasza() const {
    return !plik_.Held() || plik_.StillHeld();
}

void BlokadaKonca::Zwolnij() {
    plik_.Release();
}

void PowiedzRodzajBlokady(const std::string& plik, bool lock_file) {
    static std::set<std::string> powiedziane;
    const std::string dir = DirName(plik);
    if (!powiedziane.insert(dir + (lock_file ? "\n1" : "\n0")).second) return;
    Powiedz(ZdarzenieBlokady::kRodzaj,
            "   Blokada wynikow w " + dir + ": " +
                (lock_file ? std::string("plik blokady ") + kNazwaBlokadyWynikow +
                                 " (udzial sieciowy albo brak blokad zakresu bajtow)"
                           : std::string("blokada zakresu bajtow (dysk lokalny)")));
}

}  // namespace mtw
