/*
 * Converts a student's record between its RUczen form and the fixed-size plain bytes, and judges
 * whether some bytes could be such a record. Writing starts from a zeroed buffer, so the unused
 * tail of each text stays zero, which the check relies on. Reading is lenient instead: lengths are
 * clamped and bytes past the end count as zero, so it yields a record from any input.
 */
#include "records/ruczen.h"

#include <algorithm>
#include <cstring>

#include "platform/base/mazovia.h"

namespace mtw {
namespace {

// Offsets of the fields in the stored record.
constexpr std::size_t kOffImie = 0;
// Each text takes a length byte and its characters, so 31 - 0 leaves 30 characters for the field
// before. Moving one offset shifts the rest and makes files already written unreadable.
constexpr std::size_t kOffNazwisko = 31;
constexpr std::size_t kOffKlasa = 62;
constexpr std::size_t kOffNr = 73;
constexpr std::size_t kOffData = 74;
constexpr std::size_t kOffPlik = 78;
constexpr std::size_t kOffPkt = 91;
constexpr std::size_t kOffAllPkt = 93;

// Stores the length byte, then the characters, cutting what exceeds `max`. The rest of the field
// is not cleared, so `out` must come in zeroed.
void PutStr(std::string& out, std::size_t off, const std::string& s, std::size_t max) {
    std::size_t n = std::min(s.size(), max);
    out[off] = static_cast<char>(n);
    std::copy_n(s.begin(), n, out.begin() + static_cast<std::ptrdiff_t>(off + 1));
}

// Low byte first whatever the machine's own order: 0x0102 in two bytes is stored as 02 01.
void PutLe(std::string& out, std::size_t off, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out[off + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

uint8_t Byte(std::string_view b, std::size_t off) {
    return off < b.size() ? static_cast<uint8_t>(b[off]) : 0;
}

void GetStr(std::string_view b, std::size_t off, std::size_t max, std::string* s) {
    std::size_t n = std::min<std::size_t>(Byte(b, off), max);
    if (off + 1 + n <= b.size()) {
        // The string keeps its storage from the last record read into it.
        s->assign(b.data() + off + 1, n);
        return;
    }
    // The input ends inside the text: the length is kept and the missing characters become zeros.
    s->clear();
    for (std::size_t i = 0; i < n; ++i) *s += static_cast<char>(Byte(b, off + 1 + i));
}

// The text field at `off` is what writing a text gives: its length within
// the field and only zeros behind it.
bool TextMozliwy(std::string_view b, std::size_t off, std::size_t max) {
    static constexpr char kZera[kRUczenSize] = {};
    const std::size_t n = Byte(b, off);
    if (n > max) return false;
    // Reads up to off + max with no bounds check of its own, so the caller must have checked the
    // size of `b`.
    return std::memcmp(b.data() + off + 1 + n, kZera, max - n) == 0;
}

uint32_t GetLe(std::string_view b, std::size_t off, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(Byte(b, off + i)) << (8 * i);
    return v;
}

}  // namespace

std::string RUczenToBytes(const RUczen& r) {
    std::string out(kRUczenSize, '\0');
    PutStr(out, kOffImie, r.Imie, kImieMax);
    PutStr(out, kOffNazwisko, r.Nazwisko, kNazwiskoMax);
    PutStr(out, kOffKlasa, r.Klasa, kKlasaMax);
    out[kOffNr] = static_cast<char>(r.NrDziennik);
    PutLe(out, kOffData, r.DataSystemowa, 4);
    PutStr(out, kOffPlik, r.NazwaPliku, kNazwaPlikuMax);
    PutLe(out, kOffPkt, r.Pkt, 2);
    PutLe(out, kOffAllPkt, r.AllPkt, 2);
    return out;
}

RUczen RUczenFromBytes(std::string_view b) {
    RUczen r;
    RUczenFromBytes(b, &r);
    return r;
}

void RUczenFromBytes(std::string_view b, RUczen* r) {
    GetStr(b, kOffImie, kImieMax, &r->Imie);
    GetStr(b, kOffNazwisko, kNazwiskoMax, &r->Nazwisko);
    GetStr(b, kOffKlasa, kKlasaMax, &r->Klasa);
    r->NrDziennik = Byte(b, kOffNr);
    r->DataSystemowa = GetLe(b, kOffData, 4);
    GetStr(b, kOffPlik, kNazwaPlikuMax, &r->NazwaPliku);
    r->Pkt = static_cast<uint16_t>(GetLe(b, kOffPkt, 2));
    r->AllPkt = static_cast<uint16_t>(GetLe(b, kOffAllPkt, 2));
}

bool RUczenMozliwy(std::string_view b) {
    if (b.size() != kRUczenSize) return false;
    if (!TextMozliwy(b, kOffImie, kImieMax) || !TextMozliwy(b, kOffNazwisko, kNazwiskoMax) ||
        !TextMozliwy(b, kOffKlasa, kKlasaMax) || !TextMozliwy(b, kOffPlik, kNazwaPlikuMax))
        return false;
    // The packed stamp: seconds / 2, minutes, hours, day, month, year - 1980.
    const uint32_t t = GetLe(b, kOffData, 4);
    const uint32_t sec2 = t & 0x1F, min = (t >> 5) & 0x3F, hour = (t >> 11) & 0x1F;
    const uint32_t day = (t >> 16) & 0x1F, month = (t >> 21) & 0x0F, year = 1980 + (t >> 25);
    // The bit fields hold more than a clock or calendar does (month up to 15), and month 0 must be
    // refused before it indexes kDni.
    if (sec2 > 29 || min > 59 || hour > 23 || month < 1 || month > 12 || day < 1) return false;
    static constexpr uint8_t kDni[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Seven bits of year reach 2107, so the century rule matters: 2100 is no leap year.
    const bool przestepny = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const uint32_t dni = month == 2 && !przestepny ? 28 : kDni[month - 1];
    return day <= dni;
}

std::string ZaDlugaNazwaTestu(std::string_view nazwa) {
    // The limit quoted is the constant PutStr cuts the name at, so the message and the stored
    // field agree.
    return MZ("Nazwa pliku testu ") + std::string(nazwa) + MZ(" ma więcej niż ") +
           std::to_string(kNazwaPlikuMax) +
           MZ(" znaków (z rozszerzeniem): plik wyników nie pomieści jej w całości.");
}

}  // namespace mtw
