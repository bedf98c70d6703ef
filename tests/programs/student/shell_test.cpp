// The student program's flow on a headless terminal: about box, the two
// menus, choosing and loading a test, and what the student sees when a test
// cannot be loaded.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/base/file.h"
#include "platform/base/meminfo.h"
#include "platform/ui/clockview.h"
#include "platform/ui/format_str.h"
#include "platform/ui/heapview.h"
#include "records/plik_wynikow.h"
#include "student/mystatusline.h"
#include "student_fixture.h"

namespace mtw::testing {
namespace {

using zdajacy::MyApp;

// Plays the student program from a script on a headless terminal and checks what the student sees
// and what the program holds. A test puts its files in the current directory, calls Start(),
// queues keys, pauses and Then() checks on term, and lets Run() play them; checks after Run() look
// at the finished program. System messages go into messages and are answered OK at once, so a
// script has no key for them. A script must bring the program to its end, usually with one Esc per
// open menu, and steps left unplayed fail the test in Stop().
class Shell : public StudentTest {};

TEST_F(StudentTest, RunAfterInitBuildsTheProgramOnce) {
    Start();
    // Run() builds the program too; a second build would add a second
    // clock and heap view and a second start of the menu flow.
    app->Init();
    // The views really inserted are counted, so a second build would show as 2; checking the
    // program's own pointers alone would miss it, as the second view could simply replace the
    // first there.
    int zegary = 0;
    int sterty = 0;
    app->ForEach([&](TView* v) {
        if (dynamic_cast<TClockView*>(v)) ++zegary;
        if (dynamic_cast<THeapView*>(v)) ++sterty;
    });
    EXPECT_EQ(zegary, 1);
    EXPECT_EQ(sterty, 1);
    // The program's pointer must be the very clock found among the views, not one left over from
    // another build.
    EXPECT_EQ(app->Zegar,
              app->FirstThat([](TView* v) { return dynamic_cast<TClockView*>(v) != nullptr; }));
}

TEST_F(Shell, AboutBoxFirstThenEscInTheFirstMenuEndsTheProgram) {
    Start();
    // This check comes before any key, so it sees what the program opens with by itself.
    term->Then([this] {
        EXPECT_TRUE(OnScreen("O programie"));
        EXPECT_TRUE(OnScreen("Komputerowe testy dla szkół"));
    });
    // Enter closes the about box. The first menu then stands alone, and its status line carries
    // both the Esc key and the hint of the first item, which is the selected one.
    term->Key(kbEnter).Pause(100).Then([this] {
        EXPECT_TRUE(OnScreen("Wybór testu"));
        EXPECT_TRUE(OnScreen("Koniec"));
        EXPECT_FALSE(OnScreen("O programie"));
        EXPECT_NE(StatusLine().find("Esc Wyjście"), std::string::npos);
        EXPECT_NE(StatusLine().find("Wybór nowego testu, nauka i testowanie"), std::string::npos);
    });
    // Down selects Koniec without choosing it; only the hint changes, and the menu stays open for
    // the Esc below.
    term->Key(kbDown).Pause(100).Then([this] {
        EXPECT_NE(StatusLine().find("Zakończenie pracy z programem"), std::string::npos);
    });
    term->Key(kbEsc);
    Run();
    EXPECT_FALSE(app->CzyTestWczytany());
    EXPECT_TRUE(messages.empty());
}

// The hint of the item moved to goes out with the move itself: one update
// of the terminal, not a second one for the status line after it.
TEST_F(Shell, AMoveInAMenuIsOneScreenUpdateWithItsHint) {
    Start();
    // The lambdas hold this local by reference and run inside Run(), so it must stay alive until
    // Run() returns.
    int before = 0;
    term->Key(kbEnter).Then([&] { before = term->Flushes(); });
    term->Key(kbDown).Then([&] {
        // Both moves are counted from the same baseline: if before is 10, it must be 11 after Down
        // and 12 after Up. A separate update for the hint would make the first of them 12.
        EXPECT_EQ(term->Flushes(), before + 1);
        EXPECT_NE(StatusLine().find("Zakończenie pracy z programem"), std::string::npos);
    });
    term->Key(kbUp).Then([&] {
        EXPECT_EQ(term->Flushes(), before + 2);
        EXPECT_NE(StatusLine().find("Wybór nowego testu, nauka i testowanie"), std::string::npos);
    });
    term->Key(kbEsc);
    Run();
}

// Waiting in a menu the program wakes for the clock's seconds, which the
// screen saver shares, and for nothing else.
TEST_F(Shell, AWaitingMenuWakesOnceASecondForTheClockAndTheSaver) {
    Start();
    int before = 0;
    term->Key(kbEnter).Then([&] { before = term->Waits(); });
    // Ten simulated seconds must give ten wakes, with two to spare for where the pause begins and
    // ends within a second. Separate timers for the clock and the saver would come to about
    // twenty.
    term->Pause(10000).Then([&] {
        EXPECT_GE(term->Waits() - before, 10);
        EXPECT_LE(term->Waits() - before, 12);
        // The clock takes the last eight of the 80 columns, 72 to 79, and must still show the
        // current time after the long wait.
        EXPECT_EQ(term->Text(72, 0, 8), ClockText());
    });
    term->Key(kbEsc);
    Run();
}

TEST_F(Shell, KoniecEndsTheProgram) {
    Start();
    // Enter closes the about box, Down goes to Koniec and Enter chooses it. No Esc follows, so the
    // program has to end by that choice alone.
    term->Key(kbEnter).Key(kbDown).Key(kbEnter);
    Run();
    EXPECT_TRUE(messages.empty());
}

TEST_F(Shell, ChosenTestIsLoadedAndTheSecondMenuStaysUntilEsc) {
    Sample("GEOGRAF.MTW");
    Sample("HISTORIA.MTW");
    Start();
    // The first Enter closes the about box and the second takes Wybór testu, which opens the
    // chooser.
    term->Key(kbEnter).Key(kbEnter).Pause(100).Then([this] {
        EXPECT_TRUE(OnScreen("Odczyt testu"));
        EXPECT_NE(StatusLine().find("Wybierz plik i naciśnij <ENTER> lub przycisk Otwórz"),
                  std::string::npos);
    });
    // Enter takes the file the chooser starts on, GEOGRAF.MTW of the two copied in.
    term->Key(kbEnter).Pause(100).Then([this] {
        // ASSERT leaves only this lambda when it fails: the checks below it, which use the loaded
        // parts, are skipped, while the rest of the script still plays and ends the program.
        ASSERT_TRUE(app->CzyTestWczytany());
        EXPECT_GT(app->TestKol->Count(), 0);
        ASSERT_TRUE(app->NazwaPliku.has_value());
        EXPECT_EQ(*app->NazwaPliku, Here("GEOGRAF.MTW"));
        EXPECT_TRUE(app->CzyZapisano);
        EXPECT_TRUE(OnScreen("Nauka"));
        EXPECT_TRUE(OnScreen("Powrót"));
        EXPECT_NE(StatusLine().find("Rozpoczęcie testowania"), std::string::npos);
    });
    term->Key(kbDown).Pause(100).Then(
        [this] { EXPECT_NE(StatusLine().find("Rozpoczęcie nauki"), std::string::npos); });
    term->Key(kbDown).Pause(100).Then(
        [this] { EXPECT_NE(StatusLine().find("Powrót do poprzedniego Menu"), std::string::npos); });
    // Esc goes back to the first menu, with the test still loaded.
    term->Key(kbEsc).Then([this] {
        EXPECT_TRUE(OnScreen("Wybór testu"));
        EXPECT_FALSE(OnScreen("Nauka"));
        EXPECT_TRUE(app->CzyTestWczytany());
    });
    term->Key(kbEsc);
    Run();
    EXPECT_TRUE(messages.empty());
}

TEST_F(Shell, PowrotReturnsToTheFirstMenuAndAnotherChoiceReplacesTheTest) {
    Sample("GEOGRAF.MTW");
    Sample("MATEMAT.MTW");
    Start();
    // Three Enters load a test from a fresh start: the about box, Wybór testu, and the first file
    // of the chooser.
    term->Key(kbEnter).Key(kbEnter).Key(kbEnter);
    // The second menu holds Test, Nauka and Powrót in that order, so two Downs reach Powrót. Going
    // back keeps the loaded test and its name.
    term->Key(kbDown).Key(kbDown).Key(kbEnter).Then([this] {
        EXPECT_TRUE(OnScreen("Wybór testu"));
        EXPECT_EQ(*app->NazwaPliku, Here("GEOGRAF.MTW"));
    });
    // The chooser opens again on the first file, and Down moves to MATEMAT.MTW. Its name must take
    // the place of the earlier one.
    term->Key(kbEnter).Key(kbDown).Key(kbEnter).Then([this] {
        ASSERT_TRUE(app->CzyTestWczytany());
        EXPECT_EQ(*app->NazwaPliku, Here("MATEMAT.MTW"));
    });
    term->Key(kbEsc).Key(kbEsc);
    Run();
}

TEST_F(Shell, ANewTestOpensTheSecondMenuOnTestWhateverWasUsedLast) {
    Sample("GEOGRAF.MTW");
    Start();
    term->Key(kbEnter).Key(kbEnter).Key(kbEnter);
    // This leaves the second menu with Powrót as the item used last, the state that must not carry
    // over to the next test.
    term->Key(kbDown).Key(kbDown).Key(kbEnter).Then(
        [this] { EXPECT_TRUE(OnScreen("Wybór testu")) << "Powrót"; });
    // The test chosen again: Enter starts it rather than going back.
    term->Key(kbEnter).Key(kbEnter).Pause(100).Then(
        [this] { EXPECT_NE(StatusLine().find("Rozpoczęcie testowania"), std::string::npos); });
    // The hint alone could be right while the selection is not, so Enter is pressed too: it must
    // open the student's data, which only the Test item does here.
    term->Key(kbEnter).Then([this] { EXPECT_TRUE(OnScreen("Dane ucznia")); });
    // One Esc each for the data dialog, the second menu and the first menu.
    term->Key(kbEsc).Key(kbEsc).Key(kbEsc);
    Run();
}

TEST_F(Shell, BothMenusArePlacedAgainInTheMiddleWhenTheTerminalChangesSize) {
    Sample("GEOGRAF.MTW");
    Start();
    // 80 x 25: the desktop has 23 rows; 100 x 30: 28. A 19 x 5 and a 14 x 6
    // box stand centred on them.
    // An item's text starts three columns into its box.
    const std::pair<int, int> pierwsze{(80 - 19) / 2 + 3, 1 + (23 - 5) / 2 + 1};
    // With whole-number division the text starts at column 30 + 3 = 33 and row 1 + 9 + 1 = 11 on
    // 80 x 25, and at column 40 + 3 = 43 and row 1 + 11 + 1 = 13 on 100 x 30. The leading 1 is the
    // top line above the desktop.
    const std::pair<int, int> po_zmianie{(100 - 19) / 2 + 3, 1 + (28 - 5) / 2 + 1};
    term->Key(kbEnter).Then([&] { EXPECT_EQ(term->Find("Wybór testu"), pierwsze); });
    term->Resize(100, 30).Pause(20).Then(
        [&] { EXPECT_EQ(term->Find("Wybór testu"), po_zmianie) << term->Screen(); });
    // Nauka is the second item, hence + 2 for its row: column 43 + 3 = 46, row 1 + 11 + 2 = 14.
    // This menu is opened after the change of size, so it is placed for the new one from the
    // start.
    term->Key(kbEnter).Key(kbEnter).Then([&] {
        EXPECT_EQ(term->Find("Nauka"),
                  (std::pair<int, int>{(100 - 14) / 2 + 3, 1 + (28 - 6) / 2 + 2}))
            << term->Screen();
    });
    // Now the size changes while the second menu is open: its item must move to column 33 + 3 =
    // 36, row 1 + 8 + 2 = 11.
    term->Resize(80, 25).Pause(20).Then([&] {
        EXPECT_EQ(term->Find("Nauka"),
                  (std::pair<int, int>{(80 - 14) / 2 + 3, 1 + (23 - 6) / 2 + 2}))
            << term->Screen();
    });
    term->Key(kbEsc).Key(kbEsc);
    Run();
}

TEST_F(Shell, UserPasswordIsAskedAndAWrongOneLoadsNothing) {
    Sample("HISTORIA.MTW");
    Start();
    term->Key(kbEnter).Key(kbEnter).Key(kbEnter).Then(
        [this] { EXPECT_TRUE(OnScreen("Podaj hasło:")); });
    // The right password loads the test without a message, and the second menu opens.
    term->Type("uczen1").Key(kbEnter).Then([this] {
        EXPECT_TRUE(app->CzyTestWczytany());
        EXPECT_TRUE(messages.empty());
    });
    // Esc goes back to the first menu and the same test is chosen again, this time with a wrong
    // password. The test loaded a moment ago must be gone as well, so a refused choice never
    // leaves the earlier test in use.
    term->Key(kbEsc).Key(kbEnter).Key(kbEnter).Type("uczen2").Key(kbEnter).Then([this] {
        EXPECT_FALSE(app->CzyTestWczytany());
        EXPECT_FALSE(app->NazwaPliku.has_value());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, MZ("Podałeś błędne hasło!"));
        // A wrong password is reported as information, while the load failures further down are
        // reported as errors.
        EXPECT_EQ(messages[0].options, mfInformation | mfOKButton);
        EXPECT_TRUE(OnScreen("Nauka"));
    });
    term->Key(kbEsc).Key(kbEsc);
    Run();
}

// What a file in the chooser does when it is not a test that can be read.
struct LoadCase {
    // Becomes the last part of the test's name, so it must differ from case to case and hold only
    // letters, digits and underscores.
    const char* label;
    // Gets the full path and must leave a file there, as the chooser can only offer what is in the
    // directory.
    void (*make)(const std::string& path);
    const char* message;  // UTF-8, %S for the path
    // Whether NazwaPliku still has a value after the failed load. It is false in every case listed
    // below; the file that vanishes after the listing, which keeps its name, has a test of its
    // own.
    bool name_stays;
};

// Keeps the first 100 bytes of a real test, so the file begins properly and breaks off later. The
// copy fails if path already exists.
void Damaged(const std::string& path) {
    std::filesystem::copy_file(std::string(MTW_SOURCE_DIR) + "/samples/GEOGRAF.MTW", path);
    std::filesystem::resize_file(path, 100);
}
void Foreign(const std::string& path) {
    std::ofstream(path) << "To jest list, nie test.\n";
}
// Opening the stream for writing creates the file; nothing is written, so its length is 0.
void Empty(const std::string& path) {
    std::ofstream{path};
}
// Cuts the sample to 100 bytes and then grows it back to the sample's own size. The part added is
// zeros, so the length is right and only the contents are wrong.
void Altered(const std::string& path) {
    Damaged(path);
    std::filesystem::resize_file(
        path, std::filesystem::file_size(std::string(MTW_SOURCE_DIR) + "/samples/GEOGRAF.MTW"));
    // Opened for reading as well as writing because writing alone would empty the file first. The
    // put then replaces the byte at offset 10, counted from 0.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(10);
    f.put('\x55');
}

// A sample test with one byte changed.
void Patched(const std::string& path, std::streamoff offset, char value) {
    std::filesystem::copy_file(std::string(MTW_SOURCE_DIR) + "/samples/GEOGRAF.MTW", path);
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    // The byte is replaced in place: the file keeps its length and all its other bytes, so the
    // loader has just this one difference to react to.
    f.seekp(offset);
    f.put(value);
}
// Changes the byte at offset 6, which the loader reports as another version of the test's header.
void OtherHeaderVersion(const std::string& path) {
    Patched(path, 6, '\x02');
}
// Changes the byte at offset 32; the first header still reads well, and the loader complains of
// the one for the questions.
void OtherOptionsVersion(const std::string& path) {
    Patched(path, 32, '\x02');
}

// Takes the parameter interface alone: TestWithParam would bring in a second testing::Test base
// beside the one from StudentTest.
class LoadErrors : public StudentTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadErrors, LoadNothingSayWhyAndStillOpenTheSecondMenu) {
    const LoadCase& c = GetParam();
    // The file is the only one in the directory, so the third Enter of the script is sure to
    // choose it.
    c.make(Here("PLIK.MTW"));
    Start();
    term->Key(kbEnter).Key(kbEnter).Key(kbEnter).Then([this, &c] {
        EXPECT_FALSE(app->CzyTestWczytany());
        EXPECT_EQ(app->NazwaPliku.has_value(), c.name_stays);
        ASSERT_EQ(messages.size(), 1u);
        // The pattern is converted to Mazovia first and the path put in afterwards, as it stands.
        // The two version messages have no %S, so the path given with them goes unused.
        EXPECT_EQ(messages[0].text, FormatStr(Utf8ToMazovia(c.message), {Here("PLIK.MTW")}));
        EXPECT_EQ(messages[0].options, mfError | mfOKButton);
        EXPECT_TRUE(OnScreen("Nauka"));
    });
    term->Key(kbEsc).Key(kbEsc);
    Run();
}

