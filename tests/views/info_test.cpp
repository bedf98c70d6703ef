// The information bar and the error report inside the application.

#include <memory>

#include "platform/base/mazovia.h"
#include "support/pl_fixture.h"
#include "views/info.h"
#include "views/tm.h"

namespace mtw {
namespace {

class InfoTest : public testing::PlUiTest {
  protected:
    std::string LastLine() {
        app->Flush();
        return term->Text(height_ - 1);
    }
};

TEST_F(InfoTest, TheBarCoversTheLastLineWithALeadingSpaceInTheMenuColour) {
    const std::string status = LastLine();
    ShowInfo(MZ("Odczytuję test..."));
    ASSERT_NE(MM, nullptr);
    EXPECT_EQ(MM->GetBounds(), TRect(0, height_ - 1, width_, height_));
    app->Flush();
    const std::string text = " " + MZ("Odczytuję test...");
    for (int x = 0; x < static_cast<int>(text.size()); ++x) {
        EXPECT_EQ(term->Char(x, height_ - 1), static_cast<uint8_t>(text[x])) << x;
    }
    EXPECT_EQ(term->Attr(0, height_ - 1), app->MapColor(2));
    HideInfo();
    EXPECT_EQ(MM, nullptr);
    EXPECT_EQ(LastLine(), status);
}

TEST_F(InfoTest, ASecondBarReplacesTheFirstAndHidingTwiceIsHarmless) {
    ShowInfo("pierwszy");
    TM* first = MM;
    ShowInfo("drugi");
    EXPECT_EQ(MM, first);
    EXPECT_EQ(LastLine().substr(0, 7), " drugi ");
    int bars = 0;
    for (TView* v : app->SubViews()) bars += dynamic_cast<TM*>(v) != nullptr;
    EXPECT_EQ(bars, 1);
    HideInfo();
    HideInfo();
    EXPECT_EQ(MM, nullptr);
}

// The work a bar announces fetches no events until it is done, so nothing
// else would send the bar to the terminal before the work starts.
TEST_F(InfoTest, TheBarIsOnTheTerminalAsSoonAsItIsShownOrReplaced) {
    LastLine();
    // What the terminal shows on the last line, no flush asked for.
    auto shown = [this](std::size_t n) {
        std::string s;
        for (int x = 0; x < static_cast<int>(n); ++x)
            s += static_cast<char>(term->Char(x, height_ - 1));
        return s;
    };
    const std::string reading = " " + MZ("Odczytuję GEOGRAF.MTW");
    ShowInfo(MZ("Odczytuję GEOGRAF.MTW"));
    EXPECT_EQ(shown(reading.size()), reading);
    const std::string writing = " " + MZ("Zapisuję GEOGRAF.BAK");
    ShowInfo(MZ("Zapisuję GEOGRAF.BAK"));
    EXPECT_EQ(shown(writing.size()), writing);
    HideInfo();
}

TEST_F(InfoTest, TheTextIsShownInTheStandardOfTheMoment) {
    plStandard = plNPL;
    ShowInfo(MZ("Zapisuję"));
    EXPECT_EQ(LastLine().substr(0, 10), " Zapisuje ");
    HideInfo();
}

TEST_F(InfoTest, AnErrorIsAnErrorBoxWithOk) {
    ShowBlad(MZ("Błąd odczytu pliku z opcjami [X.OPC]! "));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, MZ("Błąd odczytu pliku z opcjami [X.OPC]! "));
    EXPECT_EQ(messages[0].options, mfError | mfOKButton);
}

}  // namespace
}  // namespace mtw
