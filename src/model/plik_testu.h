#pragma once
// A whole test file: the file header, the options header and the collection
// of questions, three stream objects one after another and nothing else.

#include <memory>
#include <string>

#include "model/blad_testu.h"
#include "model/tnag.h"
#include "model/tnagtst.h"
#include "platform/base/result.h"
#include "platform/stream/collection.h"
#include "platform/stream/stream.h"

namespace mtw {

// The three parts of an open test.
struct TTest {
    std::unique_ptr<TNagTst> TstNag;
    std::unique_ptr<TNag> PytNag;
    std::unique_ptr<TCollection> TestKol;  // of TPyt_Wzor
};

// The largest valid test file: both headers with the longest passwords and
// 16380 questions whose texts and four answers are all of full length.
// Readers refuse a larger file before reading it.
inline constexpr uint64_t kMaxTestFileSize =
    (30 + 20 + 20) + 11 + 8 + uint64_t{16380} * (2 + 1 + 256 + 4 * (256 + 1) + 1);

// A new, empty test: default headers, no questions, the collection's
// capacity and growth step 5.
TTest NowyTest();

enum class SprawdzanieHasla {
    kPytaj,  // ask for the user password when set, as opening a test does
    kPomin,  // read without asking (the caller decides what to show)
};

// Reads a test: all three parts, or a failure and no part at all. Nothing is
// shown while reading; only the password is asked for (kPytaj). The Error's
// kind is the BladTestu code, its detail what the user is told (OpisBledu),
// its err the system's cause of a failed open or read; OdczytajTest names
// `path` in it.
Result<TTest> CzytajTest(TStream& s, SprawdzanieHasla haslo = SprawdzanieHasla::kPytaj);
Result<TTest> OdczytajTest(const std::string& path,
                           SprawdzanieHasla haslo = SprawdzanieHasla::kPytaj);

// Writes the three objects; the file header is stamped as it is stored.
// False when the stream reports an error.
bool ZapiszTest(TStream& s, TTest& test);
// Saves the test to `path` the one safe way (platform/base/replace.h): a
// temporary beside it, flushed to the disk, renamed over the old file, so a
// failed or killed save never leaves a damaged test behind. With `backup` not
// empty the previous file (when there is one) is first copied there the same
// way. A failure (FileError) names its cause and the file it concerns
// (`path`, or `backup`, of the kind kErrorKindBackup, when the copy failed).
Result<void> ZapiszTestDoPliku(const std::string& path, TTest& test,
                               const std::string& backup = "");
// ZapiszTestDoPliku without a backup, as kBrak, kOtwarcie (the file could not
// be made) or kZapis.
BladTestu ZapiszTest(const std::string& path, TTest& test);

// Registers the stream types of a test file: the collection, the questions
// and both headers.
void RegisterTestTypes();

}  // namespace mtw
