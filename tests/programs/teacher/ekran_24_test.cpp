// The teacher program on a terminal of 80 x 24, the size xterm, PuTTY and
// GNOME Terminal open with: every dialog it has, taken as the teacher opens
// it, stands whole on the screen and where it stands on 80 x 25, the status
// line on the last row. Each walk runs twice, on 25 rows and on 24, and the
// screens are compared row by row (the 24th row of the taller one is the
// desktop row the shorter one lacks).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/base/file.h"
#include "platform/base/mazovia.h"
#include "platform/term/code_page.h"
#include "platform/base/settings.h"
#include "platform/term/keys.h"
#include "platform/ui/commands.h"
#include "support/view_fit.h"
#include "teacher/komendy.h"
#include "teacher_fixture.h"

namespace mtw::testing {
namespace {

using namespace ::mtw::nauczyciel;

struct Zdjecie {
    std::string co;
    std::string ekran;
    std::vector<std::string> wystaje;
};

class Ekran24Test : public TeacherTest {
  protected:
    // At the program's next wait it gets `command`, as from its menu.
    void Polecenie(uint16_t command) {
        term->Then([this, command] { app->PutEvent(TEvent::Command(command)); }).Pause(1);
    }
    // The screen as it is at the program's next wait.
    void Pstryk(std::string co) {
        term->Then([this, co] {
            zdjecia_.push_back({co, term->Screen(), ViewsOutside(*app)});
        });
    }
    // The walk on a fresh program of 80 x `wiersze` with a saved test of two
    // questions open (administrator's rights), its screens taken.
    std::vector<Zdjecie> Przejdz(int wiersze, const std::function<void()>& droga) {
        Uruchom(wiersze);
        PrawdziweOkna();
        zdjecia_.clear();
        TTest t = ZrobTest(2);
        ZapiszPlik(Path("A.MTW"), t);
        hasla.clear();
        SetEnvironmentSetting("MTW_PRINTER", Path("WYDRUK.TXT").c_str());
        term->Key(kbEnter);  // the about box of the start
        Polecenie(cmOdczytaj);
        WpiszNazwe(Path("A.MTW"));
        droga();
        PotemKoniec();
        app->Run();
        SetEnvironmentSetting("MTW_PRINTER", std::nullopt);
        return zdjecia_;
    }
    // The walk on 25 rows and on 24: the same screens, none cut.
    void JakNa25(const std::function<void()>& droga, std::initializer_list<const char*> widac) {
        const std::vector<Zdjecie> wyzszy = Przejdz(25, droga);
        const std::vector<Zdjecie> nizszy = Przejdz(24, droga);
        ASSERT_EQ(nizszy.size(), wyzszy.size());
        ASSERT_EQ(nizszy.size(), widac.size()) << "a screen of the walk was not taken";
        auto tekst = widac.begin();
        for (std::size_t i = 0; i < nizszy.size(); ++i, ++tekst) {
            const Zdjecie& a = nizszy[i];
            const Zdjecie& b = wyzszy[i];
            SCOPED_TRACE(a.co + "\n" + a.ekran);
            EXPECT_NE(a.ekran.find(Glify(*tekst)), std::string::npos) << "not shown: " << *tekst;
            EXPECT_TRUE(a.wystaje.empty()) << a.wystaje.front();
            EXPECT_TRUE(b.wystaje.empty()) << "on 25 rows: " << b.wystaje.front();
            const std::string inaczej = DifferenceFromTwentyFive(a.ekran, b.ekran);
            EXPECT_EQ(inaczej, "") << "on 80 x 25:\n" << b.ekran;
        }
    }

