// The test file commands and each of their messages.

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "platform/base/file_faults.h"
#include "records/ruczen.h"
#include "teacher/nazwy_plikow.h"
#include "teacher_fixture.h"

namespace mtw::testing {
namespace {

using namespace ::mtw::nauczyciel;

// The rights are checked inside the commands, so a caller that reaches one directly is still
// refused. Both lesser rights, N and U, must get the same texts, and the loop body starts each
// from a new test so that neither round inherits the other's state.
TEST_F(TeacherTest, CommandsRecheckTheRightsThemselves) {
    struct Przypadek {
        void (MyApp::*polecenie)();
        const char* komunikat;
    };
    // The table holds commands that take no argument, called through a member pointer. ZmienHaslo
    // takes the password's number, so it has a loop of its own below.
    const Przypadek przypadki[] = {
        {&MyApp::ZapiszTest, "Prawo zapisywania testu ma tylko administrator!"},
        {&MyApp::DodajPytanie, "Prawo dodawaniaia nowego pytania do testu ma tylko administrator!"},
        {&MyApp::Opcje, "Prawo zmienianiaia opcji testu ma tylko administrator!"},
    };
    for (TT prawo : {TT::N, TT::U}) {
        Nowy();
        app->ZmienPrawa(prawo);
        // Set by hand after Nowy. Were it true here, a refused save that still marked the test as
        // saved would pass unnoticed at the end of the round.
        app->CzyZapisano = false;
        for (const Przypadek& p : przypadki) {
            // The boxes gather in one list over all calls, so it is emptied before each command.
            // Only then does a size of 1 mean one box from this command.
            komunikaty.clear();
            (app.get()->*p.polecenie)();
            ASSERT_EQ(komunikaty.size(), 1u) << p.komunikat;
            EXPECT_EQ(komunikaty[0].tekst, p.komunikat);
            EXPECT_EQ(komunikaty[0].flagi, mfInformation | mfOKButton);
        }
        for (int nr : {1, 2}) {
            komunikaty.clear();
            app->ZmienHaslo(nr);
            ASSERT_EQ(komunikaty.size(), 1u);
            EXPECT_EQ(komunikaty[0].tekst,
                      "Prawo zmienianiaia hasła testu ma tylko administrator!");
            EXPECT_EQ(komunikaty[0].flagi, mfInformation | mfOKButton);
        }
        // These checks look for effects behind a proper message: a question added, the unsaved
        // mark cleared, or a file written under the placeholder name.
        EXPECT_EQ(app->TestKol->Count(), 0);
        EXPECT_FALSE(app->CzyZapisano) << "a refused command changes nothing";
        EXPECT_FALSE(FileExists(Path(kBezNazwy)));
    }
}

// SpytajCzyZapisac returns whether its caller may go on: true with nothing unsaved or after No,
// false after Cancel. After Yes the result depends on the save, which the next two tests cover.
TEST_F(TeacherTest, AskToSaveAnswers) {
    // Nothing unsaved: no question.
    EXPECT_TRUE(app->SpytajCzyZapisac());
    EXPECT_TRUE(komunikaty.empty());

    Nowy();
    app->CzyZapisano = false;
    odpowiedzi = {cmCancel};
    EXPECT_FALSE(app->SpytajCzyZapisac());
    odpowiedzi = {cmNo};
    EXPECT_TRUE(app->SpytajCzyZapisac());
    EXPECT_FALSE(app->CzyZapisano) << "no: the changes are dropped by the caller, not here";
    // The list is not emptied between the two calls, so two entries mean one question for each,
    // and index 1 is the one answered with No.
    ASSERT_EQ(komunikaty.size(), 2u);
    EXPECT_EQ(komunikaty[1].tekst, "Test BEZNAZWY.MTW został zmodyfikowany. Zapisać?");
    EXPECT_EQ(komunikaty[1].flagi, mfInformation | mfYesNoCancel);
}

// Yes leads into ZapiszTest, which refuses for lack of rights. The result must then be false: with
// true the caller would go on and drop changes that were never written.
TEST_F(TeacherTest, AskToSaveYesWithoutRightsShowsTheRightsMessageAndStops) {
    Nowy();
    app->CzyZapisano = false;
    app->ZmienPrawa(TT::N);  // as after a failed import that followed a dropped change
    odpowiedzi = {cmYes};
    EXPECT_FALSE(app->SpytajCzyZapisac());
    // Index 0 is the question and index 1 the refusal that came out of the save.
    ASSERT_EQ(komunikaty.size(), 2u);
    EXPECT_EQ(komunikaty[1].tekst, "Prawo zapisywania testu ma tylko administrator!");
}

TEST_F(TeacherTest, AskToSaveYesSavesAndGoesOn) {
    Nowy();
    app->CzyZapisano = false;
    odpowiedzi = {cmYes};
    // The test still bears the placeholder name, so Yes opens the name dialog. The name is
    // scripted beforehand because the dialog runs and ends inside the call below.
    WpiszNazwe(Path("NOWY.MTW"));
    EXPECT_TRUE(app->SpytajCzyZapisac());
    EXPECT_TRUE(app->CzyZapisano);
    // Reading the file back shows that a whole test was written, which the saved mark alone would
    // not prove.
    EXPECT_EQ(RodzajBledu(Czytaj(Path("NOWY.MTW"))), BladTestu::kBrak);
}

TEST_F(TeacherTest, NewTestIsEmptyNamedAndAdministered) {
    Nowy();
    ASSERT_TRUE(app->TestKol);
    EXPECT_EQ(app->TestKol->Count(), 0);
    EXPECT_EQ(app->PytNag->Nag, DefaultOpc);
    EXPECT_FALSE(app->TstNag->IsPass(1));
    // Full rights on a new test are what lets the other tests here call Nowy and go straight on to
    // saving, adding questions and changing passwords.
    EXPECT_EQ(app->Prawo, TT::A);
    EXPECT_EQ(app->NazwaPliku, std::optional<std::string>(kBezNazwy));
}

TEST_F(TeacherTest, RunningATestWithoutQuestionsSaysSoAndAsksNothing) {
    // The student data dialog is not scripted: asking for it would fail here.
    Nowy();
    // Both ways of running, the tryout first and then learning, must stop at the same box.
    for (bool nauka : {false, true}) {
        komunikaty.clear();
        nauka ? app->Ucz() : app->Testuj();
        ASSERT_EQ(komunikaty.size(), 1u) << nauka;
        EXPECT_EQ(komunikaty[0].tekst, "Test nie zawiera pytań.");
        EXPECT_EQ(komunikaty[0].flagi, mfInformation | mfOKButton);
    }
}

// A tryout of a test never saved would go into the class's results under
// BEZNAZWY.MTW: the teacher is told first, and No runs nothing.
TEST_F(TeacherTest, ATryoutOfAnUnsavedTestSaysWhereItsResultGoes) {
    Nowy();
    // One question is enough to get past the check for an empty test. AtDelete takes it out of the
    // temporary test, which is destroyed at the end of this statement, so the question lives on in
    // the program's collection.
    app->TestKol->Insert(ZrobTest(1).TestKol->AtDelete(0));
    // No and Cancel count alike here: there is nothing to go back to, so either just leaves the
    // test not run.
    for (const uint16_t odpowiedz : {cmNo, cmCancel}) {
        komunikaty.clear();
        odpowiedzi = {odpowiedz};
        app->Testuj();
        ASSERT_EQ(komunikaty.size(), 1u);
        EXPECT_EQ(komunikaty[0].tekst,
                  "Test nie jest zapisany: wynik próby trafi do wyników klasy jako BEZNAZWY.MTW. "
                  "Uruchomić test?");
        EXPECT_EQ(komunikaty[0].flagi, mfInformation | mfYesNoCancel);
    }
    EXPECT_EQ(Pozostale({}), std::vector<std::string>{}) << "no results file was begun";
    // A learning run leaves no result: nothing to tell.
    komunikaty.clear();
    term->Key(kbEsc);
    app->Ucz();
    // Other boxes are allowed during a learning run. Only a mention of the placeholder name would
    // mean that the warning about results was shown.
    for (const Komunikat& k : komunikaty) EXPECT_EQ(k.tekst.find("BEZNAZWY"), std::string::npos);
}

// A test cut short: one box with the name and the whole cause, the heading
// said once.
TEST_F(TeacherTest, ADamagedTestIsToldInOneBoxWithItsNameAndWholeCause) {
    TTest t = ZrobTest(3);
    ZapiszPlik(Path("CALY.MTW"), t);
    const std::string caly = ReadFile(Path("CALY.MTW"));
    // Only the tail is cut off, so the file begins as a proper test and the fault is met further
    // on.
    WriteFile(Path("UCIETY.MTW"), caly.substr(0, caly.size() - 20));
    WpiszNazwe(Path("UCIETY.MTW"));
    app->OdczytajTest();
    ASSERT_EQ(komunikaty.size(), 1u);
    // The \r parts the heading from the cause inside one text. The whole string is compared, so a
    // second heading or a lost cause would fail.
    EXPECT_EQ(komunikaty[0].tekst, "Błąd odczytu testu " + Path("UCIETY.MTW") +
                                       "\rplik jest niepełny lub nieczytelny");
    EXPECT_FALSE(app->TestKol);
}

TEST_F(TeacherTest, OpenMissingFileSaysNotFoundAndKeepsTheName) {
    WpiszNazwe(Path("BRAK.MTW"));
    app->OdczytajTest();
    ASSERT_EQ(komunikaty.size(), 1u);
    EXPECT_EQ(komunikaty[0].tekst, "Nie znaleziono testu " + Path("BRAK.MTW"));
    EXPECT_EQ(komunikaty[0].flagi, mfError | mfOKButton);
    // A missing file leaves its name behind, unlike a damaged one or a wrong password, after which
    // NazwaPliku is empty. The rights still drop to N, and with no test there is nothing unsaved.
    EXPECT_EQ(app->NazwaPliku, std::optional<std::string>(Path("BRAK.MTW")));
    EXPECT_FALSE(app->TestKol);
    EXPECT_EQ(app->Prawo, TT::N);
    EXPECT_TRUE(app->CzyZapisano);
}

// A test that is there but cannot be opened says what is wrong with it, not
// that it is missing.
TEST_F(TeacherTest, OpenOfATestThatIsThereButCannotBeOpenedSaysWhy) {
    TTest t = ZrobTest(2);
    ZapiszPlik(Path("RO.MTW"), t);
    {
        // The refusal is simulated on a file that really exists, and lasts only to the end of this
        // block. File modes would not do: they do not stop a test run as root.
        ScopedFileFault fault(CannotOpen("RO.MTW"));
        WpiszNazwe(Path("RO.MTW"));
        app->OdczytajTest();
        ASSERT_EQ(komunikaty.size(), 1u);
        EXPECT_EQ(komunikaty[0].tekst, "Nie można otworzyć testu " + Path("RO.MTW") +
                                           ": brak uprawnień");
        EXPECT_EQ(app->Prawo, TT::N);
    }
    // Opening a FIFO to read waits until somebody opens it to write, so a program that did not
    // check the kind of file would hang here. The mode 0600 lets the owner in, which leaves the
    // kind as the only cause.
    ASSERT_EQ(mkfifo(Path("FIFO.MTW").c_str(), 0600), 0);
    WriteFile(Path("DUZY.MTW"), "");
    // One byte over the limit is the smallest size that must be refused. Growing the file this way
    // avoids building its contents in memory.
    std::filesystem::resize_file(Path("DUZY.MTW"), kMaxTestFileSize + 1);
    struct Case {
        const char* nazwa;
        const char* przyczyna;
    } const cases[] = {{"FIFO.MTW", "to nie jest zwykły plik"}, {"DUZY.MTW", "plik jest za duży"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        komunikaty.clear();
        WpiszNazwe(Path(c.nazwa));
        app->OdczytajTest();
        ASSERT_EQ(komunikaty.size(), 1u);
        EXPECT_EQ(komunikaty[0].tekst,
                  "Nie można otworzyć testu " + Path(c.nazwa) + ": " + c.przyczyna);
    }
}

// The administrator password is the third argument of ZrobTest. Left empty, the opened test gives
// rights A; set to a word, it gives U until that password is given. The user password is empty in
// both, so opening asks nothing.
TEST_F(TeacherTest, OpenGivesRightsByTheAdministratorPassword) {
    struct Przypadek {
        const char* plik;
        const char* haslo;
        TT prawo;
    };
    for (const Przypadek& p :
         {Przypadek{"BEZ.MTW", "", TT::A}, Przypadek{"Z.MTW", "nauczyciel", TT::U}}) {
        TTest t = ZrobTest(3, "", p.haslo);
        ZapiszPlik(Path(p.plik), t);
        WpiszNazwe(Path(p.plik));
        app->OdczytajTest();
        EXPECT_TRUE(komunikaty.empty());
        EXPECT_EQ(app->Prawo, p.prawo) << p.plik;
        ASSERT_TRUE(app->TestKol);
        EXPECT_EQ(app->TestKol->Count(), 3);
        EXPECT_TRUE(app->CzyZapisano);
        EXPECT_EQ(app->NazwaPliku, std::optional<std::string>(Path(p.plik)));
    }
}

TEST_F(TeacherTest, OpenWithWrongUserPasswordLeavesNoTestAndOnlyThePasswordBox) {
    TTest t = ZrobTest(1, "uczeń");
    ZapiszPlik(Path("H.MTW"), t);
    // The password is scripted before the open, which asks for it while it runs. A wrong one ends
    // with the name forgotten too, so the refused file is not taken for the open one.
    hasla = {"zle"};
    WpiszNazwe(Path("H.MTW"));
    app->OdczytajTest();
    EXPECT_EQ(Teksty(), std::vector<std::string>{"Podałeś błędne hasło!"});
    EXPECT_EQ(komunikaty[0].flagi, mfInformation | mfOKButton);
    EXPECT_FALSE(app->TestKol);
    EXPECT_FALSE(app->NazwaPliku);
    EXPECT_EQ(app->Prawo, TT::N);

    komunikaty.clear();
    hasla = {"uczeń"};
    WpiszNazwe(Path("H.MTW"));
    app->OdczytajTest();
    EXPECT_TRUE(komunikaty.empty());
    // The user password only lets the test open. The rights come from the administrator password,
    // and as this test has none they are A, not U.
    EXPECT_EQ(app->Prawo, TT::A);
}

TEST_F(TeacherTest, OpenHeaderOfAnotherVersionShowsOnlyItsOwnBox) {
    TTest t = ZrobTest(2);
    ZapiszPlik(Path("W.MTW"), t);
    const std::string bytes = ReadFile(Path("W.MTW"));
    struct Wersja {
        std::size_t gdzie;  // the version's first byte: file header, options header
        const char* tekst;
    };
    for (const Wersja& w : {Wersja{6, "Błąd odczytu nagłówka testu!\rZła wersja"},
                            Wersja{32, "Błąd odczytu nagłówka pytań\rZła wersja"}}) {
        // Each round starts from the untouched bytes, so just one version byte differs: at 6 in
        // the first round, at 32 in the second. Patching the same string twice would leave the
        // first fault in place and hide the second.
        std::string inna = bytes;
        inna[w.gdzie] = '\x02';
        WriteFile(Path("W.MTW"), inna);
        komunikaty.clear();
        WpiszNazwe(Path("W.MTW"));
        app->OdczytajTest();
        EXPECT_EQ(Teksty(), std::vector<std::string>{w.tekst});
        ASSERT_EQ(komunikaty.size(), 1u);
        EXPECT_EQ(komunikaty[0].flagi, mfError | mfOKButton);
        EXPECT_FALSE(app->TestKol);
        EXPECT_FALSE(app->NazwaPliku);
        EXPECT_EQ(app->Prawo, TT::N);
    }
}

TEST_F(TeacherTest, OpenDamagedFileIsRefusedWithAMessageAndRightsN) {
    TTest t = ZrobTest(4);
    ZapiszPlik(Path("D.MTW"), t);
    std::string bytes = ReadFile(Path("D.MTW"));
    struct Uszkodzenie {
        const char* jak;
        std::string bajty;
    };
    std::string zly_crc = bytes;
    // Flipping one bit makes the byte differ whatever it held, while the length and all other
    // bytes stay. A plain assignment could happen to write the value already there.
    zly_crc[10] = static_cast<char>(zly_crc[10] ^ 0x40);
    const Uszkodzenie przypadki[] = {
        {"cut short", bytes.substr(0, bytes.size() / 2)},
        {"checksum", zly_crc},
        {"not a test", "To jest zwykły tekst, nie test."},
        {"empty", ""},
    };
    for (const Uszkodzenie& u : przypadki) {
        WriteFile(Path("D.MTW"), u.bajty);
        komunikaty.clear();
        WpiszNazwe(Path("D.MTW"));
        app->OdczytajTest();
        ASSERT_EQ(komunikaty.size(), 1u) << u.jak;
        // rfind with position 0 can match only at the start, so a result of 0 means the text
        // begins this way. The cause that follows depends on the damage and is left open.
        EXPECT_EQ(komunikaty[0].tekst.rfind("Błąd odczytu testu " + Path("D.MTW"), 0), 0u)
            << komunikaty[0].tekst;
        EXPECT_EQ(komunikaty[0].flagi, mfError | mfOKButton);
        EXPECT_FALSE(app->TestKol) << u.jak;
        EXPECT_FALSE(app->NazwaPliku) << u.jak;
        EXPECT_EQ(app->Prawo, TT::N) << u.jak;
    }
}

TEST_F(TeacherTest, OpenCancelledLeavesTheTestAsItWas) {
    Nowy();
    app->CzyZapisano = false;
    // The answers come in the order of the program's steps: No to the question about unsaved
    // changes, then Cancel in the file dialog. No only permits the loss; until another file is
    // chosen, the test, its rights and its unsaved mark must stay.
    odpowiedzi = {cmNo};
    AnulujDialog();
    app->OdczytajTest();
    EXPECT_TRUE(app->TestKol);
    EXPECT_EQ(app->Prawo, TT::A);
    EXPECT_FALSE(app->CzyZapisano);
}

TEST_F(TeacherTest, SaveOfAnUnnamedTestAsksForTheNameAndWritesTheThreeObjects) {
    WpiszNazwe(Path("A.MTW"));
    app->OdczytajTest();  // missing: only to have a name, then a new test
    komunikaty.clear();
    Nowy();
    // The loop below empties this test from the front, its count going 2, 1, 0. Each question
    // leaves one collection before it enters the other, so no two collections ever hold the same
    // one.
    TTest zrodlo = ZrobTest(2);
    while (zrodlo.TestKol->Count() > 0) app->TestKol->Insert(zrodlo.TestKol->AtDelete(0));
    // The name is typed with neither directory nor extension, and the save must supply both:
    // \"zapisany\" becomes ZAPISANY.MTW in the test's directory.
    WpiszNazwe("zapisany");
    app->ZapiszTest();
    // The text after << is evaluated only when the check fails, that is when the list has an
    // entry, so index 0 is not read from an empty list.
    EXPECT_TRUE(komunikaty.empty()) << komunikaty[0].tekst;
    EXPECT_TRUE(app->CzyZapisano);
    const std::string nazwa = Path("ZAPISANY.MTW");
    ASSERT_TRUE(app->NazwaPliku);
    EXPECT_EQ(ToUpperAscii(*app->NazwaPliku), ToUpperAscii(nazwa));
    Result<TTest> w = Czytaj(*app->NazwaPliku);
    ASSERT_EQ(RodzajBledu(w), BladTestu::kBrak);
    EXPECT_EQ(w->TestKol->Count(), 2);
    EXPECT_FALSE(FileExists(NazwaKopii(*app->NazwaPliku))) << "a new file has no backup";
}

TEST_F(TeacherTest, SaveOverAnExistingFileAsksAndKeepsTheOldOneInTheBackup) {
    TTest t = ZrobTest(1);
    ZapiszPlik(Path("T.MTW"), t);
    const std::string stare = ReadFile(Path("T.MTW"));
    WpiszNazwe(Path("T.MTW"));
    app->OdczytajTest();
    app->TestKol->Insert(ZrobTest(1).TestKol->AtDelete(0));
    // The question was put straight into the collection, past DodajPytanie, so the mark that the
    // command would have cleared is cleared by hand.
    app->CzyZapisano = false;

    // Refused: nothing is written, the test stays modified.
    for (uint16_t nie : {cmNo, cmCancel}) {
        komunikaty.clear();
        odpowiedzi = {nie};
        app->ZapiszTest();
        ASSERT_EQ(komunikaty.size(), 1u);
        EXPECT_EQ(komunikaty[0].tekst, "Plik " + Path("T.MTW") + " już istnieje. Zapisać?");
        EXPECT_EQ(komunikaty[0].flagi, mfInformation | mfYesNoCancel);
        EXPECT_EQ(ReadFile(Path("T.MTW")), stare);
        EXPECT_FALSE(FileExists(Path("T.BAK")));
        EXPECT_FALSE(app->CzyZapisano);
    }

    komunikaty.clear();
    odpowiedzi = {cmYes};
    app->ZapiszTest();
    // The one box is the question itself; a successful save reports nothing more.
    EXPECT_EQ(komunikaty.size(), 1u);
    EXPECT_TRUE(app->CzyZapisano);
    EXPECT_EQ(ReadFile(Path("T.BAK")), stare);
    Result<TTest> w = Czytaj(Path("T.MTW"));
    ASSERT_EQ(RodzajBledu(w), BladTestu::kBrak);
    EXPECT_EQ(w->TestKol->Count(), 2);
}

TEST_F(TeacherTest, FailedSavesLeaveTheOldFileAndBackupWhole) {
    TTest t = ZrobTest(3);
    ZapiszPlik(Path("T.MTW"), t);
    WriteFile(Path("T.BAK"), "poprzednia kopia");
    const std::string stare = ReadFile(Path("T.MTW"));
    WpiszNazwe(Path("T.MTW"));
    app->OdczytajTest();
    app->TestKol->Insert(ZrobTest(1).TestKol->AtDelete(0));
    app->CzyZapisano = false;

    // A save first puts the old test into the backup and then writes the new one. A fault in the
    // second step therefore finds the backup already renewed, while a fault in the first must
    // leave the previous backup as it was.
    struct Awaria {
        const char* jak;
        FileFaultHook hook;
        const char* poczatek;  // of the message
        bool kopia_nowa;       // the backup was completed before the failure
    };
    const Awaria awarie[] = {
        {"disk full for the test", NaTymczasowym("T.MTW", ENOSPC, 100), "Błąd zapisu testu ", true},
        {"write error for the test", NaTymczasowym("T.MTW", EIO, 0), "Błąd zapisu testu ", true},
        {"disk full for the backup", NaTymczasowym("T.BAK", ENOSPC, 10), "Błąd zapisu kopi pliku ",
         false},
        {"backup cannot be made", NaTymczasowym("T.BAK", EACCES, 0, true),
         "Błąd zapisu kopi pliku ", false},
    };
    // The first save still has the name from the open, so no dialog appears. An Enter queued for
    // that round would be left over and reach some later box.
    bool pierwszy = true;
    for (const Awaria& a : awarie) {
        // The first two rounds replace the backup with the old test. Without this reset the later
        // rounds could not tell a backup left alone from one made earlier.
        WriteFile(Path("T.BAK"), "poprzednia kopia");
        komunikaty.clear();
        odpowiedzi = {cmYes};
        // After a failed save the name is asked for again, filled in.
        if (!pierwszy) term->Key(kbEnter);
        pierwszy = false;
        {
            // The backup's failures are those of its copy, made where the
            // disk gives the old test no second name (a hard link).
            FileFaultHook hook = a.hook;
            // A hard link would give a backup with no copying, and the faults set for the copy
            // would never be met. EXDEV, the error for a link across file systems, forces the
            // copy; other operations go on to the round's own fault.
            if (!a.kopia_nowa)
                hook = [h = a.hook](FileOp op, const std::string& path, uint64_t at,
                                    std::size_t* size) {
                    return op == FileOp::kLink ? EXDEV : h(op, path, at, size);
                };
            ScopedFileFault fault(hook);
            app->ZapiszTest();
        }
        // One entry is the overwrite question, answered Yes, and the other is the error.
        ASSERT_EQ(komunikaty.size(), 2u) << a.jak;
        // A failed backup names the backup.
        EXPECT_EQ(komunikaty[1].tekst.rfind(a.poczatek + Path(a.kopia_nowa ? "T.MTW" : "T.BAK"), 0),
                  0u)
            << komunikaty[1].tekst;
        EXPECT_EQ(komunikaty[1].flagi, mfError | mfOKButton);
        EXPECT_EQ(ReadFile(Path("T.MTW")), stare) << a.jak;
        EXPECT_EQ(ReadFile(Path("T.BAK")), a.kopia_nowa ? stare : "poprzednia kopia") << a.jak;
        EXPECT_FALSE(app->CzyZapisano) << a.jak;
        // Apart from the test and its backup nothing may remain: a temporary file left by a broken
        // write would show up here.
        EXPECT_EQ(Pozostale({"T.MTW", "T.BAK"}), std::vector<std::string>{}) << a.jak;
    }
    // The full disk says why.
    EXPECT_NE(Teksty()[1].find("brak"), std::string::npos);
}

TEST_F(TeacherTest, SaveOfAFileThatMayNotBeWrittenSaysWhyAndLeavesIt) {
    TTest t = ZrobTest(1);
    ZapiszPlik(Path("RO.MTW"), t);
    const std::string stare = ReadFile(Path("RO.MTW"));
    Nowy();
    app->CzyZapisano = false;
    ScopedFileFault fault(CannotOpen("RO.MTW"));
    WpiszNazwe(Path("RO.MTW"));
    app->ZapiszTest();
    // The file exists, yet there is no overwrite question: a file that cannot be opened is refused
    // at once, so the teacher is not asked about a save that cannot happen.
    ASSERT_EQ(komunikaty.size(), 1u);
    EXPECT_EQ(komunikaty[0].tekst, "Błąd zapisu testu " + Path("RO.MTW") + ": brak uprawnień");
    EXPECT_EQ(ReadFile(Path("RO.MTW")), stare);
    EXPECT_FALSE(app->CzyZapisano);
}

// After a failed save the next one asks for the name again, with the name
// that failed filled in, so that the test can still be saved elsewhere.
TEST_F(TeacherTest, AfterAFailedSaveTheNameIsAskedForAgain) {
    TTest t = ZrobTest(1);
    ZapiszPlik(Path("RO.MTW"), t);
    Nowy();
    app->CzyZapisano = false;
    {
        ScopedFileFault fault(CannotOpen("RO.MTW"));
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            komunikaty.clear();
            odpowiedzi = {cmYes};
            if (i == 0) {
                WpiszNazwe(Path("RO.MTW"));
            } else {
                // The check is queued before the call because the dialog exists only while
                // ZapiszTest runs. The failed name must already be in the field, which is why a
                // single Enter is enough.
                term->Then([&] {
                    EXPECT_NE(term->Screen().find("Zapis testu"), std::string::npos);
                    EXPECT_NE(term->Screen().find(Path("RO.MTW")), std::string::npos)
                        << term->Screen();
                });
                term->Key(kbEnter);  // the same name once more
            }
            app->ZapiszTest();
            // Calling back() on an empty list is undefined, so this has to stop the test rather
            // than let it go on.
            ASSERT_FALSE(komunikaty.empty());
            EXPECT_EQ(komunikaty.back().tekst,
                      "Błąd zapisu testu " + Path("RO.MTW") + ": brak uprawnień");
            EXPECT_FALSE(app->CzyZapisano);
        }
    }
    komunikaty.clear();
    WpiszNazwe(Path("NOWY.MTW"));
    app->ZapiszTest();
    EXPECT_TRUE(komunikaty.empty()) << komunikaty[0].tekst;
    EXPECT_TRUE(app->CzyZapisano);
    EXPECT_TRUE(Czytaj(Path("NOWY.MTW")).ok());
    // Saved once, F2 saves again without a question of the name.
    odpowiedzi = {cmYes};
    app->ZapiszTest();
    ASSERT_EQ(komunikaty.size(), 1u);
    EXPECT_NE(komunikaty[0].tekst.find("już istnieje. Zapisać?"), std::string::npos);
}

TEST_F(TeacherTest, SaveCancelledInTheDialogChangesNothing) {
    Nowy();
    app->CzyZapisano = false;
    AnulujDialog();
    app->ZapiszTest();
    EXPECT_TRUE(komunikaty.empty());
    EXPECT_FALSE(app->CzyZapisano);
    // The placeholder stays in force, so the next save asks for a name again.
    EXPECT_EQ(app->NazwaPliku, std::optional<std::string>(kBezNazwy));
}

TEST_F(TeacherTest, PasswordChangeSaysWhetherItChangedAndMarksTheTest) {
    Nowy();
    app->CzyZapisano = true;
    // A new test has no administrator password, so the old one is not asked for and two entries
    // suffice: the new word and its repetition. The second change below needs three, as there is
    // an old one by then.
    hasla = {"nowe", "nowe"};
    app->ZmienHaslo(2);
    EXPECT_EQ(Teksty(), std::vector<std::string>{"Zmieniłem"});
    EXPECT_EQ(komunikaty[0].flagi, mfInformation | mfOKButton);
    EXPECT_TRUE(app->TstNag->IsPass(2));
    EXPECT_FALSE(app->CzyZapisano) << "an unsaved password would be lost at exit";

    komunikaty.clear();
    app->CzyZapisano = true;
    hasla = {"nowe", "inne", "jeszcze inne"};  // old right, the two new ones differ
    app->ZmienHaslo(2);
    EXPECT_EQ(Teksty(), std::vector<std::string>{"Nie zmieniłem"});
    EXPECT_TRUE(app->CzyZapisano);
    EXPECT_EQ(app->TstNag->Haslo(2), "nowe");
}

TEST_F(TeacherTest, AddingAQuestionStopsWhenTheKindIsNotChosen) {
    Nowy();
    app->CzyZapisano = true;
    // The two calls give up at different points: first in the choice of kind, then in the dialog
    // of the chosen kind. Neither may leave a half-made question or touch the saved mark.
    term->Key(kbEsc);  // the kind's popup
    app->DodajPytanie();
    term->Key(kbEnter).Key(kbEsc);  // a choice question; its add dialog cancelled
    app->DodajPytanie();
    EXPECT_EQ(app->TestKol->Count(), 0);
    EXPECT_TRUE(app->CzyZapisano);
}

TEST_F(TeacherTest, AddingAQuestionAppendsItAndMarksTheTest) {
    Nowy();
    app->CzyZapisano = true;
    const uint32_t przed = app->TstNag->Nag.DataM;
    // The clock is moved on after the old stamp is taken. Otherwise the new stamp could equal it,
    // and the check at the end would fail although the header was stamped.
    term->Advance(5000);
    term->Key(kbDown).Key(kbEnter);  // a written-answer question
    term->Type("Rzeka płynąca przez Kraków?").Key(kbEnter);
    term->Type("Wisła").Key(kbEnter).Type("2").Key(kbEnter);
    term->Key(kbAltO);
    app->DodajPytanie();
    ASSERT_EQ(app->TestKol->Count(), 1);
    auto* p = app->TestKol->AtAs<TPyt_Wpis>(0);
    // A null pointer means that the question is of another kind than the one picked in the popup.
    // The test must stop here, since the next lines read through the pointer.
    ASSERT_NE(p, nullptr);
    Pytanie r;
    p->Odczytaj(r);
    // The question holds its texts in the Mazovia encoding and the literals here are UTF-8, so
    // they are converted before comparing.
    EXPECT_EQ(MazoviaToUtf8(r.Pytanie), "Rzeka płynąca przez Kraków?");
    EXPECT_EQ(MazoviaToUtf8(r.Odpowiedzi[0].Odpowiedz), "Wisła");
    EXPECT_EQ(r.Odpowiedzi[0].Pkt, 2);
    EXPECT_FALSE(app->CzyZapisano);
    EXPECT_NE(app->TstNag->Nag.DataM, przed) << "the header is stamped";
}

TEST_F(TeacherTest, BrowsingWithoutAChangeKeepsAnUnsavedTestUnsaved) {
    Nowy();
    term->Key(kbDown).Key(kbEnter);  // a written-answer question
    term->Type("Stolica Polski?").Key(kbEnter);
    term->Type("Warszawa").Key(kbEnter).Type("1").Key(kbEnter);
    term->Key(kbAltO);
    app->DodajPytanie();
    ASSERT_FALSE(app->CzyZapisano);
    term->Key(kbEsc);  // the browser is only looked at
    app->PrzegladajPytania();
    EXPECT_FALSE(app->CzyZapisano) << "the added question is still unsaved";
    // The same look now starts from a saved test. Together the two halves show that browsing
    // without a change leaves the mark alone, whichever way it stood.
    app->CzyZapisano = true;
    term->Key(kbEsc);
    app->PrzegladajPytania();
    EXPECT_TRUE(app->CzyZapisano);
}

TEST_F(TeacherTest, OptionsFilesAreChosenAndRemembered) {
    FOpcje f;
    StdOpcje(f);
    f.CzasScreen = 60;
    TOpcjePrg inne(f);
    OpcjePr->SetScreenSaverTime(300);
    WpiszNazwe("inne");
    app->ZapiszOpcjeOk();
    ASSERT_EQ(ToUpperAscii(BaseName(PlikOpcji)), "INNE.OPC");
    EXPECT_TRUE(FileExists(PlikOpcji));
    // The file holds 300 and the options in memory now say 30, so finding 300 afterwards proves
    // that the file was read.
    OpcjePr->SetScreenSaverTime(30);
    WpiszNazwe(Path("INNE.OPC"));
    app->OdczytajOpcjeOk();
    EXPECT_EQ(OpcjePr->ShowScreenSaverTime(), 300);

    // A file that is not an options file keeps the options in force and the
    // options file as it was.
    WriteFile(Path("ZLE.OPC"), "nie opcje");
    komunikaty.clear();
    WpiszNazwe(Path("ZLE.OPC"));
    app->OdczytajOpcjeOk();
    EXPECT_EQ(OpcjePr->ShowScreenSaverTime(), 300);
    EXPECT_EQ(ToUpperAscii(BaseName(PlikOpcji)), "INNE.OPC");
    EXPECT_EQ(komunikaty.size(), 1u);
}

// The options never go over a test: a test read as options stays the test,
// and neither the save command nor the save at exit writes over it.
TEST_F(TeacherTest, OptionsNeverReplaceATestOrAnythingElse) {
    TTest t = ZrobTest(2);
    ZapiszPlik(Path("GEOGRAF.MTW"), t);
    // Two copies of one test serve two dangers: GEOGRAF.MTW is read as options and then saved to
    // directly, while KOPIA.MTW is chosen in the save command.
    ZapiszPlik(Path("KOPIA.MTW"), t);
    WriteFile(Path("ZLE.OPC"), "nie opcje");
    const std::string geograf = ReadFile(Path("GEOGRAF.MTW"));
    const std::string stare = PlikOpcji;

    WpiszNazwe(Path("GEOGRAF.MTW"));
    app->OdczytajOpcjeOk();
    ASSERT_EQ(komunikaty.size(), 1u);
    EXPECT_NE(komunikaty[0].tekst.find("Błąd odczytu pliku z opcjami"), std::string::npos);
    EXPECT_EQ(PlikOpcji, stare) << "a failed read does not choose the file saved to at exit";
    // What the program does at exit with the saving option on.
    EXPECT_FALSE(ZapiszOpcje(Path("GEOGRAF.MTW")).ok());
    EXPECT_EQ(ReadFile(Path("GEOGRAF.MTW")), geograf);

    struct Case {
        const char* nazwa;
        const char* powod;
    } const cases[] = {{"KOPIA.MTW", "a test"}, {"ZLE.OPC", "a damaged options file"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.powod);
        komunikaty.clear();
        const std::string przed = ReadFile(Path(c.nazwa));
        WpiszNazwe(Path(c.nazwa));
        app->ZapiszOpcjeOk();
        ASSERT_EQ(komunikaty.size(), 1u);
        EXPECT_NE(komunikaty[0].tekst.find("] nie jest plikiem z opcjami! Opcji w nim nie zapiszę."),
                  std::string::npos)
            << komunikaty[0].tekst;
        // The mask picks out the error kind alone, so the buttons of the box are left open.
        EXPECT_EQ(komunikaty[0].flagi & mfError, mfError);
        EXPECT_EQ(ReadFile(Path(c.nazwa)), przed);
        EXPECT_EQ(PlikOpcji, stare);
    }
    EXPECT_TRUE(Czytaj(Path("KOPIA.MTW")).ok());
    EXPECT_TRUE(Czytaj(Path("GEOGRAF.MTW")).ok());

    // An options file that is there is replaced only when the teacher says so.
    OpcjePr->SetScreenSaverTime(300);
    ASSERT_TRUE(ZapiszOpcje(Path("MOJE.OPC")).ok());
    const std::string moje = ReadFile(Path("MOJE.OPC"));
    // The file was written with 300. With 30 in force a new save must give other bytes, which the
    // comparison after Yes relies on.
    OpcjePr->SetScreenSaverTime(30);
    // Yes comes last because it changes both the file and PlikOpcji; any round after it would fail
    // the checks that they are as before.
    for (const uint16_t odpowiedz : {cmNo, cmCancel, cmYes}) {
        SCOPED_TRACE(odpowiedz);
        komunikaty.clear();
        odpowiedzi = {odpowiedz};
        WpiszNazwe(Path("MOJE.OPC"));
        app->ZapiszOpcjeOk();
        ASSERT_EQ(komunikaty.size(), 1u);
        EXPECT_NE(komunikaty[0].tekst.find("MOJE.OPC już istnieje. Zapisać?"), std::string::npos)
            << komunikaty[0].tekst;
        if (odpowiedz == cmYes) {
            EXPECT_NE(ReadFile(Path("MOJE.OPC")), moje);
            EXPECT_EQ(ToUpperAscii(BaseName(PlikOpcji)), "MOJE.OPC");
        } else {
            EXPECT_EQ(ReadFile(Path("MOJE.OPC")), moje);
            EXPECT_EQ(PlikOpcji, stare);
        }
    }
}

class NazwyPlikow : public FileTest {};

TEST_F(NazwyPlikow, NamesAreCutToEightAndExtensionsToFourWithTheDirectoryWhole) {
    struct P {
        const char* in;
        const char* out;
    };
    // The base name is cut to eight characters and the extension to four with its dot:
    // bardzodluganazwa gives bardzodl, and .mtwxyz gives .mtw. In zażółćgęś nine letters become
    // eight, though those eight take 13 bytes in UTF-8. The extension starts at the last dot, so
    // plik.tar is a base name of just eight and stays; dots in directories do not count.
    const P przypadki[] = {
        {"/a/b/TEST.MTW", "/a/b/TEST.MTW"},
        {"/a/b/bardzodluganazwa.MTW", "/a/b/bardzodl.MTW"},
        {"/a/b/x.mtwxyz", "/a/b/x.mtw"},
        {"/a/b/bez", "/a/b/bez"},
        {"/bardzo/dlugi/katalog/ktorego/nie/wolno/uciac/bo/wskazalby/inne/miejsce/T.MTW",
         "/bardzo/dlugi/katalog/ktorego/nie/wolno/uciac/bo/wskazalby/inne/miejsce/T.MTW"},
        {"/a/zażółćgęś.MTW", "/a/zażółćgę.MTW"},  // characters, not bytes
        {"/a/b.c/plik.tar.MTW", "/a/b.c/plik.tar.MTW"},
    };
    for (const P& p : przypadki) EXPECT_EQ(NormalizujNazwe(p.in), p.out) << p.in;
    // The placeholder is recognised by the base name alone, whatever the directory and the case.
    // The name is not cut first: BEZNAZWY1 would become BEZNAZWY and count as unnamed.
    EXPECT_TRUE(CzyBezNazwy("BEZNAZWY.MTW"));
    // A file that is there keeps its long name: cut, it would be another.
    FileTest::WriteFile("MATEMATYKA.MTW", "x");
    EXPECT_EQ(NazwaWybranegoPliku("MATEMATYKA.MTW"), "MATEMATYKA.MTW");
    // No such file exists, so this is a name for a new one and is cut to its first eight
    // characters.
    EXPECT_EQ(NazwaWybranegoPliku("FIZYKACHEMIA.MTW"), "FIZYKACH.MTW");
    EXPECT_TRUE(CzyBezNazwy("/x/beznazwy.mtw"));
    EXPECT_FALSE(CzyBezNazwy("/x/BEZNAZWY1.MTW"));
}

}  // namespace
}  // namespace mtw::testing

