#pragma once
// The arithmetic of the question screens, apart from any view: how wide the
// window is, how the question and its answers wrap, how many rows they take,
// where the answer buttons stand, and how the whole fits the desktop.
//
// A screen is the frame row and one empty row, then the text part (the
// question, an empty row, each answer and an empty row after it), then a
// fixed bottom part with the controls and the bottom frame row that carries
// the question counter. When the desktop is too low for the text part, the
// window takes the desktop's height and only the text part scrolls; the
// controls stay at the bottom.

#include <cstdint>
#include <string>
#include <vector>

#include "model/pytanie.h"
#include "platform/ui/geometry.h"

namespace mtw {

// The gap left of each answer button and right of the last one, as the last
// choice screen computed it.
extern uint8_t RPrz;

// Width of a choice screen when the question gives none (Rozmiar 0).
constexpr int kSzerWyboru = 55;
// Width of the written-answer screen.
constexpr int kSzerWpisu = 60;
// An answer button is this wide, its shadow included, and two rows high.
constexpr int kSzerPrzycisku = 8;
// Rows below the text part: an empty row, the buttons (two rows), an empty
// row and the bottom frame; for the input line of a written answer two more.
constexpr int kDolPrzyciskow = 5;
constexpr int kDolWpisu = 7;
// Rows above the text part: the frame and an empty row.
constexpr int kGora = 2;
// Fewer visible text rows than this would leave no room for a scroll bar.
constexpr int kMinWidoczne = 3;

// The title of the acknowledge button; the choice question marks it whole as
// its hot key, the written answer shows it plain.
inline constexpr const char* kTytulPotwierdzenia = "Wciśńij dowolny klawisz";

// Word wrapping as the dialogs do it (the first line with margin `Linia1`,
// the others with `Linia2`, margins above 5 taken as 5, widths below 10 as
// 10, lines separated by CR), but nothing is dropped: a question of 255
// characters with its margin or an answer with its label is longer than 255
// and is shown whole. Returns the number of lines.
int ZawinTekst(uint8_t Linia1, uint8_t Linia2, std::string& Lancuch, int DlLini);

// What the bottom part of a screen holds.
enum class DolEkranu { kPrzyciski, kPotwierdzenie, kWpis };

// The narrowest window whose bottom part still fits: answer buttons with a
// gap of at least one column, the acknowledge button with its title, the
// counter on the frame, and texts at least 10 columns wide.
int NajmniejszaSzerokosc(DolEkranu dol, int IleOdp);
// The width of a screen: `chciana` widened to the least width for its
// bottom part and narrowed to the desktop, but never below that least width.
int SzerokoscEkranu(int chciana, DolEkranu dol, int IleOdp, int SzerPulpitu);

// RPrz for a window W columns wide with `IleOdp` buttons: (W − 2 − 8 × n) /
// (n + 1), halves rounded away from zero; never below 0.
uint8_t OdstepPrzyciskow(int W, int IleOdp);
// Button i (1-based) of a window H rows high with the gap `rprz`.
TRect MiejscePrzycisku(int i, int rprz, int H);

// One text of the screen: wrapped, with the row it takes in the text part
// (0 for the first row under the empty row below the frame).
struct BlokTekstu {
    std::string Tekst;
    int Wiersz = 0;
    int Linie = 0;
    bool Wybrane = false;
};

struct UkladPytania {
    int Szer = 0;                   // window width
    int Dol = kDolPrzyciskow;       // rows of the bottom part
    int Tresc = 0;                  // rows of the text part
    std::vector<BlokTekstu> Bloki;  // the question first, then the answers
    // The height the whole screen needs.
    int Wys() const { return kGora + Tresc + Dol; }
};

// The question and its first `IleOdp` answers, each behind its label
// (`Etykiety`[i] such as "b)"), wrapped for a window `SzerOkna` wide; answer i is
// marked when `Wybrane`[i].
UkladPytania UkladWyboru(const Pytanie& p, int IleOdp, const std::vector<std::string>& Etykiety,
                         const std::vector<bool>& Wybrane, int SzerOkna, DolEkranu dol);
// The question alone over an input line, for a window `SzerOkna` wide.
UkladPytania UkladWpisu(const Pytanie& p, int SzerOkna);

// Where a screen goes on a desktop of size `Pulpit`.
struct Miejsce {
    TRect Okno;        // the window's bounds on the desktop
    int Widoczne = 0;  // rows of the text part on the screen
    int Tresc = 0;     // rows of the whole text part
    bool Przewijany() const { return Widoczne < Tresc; }
};
// Centres the screen; a screen higher than the desktop takes the desktop's
// height (at least enough for kMinWidoczne text rows) and its text part
// scrolls. The window never starts left of or above the desktop.
Miejsce Rozmiesc(const UkladPytania& u, TPoint Pulpit);

}  // namespace mtw
