/*
 * Picks a message box's caption and buttons from the bits of `options`, in the language PlMsgOn
 * selects at the time of each call, without touching any view.
 */
#include "polish/msglayout.h"

#include "platform/base/mazovia.h"
#include "platform/ui/commands.h"

namespace mtw {

bool PlMsgOn = false;

namespace {

struct ButtonKind {
    uint16_t bit;
    uint16_t command;
    uint16_t helpCtx;
    const char* english;
    const char* polish;
};

// The order here is the order on screen, left to right.
constexpr ButtonKind kButtons[] = {
    {mfYesButton, cmYes, hcYesBtn, "~Y~es", "~T~ak"},
    {mfNoButton, cmNo, hcNoBtn, "~N~o", "~N~ie"},
    {mfOKButton, cmOK, hcOKBtn, "O~K~", "O~K~"},
    {mfCancelButton, cmCancel, hcCancelBtn, "Cancel", "Anuluj"},
};

}  // namespace

const std::string& MsgTitle(uint16_t options) {
    static const std::string kEnglish[] = {"Warning", "Error", "Information", "Confirm"};
    static const std::string kPolish[] = {MZ("Ostrzeżenie"), MZ("Błąd"), MZ("Informacja"),
                                          MZ("Potwierdzenie")};
    const unsigned kind = options & 3u;
    return PlMsgOn ? kPolish[kind] : kEnglish[kind];
}

std::vector<MsgButton> MsgButtons(uint16_t options, int width, int height) {
    std::vector<MsgButton> out;
    for (const ButtonKind& b : kButtons) {
        if (options & b.bit) {
            out.push_back({b.command, b.helpCtx, PlMsgOn ? b.polish : b.english, 0, height - 3});
        }
    }
    const int n = static_cast<int>(out.size());
    // The last button has no gap after it. Two buttons in a box 40 wide give 2 * 12 - 2 = 22, so
    // they start at columns 9 and 21.
    const int sum = n * (kMsgButtonWidth + kMsgButtonGap) - kMsgButtonGap;
    int x = (width - sum) / 2;
    for (MsgButton& b : out) {
        b.x = x;
        x += kMsgButtonWidth + kMsgButtonGap;
    }
    return out;
}

}  // namespace mtw