// Each case runs as a test of its own named after its label, for example
// Files/LoadErrors.LoadNothingSayWhyAndStillOpenTheSecondMenu/CutShort.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadErrors,
    ::testing::Values(LoadCase{"CutShort", Damaged, "Błąd odczytu testu %S", false},
                      LoadCase{"Empty", Empty, "Błąd odczytu testu %S", false},
                      LoadCase{"Foreign", Foreign, "Błąd odczytu testu %S\rTo nie jest plik testu",
                               false},
                      LoadCase{"AlteredHeader", Altered,
                               "Błąd odczytu testu %S\rUszkodzony nagłówek testu", false},
                      // A header of another version has a box of its own, without the name.
                      LoadCase{"HeaderVersion", OtherHeaderVersion,
                               "Błąd odczytu nagłówka testu!\rZła wersja", false},
                      LoadCase{"OptionsVersion", OtherOptionsVersion,
                               "Błąd odczytu nagłówka pytań\rZła wersja", false}),
    [](const auto& test_case) { return std::string(test_case.param.label); });

TEST_F(Shell, FileThatVanishesAfterTheListingIsNotFoundAndKeepsItsName) {
    Sample("GEOGRAF.MTW");
    Start();
    // The file is removed only once the second Enter has opened the chooser, so it is still listed
    // when the next Enter chooses it. The bare name works because the test runs inside its own
    // directory.
    term->Key(kbEnter).Key(kbEnter).Then([] { std::filesystem::remove("GEOGRAF.MTW"); });
    term->Key(kbEnter).Then([this] {
        EXPECT_FALSE(app->CzyTestWczytany());
        // Unlike a file that is there but cannot be read, a missing one leaves its name behind.
        ASSERT_TRUE(app->NazwaPliku.has_value());
        EXPECT_EQ(*app->NazwaPliku, Here("GEOGRAF.MTW"));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, MZ("Nie znaleziono testu ") + Here("GEOGRAF.MTW"));
        EXPECT_TRUE(OnScreen("Nauka"));
    });
    term->Key(kbEsc).Key(kbEsc);
    Run();
}

