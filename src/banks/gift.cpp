/*
 * Turns GIFT text into questions and writes questions back as GIFT. For reading, Bloki cuts the
 * text into blocks at blank lines, and CzytnikGift takes each block through title, format marker,
 * braces, answers and conversion to Mazovia; the first stage that fails leaves a reason and the
 * block is reported as skipped. Escapes stay in the text until BezEscape resolves a piece that has
 * already been cut out, so each search for GIFT's signs before that has to step over backslashes.
 * ZapiszGift goes the other way, and its points comment and escapes must stay in step with what
 * the reader accepts.
 */
#include "banks/gift.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include "platform/base/ascii.h"
#include "platform/base/mazovia.h"

namespace mtw {
namespace {

using bank::Przytnij;

// ZapiszGift spells this prefix out in its own literal; a change here alone would make the reader
// ignore the points of banks mtw wrote.
constexpr std::string_view kZnacznikPunktow = "mtw: punkty ";
constexpr std::string_view kLuka = "_____";

// One question of the bank: its lines joined by line ends, with what the
// comments and the lines around it said of it.
struct Blok {
    // Escapes are still unresolved here, and comment and category lines are already left out.
    std::string tekst;
    int linia = 0;
    int punkty = -1;  // from a `// mtw: punkty N` comment; -1 for none
};

// The number must fill the rest of the comment: "mtw: punkty 5" gives 5, while "mtw: punkty 5 pkt"
// or 256 gives nothing and counts as an ordinary comment.
std::optional<int> PunktyZKomentarza(std::string_view komentarz) {
    komentarz = Przytnij(komentarz);
    if (!komentarz.starts_with(kZnacznikPunktow)) return std::nullopt;
    std::string_view liczba = Przytnij(komentarz.substr(kZnacznikPunktow.size()));
    int v = 0;
    auto [p, ec] = std::from_chars(liczba.data(), liczba.data() + liczba.size(), v);
    if (ec != std::errc{} || p != liczba.data() + liczba.size() || v < 0 || v > 255)
        return std::nullopt;
    return v;
}

std::vector<Blok> Bloki(std::string_view s) {
    std::vector<Blok> out;
    std::optional<Blok> biezacy;
    // Points met between blocks wait here for the next question; a points comment inside a block
    // goes straight to that block.
    int punkty_nastepnego = -1;
    int nr = 0;
    std::size_t pos = 0;
    while (pos < s.size()) {
        std::size_t end = s.find('\n', pos);
        if (end == std::string_view::npos) end = s.size();
        std::string_view l = s.substr(pos, end - pos);
        pos = end + 1;
        ++nr;
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        const std::string_view t = Przytnij(l);
        // A comment line is dropped without ending the block, so the question's lines around it
        // are still joined. It has been counted in `nr`, which keeps the reported line numbers
        // true to the file.
        if (t.starts_with("//")) {
            if (auto v = PunktyZKomentarza(t.substr(2)))
                (biezacy ? biezacy->punkty : punkty_nastepnego) = *v;
            continue;
        }
        if (t.starts_with("$CATEGORY:")) continue;  // we keep no categories
        if (t.empty()) {
            if (biezacy) out.push_back(std::move(*biezacy));
            biezacy.reset();
            continue;
        }
        if (!biezacy) {
            biezacy = Blok{};
            biezacy->linia = nr;
            biezacy->punkty = punkty_nastepnego;
            // Spent on this block, so that the points do not carry over to the questions after it.
            punkty_nastepnego = -1;
        } else {
            biezacy->tekst += '\n';
        }
        biezacy->tekst += l;
    }
    // The last question may end with the text, with no blank line to close it.
    if (biezacy) out.push_back(std::move(*biezacy));
    return out;
}

// Position of the first of `znaki` at or after `od` that no backslash
// escapes, or npos.
std::size_t Znajdz(std::string_view s, std::string_view znaki, std::size_t od = 0) {
    // A backslash hides the character after it, so both are stepped over: in "a\=b=c" a search for
    // "=" gives 4, not 2. The position returned is in the raw text, escapes included.
    for (std::size_t i = od; i < s.size(); ++i) {
        if (s[i] == '\\') {
            ++i;
            continue;
        }
        if (znaki.find(s[i]) != std::string_view::npos) return i;
    }
    return std::string_view::npos;
}

std::size_t ZnajdzNapis(std::string_view s, std::string_view napis, std::size_t od = 0) {
    // Looks for the whole of `napis`, where Znajdz takes any one of its characters. In "a\->b" the
    // escaped "-" is stepped over, so "->" is not found.
    for (std::size_t i = od; i < s.size(); ++i) {
        if (s[i] == '\\') {
            ++i;
            continue;
        }
        if (s.substr(i).starts_with(napis)) return i;
    }
    return std::string_view::npos;
}

// The text with its escapes resolved and its line ends (of the bank's lines
// or written as \n) turned into spaces, since a text of a test has no line
// breaks of its own. `zlamania` tells whether a \n was met.
std::string BezEscape(std::string_view s, bool* zlamania) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '\\' && i + 1 < s.size()) {
            // Both characters of an escape are consumed together, so an escaped backslash followed
            // by "n" gives a backslash and an "n", not a space. A backslash before any other
            // character, or at the very end, stays in the text.
            const char n = s[i + 1];
            // \- keeps a "->" in a text from reading as a matching question.
            if (std::string_view("~=#{}:\\-").find(n) != std::string_view::npos) {
                out += n;
                ++i;
                continue;
            }
            if (n == 'n') {
                out += ' ';
                *zlamania = true;
                ++i;
                continue;
            }
        }
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
        out += c;
    }
    return out;
}

