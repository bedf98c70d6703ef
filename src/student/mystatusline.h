#pragma once
// The student program's status line: "~Esc~ Wyjście" and one short hint for
// what the student is doing (choosing, answering, waiting for the points).

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/geometry.h"
#include "polish/plstatusline.h"

namespace mtw::zdajacy {

// Help contexts of the student program: its menu items, the test run, the
// points window and the test chooser.
enum : uint16_t {
    hcKoniec = 1,
    hcWybor = 2,
    hcTest = 3,
    hcNauka = 4,
    hcPowrot = 5,
    hcTestowanie = 6,
    hcPunkty = 7,
    hcWyborPliku = 8,
};

// The hint for a help context (Mazovia, before display conversion); empty
// for a context without one.
std::string TekstPodpowiedzi(uint16_t help_ctx);

class TMyStatusLine : public plvision::TStatusLine {
  public:
    using plvision::TStatusLine::TStatusLine;
    std::string Hint(uint16_t help_ctx) override;
};

// The line on the bottom row of `r`, its texts in the display standard in
// force now.
std::unique_ptr<TMyStatusLine> NowaLiniaStatusu(TRect r);

}  // namespace mtw::zdajacy
