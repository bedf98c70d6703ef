#pragma once
// Why a test file could not be read or written: the reader's own codes, which
// travel in Error::kind, and what the user is told of each.

#include <string>

#include "platform/base/result.h"
#include "platform/stream/stream.h"

namespace mtw {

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

// What the user is told, in Polish (Mazovia), with "\r" where a message box
// breaks the line. A wrong version of a header and a wrong password are
// messages of their own ("Błąd odczytu nagłówka testu!\rZła wersja",
// "Podałeś błędne hasło!"); the others say what is wrong with the file and go
// under a line that names it.
std::string OpisBledu(BladTestu blad);

// The failure `blad` of a test file: its code in `kind`, its text in
// `detail`, the system's cause `err` (0 when it had no part in it).
Error BladPlikuTestu(BladTestu blad, int err = 0);
// The same with the cause of the failed stream `s`: its errno after a failed
// open or read, none after a refused object or a count out of range.
Error BladPlikuTestu(BladTestu blad, const TStream& s);

// The code of a failure of a test file; kBrak for a success.
inline BladTestu RodzajBledu(const Error& e) {
    return static_cast<BladTestu>(e.kind);
}
template <class T>
BladTestu RodzajBledu(const Result<T>& r) {
    return r ? BladTestu::kBrak : RodzajBledu(r.error());
}

}  // namespace mtw