    // `utf8` as the screen shows it: its Mazovia codes in the glyphs of the
    // video code page.
    static std::string Glify(const std::string& utf8) {
        std::string glify;
        for (char c : Utf8ToMazovia(utf8))
            AppendUtf8(glify, CodePage::Video().Glyph(static_cast<uint8_t>(c)));
        return glify;
    }
    std::vector<Zdjecie> zdjecia_;
};

TEST_F(Ekran24Test, TheMenusAndTheAboutBox) {
    JakNa25(
        [&] {
            Polecenie(cmO);
            Pstryk("the about box");
            term->Key(kbEnter);
            term->Key(kbF10).Key(kbRight).Key(kbEnter);
            Pstryk("the Test menu");
            term->Key(kbRight);
            Pstryk("the Pytania menu");
            term->Key(kbRight);
            Pstryk("the Hasło menu");
            term->Key(kbEsc).Key(kbEsc).Key(kbEsc);
        },
        {"O programie", "Odczytaj", "Dopisz", "Zmie"});
}

TEST_F(Ekran24Test, TheFileDialogsOfTestsAndOptions) {
    JakNa25(
        [&] {
            for (uint16_t c : {cmOdczytaj, cmOdczytOpcje, cmZapisOpcje, cmImport}) {
                Polecenie(c);
                Pstryk("the file dialog of command " + std::to_string(c));
                term->Key(kbEsc);
            }
        },
        {"A.MTW", "OPC", "OPC", "Import"});
}

TEST_F(Ekran24Test, TheTestsOptionsInformationAndPasswords) {
    JakNa25(
        [&] {
            Polecenie(cmOpcje);
            Pstryk("the test's options");
            term->Key(kbEsc);
            Polecenie(cmInfo);
            Pstryk("the test's information");
            term->Key(kbEnter);
            for (uint16_t c : {cmHaslo1, cmHaslo2}) {
                Polecenie(c);
                Pstryk("the password of command " + std::to_string(c));
                term->Key(kbEsc);
                Pstryk("what a password not changed says");
                term->Key(kbEnter);
            }
        },
        {"Opcje testu", "A.MTW", "hasło", "Nie zmieniłem", "hasło", "Nie zmieniłem"});
}

TEST_F(Ekran24Test, TheProgramsOptions) {
    JakNa25(
        [&] {
            for (uint16_t c : {cmOpcjePrg, cmOpcjePrgKl, cmOpcjePrgZap}) {
                Polecenie(c);
                Pstryk("the program's options of command " + std::to_string(c));
                term->Key(kbEsc);
            }
        },
        {"Ekran", "Klawiatura", "Zapis"});
}

TEST_F(Ekran24Test, TheBrowserTheEditDialogAndTheKindsOfQuestions) {
    JakNa25(
        [&] {
            Polecenie(cmPoprawiaj);
            Pstryk("the browser");
            term->Key(kbEsc);
            Polecenie(cmDodaj);
            Pstryk("the kinds of questions");
            term->Key(kbEnter);
            Pstryk("the edit dialog");
            term->Key(kbEsc);
            Pstryk("what Esc in the edit dialog asks");
            term->Key(kbEsc).Key(kbEsc);
        },
        {"1 z 2", "Pytanie wyboru", "pytania", ""});
}

TEST_F(Ekran24Test, ATestRunFromTheDataToTheSummary) {
    JakNa25(
        [&] {
            Polecenie(cmTestuj);
            Pstryk("the student's data");
            for (const char* pole : {"Jan", "Nowak", "3a", "7"}) term->Type(pole).Key(kbEnter);
            term->Type(" ");
            Pstryk("the data's confirmation");
            term->Key(kbEnter);
            Pstryk("the first question");
            term->Type("Warszawa").Key(kbEnter);
            Pstryk("the points");
            term->Pause(3000);
            Pstryk("the second question");
            term->Type("Warszawa").Key(kbEnter).Pause(3000);
            Pstryk("the summary");
            term->Key(kbEnter).Pause(100);
            Polecenie(cmUcz);
            Pstryk("a question of the learning run");
            term->Key(kbEsc).Key(kbEsc).Pause(100);
        },
        {"Dane ucznia", "Jan", "Stolica Polski", "pkt", "Stolica Polski", "cen", "Stolica Polski"});
}

TEST_F(Ekran24Test, TheHelpWindowAndAMessageBox) {
    JakNa25(
        [&] {
            term->Key(kbF1);
            Pstryk("the help window");
            term->Key(kbEsc);
            term->Then([this] { app->CzyZapisano = false; });
            Polecenie(cmWyjscie);
            Pstryk("the question about an unsaved test");
            term->Key(kbEsc);
            term->Then([this] { app->CzyZapisano = true; });
        },
        {"Pomoc", "A.MTW"});
}

}  // namespace
}  // namespace mtw::testing
