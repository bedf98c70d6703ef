#include "results/wyniki_eksport.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <string_view>

#include "platform/base/dostime.h"
#include "platform/base/mazovia.h"
#include "results/linia.h"

namespace mtw {
namespace {

// A spreadsheet takes a cell that begins with one of these as a formula (or
// as the start of one), and the names are typed by students. A tab or a
// carriage return would be one too, but control characters never reach a
// cell (Sterujacy).
bool WygladaNaFormule(std::string_view s) {
    if (s.empty()) return false;
    switch (s.front()) {
        case '=':
        case '+':
        case '-':
        case '@':
            return true;
        default:
            return false;
    }
}

bool Specjalny(char c) {
    return c == ',' || c == '"';
}

// Only a damaged or planted record holds control characters; in a cell they
// become "?" as on every other output, so that a CSV shown on a terminal
// cannot move its cursor or switch its modes, whichever form is chosen.
bool Sterujacy(unsigned char b) {
    return b < 0x20 || b == 0x7F;
}

// "YYYY-MM-DD HH:MM:SS" at `p`; returns the end.
char* DataDo(char* buf, uint32_t packed) {
    const DateTime d = UnpackTime(packed);
    // Every field of a packed stamp has at most two digits, the year four.
    auto two = [&](int at, unsigned v) {
        buf[at] = static_cast<char>('0' + v / 10 % 10);
        buf[at + 1] = static_cast<char>('0' + v % 10);
    };
    two(0, d.Year / 100u);
    two(2, d.Year % 100u);
    buf[4] = '-';
    two(5, d.Month);
    buf[7] = '-';
    two(8, d.Day);
    buf[10] = ' ';
    two(11, d.Hour);
    buf[13] = ':';
    two(14, d.Min);
    buf[16] = ':';
    two(17, d.Sec);
    return buf + 19;
}

}  // namespace

std::string DataTekst(uint32_t packed) {
    std::string out(19, ' ');
    DataDo(out.data(), packed);
    return out;
}

std::string NaglowekCsv() {
    std::string out;
    for (const KolumnaWynikow& k : kKolumnyWynikow) {
        if (!out.empty()) out += ',';
        out += k.csv;
    }
    return out + "\r\n";
}

namespace {

// The UTF-8 form of every Mazovia byte, made once: an export turns
// millions of them.
struct Utf8Mazovii {
    std::array<std::array<char, 4>, 256> bajty{};
    std::array<uint8_t, 256> dlugosc{};
    std::array<bool, 256> specjalny{};  // a field holding it is quoted
    Utf8Mazovii() {
        for (int b = 0; b < 256; ++b) {
            specjalny[static_cast<std::size_t>(b)] = Specjalny(static_cast<char>(b));
            std::string u;
            if (Sterujacy(static_cast<unsigned char>(b)))
                u = "?";
            else
                AppendUtf8(u, MazoviaToUnicode(static_cast<uint8_t>(b)));
            dlugosc[static_cast<std::size_t>(b)] = static_cast<uint8_t>(u.size());
            std::copy(u.begin(), u.end(), bajty[static_cast<std::size_t>(b)].begin());
        }
    }
};

// The table shows texts the same way (DoKonsoli).
const Utf8Mazovii& Utf8() {
    static const Utf8Mazovii kUtf8;
    return kUtf8;
}

// A text of column `k` as the stored record holds it.
std::string_view Tekst(const KolumnaWynikow& k, const RUczen& r) {
    return k.tekst(r).substr(0, k.znaki);
}

}  // namespace

// Writes at `p` and moves it on; the caller has made room (kNajdluzszy).
char* WierszeCsv::Pole(char* p, std::string_view mazovia) const {
    const Utf8Mazovii& kUtf8 = Utf8();
    auto znak = [&](char*& at, unsigned char b) {
        const char* u = kUtf8.bajty[b].data();
        at[0] = u[0];
        at[1] = u[1];
        at[2] = u[2];
        at += kUtf8.dlugosc[b];
    };
    const bool formula = forma_ == CsvForma::kBezpieczna && WygladaNaFormule(mazovia);
    if (!formula) {
        // Most fields need no quotes: written in one pass, which starts
        // again quoted only when it meets a character that needs them.
        char* at = p;
        bool cytuj = false;
        for (char c : mazovia) {
            const auto b = static_cast<unsigned char>(c);
            if (b < 0x80 && !Sterujacy(b)) {
                if (kUtf8.specjalny[b]) {
                    cytuj = true;
                    break;
                }
                *at++ = c;
            } else {
                znak(at, b);
            }
        }
        if (!cytuj) return at;
    }
    *p++ = '"';
    if (formula) *p++ = '\'';
    for (char c : mazovia) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80 && !Sterujacy(b)) {
            if (c == '"') *p++ = '"';
            *p++ = c;
        } else {
            znak(p, b);
        }
    }
    *p++ = '"';
    return p;
}

namespace {

char* Liczba(char* p, unsigned v) {
    return std::to_chars(p, p + 10, v).ptr;
}

}  // namespace