struct Odp {
    bool prawa = false;  // `=`, else `~`
    // Percent of the full points: 100 for `=` and 0 for `~` unless the answer writes its own
    // weight.
    double waga = 0;
    std::string tekst;  // UTF-8, escapes resolved
};

class CzytnikGift {
  public:
    // Keeps references to both arguments, so the options and the result must outlive the reader.
    CzytnikGift(const OpcjeBanku& opcje, WynikBanku& w) : opcje_(opcje), raport_(w) {}

    void Czytaj(const Blok& b) {
        b_ = &b;
        // One reader serves the whole bank; these members describe a single question and would
        // otherwise put one question's name or notes on the next.
        nazwa_.clear();
        zlamania_ = false;
        komentarze_ = false;
        zaokraglone_ = false;
        std::string powod;
        PytanieBanku p;
        if (JednoPytanie(p, &powod)) {
            // `powod` has two uses: after a success with `zaokraglone_` set it holds the note on
            // raised points, after a failure the reason for skipping.
            if (zaokraglone_) raport_.Uwaga(b.linia, nazwa_, powod);
            if (komentarze_)
                raport_.Uwaga(b.linia, nazwa_, "komentarze do odpowiedzi (#...) pominięte");
            if (zlamania_)
                raport_.Uwaga(b.linia, nazwa_, "złamania wiersza (\\n) zastąpione spacją");
            raport_.Wez(std::move(p));
        } else {
            raport_.Pomin(b.linia, nazwa_, powod);
        }
    }

  private:
    bool JednoPytanie(PytanieBanku& p, std::string* powod) {
        std::string_view t = b_->tekst;
        if (!Tytul(&t, powod)) return false;
        // The marker stands after the title, so the title has to be off `t` first. The tests below
        // then see neither, and the brackets of "[markdown]" itself do not count as formatting.
        const std::string_view format = Format(&t);
        std::size_t otw = 0, zam = 0;
        if (!Nawiasy(t, &otw, &zam, powod) || !BezZnacznikow(t, format, powod)) return false;
        // Text after the braces makes a missing-word question: the blank
        // stands where the answers stood.
        const std::string_view po = t.substr(zam + 1);
        std::string tekst = BezEscape(t.substr(0, otw), &zlamania_);
        // "Stolicą jest {=Warszawa}." becomes "Stolicą jest _____."; with only blanks after the
        // braces no gap is added.
        if (!Przytnij(po).empty()) tekst += std::string(kLuka) + BezEscape(po, &zlamania_);

        std::vector<Odp> odp;
        if (!Odpowiedzi(t.substr(otw + 1, zam - otw - 1), &odp, &p.wyboru, powod)) return false;
        // Has to come before Zbuduj, which writes answer i into slot i of the record without a
        // check of its own.
        if (odp.size() > static_cast<std::size_t>(kIleOdpowiedzi))
            return Odmowa(
                powod, std::to_string(odp.size()) + " odpowiedzi, a test mieści najwyżej cztery");
        if (!JednaPelna(odp, powod)) return false;
        p.linia = b_->linia;
        return Zbuduj(tekst, odp, p, powod);
    }

