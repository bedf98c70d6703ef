/*
 * Checks the caption and the button row worked out for a message box, without drawing one. The
 * kind in the flags and the global PlMsgOn choose the caption; the button bits, the language and
 * the box size give a list of buttons with their text, command, help context and position. PlMsgOn
 * is shared, so the fixture puts it back after each test.
 */
#include "polish/msglayout.h"

#include <gtest/gtest.h>

#include "platform/base/mazovia.h"
#include "platform/ui/commands.h"

namespace mtw {
namespace {

class MsgLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override { saved_ = PlMsgOn; }
    void TearDown() override { PlMsgOn = saved_; }
    bool saved_ = false;
};

TEST_F(MsgLayoutTest, CaptionsFollowTheKindAndTheLanguage) {
    PlMsgOn = true;
    EXPECT_EQ(MsgTitle(mfWarning), MZ("Ostrzeżenie"));
    EXPECT_EQ(MsgTitle(mfError | mfOKButton), MZ("Błąd"));
    EXPECT_EQ(MsgTitle(mfInformation | mfYesNoCancel), MZ("Informacja"));
    EXPECT_EQ(MsgTitle(mfConfirmation), MZ("Potwierdzenie"));
    PlMsgOn = false;
    EXPECT_EQ(MsgTitle(mfError), "Error");
    EXPECT_EQ(MsgTitle(mfConfirmation), "Confirm");
}

TEST_F(MsgLayoutTest, OneButtonIsCentredOnTheRowThreeAboveTheBottom) {
    PlMsgOn = true;
    const auto b = MsgButtons(mfError | mfOKButton, 40, 9);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].text, "O~K~");
    EXPECT_EQ(b[0].command, cmOK);
    EXPECT_EQ(b[0].helpCtx, hcOKBtn);
    // A button is 10 columns wide, so x is (40 - 10) / 2 = 15, and y is 9 - 3 = 6.
    EXPECT_EQ(b[0].x, 15);
    EXPECT_EQ(b[0].y, 6);
}

TEST_F(MsgLayoutTest, YesNoCancelComeInOrderTwoColumnsApartAndCentred) {
    PlMsgOn = true;
    const auto b = MsgButtons(mfConfirmation | mfYesNoCancel, 40, 9);
    ASSERT_EQ(b.size(), 3u);
    const char* texts[] = {"~T~ak", "~N~ie", "Anuluj"};
    const uint16_t cmds[] = {cmYes, cmNo, cmCancel};
    const uint16_t helps[] = {hcYesBtn, hcNoBtn, hcCancelBtn};
    // Three buttons of 10 and two gaps of 2 take 34 columns, which puts the buttons at 3, 15 and
    // 27.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(b[i].text, texts[i]);
        EXPECT_EQ(b[i].command, cmds[i]);
        EXPECT_EQ(b[i].helpCtx, helps[i]);
        EXPECT_EQ(b[i].x, 3 + 12 * i);  // (40 - 34) / 2
    }
}

TEST_F(MsgLayoutTest, OrderIsFixedWhateverTheBitsAndEnglishHasItsOwnTexts) {
    PlMsgOn = false;
    // The result has its own order: Yes, No, OK, Cancel. Four buttons take 4 * 10 + 3 * 2 = 46
    // columns.
    const auto b = MsgButtons(mfCancelButton | mfOKButton | mfYesButton | mfNoButton, 60, 12);
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(b[0].text, "~Y~es");
    EXPECT_EQ(b[1].text, "~N~o");
    EXPECT_EQ(b[2].text, "O~K~");
    EXPECT_EQ(b[3].text, "Cancel");
    EXPECT_EQ(b[0].x, 7);  // (60 - 46) / 2
    EXPECT_EQ(b[3].y, 9);
}

TEST_F(MsgLayoutTest, NoButtonBitsGiveNoButtons) {
    EXPECT_TRUE(MsgButtons(mfInformation, 40, 9).empty());
}

}  // namespace
}  // namespace mtw
