/*
 * Converts between Aiken text and bank questions. CzytajAiken drops a byte order mark, has
 * CzytnikAiken walk the lines with one cursor and then closes the report; a question that fails
 * any step is reported with its reason and reading goes on after it. ZapiszAiken takes the other
 * direction, handing the text of one question at a time to a callback and leaving a note in place
 * of each question it skips. Both directions and the format detection rely on LiniaOdpowiedziAiken
 * and the ANSWER: prefix, so a change to either alters what is read, detected and refused on
 * writing.
 */
#include "banks/aiken.h"

#include <charconv>

#include "platform/base/mazovia.h"

namespace mtw {
namespace {

using bank::Przytnij;

constexpr std::string_view kAnswer = "ANSWER:";

// A cursor, i_, over trimmed lines. JednoPytanie moves i_ forward by at least one line even when
// the question fails, and the loop in Czytaj ends only because of that.
class CzytnikAiken {
  public:
    CzytnikAiken(std::string_view s, const OpcjeBanku& opcje, WynikBanku& w)
        : opcje_(opcje), raport_(w) {
        std::size_t pos = 0;
        while (pos < s.size()) {
            std::size_t end = s.find('\n', pos);
            if (end == std::string_view::npos) end = s.size();
            // Blank lines are stored too, so an index still gives the line number in the file.
            // Trimming also removes the \r of a CRLF line end.
            linie_.push_back(Przytnij(s.substr(pos, end - pos)));
            pos = end + 1;
        }
    }

    void Czytaj() {
        while (i_ < linie_.size()) {
            if (linie_[i_].empty()) {
                ++i_;
                continue;
            }
            JednoPytanie();
        }
    }

  private:
    using Odpowiedzi = std::vector<std::pair<char, std::string_view>>;

    // One question from the line at i_, which is not blank; i_ ends past it.
    void JednoPytanie() {
        // The number and the text are taken now because the steps below move i_.
        const int start = Nr(i_);
        const std::string_view tekst = linie_[i_];
        Odpowiedzi odp;
        int prawa = -1;
        PytanieBanku p;
        p.linia = start;
        std::string powod;
        // Each step starts where the one before it left i_, and && stops at the first failure,
        // whose reason goes into the report. A half-filled p is then dropped whole.
        if (Tresc(&powod) && CzytajOdpowiedzi(&odp, &powod) && Answer(odp, &prawa, &powod) &&
            Zbuduj(tekst, odp, prawa, &p, &powod)) {
            raport_.Wez(std::move(p));
        } else {
            raport_.Pomin(start, "", powod);
        }
    }

    // A line that goes on the question's text: not blank, no answer, no ANSWER:.
    bool DalszaTresc(std::size_t i) const {
        return i < linie_.size() && !linie_[i].empty() && !LiniaOdpowiedziAiken(linie_[i]) &&
               !linie_[i].starts_with(kAnswer);
    }

    // The question's text is the one line at i_.
    bool Tresc(std::string* powod) {
        const std::string_view tekst = linie_[i_];
        if (LiniaOdpowiedziAiken(tekst) || tekst.starts_with(kAnswer)) {
            // Answers with no question before them: the whole run goes.
            PominResztePytania();
            *powod = "odpowiedzi bez treści pytania";
            return false;
        }
        ++i_;
        // When more text lines follow, the answers and the ANSWER: line after them are skipped as
        // well; otherwise they would be reported again as answers without a question.
        if (!DalszaTresc(i_)) return true;
        while (DalszaTresc(i_)) ++i_;
        PominResztePytania();
        *powod = "treść pytania w więcej niż jednym wierszu";
        return false;
    }

    bool CzytajOdpowiedzi(Odpowiedzi* odp, std::string* powod) {
        // A blank line ends the run as any other text does. "B) Kraków" gives 'B' and "Kraków":
        // the letter, its mark and the blank take three bytes.
        while (i_ < linie_.size() && LiniaOdpowiedziAiken(linie_[i_])) {
            odp->emplace_back(linie_[i_][0], Przytnij(linie_[i_].substr(3)));
            ++i_;
        }
        if (!odp->empty()) return true;
        // Steps over an ANSWER: line with no answers before it, so that it does not start another
        // broken question.
        if (i_ < linie_.size() && linie_[i_].starts_with(kAnswer)) ++i_;
        *powod = "brak wierszy odpowiedzi (A. ...)";
        return false;
    }

    // The ANSWER: line after the answers names one of them: `prawa`.
    bool Answer(const Odpowiedzi& odp, int* prawa, std::string* powod) {
        if (i_ >= linie_.size() || !linie_[i_].starts_with(kAnswer)) {
            // What follows may be the next question: it is read on its own.
            *powod = "brak wiersza ANSWER: po odpowiedziach";
            return false;
        }
        const std::string_view litera = Przytnij(linie_[i_].substr(kAnswer.size()));
        const int nr_answer = Nr(i_);
        // Moves on before the letter is checked: if i_ stayed here, a line with a bad letter would
        // be reported a second time as the start of a question.
        ++i_;
        if (litera.size() != 1 || litera[0] < 'A' || litera[0] > 'Z') {
            *powod = "wiersz " + std::to_string(nr_answer) +
                     ": ANSWER: ma podać jedną wielką literę, a podaje \"" + std::string(litera) +
                     "\"";
            return false;
        }
        return PrawaOdpowiedz(odp, litera[0], prawa, powod);
    }

