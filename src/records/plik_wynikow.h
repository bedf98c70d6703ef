#pragma once
// The results file PRS310_T.WYN: one enciphered 95-byte record per test run,
// in the order the runs started. A run's record is written when it starts and
// rewritten in place after every question, so the file always shows how far
// the student got. The file is opened for each operation and closed at once.
//
// Several runs may share one file (a network folder): a run takes its place
// at the end of the file and writes its first record there under an
// exclusive lock of the file, so no two runs ever take the same place.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "records/ruczen.h"

namespace mtw {

inline constexpr const char* kNazwaWynikow = "PRS310_T.WYN";

// The current run's record.
extern RUczen Ucz;
// Byte position of the current run's record in the file.
extern int64_t Pos;
// An operation on the results file has failed; never cleared while the
// program runs.
extern bool Bl;

// Full name of the results file: in the folder of MTW_RESULTS_DIR when that
// is set, else beside the running program. An existing file whose name
// differs only in letter case is the one used.
std::string CalcPktName();

// Reserves the record's place and writes Ucz there: under the file's lock,
// opens or creates the file, takes its end as Pos and writes the record. A
// damaged file whose size is no multiple of 95 gets the record at the next
// multiple, so the records after it stay readable. Sets Bl on failure.
void InitStream();

// Writes the enciphered Ucz at Pos. Sets Bl on failure.
void UpdateStream();

// The record start of a test run, once the student has confirmed the data in
// Ucz: stores the test file's name (cut to 12 characters) and reserves and
// writes the record with no points yet.
void Uczen_Start(const std::string& nazwa_testu);

// Stores the totals and rewrites the record in place.
void Uczen_Zapis_Pkt(uint16_t pkt, uint16_t all_pkt);

// Reports an earlier failure, if any, as an error message.
void Uczen_Done();

// The enciphered stored form of `r` and the record of one stored form.
std::string SzyfrujRekord(const RUczen& r, uint32_t key);
RUczen OdszyfrujRekord(std::string_view stored, uint32_t key);

// Tests widen the moment between taking the place and writing the record,
// where two runs would collide without the lock. Empty: none.
void SetReservePauseForTest(std::function<void()> pause);

}  // namespace mtw
