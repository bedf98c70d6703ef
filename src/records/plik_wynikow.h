#pragma once
// The results file PRS310_T.WYN: one enciphered 95-byte record per test run,
// in the order the runs started. A run's record is written when it starts and
// rewritten in place after every question, so the file always shows how far
// the student got. The file is opened for each operation and closed at once.
//
// Several runs may share one file (a network folder): a run takes its place
// at the end of the file and writes its first record there under the lock of
// the file's end (records/blokada.h: the file's byte-range lock on a local
// disk, a lock file beside it on a share), so no two runs ever take the same
// place. The end is the server's, asked afresh under the lock, never one a
// network client remembers. A run whose record could not be placed writes
// nothing at all afterwards: it would overwrite another run's record.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/base/result.h"
#include "platform/base/scoped_seam.h"
#include "records/blokada.h"
#include "records/ruczen.h"

namespace mtw {

inline constexpr const char* kNazwaWynikow = "PRS310_T.WYN";

// The current run's record.
extern RUczen Ucz;
// Byte position of the current run's record in the file; -1 while the run
// has no place (before its start, or when the place could not be reserved).
extern int64_t Pos;
// An operation on the results file has failed; never cleared while the
// program runs.
extern bool Bl;
// The cause of the first failure that set Bl (an errno value or a kErr...
// code of file_result.h), for the report.
extern int BlPrzyczyna;

// The largest results file: record positions are signed 32-bit numbers.
inline constexpr uint64_t kMaxResultsFileSize = 0x7FFFFFFF;

class File;

// Opens or creates a file of the results folder to add a record at its end,
// and locks its end (`blokada`). A file that is no longer under the name
// once the lock is had (the lesson was archived meanwhile) is let go and the
// one now there is taken. `*size` is the file's true size under the lock
// (File::TrueSize). A failure is a FileError: its errno value about
// `name` (EAGAIN: the wait for the lock ran out).
Result<void> OtworzDoDopisania(File& f, const std::string& name, BlokadaKonca* blokada,
                               uint64_t* size);

// Full name of the results file: in the folder of MTW_RESULTS_DIR when that
// is set, else beside the running program. An existing file whose name
// differs only in letter case is the one used.
std::string CalcPktName();

// Reserves the record's place and writes Ucz there: under the file's lock,
// opens or creates the file, takes its end as Pos and writes the record. A
// damaged file whose size is no multiple of 95 gets the record at the next
// multiple, so the records after it stay readable. A file created here in a
// group-writable folder is made writable by that group. On failure sets Bl,
// leaves Pos at -1 and cuts off any part of the record that got written
// (still under the lock), so no partial record stays behind.
void InitStream();

// Writes the enciphered Ucz at Pos; nothing when the run has no place. The
// run remembers which file (device and inode) holds its place and what it
// last wrote there: when another file is found under the name (the old one
// moved away, removed or replaced, even by a file that got the old inode
// number) or its record is no longer at Pos, the record is not written at
// the old offset but takes a new place at the end of the file now there
// (InitStream), unless the record of the run is found in it (the lesson
// was archived with the run in progress, results/archiwum.h): that is the
// run's place then. Sets Bl on failure.
void UpdateStream();

// Whether this run can reserve a place at all: the results file (or, before
// it exists, its folder) grants byte-range locks, or a lock file can be made
// beside it. It never waits: a lock held by another run now is a lock that
// works. Which lock the folder uses is told once to the run log
// (PowiedzRodzajBlokady). Called before the student data dialog, so that a run whose
// result could not be kept safely is refused before the student types
// anything. A refusal's err is the cause (kErrNoLocking when no lock of
// any kind works), its path the results file and its detail the whole
// message (Mazovia), ready to be shown. Refused too,
// for the same reason, is a run whose record cannot be written at all: an
// existing file that does not open for reading and writing or has no room
// for one more record below the size limit, or a missing file whose folder
// does not let this user create it. Failures that only writing finds (a
// full disk) are reported at the run's end.
Result<void> Uczen_Sprawdz();

// The record start of a test run, once the student has confirmed the data in
// Ucz: stores the test file's name (cut to 12 characters) and reserves and
// writes the record with no points yet.
void Uczen_Start(const std::string& nazwa_testu);

// Stores the totals and rewrites the record in place.
void Uczen_Zapis_Pkt(uint16_t pkt, uint16_t all_pkt);

// Before the run's summary: reads the run's record back through a fresh
// open and, where it is not there (overwritten by another workstation, the
// file replaced), writes it again at the file's true end. Sets Bl when it
// cannot be kept.
void Uczen_Potwierdz();

// An earlier failure of the run, if any, with the message that tells it and
// its cause ("Błąd zapisu do pliku z wynikami! (brak miejsca na dysku)").
Result<void> Uczen_Done();

// The enciphered stored form of `r` and the record of one stored form.
std::string SzyfrujRekord(const RUczen& r, uint32_t key);
RUczen OdszyfrujRekord(std::string_view stored, uint32_t key);

// Tests widen the moment between taking the place and writing the record,
// where two runs would collide without the lock. Empty: none.
std::function<void()> SetReservePauseForTest(std::function<void()> pause);
using ScopedReservePause = ScopedSeam<&SetReservePauseForTest>;

}  // namespace mtw
