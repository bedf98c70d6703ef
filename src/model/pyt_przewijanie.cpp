/*
 * Scrolls the texts of a question screen by moving and cutting their views. Ustaw records which
 * rows each text takes in the whole layout; ScrollDraw, run again when the bar's value changes,
 * gives each view the part of its rows that is in sight and tells it how many lines to skip, which
 * OdLinii then drops from the text.
 */
#include "model/pyt_przewijanie.h"

#include <algorithm>

#include "platform/ui/desktop.h"
#include "platform/ui/program.h"
#include "views/okienko_t.h"

namespace mtw {

namespace {
// One wheel notch moves the texts by this many rows.
constexpr int kKrokKolka = 3;
}  // namespace

// Gives an empty string when the text has no such line. For "a\rb\rc" and pomin 2, p goes from 0
// to 2 to 4 and "c" is left.
std::string OdLinii(const std::string& tekst, int pomin) {
    std::size_t p = 0;
    for (int i = 0; i < pomin; ++i) {
        p = tekst.find('\r', p);
        if (p == std::string::npos) return std::string();
        ++p;
    }
    return tekst.substr(p);
}

void KolkoDoPaska(TView& tekst, TEvent& event) {
    auto* okno = dynamic_cast<TOkienko_T*>(tekst.owner);
    TPrzewijanie* pasek = okno ? TPrzewijanie::Znajdz(*okno) : nullptr;
    // Without a visible bar the event is not cleared, so other views can still handle it.
    if (!pasek || !(pasek->state & sfVisible)) return;
    pasek->SetValue(pasek->value + event.mouse.wheel * kKrokKolka);
    tekst.ClearEvent(event);
}

TPrzewijanie::TPrzewijanie() : TScrollBar(TRect(0, 0, 1, kMinWidoczne)) {
    growMode = 0;
    // Lets the bar see keys that the focused control did not use.
    options |= ofPostProcess;
    state &= static_cast<uint16_t>(~sfVisible);
}

TPrzewijanie* TPrzewijanie::Znajdz(const TOkienko_T& okno) {
    for (TView* v : okno.SubViews())
        if (auto* p = dynamic_cast<TPrzewijanie*>(v)) return p;
    return nullptr;
}

TPrzewijanie& TPrzewijanie::W(TOkienko_T& okno) {
    if (TPrzewijanie* p = Znajdz(okno)) return *p;
    return *okno.Insert(std::make_unique<TPrzewijanie>());
}

TOkienko_T* TPrzewijanie::Okno() const {
    return dynamic_cast<TOkienko_T*>(owner);
}

TView* TPrzewijanie::Tekst(int k) const {
    TOkienko_T* okno = Okno();
    if (!okno) return nullptr;
    TView* v = nullptr;
    if (k == 0) {
        v = okno->Tytul;
    } else if (k <= static_cast<int>(okno->Odp.size())) {
        v = okno->Odp[static_cast<std::size_t>(k - 1)];
    }
    // A view the window has let go of is no longer ours to move.
    return v && okno->Has(v) ? v : nullptr;
}

void TPrzewijanie::Ustaw(const UkladPytania& u, const Miejsce& m, TPoint pulpit,
                         const TPyt_Wzor* pytanie, EkranPytania ekran) {
    // The rows are copied because ScrollDraw still needs them after the caller's layout is gone.
    bloki_.clear();
    for (const BlokTekstu& b : u.Bloki) bloki_.push_back({b.Wiersz, b.Linie});
    widoczne_ = m.Widoczne;
    pulpit_ = pulpit;
    pytanie_ = pytanie;
    ekran_ = ekran;
    if (!m.Przewijany()) {
        value = 0;
        Hide();
        return;
    }
    SetBounds(TRect(m.Okno.Width() - 1, kGora, m.Okno.Width(), kGora + m.Widoczne));
    // The page keeps one row of the page before it in sight.
    SetParams(0, 0, m.Tresc - m.Widoczne, std::max(1, m.Widoczne - 1), 1);
    Show();
    // Needed even when value was already 0, because the new views still stand at their uncut
    // places.
    ScrollDraw();
}

bool TPrzewijanie::PulpitInny() const {
    return TProgram::deskTop && TProgram::deskTop->size != pulpit_;
}

void TPrzewijanie::PrzyjmijPulpit() {
    if (TProgram::deskTop) pulpit_ = TProgram::deskTop->size;
}

void TPrzewijanie::ScrollDraw() {
    TOkienko_T* okno = Okno();
    if (!okno) return;
    for (std::size_t k = 0; k < bloki_.size(); ++k) {
        TView* v = Tekst(static_cast<int>(k));
        auto* pomin = dynamic_cast<PominieteLinie*>(v);
        if (!v || !pomin) continue;
        // A block on rows 4 to 8, with value 6 and ten rows in sight, gives od 6 and dokad 9: two
        // lines are skipped and three are shown from row kGora on.
        const int od = std::max(bloki_[k].Wiersz, value);
        const int dokad = std::min(bloki_[k].Wiersz + bloki_[k].Linie, value + widoczne_);
        if (od >= dokad) {
            v->Hide();
            continue;
        }
        pomin->Pomin = od - bloki_[k].Wiersz;
        v->SetBounds(TRect(v->origin.x, kGora + od - value, v->origin.x + v->size.x,
                           kGora + dokad - value));
        if (!(v->state & sfVisible)) v->Show();
    }
    okno->DrawView();
}

}  // namespace mtw
