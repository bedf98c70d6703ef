#pragma once
// The saver's star field: a window that covers every cell of the screen, its
// frame just outside it, on which dots come and go once a second.

#include <random>

#include "platform/ui/window.h"

namespace mtw {

class TSky : public TWindow {
  public:
    // Sized from the desktop: one cell beyond the screen on the left, the
    // top and the right, and below the last line, as inserted into the
    // application (whose coordinates start at the menu line).
    TSky();

    // Blanks in the active frame colour over the whole window.
    void Draw() override;

    std::minstd_rand& Random() { return random_; }

  private:
    std::minstd_rand random_;
};

// Redraws ten random rows of the saver window, each blank but for two tries
// at a star, so that dots appear and vanish at random.
void MakeInterior(TSky& sky);

}  // namespace mtw
