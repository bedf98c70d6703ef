#pragma once
// Reading the results file: finding it whatever the case of its name, reading
// it whole or in pieces, deciphering its records one by one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/file.h"
#include "platform/base/result.h"
#include "records/plik_wynikow.h"
#include "records/ruczen.h"

namespace mtw {

// What reading the next record gave.
enum class Wpis {
    kKoniec,      // no more records (or a read error)
    kDobry,       // a record
    kUszkodzony,  // 95 bytes that cannot be a record: never shown as one
};

// Deciphers one stored record into `*r` (whose texts keep their storage);
// kUszkodzony, with `*r` undefined, when the plain bytes cannot be a record
// (RUczenMozliwy).
Wpis OdczytajWpis(std::string_view stored, uint32_t key, RUczen* r);

// The results file of directory `dir` ("" for the current one), whatever the
// letter case of its name, or nothing. Any kind of entry counts, so that a
// folder or FIFO of that name is reported rather than taken for no results.
std::optional<std::string> ZnajdzPlikWynikow(const std::string& dir);

// A results file read in pieces of a bounded size, record by record. The
// number of records is taken from the size at the open; records added while
// the file is read are left for the next listing.
class CzytnikWynikow {
  public:
    // Opens the file. A failure's err is an errno value, kErrNotRegularFile
    // or EFBIG for a file beyond kMaxResultsFileSize, its path `path`, its
    // detail "Nie można odczytać pliku z wynikami X: " and the cause.
    Result<void> Otworz(const std::string& path);
    std::size_t Ile() const { return ile_; }
    // Bytes of an incomplete last record at the open.
    std::size_t Reszta() const { return reszta_; }
    // The next record; kKoniec at the end or at a read error (Stan()).
    Wpis Nastepny(RUczen* r, uint32_t key);
    // How the reading went: a success so far, or the failure of the open or
    // of the read (while_reading) that ended it.
    const Result<void>& Stan() const { return stan_; }

  private:
    static constexpr std::size_t kKawalek = 512 * kRUczenSize;
    File file_;
    std::string path_;
    std::size_t ile_ = 0, przeczytane_ = 0, reszta_ = 0;
    std::string bufor_;
    std::size_t w_buforze_ = 0;  // position of the next record in bufor_
    Result<void> stan_;
};

// The console line (UTF-8) for a results file that cannot be read: the
// failure of CzytnikWynikow or of reading the file whole, which names the
// file as the system spells it.
std::string BladPlikuWynikow(const Error& e);

}  // namespace mtw
