// The printout of both question kinds: the question text, an empty-looking
// separator line, then the answers in play. A choice question prints each
// answer behind an empty check box; a written-answer question prints, for
// each accepted answer, a labelled blank as long as that answer. Points and
// correct answers are never printed.

#include <algorithm>
#include <vector>

#include "model/liniadruk.h"
#include "model/pyt_wpis.h"
#include "model/pyt_wyb.h"
#include "platform/base/mazovia.h"
#include "text/uklad_tekstu.h"

namespace mtw {
namespace {

// The line counter of the layout is a byte; real questions need a few dozen.
constexpr std::size_t kMaxLinii = 255;

class Uklad {
  public:
    explicit Uklad(uint8_t szer)
        // Lines must hold more than the widest margin, or cutting a line
        // would make no progress.
        : szer_(std::max<uint8_t>(szer, 10)) {}

    // Cuts `tekst` into lines: the first with `margines`, the rest with
    // `dalej`. An empty text still makes one empty line.
    void Dodaj(std::string tekst, uint8_t margines, uint8_t dalej) {
        Linia(FormatujLinie2(margines, tekst, szer_));
        while (!tekst.empty()) Linia(FormatujLinie2(dalej, tekst, szer_));
    }
    void Linia(std::string l) {
        if (linie_.size() < kMaxLinii) linie_.push_back(std::move(l));
    }

    // Text piece and line break for every kept line, in order.
    PLiniaDruk Lista() const {
        PLiniaDruk lista;
        for (auto it = linie_.rbegin(); it != linie_.rend(); ++it)
            lista = NewPItem(*it, NewPLine(std::move(lista)));
        return lista;
    }

  private:
    uint8_t szer_;
    std::vector<std::string> linie_;
};

template <class Odpowiedz>
PLiniaDruk Wydruk(const TPyt_Dane& q, uint8_t SzerL, uint8_t dalej, Odpowiedz odpowiedz) {
    Pytanie rec;
    q.Odczytaj(rec);
    Uklad u(SzerL);
    u.Dodaj(rec.Pytanie, 0, 0);
    u.Linia(" ");
    for (int j = 1; j <= q.IleOdp; ++j)
        u.Dodaj(CutStr(odpowiedz(j, rec.Odpowiedzi[j - 1].Odpowiedz)), 2, dalej);
    return u.Lista();
}

}  // namespace

void TPyt_wyb::Drukuj(PLiniaDruk& Lista, uint8_t SzerL) {
    Lista.reset();
    Lista = Wydruk(*this, SzerL, 6, [](int, const std::string& odp) { return "[ ] " + odp; });
}

void TPyt_Wpis::Drukuj(PLiniaDruk& Lista, uint8_t SzerL) {
    Lista.reset();
    // Blanks are labelled a), b), c) whatever the test's label mode.
    Lista = Wydruk(*this, SzerL, 4, [](int j, const std::string& odp) {
        return std::string(1, static_cast<char>(96 + j)) + ")" + std::string(odp.size(), '_');
    });
}

}  // namespace mtw
