/*
 * Lays out a result record as a row of fixed columns and turns stored Mazovia text into what a
 * terminal can show. Rows are cut and padded by bytes, which works only while the text is still
 * Mazovia, so a row is converted after it is laid out. The title, the record line and the damaged
 * line repeat the same widths by hand and must change together.
 */
#include "results/linia.h"

#include <cstdio>

#include "platform/base/mazovia.h"
#include "polish/plstd.h"

namespace mtw {
namespace {

// Mazovia has one byte per character, so byte counts are column counts.
void Left(std::string& out, std::string_view s, std::size_t w) {
    // Cutting first keeps w - s.size() from wrapping below zero.
    s = s.substr(0, w);
    out += s;
    out.append(w - s.size(), ' ');
}

std::string Left(std::string_view s, std::size_t w) {
    std::string out;
    Left(out, s, w);
    return out;
}

void Right(std::string& out, std::string_view s, std::size_t w) {
    s = s.substr(0, w);
    out.append(w - s.size(), ' ');
    out += s;
}

// Numbers are never cut: a wider number widens its column.
void Number(std::string& out, unsigned v) {
    char buf[8];
    int n = std::snprintf(buf, sizeof buf, "%3u", v);
    out.append(buf, static_cast<std::size_t>(n));
}

}  // namespace

std::string NaglowekWynikow() {
    return Left("Imie", 15) + " " + Left("Nazwisko", 15) + " " + Left("Klasa", 10) + " " + "Nr " +
           " " + Left("NazwaPliku", 12) + " " + "Pkt" + " " + "WszystkiePkt";
}

std::string LiniaWyniku(const RUczen& r) {
    std::string out;
    out.reserve(80);
    Left(out, r.Imie, 15);
    out += ' ';
    Left(out, r.Nazwisko, 15);
    out += ' ';
    Left(out, r.Klasa, 10);
    out += ' ';
    Number(out, r.NrDziennik);
    out += ' ';
    // Right cuts too: a longer name keeps its first 12 characters.
    Right(out, r.NazwaPliku, 12);
    out += ' ';
    Number(out, r.Pkt);
    out += ' ';
    Number(out, r.AllPkt);
    return out;
}

std::string ImieNazwisko(const RUczen& r) {
    return r.Nazwisko.empty() ? r.Imie : r.Imie.empty() ? r.Nazwisko : r.Imie + " " + r.Nazwisko;
}

std::string LiniaUszkodzona() {
    // Eleven blanks and the mark fill the 12 columns of the file name.
    return Left("** uszkodzony", 15) + " " + Left("wpis **", 15) + " " + Left("", 10) + " " +
           "  ?" + " " + std::string(11, ' ') + "?" + " " + "  ?" + " " + "  ?";
}

std::string DoKonsoli(std::string_view mazovia) {
    std::string out;
    out.reserve(mazovia.size() + 16);
    for (char c : mazovia) {
        auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            out += b < 0x20 || b == 0x7F ? '?' : c;
        else
            AppendUtf8(out, MazoviaToUnicode(b));
    }
    return out;
}

std::string DoKonsoliAscii(std::string_view mazovia) {
    // Polish letters must lose their accents first, since the loop turns what is still beyond
    // ASCII into "?", save the two bytes it tests before that.
    std::string out = PStd(plMazovia, plNPL, std::string(mazovia));
    for (char& c : out) {
        const auto b = static_cast<unsigned char>(c);
        if (b == 0xDB)
            c = '#';
        else if (b == 0xFA)
            c = '.';
        else if (b >= 0x80 || b < 0x20 || b == 0x7F)
            c = '?';
    }
    return out;
}

}  // namespace mtw
