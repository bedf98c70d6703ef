// The " n z m " counter on a dialog's bottom frame row: its text, its colours
// and where it is cut.

#include "views/count.h"

#include <memory>

#include "platform/stream/memstream.h"
#include "platform/ui/dialog.h"
#include "support/pl_fixture.h"

namespace mtw {
namespace {

class CountTest : public testing::PlUiTest {
  protected:
    void SetUp() override {
        PlUiTest::SetUp();
        dlg = TProgram::deskTop->Insert(std::make_unique<TDialog>(TRect(0, 0, 40, 8), "c"));
        counter = dlg->Insert(std::make_unique<TCountView>(TRect(5, 7, 20, 8)));
    }
    // The counter's row as shown, and the attribute of each of its cells.
    std::string Shown() {
        app->Flush();
        const TPoint p = counter->MakeGlobal({0, 0});
        return term->Text(p.x, p.y, counter->size.x);
    }
    uint8_t AttrAt(int x) {
        app->Flush();
        const TPoint p = counter->MakeGlobal({x, 0});
        return term->Attr(p.x, p.y);
    }
    uint8_t DialogColor(int entry) const { return dlg->MapColor(static_cast<uint8_t>(entry)); }

    TDialog* dlg = nullptr;
    TCountView* counter = nullptr;
};

TEST_F(CountTest, StartsAtOneOfZeroInTheAlternativeColours) {
    EXPECT_EQ(counter->Current, 1);
    EXPECT_EQ(counter->Count, 0);
    EXPECT_EQ(Shown(), " 1 z 0 ════════");
    EXPECT_EQ(AttrAt(1), DialogColor(9));  // the current number: label shortcut
    EXPECT_EQ(AttrAt(0), DialogColor(8));  // the rest of the text: selected label
    EXPECT_EQ(AttrAt(3), DialogColor(8));
    EXPECT_EQ(AttrAt(10), DialogColor(2));      // the frame line goes on
    EXPECT_NE(DialogColor(9), DialogColor(2));  // so the number stands out
}

TEST_F(CountTest, UpToTheTotalEverythingTakesTheActiveFrameColour) {
    counter->SetCount(12);
    counter->SetCurrent(12);
    EXPECT_EQ(Shown(), " 12 z 12 ══════");
    for (int x : {0, 1, 2, 5, 8, 12}) EXPECT_EQ(AttrAt(x), DialogColor(2)) << x;
    counter->SetCurrent(13);
    EXPECT_EQ(AttrAt(1), DialogColor(9));
}

TEST_F(CountTest, WideNumbersWidenTheTextAndAreCutAtTheRightEdge) {
    counter->SetCount(345);
    counter->SetCurrent(12);
    EXPECT_EQ(Shown(), " 12 z 345 ═════");
    counter->SetCount(2000000000);
    counter->SetCurrent(-5);
    EXPECT_EQ(Shown(), " -5 z 200000000");
    // and nothing is written beyond the view
    const TPoint after = counter->MakeGlobal({counter->size.x, 0});
    EXPECT_EQ(term->Text(after.x, after.y, 1), "═");
}

TEST_F(CountTest, ComparesSignedNumbers) {
    counter->SetCount(-1);
    counter->SetCurrent(0);  // 0 > -1
    EXPECT_EQ(AttrAt(1), DialogColor(9));
    counter->SetCount(0);
    counter->SetCurrent(-3);
    EXPECT_EQ(AttrAt(1), DialogColor(2));
}

}  // namespace
}  // namespace mtw

namespace mtw {
namespace {

TEST(CountStream, ACounterComesBackAsItWasStored) {
    RegisterCount();
    TCountView c(TRect(5, 15, 19, 16));
    c.SetCount(345);
    c.SetCurrent(-12);
    c.helpCtx = 7;
    TMemoryStream m;
    m.Put(&c);
    ASSERT_EQ(m.Status, stOk);
    m.Seek(0);
    EXPECT_EQ(m.ReadU16(), 992);
    m.Seek(0);
    std::unique_ptr<TObject> o = m.Get();
    auto* back = dynamic_cast<TCountView*>(o.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetBounds(), TRect(5, 15, 19, 16));
    EXPECT_EQ(back->Current, -12);
    EXPECT_EQ(back->Count, 345);
    EXPECT_EQ(back->helpCtx, 7);
    // the last 8 bytes are Current and Count, little-endian
    const int64_t end = m.GetSize();
    m.Seek(end - 8);
    EXPECT_EQ(m.ReadI32(), -12);
    EXPECT_EQ(m.ReadI32(), 345);
}

TEST(CountStream, ATruncatedCounterIsRefused) {
    RegisterCount();
    TCountView c(TRect(0, 0, 10, 1));
    TMemoryStream m;
    m.Put(&c);
    m.Seek(m.GetSize() - 3);
    m.Truncate();
    m.Seek(0);
    EXPECT_EQ(m.Get(), nullptr);
}

}  // namespace
}  // namespace mtw