namespace mtw::testing {
namespace {

// A test of a name longer than a results record holds (made elsewhere)
// opens, but is saved only under a name the results can hold whole: the
// runs of a longer one would lose their test.
TEST_F(TeacherTest, ALongNamedTestOpensButIsSavedOnlyUnderANameTheResultsHold) {
    TTest t = ZrobTest(1);
    ZapiszPlik(Path("MATEMATYKA.MTW"), t);
    const std::string przed = ReadFile(Path("MATEMATYKA.MTW"));
    WpiszNazwe(Path("MATEMATYKA.MTW"));
    app->OdczytajTest();
    EXPECT_TRUE(komunikaty.empty());
    ASSERT_EQ(app->NazwaPliku, std::optional<std::string>(Path("MATEMATYKA.MTW")));
    EXPECT_EQ(app->Prawo, TT::A);
    // No name and no answer are scripted, so the refusal must come before both the dialog and the
    // overwrite question. MATEMATYKA has ten characters where eight fit.
    app->ZapiszTest();
    ASSERT_EQ(komunikaty.size(), 1u);
    EXPECT_EQ(komunikaty[0].tekst,
              MazoviaToUtf8(ZaDlugaNazwaTestu("MATEMATYKA.MTW")) + "\rWybierz krótszą nazwę.");
    EXPECT_EQ(komunikaty[0].flagi, mfError | mfOKButton);
    EXPECT_EQ(ReadFile(Path("MATEMATYKA.MTW")), przed);
    // The backup is checked as well: the name must be refused before the first step of the save,
    // not after the old file has been copied.
    EXPECT_FALSE(FileExists(Path("MATEMATYKA.BAK")));
    // The next save asks for the name.
    komunikaty.clear();
    // MATEMAT has seven characters and fits, so this save goes through without a box.
    WpiszNazwe(Path("MATEMAT.MTW"));
    app->ZapiszTest();
    EXPECT_TRUE(komunikaty.empty());
    EXPECT_TRUE(app->CzyZapisano);
    EXPECT_TRUE(FileExists(Path("MATEMAT.MTW")));
}

}  // namespace
}  // namespace mtw::testing