    // Each letter once, the ANSWER: letter among them, and no more answers
    // than a question holds.
    static bool PrawaOdpowiedz(const Odpowiedzi& odp, char litera, int* prawa, std::string* powod) {
        // The result is the position among the answers read, not the letter's place in the
        // alphabet: for answers B and D, "ANSWER: D" gives 1. `prawa` must come in as -1, since
        // that value marks a letter without an answer.
        for (std::size_t a = 0; a < odp.size(); ++a) {
            for (std::size_t b = 0; b < a; ++b)
                if (odp[a].first == odp[b].first) {
                    *powod = std::string("litera ") + odp[a].first + " dwa razy";
                    return false;
                }
            if (odp[a].first == litera) *prawa = static_cast<int>(a);
        }
        if (*prawa < 0) {
            *powod = "ANSWER: " + std::string(1, litera) + ", a nie ma odpowiedzi " +
                     std::string(1, litera);
            return false;
        }
        // Zbuduj uses the same index in the fixed Odpowiedzi array, so a longer list must not get
        // past here.
        if (odp.size() > static_cast<std::size_t>(kIleOdpowiedzi)) {
            *powod = std::to_string(odp.size()) + " odpowiedzi, a test mieści najwyżej cztery";
            return false;
        }
        return true;
    }

    // The choice question in Mazovia, the points on the right answer.
    bool Zbuduj(std::string_view tekst, const Odpowiedzi& odp, int prawa, PytanieBanku* p,
                std::string* powod) const {
        p->wyboru = true;
        Result<std::string> tresc = bank::DoMazovii(tekst, "treść");
        if (!tresc) {
            *powod = tresc.error().detail;
            return false;
        }
        p->rec.Pytanie = std::move(*tresc);
        for (std::size_t a = 0; a < odp.size(); ++a) {
            const std::string co = std::string("odpowiedź ") + odp[a].first;
            if (odp[a].second.empty()) {
                *powod = co + " jest pusta";
                return false;
            }
            Result<std::string> tekst_odp = bank::DoMazovii(odp[a].second, co);
            if (!tekst_odp) {
                *powod = tekst_odp.error().detail;
                return false;
            }
            p->rec.Odpowiedzi[a].Odpowiedz = std::move(*tekst_odp);
            // The whole weight gives the points from the options, held to one byte: 3 stays 3, 300
            // becomes 255.
            p->rec.Odpowiedzi[a].Pkt =
                static_cast<int>(a) == prawa ? bank::PunktyZWagi(100, opcje_.punkty) : 0;
        }
        return true;
    }

    // After a broken start: the question's answer lines and its ANSWER: line.
    void PominResztePytania() {
        while (i_ < linie_.size() && LiniaOdpowiedziAiken(linie_[i_])) ++i_;
        if (i_ < linie_.size() && linie_[i_].starts_with(kAnswer)) ++i_;
    }

    int Nr(std::size_t i) const { return static_cast<int>(i) + 1; }