char* WierszeCsv::Dopisz(char* p, const RUczen& r, Ukonczenie u) const {
    for (const KolumnaWynikow& k : kKolumnyWynikow) {
        if (&k != kKolumnyWynikow) *p++ = ',';
        switch (k.rodzaj) {
            case RodzajKolumny::kTekst:
                p = Pole(p, Tekst(k, r));
                break;
            case RodzajKolumny::kLiczba:
                p = Liczba(p, k.liczba(r));
                break;
            case RodzajKolumny::kData:
                p = DataDo(p, k.liczba(r));
                break;
            case RodzajKolumny::kStan:
                for (const char* t = UkonczenieTekst(u); *t; ++t) *p++ = *t;
                break;
        }
    }
    *p++ = '\r';
    *p++ = '\n';
    return p;
}

namespace {

// How many characters a number has.
std::size_t Cyfry(uint32_t v) {
    std::size_t n = 1;
    while (v >= 10) {
        v /= 10;
        ++n;
    }
    return n;
}

// The characters of column `k`'s value (every Mazovia byte is one).
std::size_t Znaki(const KolumnaWynikow& k, const RUczen& r, Ukonczenie u) {
    switch (k.rodzaj) {
        case RodzajKolumny::kTekst:
            return k.tekst(r).size();
        case RodzajKolumny::kLiczba:
            return Cyfry(k.liczba(r));
        case RodzajKolumny::kData:
            return 19;
        case RodzajKolumny::kStan:
            return std::char_traits<char>::length(UkonczenieTekst(u));
    }
    return 0;
}

// Column `k`'s value as the console shows it, written at `p`; returns the end.
char* Komorka(char* p, const KolumnaWynikow& k, const RUczen& r, Ukonczenie u) {
    switch (k.rodzaj) {
        case RodzajKolumny::kTekst: {
            const Utf8Mazovii& t = Utf8();
            for (char c : k.tekst(r)) {
                const auto b = static_cast<unsigned char>(c);
                const char* z = t.bajty[b].data();
                p[0] = z[0];
                p[1] = z[1];
                p[2] = z[2];
                p += t.dlugosc[b];
            }
            return p;
        }
        case RodzajKolumny::kLiczba:
            return Liczba(p, k.liczba(r));
        case RodzajKolumny::kData:
            return DataDo(p, k.liczba(r));
        case RodzajKolumny::kStan:
            for (const char* t = UkonczenieTekst(u); *t; ++t) *p++ = *t;
            return p;
    }
    return p;
}

// The most bytes of column `k`'s value in the table: three for each text
// character, one for any other.
std::size_t BajtyTabeli(const KolumnaWynikow& k, const RUczen& r) {
    return k.rodzaj == RodzajKolumny::kTekst ? 3 * k.tekst(r).size() : k.znaki;
}

}  // namespace

TabelaWynikow::TabelaWynikow() {
    for (std::size_t i = 0; i < kIleKolumn; ++i) szer_[i] = std::strlen(kKolumnyWynikow[i].tytul);
    for (std::size_t w : szer_) suma_szer_ += w;
}

void TabelaWynikow::Zmierz(const RUczen& r) {
    suma_szer_ = 0;
    for (std::size_t i = 0; i < kIleKolumn; ++i) {
        szer_[i] = std::max(szer_[i], Znaki(kKolumnyWynikow[i], r, Ukonczenie::kNieWiadomo));
        suma_szer_ += szer_[i];
    }
}

void TabelaWynikow::Naglowek(std::string& out) const {
    std::string line;
    for (std::size_t i = 0; i < kIleKolumn; ++i) {
        const KolumnaWynikow& k = kKolumnyWynikow[i];
        if (i) line += ' ';
        const std::size_t pad = szer_[i] - std::strlen(k.tytul);
        if (k.do_prawej) line.append(pad, ' ');
        line += k.tytul;
        if (!k.do_prawej && i + 1 < kIleKolumn) line.append(pad, ' ');
    }
    out += line;
    out += '\n';
}

void TabelaWynikow::Wiersz(std::string& out, const RUczen& r, Ukonczenie u) const {
    // Room for the widest line: every column as wide as measured or as its
    // value's bytes, the spaces between them and the line end.
    std::size_t miejsce = suma_szer_ + kIleKolumn;
    for (const KolumnaWynikow& k : kKolumnyWynikow) miejsce += BajtyTabeli(k, r);
    const std::size_t at = out.size();
    out.resize(at + miejsce);
    char* p = out.data() + at;
    for (std::size_t i = 0; i < kIleKolumn; ++i) {
        const KolumnaWynikow& k = kKolumnyWynikow[i];
        if (i) *p++ = ' ';
        // A record rewritten between the passes may have grown: it widens
        // its own line only.
        const std::size_t n = Znaki(k, r, u);
        const std::size_t pad = szer_[i] > n ? szer_[i] - n : 0;
        if (k.do_prawej) p = std::fill_n(p, pad, ' ');
        p = Komorka(p, k, r, u);
        if (!k.do_prawej && i + 1 < kIleKolumn) p = std::fill_n(p, pad, ' ');
    }
    *p++ = '\n';
    out.resize(static_cast<std::size_t>(p - out.data()));
}

void TabelaWynikow::Uszkodzony(std::string& out, std::size_t nr) const {
    out += "(wpis " + std::to_string(nr) + MazoviaToUtf8(MZ(": uszkodzony, pominięty)")) + "\n";
}

}  // namespace mtw