TEST_F(Shell, AFifoInTheTestsPlaceIsRefusedAtOnceWithItsCause) {
    Sample("GEOGRAF.MTW");
    Start();
    // The listed name still exists when it is chosen but now belongs to a fifo, so a check for
    // existence alone would let it through.
    term->Key(kbEnter).Key(kbEnter).Then([] {
        std::filesystem::remove("GEOGRAF.MTW");
        ASSERT_EQ(mkfifo("GEOGRAF.MTW", 0644), 0);  // a blocking open would hang here
    });
    term->Key(kbEnter).Then([this] {
        EXPECT_FALSE(app->CzyTestWczytany());
        ASSERT_EQ(messages.size(), 1u);
        // The text is the one for a missing file, with the cause added on a second line.
        EXPECT_EQ(messages[0].text, MZ("Nie znaleziono testu ") + Here("GEOGRAF.MTW") + "\r" +
                                        MZ("to nie jest zwykły plik"));
    });
    term->Key(kbEsc).Key(kbEsc);
    Run();
}

// The results could not name the test whole: its runs would lose their
// test, so it is not run at all.
TEST_F(Shell, ATestWhoseNameTheResultsCannotHoldIsRefusedWithWhy) {
    // The sample is copied under a name of 17 characters, over the limit of 12 that the message
    // states.
    Sample("GEOGRAF.MTW", "GEOGRAFIA_KL3.MTW");
    Start();
    term->Key(kbEnter).Key(kbEnter).Key(kbEnter).Then([this] {
        EXPECT_FALSE(app->CzyTestWczytany());
        ASSERT_EQ(messages.size(), 1u);
        // The message is built with the same function the program's text comes from; the next
        // check pins that function's wording to a literal, so a changed text cannot pass unseen.
        EXPECT_EQ(messages[0].text,
                  ZaDlugaNazwaTestu("GEOGRAFIA_KL3.MTW") + MZ("\rTest nie może się odbyć."));
        EXPECT_EQ(MazoviaToUtf8(ZaDlugaNazwaTestu("GEOGRAFIA_KL3.MTW")),
                  "Nazwa pliku testu GEOGRAFIA_KL3.MTW ma więcej niż 12 znaków (z rozszerzeniem): "
                  "plik wyników nie pomieści jej w całości.");
        // The second menu does not open here, in contrast to a failed load, and a single Esc ends
        // the program.
        EXPECT_FALSE(OnScreen("Nauka"));
    });
    term->Key(kbEsc);
    Run();
}

