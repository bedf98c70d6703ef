// The dialog runner: a refused dialog never runs, the record goes in before
// the run and comes back unless the dialog was cancelled.

#include <array>
#include <memory>

#include "platform/ui/input_line.h"
#include "support/pl_fixture.h"
#include "views/wykonaj.h"

namespace mtw {
namespace {

// A dialog with one line of 5 characters, thus a record of 6 bytes. It can be told to refuse
// cmValid, and it reports its own destruction through a flag that must outlive it.
class LineDialog : public TDialog {
  public:
    explicit LineDialog(bool valid, bool* destroyed)
        : TDialog(TRect(0, 0, 30, 6), "x"), valid_(valid), destroyed_(destroyed) {
        line = Insert(std::make_unique<TInputLine>(TRect(2, 2, 20, 3), 5));
    }
    ~LineDialog() override { *destroyed_ = true; }
    // Only the cmValid question is answered from valid_; closing commands still go through the
    // usual checks of TDialog.
    bool Valid(uint16_t c) override { return c == cmValid ? valid_ : TDialog::Valid(c); }
    TInputLine* line;

  private:
    bool valid_;
    bool* destroyed_;
};

using WykonajTest = testing::PlUiTest;

TEST_F(WykonajTest, ARefusedDialogGivesCancelAndLeavesTheRecord) {
    bool destroyed = false;
    std::array<uint8_t, 6> rec = {3, 'a', 'b', 'c', 0, 0};
    const auto before = rec;
    EXPECT_EQ(WykonajOknoDialogowe(std::make_unique<LineDialog>(false, &destroyed), rec), cmCancel);
    EXPECT_EQ(rec, before);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(term->Pending(), 0u);  // nothing was run
}

TEST_F(WykonajTest, TheRecordGoesInAndComesBackForEveryEndButCancel) {
    for (uint16_t end : {cmOK, cmYes, cmNo}) {
        bool destroyed = false;
        std::array<uint8_t, 6> rec = {2, 'a', 'b', 0, 0, 0};
        auto d = std::make_unique<LineDialog>(true, &destroyed);
        // The pointer is taken before the dialog moves into the runner, and is used only while the
        // dialog runs.
        TInputLine* line = d->line;
        // The check shows the record already in the line before a key is typed. End then puts the
        // c behind "ab", so the length byte in the returned record grows from 2 to 3.
        term->Then([&] { EXPECT_EQ(line->data, "ab"); }).Key(kbEnd).Type("c");
        Press(end);
        EXPECT_EQ(WykonajOknoDialogowe(std::move(d), rec), end);
        EXPECT_EQ(rec, (std::array<uint8_t, 6>{3, 'a', 'b', 'c', 0, 0}));
        EXPECT_TRUE(destroyed);
    }
}

TEST_F(WykonajTest, CancelKeepsTheRecordAndNoRecordExchangesNothing) {
    bool destroyed = false;
    std::array<uint8_t, 6> rec = {1, 'z', 0, 0, 0, 0};
    // The line's text is changed before the Esc, so an unchanged record proves that nothing was
    // copied back.
    term->Type("qq").Key(kbEsc);
    EXPECT_EQ(WykonajOknoDialogowe(std::make_unique<LineDialog>(true, &destroyed), rec), cmCancel);
    EXPECT_EQ(rec, (std::array<uint8_t, 6>{1, 'z', 0, 0, 0, 0}));
    destroyed = false;
    Press(cmOK);
    EXPECT_EQ(WykonajOknoDialogowe(std::make_unique<LineDialog>(true, &destroyed)), cmOK);
    EXPECT_TRUE(destroyed);
}

TEST_F(WykonajTest, ARecordShorterThanTheDialogsDataIsRefused) {
    bool destroyed = false;
    // The record has 3 bytes against the 6 of the dialog's data. No keys are queued, because the
    // refusal has to come before the dialog runs.
    std::array<uint8_t, 3> rec = {2, 'a', 'b'};
    EXPECT_EQ(WykonajOknoDialogowe(std::make_unique<LineDialog>(true, &destroyed), rec), cmCancel);
    EXPECT_EQ(rec, (std::array<uint8_t, 3>{2, 'a', 'b'}));
    EXPECT_TRUE(destroyed);
}

}  // namespace
}  // namespace mtw