    const OpcjeBanku& opcje_;
    bank::Raport raport_;
    // Views into the text given to the constructor, which has to outlive the reader.
    std::vector<std::string_view> linie_;
    std::size_t i_ = 0;
};

// Each text must stay on one line of the output, and a line end inside it would split it.
bool PsujeAiken(std::string_view utf8) {
    return utf8.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

bool LiniaOdpowiedziAiken(std::string_view linia) {
    // "A.Kraków" and "a) Kraków" do not count. Nor does a lone "A. " once trimmed, because it has
    // lost the blank this test needs.
    return linia.size() >= 3 && linia[0] >= 'A' && linia[0] <= 'Z' &&
           (linia[1] == '.' || linia[1] == ')') && (linia[2] == ' ' || linia[2] == '\t');
}

bool WygladaNaAiken(std::string_view tekst) {
    std::string_view poprzednia;
    std::size_t pos = 0;
    while (pos <= tekst.size()) {
        std::size_t end = tekst.find('\n', pos);
        if (end == std::string_view::npos) end = tekst.size();
        std::string_view l = Przytnij(tekst.substr(pos, end - pos));
        if (!l.empty()) {
            if (l.starts_with(kAnswer) && LiniaOdpowiedziAiken(poprzednia)) return true;
            poprzednia = l;
        }
        pos = end + 1;
    }
    return false;
}

WynikBanku CzytajAiken(std::string_view utf8, const OpcjeBanku& opcje) {
    // Przytnij does not strip the mark, so it would stay in front of the first line and become
    // part of the question's text.
    if (utf8.starts_with("\xEF\xBB\xBF")) utf8.remove_prefix(3);
    WynikBanku w;
    w.format = FormatBanku::kAiken;
    CzytnikAiken(utf8, opcje, w).Czytaj();
    // The counts are kept in w, not in the Raport object, so this second one sees what the reader
    // added. It has to come after Czytaj, as it writes the totals.
    bank::Raport(w).Zakoncz(utf8);
    return w;
}

namespace {
// NotaWpisu builds the note from these two pieces and NumerNotyWpisu recognises it by them, so the
// wording can change only here.
constexpr std::string_view kPoczatekNoty = "pytanie ";
constexpr std::string_view kKoniecNotyWpisu = ": pominięte: Aiken nie ma pytań z wpisywaniem odpowiedzi";
}  // namespace

std::string NotaWpisu(int nr) {
    return std::string(kPoczatekNoty) + std::to_string(nr) + std::string(kKoniecNotyWpisu);
}

std::optional<int> NumerNotyWpisu(std::string_view nota) {
    if (!nota.starts_with(kPoczatekNoty) || !nota.ends_with(kKoniecNotyWpisu)) return {};
    // The length cannot wrap below zero: the start and the end cannot overlap, since the end
    // begins with a colon and the start holds none.
    const std::string_view nr =
        nota.substr(kPoczatekNoty.size(), nota.size() - kPoczatekNoty.size() - kKoniecNotyWpisu.size());
    int n = 0;
    const auto [end, ec] = std::from_chars(nr.data(), nr.data() + nr.size(), n);
    // The digits must fill the whole gap: "7" gives 7, while "7x", an empty gap and a number too
    // big for int give nothing.
    if (ec != std::errc() || end != nr.data() + nr.size() || nr.empty()) return {};
    return n;
}

void ZapiszAiken(const std::vector<PytanieBanku>& pytania, std::vector<std::string>* uwagi,
                 const PiszBank& pisz) {
    std::string out;
    for (const PytanieBanku& p : pytania) {
        if (!p.wyboru) {
            uwagi->push_back(NotaWpisu(p.linia));
            continue;
        }
        const std::string nr = "pytanie " + std::to_string(p.linia);
        // DoZapisu may add notes about details of the question. If the question is then left out,
        // the list is cut back to this size and holds just the reason for that.
        const std::size_t przed = uwagi->size();
        const int n = bank::DoZapisu(p, uwagi);
        int prawa = -1;
        bool da_sie = n > 0;
        // Finds the one answer worth points. Points 0, 2, 0 give prawa = 1, written as B; 2, 0, 1
        // fail because a second answer scores, even with fewer points.
        for (int i = 0; i < n; ++i) {
            if (p.rec.Odpowiedzi[i].Pkt == 0) continue;
            if (prawa >= 0 && p.rec.Odpowiedzi[i].Pkt != 0) da_sie = false;
            prawa = i;
        }
        if (!da_sie || prawa < 0) {
            uwagi->resize(przed);  // the question is not written at all
            uwagi->push_back(nr +
                             ": pominięte: Aiken zapisuje tylko pytania z jedną "
                             "odpowiedzią wartą punkty");
            continue;
        }
        const std::string tekst = MazoviaToUtf8(p.rec.Pytanie);
        std::vector<std::string> odp;
        // The question's text is tested trimmed because it is written trimmed: " A. Kraków" would
        // come out as an answer line.
        bool psuje = PsujeAiken(tekst) || Przytnij(tekst).empty() ||
                     LiniaOdpowiedziAiken(Przytnij(tekst)) || Przytnij(tekst).starts_with(kAnswer);
        for (int i = 0; i < n; ++i) {
            odp.push_back(MazoviaToUtf8(p.rec.Odpowiedzi[i].Odpowiedz));
            // An answer may itself look like "B. ..." or "ANSWER:", because it is written after
            // its own letter and so does not start the line.
            psuje = psuje || PsujeAiken(odp.back()) || Przytnij(odp.back()).empty();
        }
        if (psuje) {
            uwagi->resize(przed);
            uwagi->push_back(nr +
                             ": pominięte: jego tekst nie da się zapisać w Aiken "
                             "(pusty, łamany albo wygląda jak wiersz odpowiedzi)");
            continue;
        }
        if (p.rec.Odpowiedzi[prawa].Pkt != 1)
            uwagi->push_back(nr + ": Aiken nie zapisuje punktów (" +
                             std::to_string(p.rec.Odpowiedzi[prawa].Pkt) +
                             "); przy imporcie podaj --points");
        // The buffer is overwritten for each question, so `pisz` must use or copy the view before
        // it returns.
        out = std::string(Przytnij(tekst)) + "\n";
        for (int i = 0; i < n; ++i)
            out += std::string(1, static_cast<char>('A' + i)) + ". " +
                   std::string(Przytnij(odp[i])) + "\n";
        // prawa is below n, which is at most four, so the letter is one of A to D. The blank line
        // separates this question from the next.
        out += std::string(kAnswer) + " " + static_cast<char>('A' + prawa) + "\n\n";
        pisz(out);
    }
}

std::string ZapiszAiken(const std::vector<PytanieBanku>& pytania, std::vector<std::string>* uwagi) {
    std::string out;
    ZapiszAiken(pytania, uwagi, [&](std::string_view s) { out += s; });
    return out;
}

}  // namespace mtw