TEST_F(Shell, EmptyDirectorySaysSoAndTheFirstMenuStays) {
    std::filesystem::create_directory("TESTY.MTW");  // a directory is no test
    Start();
    // With nothing to list, the second Enter brings the message at once and the first menu is
    // still open underneath, so one Esc is enough.
    term->Key(kbEnter).Key(kbEnter).Then([this] {
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, MZ("Brak plików w domyśnym katalogu!"));
        EXPECT_EQ(messages[0].options, mfError | mfOKButton);
        EXPECT_TRUE(OnScreen("Wybór testu"));
        EXPECT_FALSE(OnScreen("Nauka"));
    });
    term->Key(kbEsc);
    Run();
}

TEST_F(Shell, CancelledChooserReturnsToTheFirstMenu) {
    Sample("GEOGRAF.MTW");
    Start();
    term->Key(kbEnter).Key(kbEnter).Key(kbEsc).Then([this] {
        EXPECT_TRUE(OnScreen("Wybór testu"));
        EXPECT_FALSE(OnScreen("Nauka"));
        EXPECT_FALSE(app->NazwaPliku.has_value());
    });
    term->Key(kbEsc);
    Run();
}

// A run of a test that never loaded would leave a record of 0 points of 0
// for a test nobody took; the program refuses and writes nothing.
TEST_F(Shell, TestAndLearningWithoutALoadedTestAreRefusedWithoutARecord) {
    // A file that fails to load still opens the second menu, which is how the student can reach
    // Test and Nauka with nothing loaded.
    Damaged(Here("PLIK.MTW"));
    Start();
    term->Key(kbEnter).Key(kbEnter).Key(kbEnter);
    term->Key(kbEnter).Then([this] {
        // The first message is the failed load itself, so the refusal to start is number two, at
        // index 1.
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[1].text,
                  MZ("Nie wczytano żadnego testu.\rWybierz test z pierwszego menu."));
        EXPECT_EQ(messages[1].options, mfInformation | mfOKButton);
        EXPECT_TRUE(OnScreen("Nauka"));
    });
    term->Key(kbDown).Key(kbEnter).Then([this] {
        ASSERT_EQ(messages.size(), 3u);
        EXPECT_EQ(messages[2].text, messages[1].text);
        EXPECT_TRUE(OnScreen("Nauka"));
    });
    term->Key(kbEsc).Key(kbEsc);
    Run();
    // Checked after Run(), so a record written while the program was closing would be found too.
    EXPECT_FALSE(FindIgnoringCase(".", kNazwaWynikow).has_value());
}

