#include "lister/wyniki_eksport.h"

#include <array>
#include <cstdio>

#include "lister/linia.h"
#include "platform/base/dostime.h"
#include "platform/base/mazovia.h"

namespace mtw {
namespace {

constexpr std::size_t kKolumny = 8;

std::array<std::string, kKolumny> Pola(const RUczen& r, bool na_konsole) {
    auto text = [&](const std::string& s) { return na_konsole ? DoKonsoli(s) : MazoviaToUtf8(s); };
    return {text(r.Imie),
            text(r.Nazwisko),
            text(r.Klasa),
            std::to_string(r.NrDziennik),
            DataTekst(r.DataSystemowa),
            text(r.NazwaPliku),
            std::to_string(r.Pkt),
            std::to_string(r.AllPkt)};
}

void PoleCsv(std::string& out, const std::string& s) {
    if (s.find_first_of(",\"\r\n") == std::string::npos) {
        out += s;
        return;
    }
    out += '"';
    for (char c : s) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

std::string DataTekst(uint32_t packed) {
    DateTime d = UnpackTime(packed);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04u-%02u-%02u %02u:%02u:%02u", unsigned{d.Year},
                  unsigned{d.Month}, unsigned{d.Day}, unsigned{d.Hour}, unsigned{d.Min},
                  unsigned{d.Sec});
    return buf;
}

std::string WynikiCsv(const std::vector<RUczen>& rekordy) {
    std::string out = "imie,nazwisko,klasa,nr,data,plik,pkt,allpkt\r\n";
    for (const RUczen& r : rekordy) {
        auto pola = Pola(r, false);
        for (std::size_t i = 0; i < kKolumny; ++i) {
            if (i) out += ',';
            PoleCsv(out, pola[i]);
        }
        out += "\r\n";
    }
    return out;
}

std::string WynikiTabela(const std::vector<RUczen>& rekordy) {
    static const std::array<std::string, kKolumny> kTytuly = {
        "Imie", "Nazwisko", "Klasa", "Nr", "Data", "NazwaPliku", "Pkt", "WszystkiePkt"};
    // Numbers stand right-aligned under their titles, texts left-aligned.
    static constexpr std::array<bool, kKolumny> kDoPrawej = {false, false, false, true,
                                                             false, false, true,  true};
    std::vector<std::array<std::string, kKolumny>> wiersze;
    wiersze.reserve(rekordy.size());
    std::array<std::size_t, kKolumny> szer{};
    for (std::size_t i = 0; i < kKolumny; ++i) szer[i] = kTytuly[i].size();
    for (const RUczen& r : rekordy) {
        wiersze.push_back(Pola(r, true));
        for (std::size_t i = 0; i < kKolumny; ++i)
            szer[i] = std::max(szer[i], Utf8Length(wiersze.back()[i]));
    }
    std::string out;
    auto wiersz = [&](const std::array<std::string, kKolumny>& pola) {
        std::string line;
        for (std::size_t i = 0; i < kKolumny; ++i) {
            if (i) line += ' ';
            std::size_t pad = szer[i] - Utf8Length(pola[i]);
            if (kDoPrawej[i]) line.append(pad, ' ');
            line += pola[i];
            if (!kDoPrawej[i] && i + 1 < kKolumny) line.append(pad, ' ');
        }
        out += line;
        out += '\n';
    };
    wiersz(kTytuly);
    for (const auto& w : wiersze) wiersz(w);
    return out;
}

}  // namespace mtw
