#pragma once
// The report of a question bank's import, shown before the new test opens:
// every skipped question and every note with its line number, then the
// counts, in a list the teacher scrolls with Up, Down, PgUp and PgDn. OK
// (Enter) or Esc closes it.

#include <string>
#include <vector>

#include "platform/ui/dialog.h"

namespace mtw {

class TListBox;

class TRaportImportu : public TDialog {
  public:
    // `naglowek` (Mazovia) names the file and its format above the list;
    // `linie` are the report's lines in UTF-8, wrapped to the list's width.
    TRaportImportu(const std::string& naglowek, const std::vector<std::string>& linie);

    TListBox* lista = nullptr;
};

// The report's lines for the screen: Mazovia (a letter it lacks shown as
// '?'), a line wider than `szerokosc` broken at its last space that fits
// (hard where there is none), its further lines indented by two.
std::vector<std::string> LinieRaportu(const std::vector<std::string>& linie, int szerokosc);

// Runs the report window on the desktop until it is closed.
void PokazRaportImportu(const std::string& naglowek, const std::vector<std::string>& linie);

}  // namespace mtw
