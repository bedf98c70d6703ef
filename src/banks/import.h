#pragma once
// Reading an import file into written-answer questions (the format is
// described with CzytajDic). A failure is returned with the message the
// teacher program shows for it, the system's error code of the failure in it;
// nothing here shows a message itself.

#include <cstdint>
#include <string>
#include <string_view>

#include "banks/bank.h"
#include "platform/base/result.h"
#include "platform/stream/collection.h"

namespace mtw {

// An import file is read in two steps, so that the format can be told from
// its bytes in between (RozpoznajFormat). A failure of either is returned,
// its detail the message to show, and nothing is appended.
//
// The file read whole: an error when it cannot be opened or read, is no
// regular file, is larger than kMaxImportFileSize (refused before it is
// read), is no text (has a NUL byte) or is empty. The message names the cause
// in Polish after the error code ("Błąd importu pliku X.DIC 2: nie ma
// takiego pliku").
Result<std::string> CzytajPlikImportu(const std::string& nazwa);
// One written-answer question per record of the import file's `bytes`
// appended to `kol`, read by the import file's reader of the formats
// (formaty.h), which is given `nazwa_raportu` (empty when the format was
// given rather than found by the name); returns that reader's report
// (RaportDic). An error when there is no question or more than the test can
// hold.
Result<WynikBanku> DodajPytaniaImportu(const std::string& nazwa, std::string_view bytes,
                                       TCollection& kol, std::string_view nazwa_raportu);

// Whether `ile` more questions fit in `kol`; else the error "Za dużo pytań
// w pliku X (N, test mieści M)".
Result<void> MiesciSie(const std::string& nazwa, std::size_t ile, const TCollection& kol);

// The largest file of a whole test in each format that is read for an
// import (the format is told from the bytes, so the file is read first):
// - an import file (DIC): as many questions as a test holds, each of four
//   lines of full length with their CR LF, and the end mark;
// - a bank (GIFT, Aiken, in UTF-8): the question and its four answers, 255
//   characters each, every character at most three bytes (a letter of UTF-8,
//   or an escaped sign of two), and for each question at most
//   kZnacznikiBanku bytes of its markup (its name, the points comment, the
//   answers' weights and marks, the line ends), with the file's opening
//   comment. What mtw writes of the largest test is within it, so that every
//   export imports again.
inline constexpr uint64_t kMaxDicFileSize = uint64_t{16380} * 4 * (255 + 2) + 1;
inline constexpr uint64_t kZnacznikiBanku = 256;
inline constexpr uint64_t kMaxBankFileSize =
    uint64_t{16380} * (5 * 255 * 3 + kZnacznikiBanku) + 4096;
inline constexpr uint64_t kMaxImportFileSize =
    kMaxDicFileSize > kMaxBankFileSize ? kMaxDicFileSize : kMaxBankFileSize;

// The error code the teacher sees for a system error number: the codes of
// the DOS world (2 file not found, 3 path not found, 4 too many open files,
// 5 access denied; 100 for a failed read).
int KodBleduImportu(int err, bool przy_odczycie);

}  // namespace mtw