TEST_F(Shell, ATestWithoutQuestionsSaysSoAndLeavesNoRecord) {
    RegisterTestTypes();
    // A new test that nothing is added to has no questions. It is saved as a proper file, so it
    // loads without complaint and the message must come from starting it.
    TTest pusty = NowyTest();
    ASSERT_EQ(ZapiszTest(Here("PUSTY.MTW"), pusty), BladTestu::kBrak);
    Start();
    term->Key(kbEnter).Key(kbEnter).Key(kbEnter);
    term->Key(kbEnter).Then([this] {
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, MZ("Test nie zawiera pytań."));
        EXPECT_FALSE(OnScreen("Dane ucznia"));
        EXPECT_TRUE(OnScreen("Nauka"));
    });
    term->Key(kbEsc).Key(kbEsc);
    Run();
    EXPECT_FALSE(FindIgnoringCase(".", kNazwaWynikow).has_value());
}

TEST_F(Shell, CancelledStudentDataLeaveNoRecordAndTheSecondMenuComesBack) {
    Sample("GEOGRAF.MTW");
    Start();
    // The fourth Enter chooses Test, the item the second menu opens on, and that asks for the
    // student's data first.
    term->Key(kbEnter).Key(kbEnter).Key(kbEnter).Key(kbEnter).Then([this] {
        EXPECT_TRUE(OnScreen("Dane ucznia"));
        EXPECT_TRUE(OnScreen("Imię ucznia:"));
    });
    // Esc with a name already half entered must drop the data, not start the test, and leave the
    // test loaded for another try.
    term->Type("Jan").Key(kbEsc).Then([this] {
        EXPECT_FALSE(OnScreen("Dane ucznia"));
        EXPECT_TRUE(OnScreen("Nauka"));
        EXPECT_TRUE(app->CzyTestWczytany());
    });
    term->Key(kbEsc).Key(kbEsc);
    Run();
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(FindIgnoringCase(".", kNazwaWynikow).has_value());
}

