/*
 * Holds what the bank formats share: the route from .dic files and finished tests to PytanieBanku
 * records, the making of test questions from them, and the helpers in `bank` for text, points and
 * reports. Text read as UTF-8 goes through DoMazovii, which refuses what a test cannot hold, and
 * weights in percent become points through SkalaPunktow and PunktyZWagi. Raport keeps no counts of
 * its own but writes into the WynikBanku it was given, so several can serve one result; Zakoncz
 * comes last because it prints the totals.
 */
#include "banks/bank.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "banks/dic.h"
#include "banks/formaty.h"
#include "model/pyt_wpis.h"
#include "model/pyt_wyb.h"
#include "platform/base/ascii.h"
#include "platform/base/mazovia.h"
#include "platform/stream/collection.h"

namespace mtw {
namespace {

// "znak "€" (U+20AC), którego nie ma w kodzie Mazovia, zamieniony na "?"".
std::string OpisZnakow(const std::vector<std::string>& znaki) {
    std::string s = znaki.size() == 1 ? "znak " : "znaki ";
    for (std::size_t i = 0; i < znaki.size(); ++i) {
        std::size_t pos = 0;
        char kod[16];
        // Only the first character of each string is decoded for its code, printed with at least
        // four hex digits.
        std::snprintf(kod, sizeof kod, "U+%04X", static_cast<unsigned>(DecodeUtf8(znaki[i], &pos)));
        s += (i ? ", \"" : "\"") + znaki[i] + "\" (" + kod + ")";
    }
    return s + (znaki.size() == 1 ? ", którego nie ma w kodzie Mazovia, zamieniony na \"?\""
                                  : ", których nie ma w kodzie Mazovia, zamienione na \"?\"");
}

}  // namespace

// The caller passes the count because no question goes through Raport::Wez here; `pytania` is left
// for the caller to fill, as CzytajDicJakoBank does.
WynikBanku RaportDic(std::string_view bytes, std::string_view nazwa, int wziete) {
    WynikBanku w;
    w.format = FormatBanku::kDic;
    w.wziete = wziete;
    const OpisFormatu& dic = OpisFormatuBanku(FormatBanku::kDic);
    if (!nazwa.empty() && !bank::MaRozszerzenie(nazwa, dic.rozszerzenie))
        w.raport.push_back("uwaga: to nie jest bank " + NazwyBankow(" ani ", false) +
                           ": plik wczytany jako plik importu " + dic.wyswietlana +
                           " (pytanie i trzy odpowiedzi w czterech wierszach)");
    bank::Raport raport(w);
    for (const ZnakiBezMazovii& z : ZnakiSpozaMazovii(bytes))
        raport.Uwaga(z.wiersz, {}, OpisZnakow(z.znaki));
    // If the bytes are not taken as UTF-8, the view is empty and no punctuation note is made; the
    // totals are still written.
    raport.Zakoncz(TekstUtf8Dic(bytes));
    return w;
}

std::vector<PytanieBanku> PytaniaDic(std::string_view bytes) {
    std::vector<PytanieBanku> pytania;
    int linia = 1;
    for (const RekordDic& r : CzytajDic(bytes)) {
        // Answer 4 stays empty with no points, as do the fields the file has none for.
        PytanieBanku p;
        p.wyboru = false;
        p.linia = linia;
        p.rec.Pytanie = r.Pytanie;
        for (std::size_t i = 0; i < 3; ++i) p.rec.Odpowiedzi[i] = {r.Odp[i], r.Pkt[i]};
        pytania.push_back(std::move(p));
        linia += 4;
    }
    return pytania;
}

WynikBanku CzytajDicJakoBank(std::string_view bytes, std::string_view nazwa) {
    std::vector<PytanieBanku> pytania = PytaniaDic(bytes);
    WynikBanku w = RaportDic(bytes, nazwa, static_cast<int>(pytania.size()));
    w.pytania = std::move(pytania);
    return w;
}

std::string_view TekstUtf8Dic(std::string_view bytes) {
    return DicWUtf8(bytes) ? bytes : std::string_view();
}

// The caller owns the result. A choice question is first given its record and only then
// calculated.
std::unique_ptr<TPyt_Dane> ZrobPytanie(const PytanieBanku& p) {
    if (!p.wyboru) return TPyt_Wpis::OdczytajZPliku(p.rec);
    auto q = std::make_unique<TPyt_wyb>();
    q->Zapisz(p.rec);
    q->Skalkuluj();
    return q;
}

std::vector<PytanieBanku> PytaniaTestu(const TCollection& kol) {
    std::vector<PytanieBanku> out;
    for (int i = 0; i < kol.Count(); ++i) {
        const auto* q = kol.AtAs<TPyt_Dane>(i);
        if (!q) continue;
        PytanieBanku p;
        p.wyboru = q->StreamType() == TPyt_wyb::kStreamType;
        q->Odczytaj(p.rec);
        // Here `linia` is the place in the collection, counted from 1. Items that are not
        // questions are skipped but still counted, so the questions at indexes 0 and 2 get 1 and
        // 3.
        p.linia = i + 1;
        out.push_back(std::move(p));
    }
    return out;
}

namespace bank {

Result<std::string> DoMazovii(std::string_view utf8, const std::string& co) {
    const auto blad = [&](std::string reason) { return Error{0, {}, co + ": " + reason}; };
    std::string out;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t start = pos;
        char32_t c = DecodeUtf8(utf8, &pos);
        if (c == '\t') c = ' ';
        const std::string_view bytes = utf8.substr(start, pos - start);
        // U+FFFD stands for a decoding failure unless the text really spells that character in its
        // own three bytes, so the bytes are compared too.
        if (c == 0xFFFD && bytes != "\xEF\xBF\xBD") return blad("niepoprawny zapis UTF-8");
        const int m = c < 0x20 || c == 0x7F ? -1 : UnicodeToMazovia(c);
        // The plain spelling is tried only for a character with no Mazovia code, and it may be
        // longer than one character, as "..." for an ellipsis.
        if (std::string_view plain = m < 0 ? PlainPunctuation(c) : ""; !plain.empty()) {
            out += plain;
            continue;
        }
        if (m < 0) {
            char kod[16];
            std::snprintf(kod, sizeof kod, "U+%04X", static_cast<unsigned>(c));
            return blad("znak " +
                        (c < 0x20 || c == 0x7F ? std::string() : "\"" + std::string(bytes) + "\" ") +
                        "(" + kod + "), którego nie ma w kodzie Mazovia");
        }
        out += static_cast<char>(m);
    }
    // Measured after conversion, one byte to a character: 253 letters and an ellipsis make 256 and
    // are refused.
    if (out.size() > kMaxStr)
        return blad(std::to_string(out.size()) + " znaków, a test mieści najwyżej 255");
    return out;
}

uint8_t PunktyZWagi(double procent, int punkty) {
    const double v = std::round(procent * punkty / 100.0);
    // A small positive share still earns a point when the full points exceed one: 10% of 3 rounds
    // to 0 and gives 1. With 1 point in all it gives 0, as do negative weights and NaN.
    if (!(v > 0)) return procent > 0 && punkty > 1 ? 1 : 0;
    if (v > 255) return 255;
    // A share below the whole stays below the full points.
    if (procent < 100 && v >= punkty && punkty > 1) return static_cast<uint8_t>(punkty - 1);
    return static_cast<uint8_t>(v);
}

namespace {

// True when the weight can be told apart from nothing and from the whole at this scale. 50% of 1
// rounds to 1 and fails; 50% of 2 gives 1 and passes. Weights outside 0 to 100, both ends
// included, set no condition.
bool DajeCzesc(double procent, int punkty) {
    if (!(procent > 0 && procent < 100)) return true;
    const double v = std::round(procent * punkty / 100.0);
    return v > 0 && v < punkty;
}

}  // namespace

int SkalaPunktow(const std::vector<double>& wagi, int punkty) {
    // Looks for the smallest scale, from `punkty` up, that suits all the weights: a weight of 10
    // with 1 point gives 5, where 0.5 rounds up to 1. If none fits in a byte the answer is 255,
    // even though some share may still round to 0.
    for (int s = std::max(punkty, 1); s <= 255; ++s) {
        bool dobra = true;
        for (double w : wagi) dobra = dobra && DajeCzesc(w, s);
        if (dobra) return s;
    }
    return 255;
}

std::string Procent(int pkt, int max) {
    if (max <= 0) return "0";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.5f", 100.0 * pkt / max);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    // The point stops the stripping of zeros, so "100.00000" becomes "100", not "1"; one third
    // stays "33.33333".
    if (s.back() == '.') s.pop_back();
    return s;
}

// Returns how many answers to write, counted up to the first empty one; 0 means there is nothing
// to write and adds no note.
int DoZapisu(const PytanieBanku& p, std::vector<std::string>* uwagi) {
    const std::string nr = "pytanie " + std::to_string(p.linia);
    int n = 0;
    while (n < kIleOdpowiedzi && !p.rec.Odpowiedzi[n].Odpowiedz.empty()) ++n;
    if (n == 0) return 0;
    for (int i = n; i < kIleOdpowiedzi; ++i)
        if (!p.rec.Odpowiedzi[i].Odpowiedz.empty() || p.rec.Odpowiedzi[i].Pkt != 0) {
            // One note is enough, however many answers follow the gap. Points on an empty answer
            // count as a loss too.
            uwagi->push_back(nr + ": odpowiedzi po pustej pominięte (nie są w grze)");
            break;
        }
    bool brzegi = Przytnij(p.rec.Pytanie).size() != p.rec.Pytanie.size();
    for (int i = 0; i < n; ++i) {
        const std::string& a = p.rec.Odpowiedzi[i].Odpowiedz;
        brzegi = brzegi || Przytnij(a).size() != a.size();
    }
    if (brzegi) uwagi->push_back(nr + ": spacje na początku i końcu tekstów przepadną");
    return n;
}

std::string UwagaOInterpunkcji(std::string_view utf8) {
    std::size_t pos = 0;
    // The whole source is searched, so the note may come from a question that was skipped.
    while (pos < utf8.size())
        if (!PlainPunctuation(DecodeUtf8(utf8, &pos)).empty())
            return "cudzysłowy drukarskie, półpauzy, pauzy i wielokropki zamienione na "
                   "zwykłe znaki (\" ' - ...)";
    return {};
}

std::string_view BezBom(std::string_view s) {
    if (s.starts_with("\xEF\xBB\xBF")) s.remove_prefix(3);
    return s;
}

bool MaRozszerzenie(std::string_view nazwa, std::string_view rozszerzenie) {
    // Without this test the subtraction below would wrap for a name shorter than the extension.
    if (nazwa.size() < rozszerzenie.size()) return false;
    nazwa.remove_prefix(nazwa.size() - rozszerzenie.size());
    return EqualIgnoringAsciiCase(nazwa, rozszerzenie);
}

// The result is a view into `s`, empty when `s` is all blanks, so it lives no longer than the text
// behind it.
std::string_view Przytnij(std::string_view s) {
    const char* const kBiale = " \t\r\n";
    const std::size_t a = s.find_first_not_of(kBiale);
    if (a == std::string_view::npos) return {};
    const std::size_t b = s.find_last_not_of(kBiale);
    return s.substr(a, b - a + 1);
}

std::string Raport::Naglowek(int linia, const std::string& nazwa) {
    std::string s = "wiersz " + std::to_string(linia);
    if (!nazwa.empty()) s += " (" + nazwa + ")";
    return s;
}

void Raport::Pomin(int linia, const std::string& nazwa, const std::string& powod) {
    w_.raport.push_back(Naglowek(linia, nazwa) + ": pytanie pominięte: " + powod);
    ++w_.pominiete;
}

// Adds a line but changes no count: the question it is about may still be taken.
void Raport::Uwaga(int linia, const std::string& nazwa, const std::string& tekst) {
    w_.raport.push_back(Naglowek(linia, nazwa) + ": uwaga: " + tekst);
}

void Raport::Wez(PytanieBanku p) {
    w_.pytania.push_back(std::move(p));
    ++w_.wziete;
}

void Raport::Zakoncz(std::string_view zrodlo) {
    if (std::string uwaga = UwagaOInterpunkcji(zrodlo); !uwaga.empty())
        w_.raport.push_back("uwaga: " + uwaga);
    w_.raport.push_back("Pytania wzięte: " + std::to_string(w_.wziete) +
                        ", pominięte: " + std::to_string(w_.pominiete) + ".");
}

}  // namespace bank
}  // namespace mtw
