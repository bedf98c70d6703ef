// Data records of dialogs: the controls' data in insertion order.

#include <array>
#include <memory>

#include "platform/ui/button.h"
#include "platform/ui/check_boxes.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input_line.h"
#include "platform/ui/label.h"
#include "platform/ui/radio_buttons.h"
#include "platform/ui/static_text.h"
#include "ui_fixture.h"

namespace mtw {
namespace {

// Builds a dialog that mixes controls holding data with ones that hold none, and moves its data in
// and out as one flat byte record. SetData spreads a record over the controls and GetData gathers
// it again, each control using the bytes at an offset set by the sizes of those inserted before
// it. Changing the order or the maximum lengths in SetUp therefore shifts the offsets that the
// tests use as plain numbers.
class DataTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        dlg = std::make_unique<TDialog>(TRect(0, 0, 50, 16), "Dane");
        name = dlg->Insert(std::make_unique<TInputLine>(TRect(3, 2, 20, 3), 10));
        dlg->Insert(std::make_unique<TLabel>(TRect(2, 1, 10, 2), "~N~ame", name));
        boxes = dlg->Insert(std::make_unique<TCheckBoxes>(
            TRect(3, 4, 30, 6), std::vector<std::string>{"~F~irst", "~S~econd"}));
        // Takes no room in the record, so the radio buttons at offset 13 directly follow the check
        // boxes at 11.
        dlg->Insert(std::make_unique<TStaticText>(TRect(32, 4, 48, 5), "text"));
        radios = dlg->Insert(std::make_unique<TRadioButtons>(
            TRect(3, 7, 30, 10), std::vector<std::string>{"~A~lpha", "~B~eta", "~G~amma"}));
        number = dlg->Insert(std::make_unique<TInputLine>(TRect(3, 11, 10, 12), 3));
        dlg->Insert(std::make_unique<TButton>(TRect(20, 13, 30, 15), "~O~k", cmOK, bfDefault));
    }
    // Owns the dialog and, through it, the controls that the plain pointers below refer to.
    std::unique_ptr<TDialog> dlg;
    TInputLine* name = nullptr;
    TCheckBoxes* boxes = nullptr;
    TRadioButtons* radios = nullptr;
    TInputLine* number = nullptr;
};

// name (1 + 10), check boxes (2), radio buttons (2), number (1 + 3).
constexpr std::size_t kRecordSize = 11 + 2 + 2 + 4;

TEST_F(DataTest, RecordLayoutFollowsInsertionOrder) {
    EXPECT_EQ(dlg->DataSize(), kRecordSize);
    std::array<uint8_t, kRecordSize> in{};
    // A string is stored as its length, then its characters; the bytes left up to the maximum stay
    // zero here.
    in[0] = 3;
    in[1] = 'A';
    in[2] = 'n';
    in[3] = 'n';
    in[11] = 0x02;  // second box ticked
    // The same 0x02 means something else here: check boxes keep a bit for each box, radio buttons
    // the index of the chosen one, counted from 0.
    in[13] = 0x02;  // third radio button
    in[15] = 2;
    in[16] = '4';
    in[17] = '2';
    dlg->SetData(in);
    EXPECT_EQ(name->data, "Ann");
    EXPECT_EQ(boxes->value, 2);
    EXPECT_EQ(radios->value, 2);
    EXPECT_EQ(radios->sel, 2);
    EXPECT_EQ(number->data, "42");
    std::array<uint8_t, kRecordSize> out{};
    // Filled with a non-zero value so that the comparison also proves GetData writes the unused
    // tail of each string as zeros.
    out.fill(0xEE);
    dlg->GetData(out);
    EXPECT_EQ(out, in);
}

TEST_F(DataTest, EditsComeBackAtTheirControlsOffsets) {
    std::array<uint8_t, kRecordSize> rec{};
    dlg->SetData(rec);
    // Focus starts on the name; Space ticks the first box, Down moves the choice from item 0 to 1,
    // and Enter ends the dialog through its default button.
    term->Type("Zoë").Key(kbTab).Key(kbSpace).Key(kbTab).Key(kbDown).Key(kbTab).Type("7").Key(
        kbEnter);
    EXPECT_EQ(Exec(dlg.get()), cmOK);
    dlg->GetData(rec);
    EXPECT_EQ(rec[0], 3);
    EXPECT_EQ(rec[1], 'Z');
    EXPECT_EQ(rec[2], 'o');
    EXPECT_EQ(rec[3], 0x89);  // ë in the video code page
    EXPECT_EQ(GetRecordWord(rec, 11), 1);
    EXPECT_EQ(GetRecordWord(rec, 13), 1);
    EXPECT_EQ(rec[15], 1);
    EXPECT_EQ(rec[16], '7');
}

TEST_F(DataTest, ARecordShorterThanTheDialogsDataIsRefused) {
    // One byte short, 18 instead of 19, is enough for both directions to throw.
    std::array<uint8_t, kRecordSize - 1> small{};
    EXPECT_THROW(dlg->SetData(small), std::length_error);
    EXPECT_THROW(dlg->GetData(small), std::length_error);
}

TEST_F(DataTest, InputLineTakesNoMoreThanItsMaximumFromARecord) {
    // The line holds at most 3 characters, so the length 200 is cut to 3 and is written back as 3.
    std::array<uint8_t, 4> rec{200, 'a', 'b', 'c'};  // claims 200 bytes
    number->SetData(rec);
    EXPECT_EQ(number->data, "abc");
    std::array<uint8_t, 4> back{};
    number->GetData(back);
    EXPECT_EQ(back, (std::array<uint8_t, 4>{3, 'a', 'b', 'c'}));
}

}  // namespace
}  // namespace mtw