    // A "::title::" before the text names the question; `t` goes on after it.
    bool Tytul(std::string_view* t, std::string* powod) {
        std::size_t pos = t->find_first_not_of(" \t\r\n");
        // For a text of blanks alone `pos` moves to the end, which keeps the substr calls below in
        // range.
        if (pos == std::string_view::npos) pos = t->size();
        if (t->substr(pos).starts_with("::")) {
            const std::size_t koniec = ZnajdzNapis(*t, "::", pos + 2);
            if (koniec == std::string_view::npos) return Odmowa(powod, "tytuł bez zamykającego ::");
            // A throwaway flag: the title serves only to name the question in the report, so a \n
            // in it earns no note about replaced line breaks.
            bool z = false;
            nazwa_ = std::string(Przytnij(BezEscape(t->substr(pos + 2, koniec - pos - 2), &z)));
            pos = koniec + 2;
        }
        *t = t->substr(pos);
        return true;
    }

    // A known "[format]" before the text, taken off `t`; "plain" without one.
    static std::string_view Format(std::string_view* t) {
        std::string_view format = "plain";
        const std::string_view bez = Przytnij(*t);
        // An unknown marker is left as part of the text: "[1] Ile to jest?" keeps its bracket and
        // counts as plain.
        if (!bez.starts_with('[')) return format;
        const std::size_t z = bez.find(']');
        if (z == std::string_view::npos) return format;
        const std::string f = AsciiLowered(bez.substr(1, z - 1));
        for (std::string_view znany : {"plain", "moodle", "html", "markdown"})
            if (f == znany) {
                // `znany` views a string literal, so the result stays valid after this function
                // returns; a view of `f` would not.
                format = znany;
                *t = bez.substr(z + 1);
            }
        return format;
    }

    // The one pair of braces that holds the answers.
    static bool Nawiasy(std::string_view t, std::size_t* otw, std::size_t* zam,
                        std::string* powod) {
        *otw = Znajdz(t, "{");
        if (*otw == std::string_view::npos) {
            if (Znajdz(t, "}") != std::string_view::npos)
                return Odmowa(powod, "nawias } bez otwierającego {");
            return Odmowa(powod, "brak odpowiedzi w nawiasach { }");
        }
        *zam = Znajdz(t, "}", *otw + 1);
        if (*zam == std::string_view::npos) return Odmowa(powod, "nawias { bez zamykającego }");
        // Without a second "{" Znajdz gives npos, the largest value, and the comparison is false.
        // After the closing brace neither kind of brace may stand unescaped.
        if (Znajdz(t, "{", *otw + 1) < *zam || Znajdz(t, "{}", *zam + 1) != std::string_view::npos)
            return Odmowa(powod, "więcej niż jedna para nawiasów { }");
        return true;
    }

    // The answers are in the same format as the text: in html or markdown
    // neither may carry marks the test cannot show.
    static bool BezZnacznikow(std::string_view t, std::string_view format, std::string* powod) {
        if (format != "html" && format != "markdown") return true;
        // The search covers the raw text with its answers and their feedback, and a backslash does
        // not exempt a sign: an escaped "*" in a markdown question still gets it refused.
        const std::string_view znaczniki = format == "html" ? "<>&" : "<>&*_`[]";
        if (t.find_first_of(znaczniki) == std::string_view::npos) return true;
        return Odmowa(powod,
                      "tekst w formacie [" + std::string(format) + "] ze znacznikami formatowania");
    }

    // A student gives one answer, and the question's maximum is its best
    // answer's points: where no answer is worth the whole (GIFT's form with
    // several partly right answers), a half-right answer would score 100 %.
    static bool JednaPelna(const std::vector<Odp>& odp, std::string* powod) {
        double najwyzsza = 0;
        for (const Odp& o : odp) najwyzsza = std::max(najwyzsza, o.waga);
        // Two answers of 50 % each are refused, while weights 50 and 100 pass. A question whose
        // answers are all worth 0 passes too, as no partial answer can then count as the best.
        if (!(najwyzsza > 0) || najwyzsza >= 100) return true;
        return Odmowa(powod,
                      "żadna odpowiedź nie jest warta 100% (kilka częściowo dobrych odpowiedzi): "
                      "test go nie pomieści");
    }

