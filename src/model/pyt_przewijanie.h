#pragma once
// Scrolling of a question screen that is higher than the desktop. The
// question and answer views stay subviews of the window, where the test run
// finds and removes them; the scroll bar on the window's right frame moves
// them: each shows the part of its text that falls into the visible rows and
// hides when none does. Up, Down, PgUp, PgDn, Ctrl+PgUp and Ctrl+PgDn work
// on the bar whatever control has the focus, and so does the mouse wheel
// over the texts.
//
// One bar lives in a window for good: every screen reuses it, and hides it
// when its texts fit. It also remembers for which desktop the screen was
// laid out, so that the question can lay it out again after a resize.

#include <string>
#include <utility>
#include <vector>

#include "model/pyt_uklad.h"
#include "platform/ui/scroll_bar.h"
#include "views/tytul.h"

namespace mtw {

class TOkienko_T;
class TPyt_Wzor;

// The lines of a text scrolled out above its view.
struct PominieteLinie {
    virtual ~PominieteLinie() = default;
    int Pomin = 0;
};

// A text view of a question screen that can start from a later line of its
// text: a TTytul (the question) or a TTytulPyt (an answer).
template <class Baza>
class TTekstEkranu : public Baza, public PominieteLinie {
  public:
    template <class... A>
    explicit TTekstEkranu(A&&... a) : Baza(std::forward<A>(a)...) {
        this->eventMask |= evMouseWheel;
    }
    std::string GetText() const override;
    void HandleEvent(TEvent& event) override;
};

using TTytulEkranu = TTekstEkranu<TTytul>;
using TTytulPytEkranu = TTekstEkranu<TTytulPyt>;

// The text from its line `pomin` on (lines end at CR).
std::string OdLinii(const std::string& tekst, int pomin);
// Hands a wheel event over a text of the screen to the window's scroll bar.
void KolkoDoPaska(TView& tekst, TEvent& event);

template <class Baza>
std::string TTekstEkranu<Baza>::GetText() const {
    return OdLinii(Baza::GetText(), Pomin);
}

template <class Baza>
void TTekstEkranu<Baza>::HandleEvent(TEvent& event) {
    Baza::HandleEvent(event);
    if (event.what == evMouseWheel) KolkoDoPaska(*this, event);
}

// Which screen a question built last, so that it can build it again.
enum class EkranPytania { kPytanie, kNauka, kOdpowiedz };

class TPrzewijanie : public TScrollBar {
  public:
    TPrzewijanie();

    // The bar of `okno`, made and inserted at its first use.
    static TPrzewijanie& W(TOkienko_T& okno);
    // The bar of `okno`, or none when no screen was built there.
    static TPrzewijanie* Znajdz(const TOkienko_T& okno);

    // Takes the texts of a screen just built (the window's Tytul and Odp, in
    // the order of `Bloki`), shown at `m` on a desktop of size `pulpit`:
    // shows the bar on the right frame at the top of the text part, or hides
    // it when the texts fit.
    void Ustaw(const UkladPytania& u, const Miejsce& m, TPoint pulpit, const TPyt_Wzor* pytanie,
               EkranPytania ekran);
    // True when the desktop no longer has the size the screen was laid out
    // for.
    bool PulpitInny() const;
    // Takes the desktop's present size as the one laid out for (before the
    // screen is built again, so that the views' own messages on the way do
    // not start another rebuild).
    void PrzyjmijPulpit();
    const TPyt_Wzor* Pytanie() const { return pytanie_; }
    EkranPytania Ekran() const { return ekran_; }

    // Moves the texts to the bar's value.
    void ScrollDraw() override;

  private:
    struct Wiersze {
        int Wiersz, Linie;
    };
    TOkienko_T* Okno() const;
    // The window's text view for block k: the question, then the answers.
    TView* Tekst(int k) const;

    std::vector<Wiersze> bloki_;
    int widoczne_ = 0;
    TPoint pulpit_;
    const TPyt_Wzor* pytanie_ = nullptr;  // compared only, never used
    EkranPytania ekran_ = EkranPytania::kPytanie;
};

}  // namespace mtw
