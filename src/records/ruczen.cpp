#include "records/ruczen.h"

#include <algorithm>

namespace mtw {
namespace {

// Offsets of the fields in the stored record.
constexpr std::size_t kOffImie = 0;
constexpr std::size_t kOffNazwisko = 31;
constexpr std::size_t kOffKlasa = 62;
constexpr std::size_t kOffNr = 73;
constexpr std::size_t kOffData = 74;
constexpr std::size_t kOffPlik = 78;
constexpr std::size_t kOffPkt = 91;
constexpr std::size_t kOffAllPkt = 93;

void PutStr(std::string& out, std::size_t off, const std::string& s, std::size_t max) {
    std::size_t n = std::min(s.size(), max);
    out[off] = static_cast<char>(n);
    std::copy_n(s.begin(), n, out.begin() + static_cast<std::ptrdiff_t>(off + 1));
}

void PutLe(std::string& out, std::size_t off, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out[off + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

uint8_t Byte(std::string_view b, std::size_t off) {
    return off < b.size() ? static_cast<uint8_t>(b[off]) : 0;
}

std::string GetStr(std::string_view b, std::size_t off, std::size_t max) {
    std::size_t n = std::min<std::size_t>(Byte(b, off), max);
    if (off + 1 + n <= b.size()) return std::string(b.substr(off + 1, n));
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += static_cast<char>(Byte(b, off + 1 + i));
    return s;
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
    r.Imie = GetStr(b, kOffImie, kImieMax);
    r.Nazwisko = GetStr(b, kOffNazwisko, kNazwiskoMax);
    r.Klasa = GetStr(b, kOffKlasa, kKlasaMax);
    r.NrDziennik = Byte(b, kOffNr);
    r.DataSystemowa = GetLe(b, kOffData, 4);
    r.NazwaPliku = GetStr(b, kOffPlik, kNazwaPlikuMax);
    r.Pkt = static_cast<uint16_t>(GetLe(b, kOffPkt, 2));
    r.AllPkt = static_cast<uint16_t>(GetLe(b, kOffAllPkt, 2));
    return r;
}

}  // namespace mtw