// Alt-X is bound to the information command, which ends any menu it reaches:
// from the second menu it leads back through the first to the end.
TEST_F(Shell, AltXInTheSecondMenuEndsTheProgramWithoutTheInformationBox) {
    Sample("GEOGRAF.MTW");
    Start();
    term->Key(kbEnter).Key(kbEnter).Key(kbEnter).Then([this] { EXPECT_TRUE(OnScreen("Nauka")); });
    // No Esc follows: this one key has to close both menus, or the script would run out with the
    // program still waiting.
    term->Key(kbAltX);
    Run();
    EXPECT_TRUE(messages.empty());
}

TEST_F(Shell, ReleasingTheTestDropsAllFourParts) {
    Sample("GEOGRAF.MTW");
    Start();
    term->Key(kbEnter).Key(kbEnter).Key(kbEnter).Then([this] {
        ASSERT_TRUE(app->CzyTestWczytany());
        // Called while the second menu is open, so the two Escs after it also show that the menus
        // can close with nothing loaded.
        app->ZwolnijTest();
        EXPECT_EQ(app->TestKol, nullptr);
        EXPECT_EQ(app->PytNag, nullptr);
        EXPECT_EQ(app->TstNag, nullptr);
        EXPECT_FALSE(app->NazwaPliku.has_value());
    });
    term->Key(kbEsc).Key(kbEsc);
    Run();
}

