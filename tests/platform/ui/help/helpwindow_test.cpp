// The help window on a compiled help file: the topic of a context, the
// missing-topic text, moving between cross references and following them.

#include "platform/ui/helpwindow.h"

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
class HelpApp : public TApplication {
  public:
    using TApplication::TApplication;
    TPalette GetPalette() const override { return TApplication::GetPalette() + CHelpColor; }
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
        file = THelpFile::Parse(image, nullptr);
        ASSERT_TRUE(file);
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
    auto long_file = THelpFile::Parse(image, nullptr);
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

}  // namespace
}  // namespace mtw
