#pragma once
// The window in which a question shows itself during a test or a learning
// run. The question places its views here and keeps them in these fields;
// the window (the test run) owns them as its subviews.

#include <array>

#include "platform/ui/dialog.h"

namespace mtw {

class TButton;
class TCountView;
class TNag;
class TPlInputLine;
class TTytul;

class TOkienko_T : public TDialog {
  public:
    using TDialog::TDialog;

    TCountView* Counter = nullptr;             // question counter on the bottom frame row
    TTytul* Tytul = nullptr;                   // the question text
    std::array<TTytul*, 4> Odp{};              // the answer texts
    std::array<TButton*, 4> Przycisk{};        // the answer buttons
    std::array<TPlInputLine*, 4> InputLine{};  // the lines of a written answer
    TNag* Naglowek = nullptr;                  // the loaded test's options; not owned
};

}  // namespace mtw
