#pragma once
// A whole test file: the file header, the options header and the collection
// of questions, three stream objects one after another and nothing else.

#include <memory>
#include <string>

#include "model/tnag.h"
#include "model/tnagtst.h"
#include "platform/base/file_result.h"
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

enum class BladTestu {
    kBrak,
    kOtwarcie,            // the file cannot be opened
    kOdczyt,              // the file ends early or cannot be read
    kNieTest,             // not a test file (first object or signature)
    kWersjaNaglowka,      // file header version other than 1
    kUszkodzonyNaglowek,  // checksum differs or a password slot too long
    kHaslo,               // the user password was not given
    kZlyObiekt,           // second or third object of the wrong type
    kWersjaOpcji,         // options header version other than 1
    kKolekcja,            // Count beyond Limit or beyond 16380
    kNiePytanie,          // an item of the collection is not a question
    kPytanieBazowe,       // an item is a base question, which can never be answered
    kZapis,               // writing failed
};

// A line saying what went wrong, in Polish (Mazovia).
std::string OpisBledu(BladTestu blad);

// Whether the loaders have already told the user of `blad` themselves (a
// wrong version of a header, a user password not given): a program tells
// only the other failures, so that none goes silent and none is told twice.
bool ZgloszonyPrzezCzytnik(BladTestu blad);

struct OdczytTestu {
    BladTestu blad = BladTestu::kBrak;
    int errno_value = 0;  // the system's reason with kOtwarcie and kOdczyt, if any
    TTest test;           // all three parts when blad is kBrak, none otherwise
};

enum class SprawdzanieHasla {
    kPytaj,  // ask for the user password when set, as opening a test does
    kPomin,  // read without asking (the caller decides what to show)
};

// Reads a test. The loaders' own messages (wrong versions, wrong password)
// go to the message handler; any failure gives no test at all.
OdczytTestu CzytajTest(TStream& s, SprawdzanieHasla haslo = SprawdzanieHasla::kPytaj);
OdczytTestu OdczytajTest(const std::string& path,
                         SprawdzanieHasla haslo = SprawdzanieHasla::kPytaj);

// Writes the three objects; the file header is stamped as it is stored.
// False when the stream reports an error.
bool ZapiszTest(TStream& s, TTest& test);
// Saves the test to `path` the one safe way (platform/base/replace.h): a
// temporary beside it, flushed to the disk, renamed over the old file, so a
// failed or killed save never leaves a damaged test behind. With `backup` not
// empty the previous file (when there is one) is first copied there the same
// way. The result names the cause of a failure (CauseText) and the file it
// concerns (`path`, or `backup` when the copy failed).
FileResult ZapiszTestDoPliku(const std::string& path, TTest& test, const std::string& backup = "");
// ZapiszTestDoPliku without a backup, as kBrak, kOtwarcie (the file could not
// be made) or kZapis.
BladTestu ZapiszTest(const std::string& path, TTest& test);

// Registers the stream types of a test file: the collection, the questions
// and both headers.
void RegisterTestTypes();

}  // namespace mtw
