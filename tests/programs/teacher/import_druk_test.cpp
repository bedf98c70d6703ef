// The import and print commands, with their messages and what survives a
// failure.

#include <stdlib.h>

#include "platform/base/file_faults.h"
#include "platform/base/settings.h"
#include "printout/drukuj_test.h"
#include "teacher/nazwy_plikow.h"
#include "teacher_fixture.h"

namespace mtw::testing {
namespace {

using namespace ::mtw::nauczyciel;

// Runs the import and print commands with good files, bad files and failing printers, and checks
// what the user is told and what is left of the open test. Keys for the dialogs and replies for
// the message boxes (odpowiedzi) are queued before Importuj() or Drukuj() is called, and the boxes
// shown are gathered in komunikaty. A failed import leaves an empty test without a name and with
// rights N, while a cancelled one keeps the test that was open. Printing goes where the
// MTW_PRINTER setting points and leaves the questions alone.
TEST_F(TeacherTest, ImportMakesAnUnsavedTestOfWrittenAnswerQuestions) {
    // Five lines: two questions, the second with three empty answers.
    WriteFile(Path("PYT.DIC"), Utf8ToMazovia("Stolica Polski?\r\nWarszawa\r\nwarszawa\r\n") +
                                   std::string(1, char(0xED)) + "\r\n" + Utf8ToMazovia("Żółw\r\n"));
    Nowy();
    app->CzyZapisano = true;
    WpiszNazwe(Path("PYT.DIC"));
    // The options dialog, then the browser on the first imported question.
    term->Key(kbEsc).Then([&] {
        // These texts are plain ASCII, so they can be looked for on the screen without passing
        // through the code page.
        EXPECT_NE(term->Screen().find("Odpowiedzi:"), std::string::npos);
        EXPECT_NE(term->Screen().find("Stolica Polski?"), std::string::npos);
        EXPECT_NE(term->Screen().find("1 z 2"), std::string::npos);
    });
    term->Key(kbEsc);
    app->Importuj();
    ASSERT_TRUE(app->TestKol);
    ASSERT_EQ(app->TestKol->Count(), 2);
    EXPECT_EQ(app->Prawo, TT::A);
    EXPECT_EQ(app->NazwaPliku, std::optional<std::string>(kBezNazwy));
    EXPECT_FALSE(app->CzyZapisano) << "an imported test counts as modified until saved";
    auto* p = app->TestKol->AtAs<TPyt_Wpis>(1);
    ASSERT_NE(p, nullptr);
    Pytanie r;
    p->Odczytaj(r);
    // The file ends right after this question, and the three answer lines it lacks count as empty
    // ones.
    EXPECT_EQ(MazoviaToUtf8(r.Pytanie), "Żółw");
    // The first answer has its point even though the file gave no text for it.
    EXPECT_EQ(r.Odpowiedzi[0].Pkt, 1);
}

TEST_F(TeacherTest, ImportOfAMissingFileLeavesAnEmptyUnnamedTestWithRightsN) {
    Nowy();
    app->CzyZapisano = true;
    WpiszNazwe(Path("BRAK.DIC"));
    app->Importuj();
    ASSERT_EQ(komunikaty.size(), 1u);
    // The code of the DOS world, and the cause where the system says it.
    EXPECT_EQ(komunikaty[0].tekst.rfind("Błąd importu pliku " + Path("BRAK.DIC") + " 2", 0), 0u)
        << komunikaty[0].tekst;
    EXPECT_EQ(komunikaty[0].flagi, mfError | mfOKButton);
    ASSERT_TRUE(app->TestKol);
    // The test that was open is already gone when the file turns out to be missing: only a
    // cancelled dialog keeps it.
    EXPECT_EQ(app->TestKol->Count(), 0);
    EXPECT_FALSE(app->NazwaPliku);
    EXPECT_EQ(app->Prawo, TT::N);
    EXPECT_TRUE(app->CzyZapisano) << "the state before the command";
}

TEST_F(TeacherTest, ImportOfABadFileGivesAClearMessageAndNoTest) {
    struct Zly {
        const char* jak;
        std::string bajty;
        const char* koniec;  // of the message
    };
    // Both binary samples need their length of 8, because they hold zero bytes. The literal is
    // split after \x7F, as the E of ELF is a hexadecimal digit and would become part of the
    // escape.
    const Zly pliki[] = {
        {"empty", "", " jest pusty: nie ma w nim pytań"},
        {"only the end mark", std::string(1, char(26)), " jest pusty: nie ma w nim pytań"},
        {"not text",
         std::string("\x7F"
                     "ELF\0\0\0\x01",
                     8),
         " nie jest plikiem tekstowym"},
        {"UTF-16", std::string("\xFF\xFEP\0y\0t\0", 8), " nie jest plikiem tekstowym"},
    };
    for (const Zly& z : pliki) {
        WriteFile(Path("ZLY.DIC"), z.bajty);
        // Cleared in each round, so that index 0 is the message of the file just tried.
        komunikaty.clear();
        WpiszNazwe(Path("ZLY.DIC"));
        app->Importuj();
        ASSERT_EQ(komunikaty.size(), 1u) << z.jak;
        EXPECT_EQ(komunikaty[0].tekst, "Plik " + Path("ZLY.DIC") + z.koniec) << z.jak;
        EXPECT_EQ(app->TestKol->Count(), 0) << z.jak;
        EXPECT_EQ(app->Prawo, TT::N) << z.jak;
        EXPECT_FALSE(app->NazwaPliku) << z.jak;
    }
}

TEST_F(TeacherTest, ImportReadFailureKeepsNothing) {
    WriteFile(Path("PYT.DIC"), "a\r\nb\r\nc\r\nd\r\ne\r\n");
    // The file itself is good, so the message can come only from this fault, which fails the read
    // at its very start.
    ScopedFileFault fault(ReadErrorAt("PYT.DIC", 0));
    WpiszNazwe(Path("PYT.DIC"));
    app->Importuj();
    ASSERT_EQ(komunikaty.size(), 1u);
    EXPECT_EQ(komunikaty[0].tekst.rfind("Błąd importu :100", 0), 0u) << komunikaty[0].tekst;
    EXPECT_EQ(app->TestKol->Count(), 0);
    EXPECT_EQ(app->Prawo, TT::N);
}

TEST_F(TeacherTest, ImportAsksToSaveFirstAndCancelKeepsTheTest) {
    Nowy();
    // AtDelete() takes the question out of the temporary test and Insert() puts it into the open
    // one, so it is in one collection at a time.
    app->TestKol->Insert(ZrobTest(1).TestKol->AtDelete(0));
    app->CzyZapisano = false;
    odpowiedzi = {cmCancel};
    // No key is queued for the file dialog: Cancel at the question about saving ends the command
    // before that dialog opens.
    app->Importuj();
    EXPECT_EQ(app->TestKol->Count(), 1);
    // No gives up saving but not yet the test. It is still there when the file dialog is
    // cancelled, since nothing is replaced before a file has been chosen.
    odpowiedzi = {cmNo};
    AnulujDialog();
    app->Importuj();
    EXPECT_EQ(app->TestKol->Count(), 1) << "cancelling the file dialog keeps the test";
    EXPECT_EQ(app->Prawo, TT::A);
}

// Points MTW_PRINTER at `value` for as long as the object lives. It must stay in scope until
// Drukuj() has been called.
class Drukarka {
  public:
    explicit Drukarka(const std::string& value) : setting_("MTW_PRINTER", value) {}

