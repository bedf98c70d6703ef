// The shell: start-up state, the rights table through every path, the menu
// table, the status line and the exit.

#include <stdlib.h>

#include <functional>

#include "platform/base/settings.h"
#include "platform/ui/menubar.h"
#include "platform/ui/program.h"
#include "teacher_fixture.h"

namespace mtw::testing {
namespace {

using namespace ::mtw::nauczyciel;

TEST_F(TeacherTest, StartsWithTheAboutBoxNoTestAndNoRights) {
    EXPECT_EQ(pierwsze.what, evCommand);
    EXPECT_EQ(pierwsze.message.command, cmO);
    EXPECT_EQ(app->Prawo, TT::N);
    EXPECT_TRUE(app->CzyZapisano);
    EXPECT_FALSE(app->TestKol);
    EXPECT_FALSE(app->PytNag);
    EXPECT_FALSE(app->TstNag);
    EXPECT_FALSE(app->NazwaPliku);
    ASSERT_NE(app->Zegar, nullptr);
    ASSERT_NE(app->Sterta, nullptr);
    // The clock: nine columns at the right end of the menu line; the heap
    // view: seven columns of the status line, one before the right edge.
    EXPECT_EQ(app->Zegar->origin, (TPoint{71, 0}));
    EXPECT_EQ(app->Zegar->size, (TPoint{9, 1}));
    EXPECT_EQ(app->Sterta->origin, (TPoint{72, 24}));
    EXPECT_EQ(app->Sterta->size, (TPoint{7, 1}));
}

struct Dostepnosc {
    uint16_t command;
    bool n, u, a;
};

TEST_F(TeacherTest, RightsEnableExactlyTheirCommands) {
    const Dostepnosc table[] = {
        {cmTestuj, false, true, true},     {cmUcz, false, true, true},
        {cmHasloA, false, true, false},    {cmZapisz, false, false, true},
        {cmDodaj, false, false, true},     {cmPoprawiaj, false, false, true},
        {cmOpcje, false, false, true},     {cmHaslo1, false, false, true},
        {cmHaslo2, false, false, true},    {cmDrukuj, false, false, true},
        {cmInfo, false, false, true},      {cmWyjscie, true, true, true},
        {cmO, true, true, true},           {cmOdczytaj, true, true, true},
        {cmNowy, true, true, true},        {cmImport, true, true, true},
        {cmOpcjePrg, true, true, true},    {cmOpcjePrgKl, true, true, true},
        {cmOpcjePrgZap, true, true, true}, {cmOdczytOpcje, true, true, true},
        {cmZapisOpcje, true, true, true},
    };
    // Every order of changes ends in the same state.
    for (TT from : {TT::N, TT::U, TT::A}) {
        for (TT to : {TT::N, TT::U, TT::A}) {
            app->ZmienPrawa(from);
            app->ZmienPrawa(to);
            EXPECT_EQ(app->Prawo, to);
            for (const Dostepnosc& d : table) {
                const bool want = to == TT::N ? d.n : to == TT::U ? d.u : d.a;
                EXPECT_EQ(TView::CommandEnabled(d.command), want)
                    << "command " << d.command << " after " << int(from) << " -> " << int(to);
            }
        }
    }
}

// Every command item of a menu, with the path of texts that leads to it.
void ZbierzPozycje(const TMenu& menu, std::vector<const TMenuItem*>* out) {
    for (const TMenuItem& item : menu.items) {
        if (item.IsSubMenu()) {
            out->push_back(&item);
            ZbierzPozycje(*item.sub_menu, out);
        } else if (!item.IsLine()) {
            out->push_back(&item);
        }
    }
}

TEST_F(TeacherTest, MenuBarHoldsEveryItemWithItsCommandKeyAndContext) {
    auto* bar = dynamic_cast<TMenuBar*>(TProgram::menuBar);
    ASSERT_NE(bar, nullptr);
    std::vector<const TMenuItem*> items;
    ZbierzPozycje(*bar->Menu(), &items);
    struct Want {
        const char* text;
        uint16_t command;
        uint16_t key;
        uint16_t ctx;
        const char* param;
    };
    const Want want[] = {
        {"~≡~", 0, 0, hcSystem, ""},
        {"~O~ programie ...   ", cmO, 0, hcSAbout, ""},
        {"O~p~cje", 0, 0, hcSOpcje, ""},
        {"~E~kranu ...   ", cmOpcjePrg, 0, hcSOEkran, ""},
        {"~K~lawiatury ...   ", cmOpcjePrgKl, 0, hcSOKlawiatura, ""},
        {"Z~a~pisu ...", cmOpcjePrgZap, 0, hcSOZapis, ""},
        {"~Z~apisz ...", cmZapisOpcje, 0, hcSOSave, ""},
        {"~O~dczytaj ...", cmOdczytOpcje, 0, hcSOOpen, ""},
        {"~T~est", 0, 0, hcTest, ""},
        {"~O~dczytaj...", cmOdczytaj, kbF3, hcTOpen, "F3"},
        {"~I~mportuj", cmImport, 0, hcNoContext, ""},
        {"~N~owy...", cmNowy, 0, hcTNew, ""},
        {"~Z~apisz", cmZapisz, kbF2, hcTSave, "F2"},
        {"~T~estuj...", cmTestuj, kbCtrlF9, hcTTestuj, "Ctrl-F9"},
        {"N~a~ucz...", cmUcz, 0, hcTUcz, ""},
        {"O~p~cje...", cmOpcje, 0, hcTOpcje, ""},
        {"In~f~ormacja...", cmInfo, 0, hcNoContext, ""},
        {"~D~rukuj", cmDrukuj, 0, hcNoContext, ""},
        {"W~y~jście       ", cmWyjscie, kbAltQ, hcTExit, "Alt-Q"},
        {"~P~ytania", 0, 0, hcPytania, ""},
        {"~D~opisz...", cmDodaj, 0, hcPDopisanie, ""},
        {"~P~rzeglądaj...", cmPoprawiaj, 0, hcPPrzegladanie, ""},
        {"~H~asło", 0, 0, hcHaslo, ""},
        {"Zmień hasło ~u~żytkownika...", cmHaslo1, 0, hcHZUzytkownik, ""},
        {"Zmień hasło ~a~dministratora...", cmHaslo2, 0, hcHZAdministrator, ""},
        {"~P~odaj hasło administratora...", cmHasloA, 0, hcHPodaj, ""},
    };
    ASSERT_EQ(items.size(), std::size(want));
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(MazoviaToUtf8(items[i]->name), want[i].text) << i;
        EXPECT_EQ(items[i]->command, want[i].command) << want[i].text;
        EXPECT_EQ(items[i]->key_code, want[i].key) << want[i].text;
        EXPECT_EQ(items[i]->help_ctx, want[i].ctx) << want[i].text;
        EXPECT_EQ(items[i]->param, want[i].param) << want[i].text;
    }
    // The first menu's title is the single character F0h between tildes.
    EXPECT_EQ(items[0]->name, std::string("~") + char(0xF0) + "~");
}

TEST_F(TeacherTest, ShortCutsOfCommandsWithoutRightsDoNothing) {
    // F2 (save) with rights U: the menu ignores the short-cut, so no dialog,
    // no message and no file.
    TTest t = ZrobTest(1, "", "admin");
    ZapiszPlik(Path("A.MTW"), t);
    WpiszNazwe(Path("A.MTW"));
    app->OdczytajTest();
    ASSERT_EQ(app->Prawo, TT::U);
    app->CzyZapisano = false;
    const std::string before = ReadFile(Path("A.MTW"));
    // Ctrl-F9 is the user's: the test run asks for the student's data, and
    // Esc there ends it without a run.
    term->Key(kbF2).Key(kbCtrlF9).Then([&] {
        EXPECT_NE(term->Screen().find("Dane ucznia"), std::string::npos) << term->Screen();
    });
    term->Key(kbEsc).Pause(50);
    PotemKoniec();
    app->Run();
    EXPECT_EQ(ReadFile(Path("A.MTW")), before);
    EXPECT_FALSE(FileExists(Path("A.BAK")));
    EXPECT_TRUE(komunikaty.empty()) << komunikaty[0].tekst;
}

TEST_F(TeacherTest, StatusLineItemsAndHiddenKeys) {
    auto* status = dynamic_cast<TStatusLine*>(TProgram::statusLine);
    ASSERT_NE(status, nullptr);
    const auto& items = status->Items();
    struct Want {
        const char* text;
        uint16_t key, command;
    };
    const Want want[] = {{"~AltQ~ Wyjście", kbAltX, cmWyjscie},
                         {"", kbF10, cmMenu},
                         {"", kbAltF3, cmClose},
                         {"", kbCtrlF5, cmResize},
                         {"", kbF6, cmNext},
                         {"", kbF5, cmZoom},
                         {"~F1~ Pomoc", kbF1, cmHelp}};
    ASSERT_EQ(items.size(), std::size(want));
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(MazoviaToUtf8(items[i].text), want[i].text);
        EXPECT_EQ(items[i].key_code, want[i].key);
        EXPECT_EQ(items[i].command, want[i].command);
    }
}

