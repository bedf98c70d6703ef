/*
 * Carries options through a dialog and back. A Wypelnij function turns them into three words, the
 * dialog edits these as six bytes, and the matching Zapisz function stores the result, after which
 * the options take effect. The words have no names of their own, so the order in which a dialog
 * inserts its groups, and the order of items in a group, must match what its two functions expect.
 */
#include "options/okno_opcji.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "options/opcjeprg.h"
#include "platform/base/mazovia.h"
#include "platform/ui/button.h"
#include "platform/ui/check_boxes.h"
#include "platform/ui/label.h"
#include "platform/ui/radio_buttons.h"
#include "polish/msglayout.h"
#include "polish/plstd.h"
#include "views/wykonaj.h"

namespace mtw {

TOkienko::Bytes TOkienko::ToBytes() const {
    Bytes b{};
    PutRecordWord(b, 0, W1);
    PutRecordWord(b, 2, W2);
    PutRecordWord(b, 4, W3);
    return b;
}

TOkienko TOkienko::FromBytes(const Bytes& b) {
    return {GetRecordWord(b, 0), GetRecordWord(b, 2), GetRecordWord(b, 4)};
}

// The search starts at entry 1, so a short delay such as 10 still gives 1 and not "off". For 45
// both 30 and 60 are 15 away, and the strict comparison keeps the earlier entry, 1; 400 gives 3,
// the entry for 300.
uint16_t IndeksCzasu(uint16_t czas) {
    if (czas == 0) return 0;
    uint16_t best = 1;
    for (uint16_t i = 1; i < kCzasyWygaszacza.size(); ++i) {
        if (kCzasyWygaszacza[i] == czas) return i;
        if (std::abs(int{kCzasyWygaszacza[i]} - int{czas}) <
            std::abs(int{kCzasyWygaszacza[best]} - int{czas})) {
            best = i;
        }
    }
    return best;
}

TOkienko WypelnijEkran(const TOpcjePrg& o) {
    TOkienko r;
    // A standard beyond the four is shown as Mazovia, the one in effect then.
    const uint16_t std = o.ShowStdPlLiter();
    r.W1 = std <= pl1250 ? std : uint16_t{plMazovia};
    r.W2 = o.IsPlScreen() ? 1 : 0;
    r.W3 = IndeksCzasu(o.ShowScreenSaverTime());
    return r;
}

void ZapiszEkran(const TOkienko& r, TOpcjePrg& o) {
    // A standard that was shown as Mazovia for want of its own entry is stored as Mazovia once the
    // dialog is accepted.
    o.SetStdPlLiter(r.W1);
    o.SetPlScreen(r.W2 == 1);
    // An index outside the list counts as "off", which keeps the table access in range. Flag and
    // delay are set together: 3 turns the saver on with 300 seconds, 0 turns it off with a delay
    // of 0.
    const uint16_t i = r.W3 < kCzasyWygaszacza.size() ? r.W3 : 0;
    o.SetScreenSaver(i != 0);
    o.SetScreenSaverTime(kCzasyWygaszacza[i]);
}

TOkienko WypelnijKlawiature(const TOpcjePrg& o) {
    TOkienko r;
    // Emulation is tested first, so a right-Alt flag left set without it still shows as 0.
    r.W1 = !o.IsPlKeyboard() ? 0 : o.IsPrawyAlt() ? 1 : 2;
    return r;
}

void ZapiszKlawiature(const TOkienko& r, TOpcjePrg& o) {
    // A value other than 1 or 2 means no emulation, and the right-Alt flag is then cleared too.
    const bool emulacja = r.W1 == 1 || r.W1 == 2;
    o.SetPlKeyboard(emulacja);
    o.SetPrawyAlt(emulacja && r.W1 == 1);
}

TOkienko WypelnijZapis(const TOpcjePrg& o) {
    TOkienko r;
    // One bit for each check box in the order TOkno3 lists them: options alone give 1, the log
    // alone 2, both 3.
    r.W1 = static_cast<uint16_t>((o.IsSaveOpc() ? 1 : 0) | (o.IsSaveLog() ? 2 : 0));
    return r;
}

void ZapiszZapis(const TOkienko& r, TOpcjePrg& o) {
    o.SetSaveOpc((r.W1 & 1) != 0);
    o.SetSaveLog((r.W1 & 2) != 0);
}

TOknoOpcji::TOknoOpcji(int width, int height, std::string_view title)
    : TEnterNextDialog(TRect(0, 0, width, height), title) {
    options |= ofCentered;
}

void TOknoOpcji::Zakoncz(int y) {
    auto ok = std::make_unique<TButton>(TRect(4, y, 16, y + 2), "~O~k", cmOK, bfNormal);
    // Set before the move, after which `ok` no longer holds the button.
    ok->helpCtx = hcOKBtn;
    Insert(std::move(ok));
    auto anuluj =
        std::make_unique<TButton>(TRect(19, y, 31, y + 2), "~A~nuluj", cmCancel, bfNormal);
    anuluj->helpCtx = hcCancelBtn;
    Insert(std::move(anuluj));
    ResetCurrent();
}

namespace {

std::string Ps(const std::string& mazovia) {
    return PS(plMazovia, mazovia);
}

// The group takes ownership of the control; the returned pointer lets the caller tie a label to
// it.
template <class T>
T* Grupa(TGroup& g, const TRect& r, std::vector<std::string> items, uint16_t hc) {
    T* v = g.Insert(std::make_unique<T>(r, std::move(items)));
    v->helpCtx = hc;
    return v;
}

}  // namespace

TOkno1::TOkno1() : TOknoOpcji(38, 19, "Ekran") {
    // The chosen position is stored unchanged as the number of the standard, so these items cannot
    // be reordered freely.
    auto* standard = Grupa<TRadioButtons>(
        *this, TRect(3, 3, 35, 7),
        {"~L~atin2 (CP 852)", "~M~azovia", "A~S~CII", "~W~indows Pl - CP 1250"}, hcPlStd1);
    Insert(std::make_unique<TLabel>(TRect(2, 2, 35, 3), Ps(MZ("Standad wyświetlania liter")),
                                    standard));
    auto* emulacja = Grupa<TCheckBoxes>(*this, TRect(3, 9, 35, 10), {"~E~mulowanie"}, hcEmuluj);
    Insert(std::make_unique<TLabel>(TRect(2, 8, 17, 9), Ps(MZ("Polskie litery")), emulacja));
    // Items stand in the order of kCzasyWygaszacza, "5 min." at position 3 like 300 there; a delay
    // added to one must be added to the other.
    auto* wygaszacz = Grupa<TRadioButtons>(
        *this, TRect(3, 12, 35, 15),
        {Ps(MZ("~W~yłączony")), "30 sek.", "1 min.", "5 min.", "10 min.", "30 min."}, hcWygaszacz);
    Insert(std::make_unique<TLabel>(TRect(2, 11, 35, 12), Ps(MZ("Wygaszacz ekranu")), wygaszacz));
    Zakoncz(16);
}

TOkno2::TOkno2() : TOknoOpcji(38, 10, "Klawiatura") {
    auto* klawiatura = Grupa<TRadioButtons>(
        *this, TRect(3, 3, 35, 6), {"~B~ez emulowania", "~P~rawy alt", "~O~bydwa alty (XT)"},
        hcSOKPolska);
    Insert(std::make_unique<TLabel>(TRect(2, 2, 25, 3), "Polska klawiatura", klawiatura));
    Zakoncz(7);
}

TOkno3::TOkno3() : TOknoOpcji(38, 9, "Zapisywanie") {
    auto* zapis =
        Grupa<TCheckBoxes>(*this, TRect(3, 3, 35, 5),
                           {"O~p~cje przy wychodzeniu", Ps(MZ("Plik ~U~ruchomień"))}, hcSOZZOpcje);
    Insert(std::make_unique<TLabel>(TRect(2, 2, 25, 3), "Zapisuj", zapis));
    Zakoncz(6);
}

namespace {

// Cancelling returns before `zapisz`, so the options stay as they were. UwzglednijOpcje comes last
// because it reads the values just stored.
template <class Okno>
void Wykonaj(TOpcjePrg& o, TOkienko (*wypelnij)(const TOpcjePrg&),
             void (*zapisz)(const TOkienko&, TOpcjePrg&)) {
    TOkienko::Bytes rec = wypelnij(o).ToBytes();
    if (WykonajOknoDialogowe(std::make_unique<Okno>(), rec) == cmCancel) return;
    zapisz(TOkienko::FromBytes(rec), o);
    o.UwzglednijOpcje();
}

}  // namespace

void OpcjeEkranu(TOpcjePrg& o) {
    Wykonaj<TOkno1>(o, WypelnijEkran, ZapiszEkran);
}
void OpcjeKlawiatury(TOpcjePrg& o) {
    Wykonaj<TOkno2>(o, WypelnijKlawiature, ZapiszKlawiature);
}
void OpcjeZapisu(TOpcjePrg& o) {
    Wykonaj<TOkno3>(o, WypelnijZapis, ZapiszZapis);
}

}  // namespace mtw
