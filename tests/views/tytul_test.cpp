// The title views: conversion at drawing, the text set through the data
// record, and the marked colour.

#include <memory>

#include "platform/base/mazovia.h"
#include "platform/ui/dialog.h"
#include "support/pl_fixture.h"
#include "views/tytul.h"

namespace mtw {
namespace {

// Gives each test an empty dialog on the desktop, since a view has to be inserted before its row
// can be read from the screen.
class TytulTest : public testing::PlUiTest {
  protected:
    void SetUp() override {
        PlUiTest::SetUp();
        dlg = TProgram::deskTop->Insert(std::make_unique<TDialog>(TRect(0, 0, 40, 8), "t"));
    }
    std::string Row(const TView* v, int width) {
        // Drawing has to be flushed first, or the terminal would still show the earlier contents.
        app->Flush();
        const TPoint p = v->MakeGlobal({0, 0});
        return term->Text(p.x, p.y, width);
    }
    TDialog* dlg = nullptr;
};

TEST_F(TytulTest, TytulShowsTheStandardOfTheMomentAndKeepsMazovia) {
    auto* t = dlg->Insert(std::make_unique<TTytul>(TRect(2, 2, 20, 3), MZ("Błąd")));
    plStandard = plNPL;
    t->DrawView();
    EXPECT_EQ(Row(t, 4), "Blad");
    EXPECT_EQ(t->GetText(), "Blad");
    // Going back to Mazovia brings the Polish letters back, which works only if the view keeps the
    // original text and converts a copy: "Blad" could not be turned back.
    plStandard = plMazovia;
    EXPECT_EQ(t->GetText(), MZ("Błąd"));
}

TEST_F(TytulTest, StaticTakesItsTextFromTheRecordUpToItsLength) {
    auto* s = dlg->Insert(std::make_unique<TStatic>(TRect(2, 3, 30, 4), 5));
    // The record is a length byte followed by 5 characters, so 6 bytes.
    EXPECT_EQ(s->DataSize(), 6u);
    EXPECT_EQ(s->GetText(), " ");
    // The length byte is 3, so the text ends after "abc" and the x bytes behind it are not shown.
    const uint8_t rec[] = {3, 'a', 'b', 'c', 'x', 'x', 'x'};
    s->SetData(rec);
    EXPECT_EQ(Row(s, 4), "abc ");
    // a length byte beyond the field is held to the field
    const uint8_t longer[] = {9, 'q', 'w', 'e', 'r', 't', 'y'};
    // The span is cut to the 6 bytes of the record. The length byte claims 9, but only the 5
    // characters of the field are taken and the 'y' stays outside.
    s->SetData(std::span<const uint8_t>(longer, 6));
    EXPECT_EQ(s->GetText(), "qwert");
}

TEST_F(TytulTest, MarkedTitleTakesTheFrameColourAndTheShortcutOneOnMonochrome) {
    TTytulPyt plain(TRect(0, 0, 5, 1), "a", false);
    TTytulPyt marked(TRect(0, 0, 5, 1), "a", true);
    EXPECT_EQ(plain.GetPalette(), TPalette{6});
    EXPECT_EQ(marked.GetPalette(), TPalette{2});
    // appPalette is shared by the whole program, so it is put back before the drawing below and
    // for later tests.
    const int saved = TProgram::appPalette;
    TProgram::appPalette = apBlackWhite;
    EXPECT_EQ(marked.GetPalette(), TPalette{2});
    TProgram::appPalette = apMonochrome;
    EXPECT_EQ(marked.GetPalette(), TPalette{9});
    EXPECT_EQ(plain.GetPalette(), TPalette{6});
    TProgram::appPalette = saved;
    // on the screen the marked one differs from the plain one
    auto* a = dlg->Insert(std::make_unique<TTytulPyt>(TRect(2, 4, 6, 5), "abc", false));
    auto* b = dlg->Insert(std::make_unique<TTytulPyt>(TRect(2, 5, 6, 6), "abc", true));
    app->Flush();
    const TPoint pa = a->MakeGlobal({0, 0}), pb = b->MakeGlobal({0, 0});
    EXPECT_NE(term->Attr(pa.x, pa.y), term->Attr(pb.x, pb.y));
}

}  // namespace
}  // namespace mtw
