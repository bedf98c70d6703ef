// The help window on a compiled help file: the topic of a context, the
// missing-topic text, moving between cross references and following them.

#include "platform/ui/helpwindow.h"

#include <functional>
#include <memory>

#include "platform/base/mazovia.h"
#include "platform/ui/displayfilter.h"
#include "platform/ui/helpsource.h"
#include "platform/ui/ui_fixture.h"

namespace mtw {
namespace {

const bool kRegistered = (RegisterHelpFile(), true);

// A program whose palette holds the help window's colours after the
// standard ones, as the teacher program's does.
class HelpApp : public TProgram {
  public:
    using TProgram::TProgram;
    TPalette GetPalette() const override { return TProgram::GetPalette() + CHelpColor; }
};

class HelpWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto t = std::make_unique<HeadlessTerminal>(80, 25);
        term = t.get();
        app = std::make_unique<HelpApp>(std::move(t));
        app->Init();
        std::string image;
        std::vector<std::string> errors;
        ASSERT_TRUE(
            CompileHelpSource(".topic 21\n"
                              "Otwieranie testu\n"
                              "Zobacz: {Zapis:23} albo {Nowy:22}.\n"
                              ".topic 22\n"
                              "Nowy test\n"
                              ".topic 23\n"
                              "Zapis testu\n",
                              &image, &errors));
        auto parsed = THelpFile::Parse(image);
        ASSERT_TRUE(parsed.ok());
        file = std::move(*parsed);
    }
    void TearDown() override {
        // The terminal goes with the program: a test that ended the program
        // has nothing left to play.
        if (app && term) {
            EXPECT_EQ(term->Pending(), 0u) << "script steps never played: their checks did not run";
        }
        SetDisplayFilter(nullptr);
        app.reset();
    }
    uint16_t Exec(TView* v) { return TProgram::deskTop->ExecView(v); }

    HeadlessTerminal* term = nullptr;
    std::unique_ptr<HelpApp> app;
    std::unique_ptr<THelpFile> file;
};

TEST_F(HelpWindowTest, ShowsTheTopicOfTheContextUnderTheCallersTitle) {
    THelpWindow w(file.get(), 21, "Pomoc");
    term->Then([&] {
        const std::string screen = term->Screen();
        EXPECT_NE(screen.find("Pomoc"), std::string::npos) << screen;
        EXPECT_NE(screen.find("Otwieranie testu"), std::string::npos) << screen;
        // The first cross reference is selected, the second only marked.
        const auto [x, y] = term->Find("Zapis");
        const auto [nx, ny] = term->Find("Nowy");
        EXPECT_EQ(term->Attr(x, y), 0x1E);
        EXPECT_EQ(term->Attr(nx, ny), 0x3E);
        EXPECT_EQ(term->Attr(x - 2, y), 0x30);
    });
    term->Key(kbEsc);
    EXPECT_EQ(Exec(&w), cmCancel);
}

TEST_F(HelpWindowTest, ContextWithoutATopicShowsTheMissingText) {
    THelpWindow w(file.get(), 99, "Pomoc");
    term->Then([&] {
        const TPoint o = w.viewer->MakeGlobal({0, 0});
        EXPECT_EQ(term->Text(o.x, o.y, 10), std::string(10, ' '));  // the empty first line
        EXPECT_EQ(term->Text(o.x, o.y + 1, 39), " Nie przewidziano pomocy dla tej opcji.");
    });
    term->Key(kbEsc);
    Exec(&w);
}

TEST_F(HelpWindowTest, TabMovesBetweenCrossReferencesAndEnterFollows) {
    THelpWindow w(file.get(), 21, "Pomoc");
    term->Key(kbTab).Then([&] { EXPECT_EQ(w.viewer->Selected(), 1); });
    term->Key(kbTab).Then([&] { EXPECT_EQ(w.viewer->Selected(), 0); });  // wraps
    term->Key(kbShiftTab).Then([&] { EXPECT_EQ(w.viewer->Selected(), 1); });
    term->Key(kbEnter).Then([&] {
        EXPECT_NE(term->Screen().find("Nowy test"), std::string::npos);
        EXPECT_EQ(term->Screen().find("Otwieranie"), std::string::npos);
        EXPECT_EQ(w.viewer->Selected(), -1);  // that topic has none
    });
    term->Key(kbAltF3);  // the close command ends the window as Esc does
    term->Key(kbEsc);
    EXPECT_EQ(Exec(&w), cmCancel);
}

TEST_F(HelpWindowTest, DoubleClickFollowsACrossReference) {
    THelpWindow w(file.get(), 21, "Pomoc");
    term->Then([&] {});
    // Window 70 x 19 centred on the 80 x 25 desktop: origin (5, 3); the
    // viewer from (2, 1) of it; "Zapis" at column 8 of its second line.
    term->Click(15, 5).Click(15, 5).Then([&] {
        EXPECT_NE(term->Screen().find("Zapis testu"), std::string::npos) << term->Screen();
    });
    term->Key(kbEsc);
    Exec(&w);
}

TEST_F(HelpWindowTest, TextPassesTheDisplayFilterAtEveryDrawing) {
    SetDisplayFilter([](std::string_view s) {
        std::string out(s);
        for (char& c : out)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        return out;
    });
    THelpWindow w(file.get(), 22, "Pomoc");
    term->Then([&] { EXPECT_NE(term->Screen().find("NOWY TEST"), std::string::npos); });
    term->Key(kbEsc);
    Exec(&w);
}

