/*
 * Builds the screen of a question in the test run window and rebuilds it after the desktop changes
 * size. Each screen reads the question's record, settles a width, wraps the texts into a layout
 * and passes it to Pokaz, which places the window, inserts the text views and sets the scroll bar.
 * Buttons and the input line are added after that, because they are measured from the window size
 * Pokaz has just set. The window keeps pointers to these views, and Zwolnij uses them to clear a
 * screen before it is built again.
 */
#include "model/pyt_ekran.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/pyt_dane.h"
#include "model/pyt_wpis.h"
#include "model/pyt_wyb.h"
#include "model/tnag.h"
#include "platform/base/mazovia.h"
#include "platform/ui/button.h"
#include "platform/ui/desktop.h"
#include "platform/ui/program.h"
#include "polish/plstd.h"
#include "views/count.h"
#include "views/okienko_t.h"
#include "views/plinputline.h"
#include "views/tytul.h"

namespace mtw {

namespace {

// Columns left and right of the texts, and the length of an answer line.
constexpr int kBokTekstu = 4;
constexpr int kDlugoscOdpowiedzi = 255;
// The counter's columns on the bottom frame row.
constexpr int kLicznikOd = 5, kLicznikDo = 20;

// Must run before Etykieta is asked for the labels; a window without a header gets the label
// settings of a default TNag.
void UstawEtykiety(TPyt_Dane& q, const TOkienko_T& okno) {
    const TNag* nag = okno.Naglowek;
    const TNag domyslny;
    if (!nag) nag = &domyslny;
    q.UstawEtykiety(nag->CzyLitera(), nag->CzyDLitera());
}

// Sizes and places the window, moves the counter, and inserts the texts.
void Pokaz(TPyt_Dane& q, TOkienko_T& okno, const UkladPytania& u, EkranPytania ekran) {
    const TPoint pulpit = RozmiarPulpitu(okno);
    const Miejsce m = Rozmiesc(u, pulpit);
    const bool inne = okno.GetBounds() != m.Okno;
    // Not Locate: a window limited to a desktop too small for its bottom
    // part would put its controls on the frame.
    okno.ChangeBounds(m.Okno);
    // A moved or shrunk window uncovers places that its owner has to repaint.
    if (inne && okno.owner) okno.owner->DrawView();
    const int H = m.Okno.Height();
    if (okno.Counter) okno.Counter->Locate(TRect(kLicznikOd, H - 1, kLicznikDo, H));
    okno.DrawView();
    for (std::size_t k = 0; k < u.Bloki.size(); ++k) {
        const BlokTekstu& b = u.Bloki[k];
        // Views get their rows as if all the text were in sight; when it is not, Ustaw below cuts
        // or hides them.
        const TRect r(kBokTekstu, kGora + b.Wiersz, u.Szer - kBokTekstu,
                      kGora + b.Wiersz + b.Linie);
        // Block 0 is the question and block k is answer k, kept in Odp[k - 1]; TPrzewijanie::Tekst
        // relies on the same order.
        if (k == 0) {
            okno.Tytul = okno.Insert(std::make_unique<TTytulEkranu>(r, b.Tekst));
        } else if (k <= okno.Odp.size()) {
            okno.Odp[k - 1] = okno.Insert(std::make_unique<TTytulPytEkranu>(r, b.Tekst, b.Wybrane));
        }
    }
    // Comes last, since the bar reaches the texts through Tytul and Odp, which must already point
    // at the new views.
    TPrzewijanie::W(okno).Ustaw(u, m, pulpit, &q, ekran);
}

// Takes the question's views out of the window, as the test run does
// before it shows the next question.
void Zwolnij(TOkienko_T& okno) {
    // The pointer is cleared together with its view, so later code that tests it, such as
    // PilnujPulpitu with InputLine[0], does not touch a destroyed view.
    auto usun = [&okno](auto*& v) {
        if (v) okno.Destroy(v);
        v = nullptr;
    };
    usun(okno.Tytul);
    for (auto*& v : okno.Odp) usun(v);
    for (auto*& v : okno.Przycisk) usun(v);
    for (auto*& v : okno.InputLine) usun(v);
}

}  // namespace

// While there is no deskTop, PulpitInny stays false, so a screen laid out for the owner's size or
// for 80 by 23 is not rebuilt.
TPoint RozmiarPulpitu(const TOkienko_T& okno) {
    if (TProgram::deskTop) return TProgram::deskTop->size;
    if (okno.owner) return okno.owner->size;
    return TPoint{80, 23};
}

void EkranWyboru(TPyt_Dane& q, TOkienko_T& okno, EkranPytania ekran, DolEkranu dol,
                 Zaznaczone zaznacz) {
    UstawEtykiety(q, okno);
    Pytanie rec;
    q.Odczytaj(rec);
    const int chciana = rec.Rozmiar != 0 ? rec.Rozmiar : kSzerWyboru;
    const int w = SzerokoscEkranu(chciana, dol, q.IleOdp, RozmiarPulpitu(okno).x);
    std::vector<std::string> etykiety;
    std::vector<bool> wybrane;
    for (int i = 1; i <= q.IleOdp; ++i) {
        etykiety.push_back(q.Etykieta(i));
        const bool punkty = rec.Odpowiedzi[static_cast<std::size_t>(i - 1)].Pkt != 0;
        wybrane.push_back(zaznacz == Zaznaczone::kWszystkie ||
                          (zaznacz == Zaznaczone::kPunktowane && punkty));
    }
    Pokaz(q, okno, UkladWyboru(rec, q.IleOdp, etykiety, wybrane, w, dol), ekran);
}

void EkranWpisu(TPyt_Dane& q, TOkienko_T& okno, EkranPytania ekran) {
    Pytanie rec;
    q.Odczytaj(rec);
    const int w = SzerokoscEkranu(kSzerWpisu, DolEkranu::kWpis, 0, RozmiarPulpitu(okno).x);
    Pokaz(q, okno, UkladWpisu(rec, w), ekran);
    const int H = okno.size.y;
    auto linia = std::make_unique<TPlInputLine>(TRect(kBokTekstu, H - 5, w - kBokTekstu, H - 4),
                                                kDlugoscOdpowiedzi);
    okno.InputLine[0] = okno.Insert(std::move(linia));
    okno.InputLine[0]->Select();
}

void PilnujPulpitu(TPyt_Dane& q, TOkienko_T& okno, const TEvent& event) {
    if (event.what == evBroadcast) return;
    TPrzewijanie* pasek = TPrzewijanie::Znajdz(okno);
    if (!pasek || pasek->Pytanie() != &q || !pasek->PulpitInny()) return;
    pasek->PrzyjmijPulpit();
    std::string wpisane;
    int kursor = 0;
    if (okno.InputLine[0]) {
        wpisane = okno.InputLine[0]->data;
        kursor = okno.InputLine[0]->curPos;
    }
    // The typed text had to be copied first, because this destroys the input line. The bar is not
    // among the views taken out, so pasek stays valid through the rebuild.
    Zwolnij(okno);
    switch (pasek->Ekran()) {
        case EkranPytania::kPytanie:
            q.Testuj(okno);
            break;
        case EkranPytania::kNauka:
            q.Naucz(okno);
            break;
        case EkranPytania::kOdpowiedz:
            q.Naucz_Pokaz_Odp(okno);
            break;
    }
    if (TPlInputLine* linia = okno.InputLine[0]; linia && !wpisane.empty()) {
        linia->data = wpisane;
        // The selection is dropped so that the next key does not replace the answer; cursor and
        // scroll are set afterwards, as SelectAll in Turbo Vision resets them.
        linia->SelectAll(false);
        linia->curPos = std::clamp(kursor, 0, static_cast<int>(wpisane.size()));
        linia->firstPos = std::max(0, linia->curPos - linia->size.x + 2);
        linia->DrawView();
    }
}

// ---------------------------------------------------------------- choice

void TPyt_wyb::Testuj(TOkienko_T& okno) {
    // The bottom part chosen here and the flag given to StdButton must agree, since the part
    // decides the least width its buttons need.
    EkranWyboru(*this, okno, EkranPytania::kPytanie,
                BezWyboru() ? DolEkranu::kPotwierdzenie : DolEkranu::kPrzyciski,
                Zaznaczone::kZadne);
    StdButton(okno, BezWyboru());
}

// Same screen as Testuj, but recorded as kNauka, so that a rebuild comes back here.
void TPyt_wyb::Naucz(TOkienko_T& okno) {
    EkranWyboru(*this, okno, EkranPytania::kNauka,
                BezWyboru() ? DolEkranu::kPotwierdzenie : DolEkranu::kPrzyciski,
                Zaznaczone::kZadne);
    StdButton(okno, BezWyboru());
}

void TPyt_wyb::Naucz_Pokaz_Odp(TOkienko_T& okno) {
    EkranWyboru(*this, okno, EkranPytania::kOdpowiedz, DolEkranu::kPotwierdzenie,
                Zaznaczone::kPunktowane);
    StdButton(okno, true);
}

void TPyt_wyb::StdButton(TOkienko_T& okno, bool Od) {
    const int W = okno.size.x;
    const int H = okno.size.y;
    RPrz = OdstepPrzyciskow(W, IleOdp);
    if (Od) {
        const std::string tytul = PS(plMazovia, "~" + MZ(kTytulPotwierdzenia) + "~");
        okno.Przycisk[0] = okno.Insert(
            std::make_unique<TButton>(TRect(5, H - 4, W - 5, H - 2), tytul, cmA, bfDefault));
        return;
    }
    for (int i = 1; i <= IleOdp && i <= static_cast<int>(okno.Przycisk.size()); ++i) {
        const std::string tytul = std::string("~") + Klawisz(i) + "~)";
        // Button 3 sends cmA + 2, which is cmC, and SprTst turns that into the key Znak + 2.
        okno.Przycisk[static_cast<std::size_t>(i - 1)] = okno.Insert(std::make_unique<TButton>(
            MiejscePrzycisku(i, RPrz, H), tytul, static_cast<uint16_t>(cmA + i - 1), bfDefault));
    }
}

// -------------------------------------------------------- written answer

void TPyt_Wpis::Testuj(TOkienko_T& okno) {
    EkranWpisu(*this, okno, EkranPytania::kPytanie);
}

void TPyt_Wpis::Naucz(TOkienko_T& okno) {
    EkranWpisu(*this, okno, EkranPytania::kNauka);
}

// The accepted answers are listed with the choice layout, all marked whatever their points, and no
// input line is added.
void TPyt_Wpis::Naucz_Pokaz_Odp(TOkienko_T& okno) {
    EkranWyboru(*this, okno, EkranPytania::kOdpowiedz, DolEkranu::kPotwierdzenie,
                Zaznaczone::kWszystkie);
    StdButton(okno);
}

void TPyt_Wpis::StdButton(TOkienko_T& okno) {
    const int W = okno.size.x;
    const int H = okno.size.y;
    okno.Przycisk[0] = okno.Insert(std::make_unique<TButton>(
        TRect(5, H - 4, W - 5, H - 2), PS(plMazovia, MZ(kTytulPotwierdzenia)), cmA, bfDefault));
}

}  // namespace mtw
