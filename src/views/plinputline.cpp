#include "views/plinputline.h"

#include <utility>

#include "polish/plstd.h"

namespace mtw {

void TPlInputLine::Draw() {
    // The conversion keeps the length, so cursor and selection still fit.
    std::string shown = PS(plMazovia, data);
    std::swap(data, shown);
    TInputLine::Draw();
    std::swap(data, shown);
}

}  // namespace mtw