TEST_F(HelpWindowTest, LongTopicsScroll) {
    std::string src = ".topic 5\n";
    for (int i = 0; i < 40; ++i) src += "linia " + std::to_string(i) + "\n";
    std::string image;
    std::vector<std::string> errors;
    ASSERT_TRUE(CompileHelpSource(src, &image, &errors));
    auto parsed = THelpFile::Parse(image);
    ASSERT_TRUE(parsed.ok());
    const std::unique_ptr<THelpFile> long_file = std::move(*parsed);
    THelpWindow w(long_file.get(), 5, "Pomoc");
    term->Key(kbPgDn).Then([&] {
        EXPECT_EQ(w.viewer->Delta().y, 16);  // a page is the view's 17 lines less one
        EXPECT_NE(term->Screen().find("linia 16"), std::string::npos);
        EXPECT_EQ(term->Screen().find("linia 15 "), std::string::npos);
    });
    term->Key(kbCtrlPgDn).Then([&] { EXPECT_EQ(w.viewer->Delta().y, 40 - 17); });
    term->Key(kbEsc);
    Exec(&w);
}

// A topic of 40 lines, one of them 100 columns wide, with a cross reference
// at its end: the view of 66 x 17 scrolls 23 lines down and 33 columns right.
class ScrollingHelpTest : public HelpWindowTest {
  protected:
    void SetUp() override {
        HelpWindowTest::SetUp();
        std::string src = ".topic 5\n";
        for (int i = 0; i < 40; ++i)
            src +=
                i == 3 ? std::string(94, 'x') + "{Nowy:22}\n" : "linia " + std::to_string(i) + "\n";
        src += ".topic 22\nNowy test\n";
        std::string image;
        std::vector<std::string> errors;
        ASSERT_TRUE(CompileHelpSource(src, &image, &errors));
        auto parsed = THelpFile::Parse(image);
        ASSERT_TRUE(parsed.ok());
        wide = std::move(*parsed);
    }
    // The wheel turned over the text, from the terminal as a user turns it.
    void Wheel(THelpWindow& w, int direction) {
        const TPoint at = w.viewer->MakeGlobal({10, 5});
        term->Wheel(at.x, at.y, direction);
    }
    std::unique_ptr<THelpFile> wide;
};

TEST_F(ScrollingHelpTest, KeysWheelAndScrollBarsMoveTheTextWithinItsEdges) {
    THelpWindow w(wide.get(), 5, "Pomoc");
    struct Step {
        const char* what;
        std::function<void()> input;
        TPoint delta;
    };
    auto key = [&](uint16_t k) { return [this, k] { term->Key(k); }; };
    // The cross reference at the end of line 3 is selected from the start,
    // so the text opens scrolled right to show it.
    const Step steps[] = {
        {"Home", key(kbHome), {0, 0}},
        {"Up at the top", key(kbUp), {0, 0}},
        {"Down", key(kbDown), {0, 1}},
        {"Down", key(kbDown), {0, 2}},
        {"Up", key(kbUp), {0, 1}},
        {"Right", key(kbRight), {1, 1}},
        {"Left", key(kbLeft), {0, 1}},
        {"Left at the edge", key(kbLeft), {0, 1}},
        {"End", key(kbEnd), {33, 1}},
        {"Right at the edge", key(kbRight), {33, 1}},
        {"Home", key(kbHome), {0, 1}},
        {"PgDn", key(kbPgDn), {0, 17}},
        {"PgDn to the end", key(kbPgDn), {0, 23}},
        {"PgUp", key(kbPgUp), {0, 7}},
        {"Ctrl-PgUp", key(kbCtrlPgUp), {0, 0}},
        {"Ctrl-PgDn", key(kbCtrlPgDn), {0, 23}},
        {"wheel up", [&] { Wheel(w, -1); }, {0, 20}},
        {"wheel down", [&] { Wheel(w, 1); }, {0, 23}},
        // The vertical bar's up arrow: window at (5, 3), 70 x 19, its bar
        // in the last column from the second row.
        {"scroll bar up arrow", [&] { term->Click(74, 4); }, {0, 22}},
        {"scroll bar above its thumb: a page up", [&] { term->Click(74, 5); }, {0, 6}},
    };
    for (const Step& s : steps) {
        s.input();
        term->Then([&w, &s] { EXPECT_EQ(w.viewer->Delta(), s.delta) << s.what; });
    }
    term->Key(kbEsc);
    Exec(&w);
}

TEST_F(ScrollingHelpTest, AClickSelectsACrossReferenceAndKeysItHasNoUseForGoOn) {
    THelpWindow w(wide.get(), 5, "Pomoc");
    EXPECT_EQ(w.viewer->Selected(), 0);
    EXPECT_EQ(w.viewer->Delta(), TPoint(32, 0));
    TEvent letter = TEvent::KeyDown(KeyCodeOfChar('x'));
    w.viewer->HandleEvent(letter);
    EXPECT_EQ(letter.what, evKeyDown);
    // A single click off the reference takes nothing; on it, selects
    // without following.
    TEvent off;
    off.what = evMouseDown;
    off.mouse.where = w.viewer->MakeGlobal({1, 3});
    w.viewer->HandleEvent(off);
    EXPECT_EQ(off.what, evNothing);
    EXPECT_EQ(w.viewer->Selected(), 0);
    w.viewer->SwitchToTopic(22);
    EXPECT_EQ(w.viewer->Selected(), -1);
    TEvent enter = TEvent::KeyDown(kbEnter);  // nothing to follow: the window's
    w.viewer->HandleEvent(enter);
    EXPECT_EQ(enter.what, evKeyDown);
    TEvent tab = TEvent::KeyDown(kbTab);  // no reference to move to
    w.viewer->HandleEvent(tab);
    EXPECT_EQ(w.viewer->Selected(), -1);
}

}  // namespace
}  // namespace mtw