    // The question in Mazovia with each answer's share of the points; a note
    // in `powod` when the points had to be raised.
    bool Zbuduj(const std::string& tekst, const std::vector<Odp>& odp, PytanieBanku& p,
                std::string* powod) {
        Result<std::string> tresc = bank::DoMazovii(Przytnij(tekst), "treść");
        if (!tresc) return Odmowa(powod, tresc.error().detail);
        p.rec.Pytanie = std::move(*tresc);
        // Zero is a valid value from the comment, so only -1 falls back to the points from the
        // options.
        const int zadane = b_->punkty >= 0 ? b_->punkty : opcje_.punkty;
        std::vector<double> wagi;
        for (const Odp& o : odp) wagi.push_back(o.waga);
        // One scale is chosen from all the weights before any answer gets its points. With weights
        // 100 and 50 at 1 point, a half would round to 0 or to the full point; the scale rises to
        // 2 and the answers get 2 and 1.
        const int punkty = bank::SkalaPunktow(wagi, zadane);
        for (std::size_t i = 0; i < odp.size(); ++i) {
            const std::string co = "odpowiedź " + std::to_string(i + 1);
            // An empty text marks the end of the answers in play, so an empty answer here would
            // hide those after it.
            if (odp[i].tekst.empty()) return Odmowa(powod, co + " jest pusta");
            Result<std::string> tekst_odp = bank::DoMazovii(odp[i].tekst, co);
            if (!tekst_odp) return Odmowa(powod, tekst_odp.error().detail);
            p.rec.Odpowiedzi[i].Odpowiedz = std::move(*tekst_odp);
            p.rec.Odpowiedzi[i].Pkt = bank::PunktyZWagi(odp[i].waga, punkty);
        }
        if (punkty != zadane) {
            zaokraglone_ = true;
            *powod = "punkty pełnej odpowiedzi podniesione z " + std::to_string(zadane) + " do " +
                     std::to_string(punkty) + ", by częściowa waga nie dała 0 ani pełnych punktów";
        }
        return true;
    }

