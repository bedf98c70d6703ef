#pragma once
// Text that the user reads: lines break at CR (an LF right after it is
// skipped), long lines wrap at spaces, and a line that begins with the
// character 3 is centred, as are the lines it wraps into.

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/view.h"

namespace mtw {

class TStaticText : public TView {
  public:
    TStaticText(const TRect& bounds, std::string_view text);

    void Draw() override;
    TPalette GetPalette() const override { return {6}; }
    // The text to show; derived views may show another than they hold.
    virtual std::string GetText() const { return text; }
    void SetText(std::string_view t);

  protected:
    std::string text;
};

// Lays `text` out as TStaticText shows it in `width` columns: each line with
// the column it starts at. Stops after `max_lines` lines.
struct TextLine {
    int x;
    std::string text;
};
std::vector<TextLine> LayOutText(std::string_view text, int width, int max_lines);

}  // namespace mtw
