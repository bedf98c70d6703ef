#pragma once
// The locks of the results folder: the lock file's name, the lock of the
// moment a place is taken at the end of the results file or the answers
// journal, and what the start check tells the run log. The wait, the stale
// age and the listener that tells the student and the run log are the one
// policy of platform/base/lock_policy.h.

#include <string>

#include "platform/base/lock_policy.h"
#include "platform/base/lockfile.h"

namespace mtw {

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
    bool Nasza() const { return lock_.StillOurs(); }
    // Lets go (a byte-range lock goes with the file's close).
    void Zwolnij() { lock_.Release(); }
    bool PlikBlokady() const { return lock_.UsesLockFile(); }

  private:
    WriterLock lock_;
};

// The lock file's full name for a file of the results folder.
std::string NazwaBlokady(const std::string& plik_folderu);

// How a run waits for the lock of `plik`, under the one policy.
LockWait CzekanieNaBlokade(const std::string& plik);

// For the start check: which lock the folder of `plik` uses, told to the
// log (LockEvent::kKind) once per folder and program run. `lock_file` says
// which.
void PowiedzRodzajBlokady(const std::string& plik, bool lock_file);

}  // namespace mtw
