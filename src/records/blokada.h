#pragma once
// The one lock policy of the results folder: how long a run waits for the
// lock of the results file and of the answers journal, when a lock file is
// taken over as its dead holder's, and what the student and the run log are
// told. The results file, the journal and the start check all lock through
// here.
//
// How the numbers relate: an honest holder keeps the lock for one
// reservation (a write of one record and its flush, milliseconds; a second
// or two on a slow share), so a lock file unchanged for kBlokadaPorzuconaMs
// belongs to a workstation that was switched off or a program that was
// stopped. The wait is longer than that age by kZapasCzekaniaMs, so that a
// waiter behind a dead holder's lock file takes it over within its own wait
// rather than giving up. A byte-range lock (a local disk) has no stale age:
// its holder is alive (the kernel drops the lock of a process that ends),
// so a wait behind a stopped holder ends after kCzekanieNaBlokadeMs with a
// refusal that says why.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/base/lockfile.h"
#include "platform/base/scoped_seam.h"

namespace mtw {

inline constexpr uint64_t kBlokadaPorzuconaMs = 20'000;
inline constexpr uint64_t kZapasCzekaniaMs = 10'000;
inline constexpr uint64_t kCzekanieNaBlokadeMs = kBlokadaPorzuconaMs + kZapasCzekaniaMs;
// The student is told why the program waits after this long.
inline constexpr uint64_t kPowiadomPoMs = 1'000;
static_assert(kCzekanieNaBlokadeMs > kBlokadaPorzuconaMs,
              "a waiter must outlast the stale age to take over a dead holder's lock");

// The policy's numbers, which tests shorten.
struct PolitykaBlokady {
    uint64_t czekanie_ms = kCzekanieNaBlokadeMs;
    uint64_t porzucona_ms = kBlokadaPorzuconaMs;
    uint64_t powiadom_ms = kPowiadomPoMs;
};
PolitykaBlokady SetPolitykaBlokadyForTest(PolitykaBlokady p);
using ScopedPolitykaBlokady = ScopedSeam<&SetPolitykaBlokadyForTest>;

// What the lock has to tell, and to whom.
enum class ZdarzenieBlokady {
    kCzeka,     // the wait goes on: the student is told (an information line)
    kKoniecCzekania,  // the wait is over, taken or given up: the line goes
    kPrzejeta,  // a dead holder's lock file was taken over: the run log
    kRodzaj,    // which lock the folder uses (the start check): the run log
};
// `tekst` is Mazovia, ready to show (kCzeka), or a plain ASCII line of the
// run log (kPrzejeta, kRodzaj).
using SluchaczBlokady = std::function<void(ZdarzenieBlokady, const std::string& tekst)>;
SluchaczBlokady SetSluchaczBlokady(SluchaczBlokady s);
using ScopedSluchaczBlokady = ScopedSeam<&SetSluchaczBlokady>;

// The lock file used where byte-range locks are not enough.
inline constexpr const char* kNazwaBlokadyWynikow = "PRS310_T.LCK";

// The lock of a file of the results folder for the moment a place is taken
// at its end: the file's byte-range lock on a local disk, the folder's lock
// file (kNazwaBlokadyWynikow) on a share or where the file system grants no
// byte-range locks.
class BlokadaKonca {
  public:
    // Locks `f`, a file of the results folder open for writing. 0, or the
    // errno value: EAGAIN when the wait ran out.
    int Zablokuj(File& f);
    // Before the write: whether the lock is still this run's (a lock file
    // taken over by another workstation is not).
    bool Nasza() const;
    // Lets go (a byte-range lock goes with the file's close).
    void Zwolnij();
    bool PlikBlokady() const { return plik_.Held(); }

  private:
    LockFile plik_;
};

// The lock file's full name for a file of the results folder.
std::string NazwaBlokady(const std::string& plik_folderu);

// How a run waits, with the student and the log told through the listener.
LockWait CzekanieNaBlokade(const std::string& plik);

// For the start check: which lock the folder of `plik` uses, told to the
// log (kRodzaj) once per folder and program run. `lock_file` says which.
void PowiedzRodzajBlokady(const std::string& plik, bool lock_file);

}  // namespace mtw