TEST_F(Shell, TheClockIsOnTheTopLineAndTheMemoryOnTheStatusLine) {
    Start();
    term->Key(kbEnter).Then([this] {
        // 1998-05-13 14:02:08 is the headless clock's start.
        EXPECT_NE(term->Text(71, 0, 9).find("14:02"), std::string::npos);
        // Row 24 is the last of the 25. Just some character other than a blank is asked for, as
        // the real amount of memory differs from run to run.
        EXPECT_NE(term->Text(72, 24, 7).find_first_not_of(' '), std::string::npos);
    });
    term->Key(kbEsc);
    Run();
}

// Keys that come together (a paste, a fast typist) go on the screen in one
// write after the last of them; the memory figure, which moves with every
// allocation, is never drawn in the write of a typed key but at the clock's
// next second.
TEST_F(Shell, KeysThatComeTogetherAreOneWriteAndTheMemoryFigureWaitsForTheClock) {
    uint64_t memory = 512 * 1024;
    // The source reads the local by reference, so an assignment to memory changes what the program
    // will read next. It is set before Start() so that the first figure already comes from it.
    ScopedMemorySource source([&] { return memory; });
    Sample("GEOGRAF.MTW");
    Start();
    const int width = 80, heap_x = 72, heap_y = 24;
    // LastWrite() gives cells as row * 80 + column, so the figure begins at cell 24 * 80 + 72 =
    // 1992. The result is how many of its cells the last write touched.
    auto heap_cells = [&] {
        int n = 0;
        for (int cell : term->LastWrite()) n += cell / width == heap_y && cell % width >= heap_x;
        return n;
    };
    int before = 0;
    term->Key(kbEnter).Key(kbEnter).Key(kbEnter).Key(kbEnter).Then([&] {
        ASSERT_TRUE(OnScreen("Imię ucznia:"));
        EXPECT_EQ(term->Text(heap_x, heap_y, 7), " 524288");
    });
    // The keys come between two seconds of the clock, more than a second
    // after the figure was last read.
    term->Pause(2500).Then([&] {
        // The baseline is taken and the memory changed after the pause, so a later sight of 524288
        // means the new figure has not been read or drawn yet.
        before = term->Writes();
        memory = 64ull * 1024 * 1024;
    });
    // Each pair types a letter and deletes it again, leaving the field as it was. With the three
    // letters of Jan that makes 203 keys, which must end up in a single write.
    for (int i = 0; i < 100; ++i) term->Type("x").Key(kbBack);
    term->Type("Jan").Then([&] {
        EXPECT_EQ(term->Writes() - before, 1);
        EXPECT_TRUE(OnScreen("Jan"));
        EXPECT_FALSE(OnScreen("Janx"));
        EXPECT_EQ(heap_cells(), 0);
        EXPECT_EQ(term->Text(heap_x, heap_y, 7), " 524288");
    });
    term->Type("k").Then([&] {
        // A key that comes after the earlier write gets one of its own, again without the memory
        // figure.
        EXPECT_EQ(term->Writes() - before, 2);
        EXPECT_TRUE(OnScreen("Jank"));
        EXPECT_EQ(heap_cells(), 0);
        EXPECT_EQ(term->Text(heap_x, heap_y, 7), " 524288");
    });
    term->Pause(1000).Then([&] {
        // 64 MB are 67108864 bytes, too long for the seven cells, so the figure is shown as
        // 65536K. The pause takes in the clock's next second, which is when it may be drawn.
        EXPECT_EQ(term->Text(heap_x, heap_y, 7), " 65536K");
        EXPECT_GT(heap_cells(), 0);
    });
    term->Key(kbEsc).Key(kbEsc).Key(kbEsc);
    Run();
}

TEST(StatusHints, EveryContextHasItsHintAndOthersNone) {
    const std::pair<uint16_t, const char*> hints[] = {
        {1, "Zakończenie pracy z programem"},
        {2, "Wybór nowego testu, nauka i testowanie"},
        {3, "Rozpoczęcie testowania"},
        {4, "Rozpoczęcie nauki"},
        {5, "Powrót do poprzedniego Menu"},
        {6, "Wciśnij wybrany klawisz lub wpisz prawidłową odpowiedź"},
        {7, "Czekaj, okienko z punktami samo zniknie!"},
        {8, "Wybierz plik i naciśnij <ENTER> lub przycisk Otwórz"},
        {0, ""},
        {9, ""},
        {65535, ""},
    };
    // 0 and 9 lie just outside the contexts that have a hint, and 65535 is the largest value the
    // type holds; they must give an empty text, not the nearest hint.
    for (const auto& [ctx, text] : hints)
        EXPECT_EQ(zdajacy::TekstPodpowiedzi(ctx), Utf8ToMazovia(text)) << ctx;
}

}  // namespace
}  // namespace mtw::testing
