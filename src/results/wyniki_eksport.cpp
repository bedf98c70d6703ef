#include "results/wyniki_eksport.h"

#include <algorithm>
#include <array>
#include <charconv>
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
bool WygladaNaFormule(const std::string& s) {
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
    return "imie,nazwisko,klasa,nr,data,plik,pkt,allpkt,ukonczony\r\n";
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

}  // namespace

// Writes at `p` and moves it on; the caller has made room (kNajdluzszy).
char* WierszeCsv::Pole(char* p, const std::string& mazovia) const {
    static const Utf8Mazovii kUtf8;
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

void WierszeCsv::Dopisz(std::string& out, const RUczen& r, Ukonczenie u) const {
    const std::size_t at = out.size();
    out.resize(at + kNajdluzszy);
    out.resize(static_cast<std::size_t>(Dopisz(out.data() + at, r, u) - out.data()));
}

char* WierszeCsv::Dopisz(char* p, const RUczen& r, Ukonczenie u) const {
    p = Pole(p, r.Imie);
    *p++ = ',';
    p = Pole(p, r.Nazwisko);
    *p++ = ',';
    p = Pole(p, r.Klasa);
    *p++ = ',';
    p = Liczba(p, r.NrDziennik);
    *p++ = ',';
    p = DataDo(p, r.DataSystemowa);
    *p++ = ',';
    p = Pole(p, r.NazwaPliku);
    *p++ = ',';
    p = Liczba(p, r.Pkt);
    *p++ = ',';
    p = Liczba(p, r.AllPkt);
    *p++ = ',';
    for (const char* t = UkonczenieTekst(u); *t; ++t) *p++ = *t;
    *p++ = '\r';
    *p++ = '\n';
    return p;
}

std::string WynikiCsv(const std::vector<RUczen>& rekordy, CsvForma forma,
                      const SzukajTestu& szukaj) {
    std::string out = NaglowekCsv();
    out.reserve(out.size() + rekordy.size() * 100);
    WierszeCsv w(forma);
    for (const RUczen& r : rekordy) w.Dopisz(out, r, StanPodejscia(r, szukaj(r.NazwaPliku)));
    return out;
}

namespace {

const std::array<std::string, TabelaWynikow::kKolumny> kTytuly = {
    "Imie", "Nazwisko", "Klasa", "Nr", "Data", "NazwaPliku", "Pkt", "WszystkiePkt", "Ukonczony"};
// Numbers stand right-aligned under their titles, texts left-aligned.
constexpr std::array<bool, TabelaWynikow::kKolumny> kDoPrawej = {false, false, false, true, false,
                                                                 false, true,  true,  false};

std::array<std::string, TabelaWynikow::kKolumny> Pola(const RUczen& r, Ukonczenie u) {
    auto text = [](const std::string& s) { return DoKonsoli(s); };
    return {text(r.Imie),
            text(r.Nazwisko),
            text(r.Klasa),
            std::to_string(r.NrDziennik),
            DataTekst(r.DataSystemowa),
            text(r.NazwaPliku),
            std::to_string(r.Pkt),
            std::to_string(r.AllPkt),
            UkonczenieTekst(u)};
}

}  // namespace

TabelaWynikow::TabelaWynikow() {
    for (std::size_t i = 0; i < kKolumny; ++i) szer_[i] = kTytuly[i].size();
}

void TabelaWynikow::Zmierz(const RUczen& r) {
    const auto pola = Pola(r, Ukonczenie::kNieWiadomo);
    for (std::size_t i = 0; i < kKolumny; ++i) szer_[i] = std::max(szer_[i], Utf8Length(pola[i]));
}

void TabelaWynikow::Linia(std::string& out, const std::array<std::string, kKolumny>& pola) const {
    std::string line;
    for (std::size_t i = 0; i < kKolumny; ++i) {
        if (i) line += ' ';
        // A record rewritten between the passes may have grown: it widens
        // its own line only.
        const std::size_t n = Utf8Length(pola[i]);
        const std::size_t pad = szer_[i] > n ? szer_[i] - n : 0;
        if (kDoPrawej[i]) line.append(pad, ' ');
        line += pola[i];
        if (!kDoPrawej[i] && i + 1 < kKolumny) line.append(pad, ' ');
    }
    out += line;
    out += '\n';
}

void TabelaWynikow::Naglowek(std::string& out) const {
    Linia(out, kTytuly);
}

void TabelaWynikow::Wiersz(std::string& out, const RUczen& r, Ukonczenie u) const {
    Linia(out, Pola(r, u));
}

void TabelaWynikow::Uszkodzony(std::string& out, std::size_t nr) const {
    out += "(wpis " + std::to_string(nr) + MazoviaToUtf8(MZ(": uszkodzony, pominięty)")) + "\n";
}

std::string WynikiTabela(const std::vector<RUczen>& rekordy, const SzukajTestu& szukaj) {
    TabelaWynikow t;
    for (const RUczen& r : rekordy) t.Zmierz(r);
    std::string out;
    t.Naglowek(out);
    for (const RUczen& r : rekordy) t.Wiersz(out, r, StanPodejscia(r, szukaj(r.NazwaPliku)));
    return out;
}

}  // namespace mtw
