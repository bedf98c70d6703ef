// What the views put on the screen: palettes through the owners, frames,
// static text layout, shadows, and the screen following a resize.

#include <memory>

#include "platform/ui/button.h"
#include "platform/ui/dialog.h"
#include "platform/ui/static_text.h"
#include "platform/ui/window.h"
#include "ui_fixture.h"

namespace mtw {
namespace {

using DrawingTest = UiTest;

TEST(AppPalettes, EveryKindHasTheSameEntries) {
    EXPECT_EQ(CAppColor.Size(), 63);
    EXPECT_EQ(CAppBlackWhite.Size(), 63);
    EXPECT_EQ(CAppMonochrome.Size(), 63);
}

TEST_F(DrawingTest, ColoursMapThroughEveryOwnerToTheApplicationPalette) {
    // A view whose two entries map to its owner's 2 and 1.
    struct Probe : TView {
        Probe() : TView(TRect(1, 1, 3, 2)) {}
        TPalette GetPalette() const override { return {2, 1}; }
    };
    auto d = std::make_unique<TDialog>(TRect(0, 0, 20, 6), "x");
    auto* text = d->Insert(std::make_unique<TStaticText>(TRect(1, 1, 5, 2), "abc"));
    auto* probe = d->Insert(std::make_unique<Probe>());
    // Outside the program the chain ends at the dialog: entry 6 of a static
    // text is the dialog's entry 37, an index into a palette above it.
    EXPECT_EQ(text->MapColor(1), 37);
    TProgram::deskTop->Insert(std::move(d));
    auto* w = TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(0, 0, 20, 6), "w", 1));
    auto* wprobe = w->Insert(std::make_unique<Probe>());
    w->palette = wpCyanWindow;
    EXPECT_EQ(text->MapColor(1), CAppColor[37]);
    EXPECT_EQ(probe->MapColor(1), CAppColor[33]);  // dialog 2: active frame
    EXPECT_EQ(probe->MapColor(2), CAppColor[32]);
    EXPECT_EQ(wprobe->MapColor(1), CAppColor[17]);  // cyan window 2
    EXPECT_EQ(probe->GetColor(0x0201), CAppColor[33] | CAppColor[32] << 8);
    // Beyond a palette, or entry 0: the error attribute.
    EXPECT_EQ(probe->MapColor(3), kErrorAttr);
    EXPECT_EQ(probe->MapColor(0), kErrorAttr);
}

TEST_F(DrawingTest, MonochromeTerminalsGetTheMonochromePalette) {
    app.reset();
    auto t = std::make_unique<HeadlessTerminal>(80, 25, ColorMode::kMonochrome);
    TProgram mono(std::move(t));
    EXPECT_EQ(TProgram::appPalette, apMonochrome);
    EXPECT_EQ(mono.GetPalette(), CAppMonochrome);
}

TEST_F(DrawingTest, WindowFrameTitleNumberAndIcons) {
    TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(2, 1, 32, 9), "Okno", 3));
    app->Flush();
    auto rep = [](const char* s, int n) {
        std::string r;
        for (int i = 0; i < n; ++i) r += s;
        return r;
    };
    // Title centred, the number left of the zoom icon.
    EXPECT_EQ(term->Text(2, 1, 30), "╔═[■]" + rep("═", 7) + " Okno " + rep("═", 5) + "3═[↑]═╗");
    EXPECT_EQ(term->Text(2, 2, 30).substr(0, 3), "║");
    EXPECT_EQ(term->Attr(2, 1), CAppColor[9]);   // active frame of a blue window
    EXPECT_EQ(term->Attr(5, 1), CAppColor[10]);  // the close icon
    // A second window makes the first passive: single lines, no icons.
    TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(40, 1, 70, 9), "Drugie", 4));
    app->Flush();
    EXPECT_EQ(term->Text(2, 1, 30), "┌" + rep("─", 11) + " Okno " + rep("─", 9) + "3─┐");
    EXPECT_EQ(term->Attr(2, 1), CAppColor[8]);
}

TEST_F(DrawingTest, WindowsCastAShadowOnWhatIsBehindThem) {
    TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(2, 1, 22, 6), "w", 1));
    app->Flush();
    // Right of the window (two columns, from its second row) and below it.
    EXPECT_EQ(term->Attr(22, 2), kShadowAttr);
    EXPECT_EQ(term->Attr(23, 5), kShadowAttr);
    EXPECT_EQ(term->Attr(10, 6), kShadowAttr);
    EXPECT_EQ(term->Char(22, 2), 0xB0);  // the pattern stays, darkened
    EXPECT_EQ(term->Attr(22, 1), CAppColor[1]);
    EXPECT_EQ(term->Attr(3, 6), CAppColor[1]);
}

struct LayoutCase {
    const char* text;
    int width;
    std::vector<TextLine> want;
};

