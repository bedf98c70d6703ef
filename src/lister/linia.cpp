#include "lister/linia.h"

#include "platform/base/mazovia.h"

namespace mtw {
namespace {

// Mazovia has one byte per character, so byte counts are column counts.
std::string Left(std::string_view s, std::size_t w) {
    std::string out(s.substr(0, w));
    out.resize(w, ' ');
    return out;
}

std::string Right(std::string_view s, std::size_t w) {
    std::string out(s.substr(0, w));
    if (out.size() < w) out.insert(0, w - out.size(), ' ');
    return out;
}

// Numbers are never cut: a wider number widens its column.
std::string Number(unsigned v) {
    std::string s = std::to_string(v);
    if (s.size() < 3) s.insert(0, 3 - s.size(), ' ');
    return s;
}

}  // namespace

std::string NaglowekWynikow() {
    return Left("Imie", 15) + " " + Left("Nazwisko", 15) + " " + Left("Klasa", 10) + " " + "Nr " +
           " " + Left("NazwaPliku", 12) + " " + "Pkt" + " " + "WszystkiePkt";
}

std::string LiniaWyniku(const RUczen& r) {
    return Left(r.Imie, 15) + " " + Left(r.Nazwisko, 15) + " " + Left(r.Klasa, 10) + " " +
           Number(r.NrDziennik) + " " + Right(r.NazwaPliku, 12) + " " + Number(r.Pkt) + " " +
           Number(r.AllPkt);
}

std::string DoKonsoli(std::string_view mazovia) {
    std::string safe(mazovia);
    for (char& c : safe) {
        auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) c = '?';
    }
    return MazoviaToUtf8(safe);
}

}  // namespace mtw
