/*
 * Turns decoded records into text, either as CSV or as an aligned table. The CSV is appended row
 * by row, with each text cell passing through PoleCsv, which decides on quoting. The table takes
 * two passes, because the column widths are known only after every row has been converted. Both
 * forms take their dates from DataTekst.
 */
#include "lister/wyniki_eksport.h"

#include <array>
#include <string_view>

#include "lister/linia.h"
#include "platform/base/dostime.h"
#include "platform/base/mazovia.h"

namespace mtw {
namespace {

constexpr std::size_t kKolumny = 8;

// The order of the cells is tied to kTytuly and kDoPrawej in WynikiTabela: index i must mean the
// same column in all three.
std::array<std::string, kKolumny> Pola(const RUczen& r) {
    auto text = [](const std::string& s) { return DoKonsoli(s); };
    return {text(r.Imie),
            text(r.Nazwisko),
            text(r.Klasa),
            std::to_string(r.NrDziennik),
            DataTekst(r.DataSystemowa),
            text(r.NazwaPliku),
            std::to_string(r.Pkt),
            std::to_string(r.AllPkt)};
}

// A spreadsheet takes a cell that begins with one of these as a formula (or
// as the start of one), and the names are typed by students.
bool WygladaNaFormule(const std::string& s) {
    // Only the first character decides: "-5" matches, "5-3" does not. The test for an empty string
    // must come first, as front() needs a character.
    return !s.empty() && std::string_view("=+-@\t\r").find(s.front()) != std::string_view::npos;
}

// Appends one cell, quoted only when needed. In kBezpieczna the text =A"1 becomes "'=A""1", with
// the apostrophe inside the quotes; in kSurowa it becomes "=A""1". A plain text such as Anna goes
// out unchanged in both.
void PoleCsv(std::string& out, const std::string& s, CsvForma forma) {
    const bool formula = forma == CsvForma::kBezpieczna && WygladaNaFormule(s);
    if (!formula && s.find_first_of(",\"\r\n") == std::string::npos) {
        out += s;
        return;
    }
    out += '"';
    if (formula) out += '\'';
    for (char c : s) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

std::string DataTekst(uint32_t packed) {
    const DateTime d = UnpackTime(packed);
    // Every field of a packed stamp has at most two digits, the year four.
    char buf[19];
    // Writes two digits with a leading zero, so 7 gives "07". The remainders keep each character a
    // digit whatever the value. The year takes two calls: 2024 is split into 20 and 24.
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
    // The buffer has no terminating zero, so the length must be passed.
    return std::string(buf, sizeof buf);
}

std::string WynikiCsv(const std::vector<RUczen>& rekordy, CsvForma forma) {
    std::string out = "imie,nazwisko,klasa,nr,data,plik,pkt,allpkt\r\n";
    out.reserve(out.size() + rekordy.size() * 96);
    for (const RUczen& r : rekordy) {
        PoleCsv(out, MazoviaToUtf8(r.Imie), forma);
        out += ',';
        PoleCsv(out, MazoviaToUtf8(r.Nazwisko), forma);
        out += ',';
        PoleCsv(out, MazoviaToUtf8(r.Klasa), forma);
        out += ',';
        // Numbers and the date skip PoleCsv, as their text cannot hold a comma, a quote or a line
        // end.
        out += std::to_string(r.NrDziennik);
        out += ',';
        out += DataTekst(r.DataSystemowa);
        out += ',';
        PoleCsv(out, MazoviaToUtf8(r.NazwaPliku), forma);
        out += ',';
        out += std::to_string(r.Pkt);
        out += ',';
        out += std::to_string(r.AllPkt);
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
    // Widths start from the titles, so an empty list still gives a proper title line. They count
    // characters and not bytes: "Łukasz" takes 7 bytes in UTF-8 but 6 columns.
    std::array<std::size_t, kKolumny> szer{};
    for (std::size_t i = 0; i < kKolumny; ++i) szer[i] = kTytuly[i].size();
    for (const RUczen& r : rekordy) {
        wiersze.push_back(Pola(r));
        for (std::size_t i = 0; i < kKolumny; ++i)
            szer[i] = std::max(szer[i], Utf8Length(wiersze.back()[i]));
    }
    std::string out;
    auto wiersz = [&](const std::array<std::string, kKolumny>& pola) {
        std::string line;
        for (std::size_t i = 0; i < kKolumny; ++i) {
            if (i) line += ' ';
            // Cannot go below zero, because `szer` is the maximum over the titles and all rows. In
            // a column 8 wide "Kowal" gets three blanks after it; in one 3 wide the number 7 gets
            // two in front.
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
