#include "platform/term/line_drawing.h"

#include <gtest/gtest.h>

#include <string>

namespace mtw {
namespace {

// xterm's acsc, as its terminfo entry has it, and its way in and out.
const char* kXtermAcsc = "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";

TEST(LineDrawing, FramesShadesAndArrowsTakeTheTerminalsOwnSigns) {
    const LineDrawing xterm(kXtermAcsc, "\033(0", "\033(B");
    // The Linux console's set maps the letters to other bytes, entered by SO.
    const LineDrawing linux_console("++,,--..00__``aaffgghhiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~",
                                    "\016", "\017");
    const LineDrawing partial("qRxS", "<", ">");
    const struct {
        const char* what;
        char32_t glyph;
        const LineDrawing& set;
        std::string bytes;
    } cases[] = {
        {"a single line", U'─', xterm, "\033(0q\033(B"},
        {"a double line takes the single one", U'═', xterm, "\033(0q\033(B"},
        {"a double corner", U'╔', xterm, "\033(0l\033(B"},
        {"a corner of mixed lines", U'╜', xterm, "\033(0j\033(B"},
        {"a joint", U'╠', xterm, "\033(0t\033(B"},
        {"a cross", U'┼', xterm, "\033(0n\033(B"},
        {"the desktop's shade", U'░', xterm, "\033(0a\033(B"},
        {"a vertical on the console", U'║', linux_console, "\016x\017"},
        {"a block the console has", U'█', linux_console, "\0160\017"},
        {"an arrow the console has", U'▼', linux_console, "\016.\017"},
        {"an arrow xterm's set lacks", U'▼', xterm, ""},
        {"no sign for it in any set", U'▀', xterm, ""},
        {"a letter is no line", U'a', xterm, ""},
        {"the terminal's own byte for the letter", U'│', partial, "<S>"},
        {"a set without the corner", U'┌', partial, ""},
        {"no set at all", U'─', LineDrawing(), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.set.Bytes(c.glyph), c.bytes) << c.what;
}

// A run of signs with nothing sent between them shares one enter and leave;
// anything between (a move, a colour) starts a new one.
TEST(LineDrawing, ARunOfSignsIsEnteredOnce) {
    const LineDrawing xterm(kXtermAcsc, "\033(0", "\033(B");
    std::string out = "X";
    std::size_t end = std::string::npos;
    EXPECT_TRUE(xterm.Append(U'╔', out, &end));
    EXPECT_TRUE(xterm.Append(U'═', out, &end));
    EXPECT_TRUE(xterm.Append(U'╗', out, &end));
    EXPECT_EQ(out, "X\033(0lqk\033(B");
    out += "\033[5;1H";
    EXPECT_TRUE(xterm.Append(U'║', out, &end));
    EXPECT_FALSE(xterm.Append(U'▀', out, &end));
    EXPECT_EQ(out, "X\033(0lqk\033(B\033[5;1H\033(0x\033(B");
}

TEST(LineDrawing, WithoutAWayInTheSetIsNotUsed) {
    EXPECT_EQ(LineDrawing(kXtermAcsc, "", "\033(B").Bytes(U'─'), "");
}

}  // namespace
}  // namespace mtw