TEST_F(TeacherTest, ExitAsksAboutUnsavedChangesAndCancelKeepsRunning) {
    Nowy();
    app->CzyZapisano = false;
    odpowiedzi = {cmCancel};
    app->Wyjscie();
    ASSERT_EQ(komunikaty.size(), 1u);
    EXPECT_EQ(komunikaty[0].tekst, "Test BEZNAZWY.MTW został zmodyfikowany. Zapisać?");
    EXPECT_EQ(komunikaty[0].flagi, mfInformation | mfYesNoCancel);
    // Still running: the program's loop goes on and ends only on cmQuit.
    PotemKoniec();
    app->Run();
    EXPECT_TRUE(app->TestKol);
}

TEST_F(TeacherTest, AltXOnTheStatusLineExitsWhenNothingIsUnsaved) {
    Keyboard = false;
    term->Key(kbAltX);
    app->Run();  // ends, or the script runs out and the test fails
    EXPECT_TRUE(komunikaty.empty());
}

TEST_F(TeacherTest, CtrlCIsAKeyNotTheEndOfTheProgram) {
    // Ctrl-C, Ctrl-Z and Ctrl-Backslash arrive as keys; none of them ends
    // the program or drops the unsaved test.
    Nowy();
    app->CzyZapisano = false;
    term->Key(0x2E03)
        .Key(0x2C1A)
        .Key(0x2B1C)
        .Pause(20)
        .Then([&] {
            EXPECT_TRUE(app->TestKol);
            EXPECT_FALSE(app->CzyZapisano);
            app->PutEvent(TEvent::Command(cmQuit));
        })
        .Pause(1);
    app->Run();
    EXPECT_TRUE(komunikaty.empty());
}

