#pragma once
// The result record of one test run: who took which test when, and the
// points reached so far. In the results file every record takes exactly 95
// bytes (enciphered there); the plain layout below is written field by field.

#include <cstdint>
#include <string>
#include <string_view>

namespace mtw {

inline constexpr std::size_t kRUczenSize = 95;

// Field capacities of the stored record (a length byte and that many bytes).
inline constexpr std::size_t kImieMax = 30;
inline constexpr std::size_t kNazwiskoMax = 30;
inline constexpr std::size_t kKlasaMax = 10;
inline constexpr std::size_t kNazwaPlikuMax = 12;

// Whether the name of a test file (name and extension, Mazovia) fits the
// record's field whole. A longer one would be cut: its runs would lose their
// test, and two tests sharing their first 12 characters would merge, so the
// programs write no test of such a name and run none.
constexpr bool NazwaTestuMiesciSie(std::string_view nazwa) {
    return nazwa.size() <= kNazwaPlikuMax;
}
// What the user is told of a name that does not fit (Mazovia).
std::string ZaDlugaNazwaTestu(std::string_view nazwa);

// Texts are Mazovia bytes; a default record is all zero bytes when stored.
struct RUczen {
    std::string Imie;
    std::string Nazwisko;
    std::string Klasa;
    uint8_t NrDziennik = 0;
    uint32_t DataSystemowa = 0;  // packed date and time the student confirmed the data
    std::string NazwaPliku;      // test file name and extension, no directory
    uint16_t Pkt = 0;
    uint16_t AllPkt = 0;

    bool operator==(const RUczen&) const = default;
};

// The 95 plain bytes of `r`: texts cut to their fields, zeros behind them.
std::string RUczenToBytes(const RUczen& r);

// A record from 95 plain bytes (shorter input counts as zeros). A length byte
// beyond its field's capacity, which only a damaged record holds, is taken as
// the capacity, so no text ever reaches into the next field.
RUczen RUczenFromBytes(std::string_view bytes);
// The same into `*r`, whose texts keep their storage (for long listings).
void RUczenFromBytes(std::string_view bytes, RUczen* r);

// Whether 95 plain bytes can be a record the programs wrote: every length
// byte within its field with zeros behind the text, and a date and time
// that exist (the student data dialog stamps every record). A record of
// zeros, a torn or overwritten one, or a file that is no results file at
// all fails.
bool RUczenMozliwy(std::string_view bytes);

}  // namespace mtw
