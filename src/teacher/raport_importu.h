#pragma once
// The report of a question bank's import, shown before the new test opens:
// every skipped question and every note with its line number, then the
// counts, in a text the teacher scrolls with Up, Down, PgUp and PgDn. OK
// (Enter) or Esc closes it.

#include <string>
#include <vector>

#include "platform/ui/dialog.h"

namespace mtw {
class TScrollBar;
}  // namespace mtw

namespace mtw::nauczyciel {

// The report's text: read, not chosen from, so every key that moves moves
// the text itself, a line (Up, Down, the wheel) or a page at a time, and the
// scroll bar beside it shows and sets the first line shown.
class TTekstRaportu : public TView {
  public:
    TTekstRaportu(const TRect& bounds, TScrollBar* pasek, std::vector<std::string> linie);
    void Draw() override;
    void HandleEvent(TEvent& event) override;
    TPalette GetPalette() const override;
    // Shows the text from line `y` on (kept within the text).
    void PrzewinDo(int y);
    TScrollBar* pasek() const { return pasek_; }

    int gora = 0;  // the first line shown

  private:
    int Najdalej() const;
    TScrollBar* pasek_;
    std::vector<std::string> linie_;
};

class TRaportImportu : public TDialog {
  public:
    // `naglowek` (Mazovia) names the file and its format above the text;
    // `linie` are the report's lines in UTF-8, wrapped to the text's width.
    TRaportImportu(const std::string& naglowek, const std::vector<std::string>& linie);

    TTekstRaportu* tekst = nullptr;
};

// The report's lines for the screen: Mazovia (a letter it lacks shown as
// '?'), a line wider than `szerokosc` broken at its last space that fits
// (hard where there is none), its further lines indented by two.
std::vector<std::string> LinieRaportu(const std::vector<std::string>& linie, int szerokosc);

// Runs the report window on the desktop until it is closed.
void PokazRaportImportu(const std::string& naglowek, const std::vector<std::string>& linie);

}  // namespace mtw::nauczyciel