TEST_F(TeacherTest, GivingTheAdministratorPasswordGivesRightsA) {
    TTest t = ZrobTest(1, "", "tajne");
    ZapiszPlik(Path("A.MTW"), t);
    WpiszNazwe(Path("A.MTW"));
    app->OdczytajTest();
    ASSERT_EQ(app->Prawo, TT::U);
    hasla = {"złe"};
    app->PodajHasloA();
    EXPECT_EQ(app->Prawo, TT::U);
    app->PodajHasloA();  // cancelled
    EXPECT_EQ(app->Prawo, TT::U);
    EXPECT_TRUE(komunikaty.empty()) << "a wrong or cancelled password is not remarked on";
    hasla = {"tajne"};
    app->PodajHasloA();
    EXPECT_EQ(app->Prawo, TT::A);
    EXPECT_FALSE(TView::CommandEnabled(cmHasloA));
    EXPECT_TRUE(TView::CommandEnabled(cmZapisz));
}

TEST_F(TeacherTest, ResizeKeepsTheMenuStatusClockAndHeapInPlace) {
    term->Resize(100, 30)
        .Pause(20)
        .Then([&] {
            EXPECT_EQ(app->Zegar->origin, (TPoint{91, 0}));
            EXPECT_EQ(app->Sterta->origin, (TPoint{92, 29}));
            EXPECT_NE(term->Text(29).find("AltQ"), std::string::npos);
            EXPECT_NE(term->Text(0).find("Pytania"), std::string::npos);
            app->PutEvent(TEvent::Command(cmQuit));
        })
        .Pause(1);
    app->Run();
}

}  // namespace
}  // namespace mtw::testing

namespace mtw::testing {
namespace {

TEST_F(TeacherTest, AUserIsRefusedOnEveryPath) {
    TTest t = ZrobTest(2, "", "admin");
    ZapiszPlik(Path("A.MTW"), t);
    WpiszNazwe(Path("A.MTW"));
    app->OdczytajTest();
    ASSERT_EQ(app->Prawo, TT::U);
    const std::string before = ReadFile(Path("A.MTW"));
    SetEnvironmentSetting("MTW_PRINTER", Path("WYDRUK.TXT").c_str());
    // The menu: "Pytania" - "Dopisz" and "Test" - "Drukuj" are greyed, so
    // their hot letters choose nothing; Esc leaves the boxes.
    term->Key(kbF10).Type("p").Type("d").Key(kbEsc).Key(kbEsc).Key(kbEsc);
    term->Key(kbF10).Type("t").Type("d").Key(kbEsc).Key(kbEsc).Key(kbEsc);
    // Commands that reach the program in another way (a stray event, a
    // status key) meet the commands' own checks.
    term->Then([&] { app->PutEvent(TEvent::Command(cmZapisz)); }).Pause(1);
    term->Then([&] { app->PutEvent(TEvent::Command(cmDrukuj)); }).Pause(1);
    term->Then([&] { app->PutEvent(TEvent::Command(cmInfo)); }).Pause(1);
    term->Then([&] { app->PutEvent(TEvent::Command(cmDodaj)); }).Pause(1);
    PotemKoniec();
    app->Run();
    SetEnvironmentSetting("MTW_PRINTER", std::nullopt);
    EXPECT_EQ(Teksty(), (std::vector<std::string>{
                            "Prawo zapisywania testu ma tylko administrator!",
                            "Prawo dodawaniaia nowego pytania do testu ma tylko administrator!"}));
    EXPECT_EQ(app->TestKol->Count(), 2);
    EXPECT_TRUE(app->CzyZapisano);
    EXPECT_FALSE(FileExists(Path("WYDRUK.TXT")));
    EXPECT_EQ(ReadFile(Path("A.MTW")), before);
}

}  // namespace
}  // namespace mtw::testing