TEST(LayOutText, BreaksWrapsAndCentres) {
    const LayoutCase cases[] = {
        {"one\rtwo", 10, {{0, "one"}, {0, "two"}}},
        {"one\r\ntwo", 10, {{0, "one"}, {0, "two"}}},
        {"alpha beta gamma", 11, {{0, "alpha beta"}, {0, "gamma"}}},
        {"abcdefghijkl", 5, {{0, "abcde"}, {0, "fghij"}, {0, "kl"}}},
        {"\x03"
         "2 pkt. z 3 pkt.",
         28,
         {{6, "2 pkt. z 3 pkt."}}},
        {"\x03"
         "ab cd ef\rleft",
         5,
         {{0, "ab cd"}, {1, "ef"}, {0, "left"}}},
        {"    margin\r   kept", 20, {{0, "    margin"}, {0, "   kept"}}},
        // A path longer than a line is broken after a slash, never in a name.
        {"Blad pliku /home/nauczyciel/testy/GEOGRAF.MTW",
         20,
         {{0, "Blad pliku"}, {0, "/home/nauczyciel/"}, {0, "testy/GEOGRAF.MTW"}}},
        {"/srv/pracownia/a/b", 16, {{0, "/srv/pracownia/a"}, {0, "/b"}}},
        {"/nazwa_bez_ukosnikow", 8, {{0, "/nazwa_b"}, {0, "ez_ukosn"}, {0, "ikow"}}},
        {"", 10, {}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<TextLine> got = LayOutText(c.text, c.width, 10);
        ASSERT_EQ(got.size(), c.want.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].x, c.want[i].x) << i;
            EXPECT_EQ(got[i].text, c.want[i].text) << i;
        }
    }
}

TEST_F(DrawingTest, StaticTextDrawsItsLinesInTheStaticTextColour) {
    auto* d = TProgram::deskTop->Insert(std::make_unique<TDialog>(TRect(0, 0, 30, 8), "t"));
    d->Insert(std::make_unique<TStaticText>(TRect(2, 2, 28, 4),
                                            "\x03"
                                            "Hello\rworld"));
    app->Flush();
    EXPECT_EQ(term->Text(2, 2, 26), "          Hello           ");
    EXPECT_EQ(term->Text(2, 3, 26), "world                     ");
    EXPECT_EQ(term->Attr(12, 2), CAppColor[37]);
}

TEST_F(DrawingTest, ButtonShowsItsTitleShortcutAndShadow) {
    auto* d = TProgram::deskTop->Insert(std::make_unique<TDialog>(TRect(0, 0, 30, 8), "t"));
    d->Insert(std::make_unique<TButton>(TRect(2, 2, 12, 4), "~O~k", cmOK, bfDefault));
    d->Insert(std::make_unique<TButton>(TRect(14, 2, 26, 4), "~D~alej", 400, bfNormal));
    app->Flush();
    EXPECT_EQ(term->Text(2, 2, 10), "   Ok    ▄");
    EXPECT_EQ(term->Text(2, 3, 10), " ▀▀▀▀▀▀▀▀▀");
    // The first button is focused (selected colours), the second is plain.
    EXPECT_EQ(term->Attr(5, 2), CAppColor[45]);   // 'O', the shortcut
    EXPECT_EQ(term->Attr(6, 2), CAppColor[43]);   // selected text
    EXPECT_EQ(term->Attr(17, 2), CAppColor[45]);  // 'D'
    EXPECT_EQ(term->Attr(18, 2), CAppColor[41]);  // normal text
    // A disabled command greys its button at the next idle pass.
    TView::DisableCommand(400);
    app->Idle();
    app->Flush();
    EXPECT_EQ(term->Attr(18, 2), CAppColor[44]);
}

TEST_F(DrawingTest, TheScreenFollowsATerminalResize) {
    auto* w = TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(0, 0, 40, 12), "w", 1));
    TDialog d(TRect(0, 0, 20, 6), "d");
    term->Resize(120, 40).Key(kbEsc);
    TProgram::deskTop->ExecView(&d);
    app->Flush();
    EXPECT_EQ(app->size, (TPoint{120, 40}));
    EXPECT_EQ(TProgram::deskTop->size, (TPoint{120, 40}));
    EXPECT_EQ(term->Shown().Width(), 120);
    // Windows grow with the desktop in proportion.
    EXPECT_EQ(w->size, (TPoint{60, 19}));
    EXPECT_EQ(term->Char(119, 39), 0xB0);
}

TEST_F(DrawingTest, ACentredDialogIsCentredAgainInTheNewSize) {
    TDialog d(TRect(0, 0, 20, 6), "d");
    d.options |= ofCentered;
    TDialog stays(TRect(3, 2, 13, 6), "s");
    term->Then([&] { EXPECT_EQ(d.origin, (TPoint{(80 - 20) / 2, (25 - 6) / 2})); });
    term->Resize(120, 40).Pause(20).Then([&] {
        EXPECT_EQ(d.origin, (TPoint{(120 - 20) / 2, (40 - 6) / 2}));
        EXPECT_EQ(d.size, (TPoint{20, 6}));
    });
    term->Resize(41, 15).Pause(20).Then([&] { EXPECT_EQ(d.origin, (TPoint{10, 4})); });
    term->Key(kbEsc);
    TProgram::deskTop->ExecView(&d);
    // One placed where it was put stays there.
    term->Resize(80, 25).Pause(20).Then([&] { EXPECT_EQ(stays.origin, (TPoint{3, 2})); });
    term->Key(kbEsc);
    TProgram::deskTop->ExecView(&stays);
}

}  // namespace
}  // namespace mtw