    bool Odpowiedzi(std::string_view w, std::vector<Odp>* out, bool* wyboru, std::string* powod) {
        const std::string_view calosc = Przytnij(w);
        // The forms that are not a list of answers are told apart first, on the whole content of
        // the braces; the loop further down relies on a leading `~` or `=`.
        if (calosc.empty()) return Odmowa(powod, "pytanie otwarte (esej) {}: test go nie pomieści");
        if (calosc[0] == '#') return Odmowa(powod, "pytanie liczbowe {#...}: test go nie pomieści");
        if (ZnajdzNapis(calosc, "->") != std::string_view::npos)
            return Odmowa(powod, "pytanie na dopasowanie (->): test go nie pomieści");
        {
            const std::size_t h = Znajdz(calosc, "#");
            const std::string g = AsciiUppered(Przytnij(calosc.substr(0, h)));
            // Feedback is cut off before the comparison, so "{T#dobrze}" and "{true}" both count.
            // The two answers come in the same order either way; "{F}" gives Prawda 0 and Fałsz
            // 100.
            if (g == "T" || g == "TRUE" || g == "F" || g == "FALSE") {
                komentarze_ = h != std::string_view::npos;
                const bool prawda = g[0] == 'T';
                out->push_back({prawda, prawda ? 100.0 : 0.0, "Prawda"});
                out->push_back({!prawda, prawda ? 0.0 : 100.0, "Fałsz"});
                *wyboru = true;
                return true;
            }
        }
        std::size_t pos = Znajdz(calosc, "~=");
        // `calosc` is trimmed, so a proper list has its first sign at 0; npos, when there is no
        // sign at all, is refused here as well.
        if (pos != 0) return Odmowa(powod, "tekst przed pierwszą odpowiedzią (~ lub =)");
        bool tylda = false;
        while (pos < calosc.size()) {
            // An answer runs from its sign to the next unescaped `~` or `=`, or to the end of the
            // braces.
            const std::size_t nast = Znajdz(calosc, "~=", pos + 1);
            std::string_view a = calosc.substr(
                pos + 1, nast == std::string_view::npos ? std::string_view::npos : nast - pos - 1);
            Odp o;
            o.prawa = calosc[pos] == '=';
            tylda = tylda || !o.prawa;
            o.waga = o.prawa ? 100.0 : 0.0;
            const std::size_t lt = a.find_first_not_of(" \t\r\n");
            // A weight counts only at the start of the answer, after optional blanks:
            // "~%50%Kraków" has weight 50 and text "Kraków", while a "%" further on is plain text.
            if (lt != std::string_view::npos && a[lt] == '%') {
                const std::size_t z = a.find('%', lt + 1);
                if (z == std::string_view::npos) return Odmowa(powod, "waga bez zamykającego %");
                const std::string_view liczba = Przytnij(a.substr(lt + 1, z - lt - 1));
                double v = 0;
                auto [p, ec] = std::from_chars(liczba.data(), liczba.data() + liczba.size(), v);
                // The number has to be used up whole, so "50x" and "33,3" are refused. from_chars
                // also accepts "inf" and "nan", which only the isfinite test stops.
                if (liczba.empty() || ec != std::errc{} || p != liczba.data() + liczba.size() ||
                    !std::isfinite(v))
                    return Odmowa(powod, "niepoprawna waga %" + std::string(liczba) + "%");
                if (v < 0)
                    return Odmowa(powod, "ujemna waga %" + std::string(liczba) +
                                             "% (kara): test jej nie pomieści");
                o.waga = v;
                a = a.substr(z + 1);
            }
            // Cut while the escapes are still in place: once BezEscape had run, a "\#" belonging
            // to the answer would look like the start of feedback.
            const std::size_t h = Znajdz(a, "#");
            if (h != std::string_view::npos) {
                komentarze_ = true;
                a = a.substr(0, h);
            }
            o.tekst = std::string(Przytnij(BezEscape(a, &zlamania_)));
            out->push_back(std::move(o));
            pos = nast == std::string_view::npos ? calosc.size() : nast;
        }
        // Only `=` answers: each is an accepted written answer.
        *wyboru = tylda;
        return true;
    }

    // Returns false each time, so that a stage can give its reason and fail in one return
    // statement.
    static bool Odmowa(std::string* powod, std::string tekst) {
        *powod = std::move(tekst);
        return false;
    }

    const OpcjeBanku& opcje_;
    bank::Raport raport_;
    // Points at the caller's block and is good only during the Czytaj call that set it.
    const Blok* b_ = nullptr;
    std::string nazwa_;
    bool zlamania_ = false;
    bool komentarze_ = false;
    bool zaokraglone_ = false;  // a partial weight came out as none or full
};

// The signs GIFT gives a meaning of their own.
bool ZnakGift(char c) {
    // Each sign here must also be among those BezEscape resolves, or its backslash would stay in
    // the text when the bank is read back.
    switch (c) {
        case '~':
        case '=':
        case '#':
        case '{':
        case '}':
        case ':':
        case '\\':
            return true;
        default:
            return false;
    }
}

std::string ZEscape(std::string_view mazovia) {
    std::string out;
    const std::string utf8 = MazoviaToUtf8(mazovia);
    out.reserve(utf8.size() + 8);
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        // A raw line end would split the question's lines, and an empty line would end its block.
        // Written as \n it reads back as a space.
        if (c == '\r' || c == '\n') {
            out += "\\n";
            continue;
        }
        // "->" would read back as a matching question.
        const bool strzalka = c == '-' && i + 1 < utf8.size() && utf8[i + 1] == '>';
        if (strzalka || ZnakGift(c)) out += '\\';
        out += c;
    }
    return out;
}

}  // namespace

bool WygladaNaGift(std::string_view tekst) {
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        if (tekst[i] == '\\') {
            ++i;
            continue;
        }
        if (tekst[i] != '{') continue;
        std::size_t j = i + 1;
        while (j < tekst.size() && tekst[j] != '}') j += tekst[j] == '\\' ? 2 : 1;
        // With no closing brace left, no later pair can be complete either.
        if (j >= tekst.size()) return false;
        std::string_view in = bank::Przytnij(tekst.substr(i + 1, j - i - 1));
        if (!in.empty() && (in[0] == '=' || in[0] == '~' || in[0] == '#' || in == "T" ||
                            in == "F" || in == "TRUE" || in == "FALSE"))
            return true;
        // A pair with other content does not decide: in "f{x} to {=a}" the scan goes on after the
        // first pair and finds the second.
        i = j;
    }
    return false;
}