  private:
    ScopedSetting setting_;
};

TEST_F(TeacherTest, PrintGoesToThePrinterOfTheSettingInTheLetterStandardOfTheOptions) {
    Nowy();
    TTest t = ZrobTest(3);
    while (t.TestKol->Count() > 0) app->TestKol->Insert(t.TestKol->AtDelete(0));
    Pytanie lodz;
    lodz.Pytanie = MZ("Łódź leży nad rzeką?");
    lodz.Odpowiedzi[0] = {MZ("Łódka"), 1};
    app->TestKol->Insert(TPyt_Wpis::OdczytajZPliku(lodz));
    plStandard = plLatin;
    Drukarka d(Path("wydruk.txt"));
    app->Drukuj();
    ASSERT_EQ(komunikaty.size(), 1u);
    EXPECT_EQ(komunikaty[0].tekst, "Wydrukowano test: plik " + Path("wydruk.txt") + ".");
    EXPECT_EQ(komunikaty[0].flagi, mfInformation | mfOKButton);
    // The pattern is printed by calling DrukujTest() directly, with the same questions and letter
    // standard, and the two files must agree byte for byte.
    const Result<void> wzor = DrukujTest(*app->TestKol, Path("wzor.txt"), ZnakiWydruku::kStandard);
    ASSERT_TRUE(wzor.ok()) << wzor.error().detail;
    const std::string wydruk = ReadFile(Path("wydruk.txt"));
    EXPECT_EQ(wydruk, ReadFile(Path("wzor.txt")));
    // Ł and ź have other codes in Latin-2 than in Mazovia.
    EXPECT_NE(wydruk.find(PStd(plMazovia, plLatin, MZ("Łódź leży"))), std::string::npos);
    // The letters must have been converted, not written beside their Mazovia form.
    EXPECT_EQ(wydruk.find(MZ("Łódź")), std::string::npos);
    EXPECT_NE(wydruk.find("Pracownia Sprawdzian"), std::string::npos);
}

TEST_F(TeacherTest, AWrongPrintSettingIsToldOnceInABoxAndThePrintoutKeepsTheLetterStandard) {
    Nowy();
    Pytanie lodz;
    lodz.Pytanie = MZ("Łódź leży nad rzeką?");
    lodz.Odpowiedzi[0] = {MZ("Łódka"), 1};
    app->TestKol->Insert(TPyt_Wpis::OdczytajZPliku(lodz));
    plStandard = plMazovia;
    // Neither of the two values the setting takes, so the printout falls back to the letter
    // standard of the options.
    ScopedSetting standard("MTW_PRINT_STANDARD", "tak");
    Drukarka d(Path("wydruk.txt"));
    app->Drukuj();
    // The box about the setting comes first and the one about the printout second: a wrong value
    // does not stop the printing.
    ASSERT_EQ(komunikaty.size(), 2u);
    EXPECT_EQ(komunikaty[0].tekst,
              "Błędna wartość MTW_PRINT_STANDARD: oczekiwano utf8 albo standard; wydruk bez UTF-8");
    EXPECT_EQ(komunikaty[0].flagi, mfError | mfOKButton);
    EXPECT_EQ(komunikaty[1].tekst, "Wydrukowano test: plik " + Path("wydruk.txt") + ".");
    const std::string wydruk = ReadFile(Path("wydruk.txt"));
    EXPECT_NE(wydruk.find(MZ("Łódź leży")), std::string::npos);
    EXPECT_EQ(wydruk.find("Łódź"), std::string::npos) << "no UTF-8 on a wrong setting";
    // Once a run is enough.
    komunikaty.clear();
    // The setting is still wrong here. One box instead of two shows that the warning is remembered
    // between calls.
    app->Drukuj();
    ASSERT_EQ(komunikaty.size(), 1u);
    EXPECT_EQ(komunikaty[0].tekst, "Wydrukowano test: plik " + Path("wydruk.txt") + ".");
    // The right value prints in UTF-8 and is no cause for a box.
    komunikaty.clear();
    // Set on top of the wrong value, whose object is still alive. The two are destroyed in reverse
    // order, so this one goes first.
    ScopedSetting utf8("MTW_PRINT_STANDARD", "utf8");
    app->Drukuj();
    ASSERT_EQ(komunikaty.size(), 1u);
    EXPECT_EQ(komunikaty[0].flagi, mfInformation | mfOKButton);
    EXPECT_NE(ReadFile(Path("wydruk.txt")).find("Łódź leży nad rzeką?"), std::string::npos);
}

TEST_F(TeacherTest, PrinterFailuresStopThePrintoutAndLeaveTheTest) {
    Nowy();
    // More than a pipe holds, so a command that stops reading is noticed.
    TTest t = ZrobTest(2000);
    while (t.TestKol->Count() > 0) app->TestKol->Insert(t.TestKol->AtDelete(0));
    app->CzyZapisano = true;
    // Different ways to fail: a path in a directory that does not exist, a command that ends with
    // an error, one that stops reading after 10 bytes, a device that is always full, and a device
    // that is not there.
    const char* drukarki[] = {"/nie/ma/takiej/drukarki", "|exit 3", "|head -c 10 >/dev/null",
                              "/dev/full", "/dev/mtw-nie-ma-drukarki"};
    for (const char* dr : drukarki) {
        komunikaty.clear();
        Drukarka d(dr);
        app->Drukuj();
        ASSERT_EQ(komunikaty.size(), 1u) << dr;
        EXPECT_EQ(komunikaty[0].tekst.rfind("Błąd drukarki: ", 0), 0u) << komunikaty[0].tekst;
        EXPECT_NE(komunikaty[0].tekst.find("Test pozostaje bez zmian."), std::string::npos);
        EXPECT_EQ(komunikaty[0].flagi, mfError | mfOKButton);
        EXPECT_EQ(app->TestKol->Count(), 2000) << dr;
        // A failed printout must not touch the saved state either, or the user would be asked
        // about saving a test that did not change.
        EXPECT_TRUE(app->CzyZapisano) << dr;
        EXPECT_EQ(app->Prawo, TT::A) << dr;
    }
    // The list holds the message of the last round only, so this check depends on the missing
    // device being the last entry of drukarki.
    EXPECT_NE(komunikaty[0].tekst.find("Brak drukarki /dev/mtw-nie-ma-drukarki"), std::string::npos)
        << komunikaty[0].tekst;
    // Opening a missing name for writing could create an ordinary file under /dev, so the name
    // must still be free.
    EXPECT_FALSE(std::filesystem::exists("/dev/mtw-nie-ma-drukarki"));
    // Clears up after a failed check above; remove() does nothing when there is no such file.
    std::filesystem::remove("/dev/mtw-nie-ma-drukarki");
}

}  // namespace
}  // namespace mtw::testing