WynikBanku CzytajGift(std::string_view utf8, const OpcjeBanku& opcje) {
    // Left in place, the mark would stick to the first line and hide a "//" or "::" at its start.
    if (utf8.starts_with("\xEF\xBB\xBF")) utf8.remove_prefix(3);
    WynikBanku w;
    w.format = FormatBanku::kGift;
    CzytnikGift czytnik(opcje, w);
    for (const Blok& b : Bloki(utf8)) czytnik.Czytaj(b);
    // This second Raport refers to the same result as the reader's own, so its lines join the same
    // report. It must come after the loop, since the closing line gives the final counts.
    bank::Raport(w).Zakoncz(utf8);
    return w;
}

void ZapiszGift(const std::vector<PytanieBanku>& pytania, std::vector<std::string>* uwagi,
                const PiszBank& pisz) {
    pisz("// Test zapisany przez mtw. Komentarz \"// mtw: punkty N\" podaje punkty\n"
         "// pełnej odpowiedzi pytania, które go poprzedza.\n");
    std::string out;
    for (const PytanieBanku& p : pytania) {
        const std::string nr = "pytanie " + std::to_string(p.linia);
        const int n = bank::DoZapisu(p, uwagi);
        // Written out, the question would have empty braces, which the reader refuses as an essay.
        if (n == 0) {
            uwagi->push_back(nr + ": pominięte, bo nie ma odpowiedzi w grze");
            continue;
        }
        int max = 0;
        for (int i = 0; i < n; ++i) max = std::max<int>(max, p.rec.Odpowiedzi[i].Pkt);
        // Assigning, not appending, drops the previous question's text. The leading line end makes
        // the blank line that closes the block before, so Bloki keeps these points for the
        // question that follows.
        out = "\n// mtw: punkty " + std::to_string(max) + "\n";
        // A text that starts with a bracket would read as a format marker.
        const std::string tekst = ZEscape(p.rec.Pytanie);
        out += "::Pytanie " + std::to_string(p.linia) +
               ":: " + (tekst.starts_with('[') ? "[plain]" : "") + tekst + " {\n";
        bool pierwsza_pelna = true;
        for (int i = 0; i < n; ++i) {
            const int pkt = p.rec.Odpowiedzi[i].Pkt;
            std::string znak;
            if (!p.wyboru) {
                // Every sign is `=`, which the reader takes as a written-answer question; with a
                // best answer of 10 points, one of 5 becomes "=%50%".
                znak = pkt == max && max > 0 ? "=" : "=%" + bank::Procent(pkt, max) + "%";
            } else if (pkt == max && max > 0 && pierwsza_pelna && n > 1) {
                // One `=` keeps it multiple choice for every reader; the
                // `~` of the others tells it from a short answer.
                znak = "=";
                pierwsza_pelna = false;
            } else {
                // A second full answer, or the only answer of a choice question, is written
                // "~%100%": it keeps its full points, and the `~` keeps the question a choice one.
                znak = pkt == 0 ? "~" : "~%" + bank::Procent(pkt, max) + "%";
            }
            // GIFT has no escape for %: an answer that starts with one gets
            // its weight written out, so that its text is not read as one.
            const std::string odpowiedz = ZEscape(p.rec.Odpowiedzi[i].Odpowiedz);
            // A full answer "%VAT" is written "=%100%%VAT": the reader takes the weight up to the
            // second "%" and leaves "%VAT" as the text.
            if (odpowiedz.starts_with('%') && znak.size() == 1)
                znak += "%" + bank::Procent(pkt, max) + "%";
            out += "\t" + znak + odpowiedz + "\n";
        }
        out += "}\n";
        pisz(out);
    }
}

std::string ZapiszGift(const std::vector<PytanieBanku>& pytania, std::vector<std::string>* uwagi) {
    std::string out;
    // Gathers the pieces into one string, so here the whole bank is held in memory, unlike with
    // the overload that takes `pisz`.
    ZapiszGift(pytania, uwagi, [&](std::string_view s) { out += s; });
    return out;
}

}  // namespace mtw
