// The import command on question banks of learning platforms (GIFT and
// Aiken): the file dialog's list, the report window and the new test, and an
// import file that still goes its own way whatever its name.

#include "model/pyt_wyb.h"
#include "platform/term/code_page.h"
#include "platform/ui/scroll_bar.h"
#include "teacher/nazwy_plikow.h"
#include "teacher/raport_importu.h"
#include "teacher_fixture.h"

namespace mtw::testing {
namespace {

using namespace ::mtw::nauczyciel;

// Tests the import command of question banks from end to end: a test writes a file, queues keys
// and screen checks on term, and then calls Importuj(), which plays that queue while its dialogs
// are open. The queue must therefore follow the order of the windows: file name, points dialog for
// a bank, report, options dialog, browser. What came of it is read afterwards from app and from
// the messages gathered in komunikaty. Question texts are kept in Mazovia codes, so they are
// turned back to UTF-8 before they are compared. The last test calls LinieRaportu() by itself,
// without the terminal.
class ImportBankuTest : public TeacherTest {
  protected:
    // True when the screen shows `utf8`: its Mazovia codes as the video
    // code page draws them.
    bool Widac(const std::string& utf8) const {
        // The wanted text takes the road of the screen: UTF-8 to a Mazovia byte, the byte to its
        // glyph in the video code page, the glyph back to UTF-8. The cast keeps codes above 127
        // from turning negative where char is signed.
        std::string glify;
        for (char c : Utf8ToMazovia(utf8))
            AppendUtf8(glify, CodePage::Video().Glyph(static_cast<uint8_t>(c)));
        // The text is looked for in one piece, so a phrase that the report breaks between two
        // lines is not found. That is why the expected pieces below stop in the middle of a
        // sentence.
        return term->Screen().find(glify) != std::string::npos;
    }
    // The texts and points of question `i` of the new test.
    Pytanie Rekord(int i) const {
        // The result of AtAs() is used without a check, so `i` must be the index of an existing
        // question; the tests assert Count() first. Choice and written-answer questions are both
        // read through TPyt_Dane.
        Pytanie r;
        app->TestKol->AtAs<TPyt_Dane>(i)->Odczytaj(r);
        return r;
    }
    // AtAs() gives null for a question of another class, which makes the cast itself the test of
    // the kind.
    bool Wyboru(int i) const { return app->TestKol->AtAs<TPyt_wyb>(i) != nullptr; }
    bool Wpisywane(int i) const { return app->TestKol->AtAs<TPyt_Wpis>(i) != nullptr; }
    // After the report: the options dialog and the browser are left with Esc.
    void PotemOpcjeIPrzegladanie() {
        // The first Esc leaves the options dialog and the check then sees the browser on question
        // 1. Count() is read when the step runs, after the import, not when it is queued. The
        // lambda uses members only, no locals, so it may run after this function has returned.
        term->Key(kbEsc).Then([&] {
            EXPECT_TRUE(Widac("1 z " + std::to_string(app->TestKol->Count()))) << term->Screen();
        });
        // Queued after the check, so the browser closes only once it has been looked at.
        term->Key(kbEsc);
    }
};

const char kGift[] =
    "// Bank z platformy\n"
    "$CATEGORY: geografia\n"
    "\n"
    "::Stolica::Stolicą Polski jest {=Warszawa ~Kraków ~%50%Gdańsk}\n"
    "\n"
    "::Rzeka::Wisła płynie do {=Bałtyku =%50%morza}\n"
    "\n"
    "::Pięć::Wybierz miasto wojewódzkie {=Opole ~Nysa ~Brzeg ~Kluczbork ~Prudnik}\n"
    "\n"
    "::Pary::Dopasuj {=Kraków -> Wawel =Gdańsk -> Żuraw}\n"
    "\n"
    "::Mazury::Kraina tysiąca jezior to {=Mazury#Dobrze! ~Kaszuby}\n"
    "\n"
    "Ziemia jest okrągła {T}\n";

TEST_F(ImportBankuTest, AGiftBankBecomesATestAfterItsReportWithTheRefusals) {
    WriteFile(Path("BANK.GIFT"), kGift);
    WpiszNazwe(Path("BANK.GIFT"));
    term->Key(kbEnter);  // the points dialog: 1 point, as it starts
    term->Then([&] {
        EXPECT_TRUE(Widac("Raport importu")) << term->Screen();
        EXPECT_TRUE(Widac("Plik " + Path("BANK.GIFT") + " (GIFT)")) << term->Screen();
        // One right and four wrong answers make five, one more than a question of a test can hold.
        EXPECT_TRUE(Widac("wiersz 8 (Pięć): pytanie pominięte: 5 odpowiedzi, a test mieści"))
            << term->Screen();
        EXPECT_TRUE(Widac("wiersz 10 (Pary): pytanie pominięte: pytanie na dopasowanie (->)"));
        EXPECT_TRUE(Widac("wiersz 12 (Mazury): uwaga: komentarze do odpowiedzi (#...) pominięte"));
        EXPECT_TRUE(Widac("Pytania wzięte: 4, pominięte: 2.")) << term->Screen();
        // At 1 point the 50% answer would be worth half a point, and points are whole numbers. The
        // full answer is raised to 2, which makes Gdańsk worth 1.
        EXPECT_TRUE(Widac("wiersz 4 (Stolica): uwaga: punkty pełnej odpowiedzi podniesione z 1"));
        EXPECT_FALSE(Widac("--points")) << "an option of the command line, not of this program";
        // The questions are in before the window shows what became of them.
        EXPECT_EQ(app->TestKol->Count(), 4);
    });
    term->Key(kbEnter);  // OK
    PotemOpcjeIPrzegladanie();
    // Everything queued above happens inside this call; the checks below see the state after the
    // last window has closed.
    app->Importuj();
    // The text after << is evaluated only when the check fails, so komunikaty[0] is not touched
    // while the list is empty.
    EXPECT_TRUE(komunikaty.empty()) << komunikaty[0].tekst;
    ASSERT_EQ(app->TestKol->Count(), 4);
    EXPECT_EQ(app->Prawo, TT::A);
    EXPECT_EQ(app->NazwaPliku, std::optional<std::string>(kBezNazwy));
    EXPECT_FALSE(app->CzyZapisano);

    // Skipped questions leave no gap: Stolica, Rzeka, Mazury and the true/false question take the
    // places 0 to 3.
    ASSERT_TRUE(Wyboru(0));
    Pytanie r = Rekord(0);
    EXPECT_EQ(MazoviaToUtf8(r.Pytanie), "Stolicą Polski jest");
    EXPECT_EQ(MazoviaToUtf8(r.Odpowiedzi[0].Odpowiedz), "Warszawa");
    EXPECT_EQ(r.Odpowiedzi[0].Pkt, 2) << "raised, so that a half is a point";
    EXPECT_EQ(MazoviaToUtf8(r.Odpowiedzi[2].Odpowiedz), "Gdańsk");
    EXPECT_EQ(r.Odpowiedzi[2].Pkt, 1);
    // Rzeka has only answers marked with = and none with ~, so there is nothing to choose from and
    // it becomes a written-answer question.
    ASSERT_TRUE(Wpisywane(1));
    EXPECT_EQ(MazoviaToUtf8(Rekord(1).Odpowiedzi[0].Odpowiedz), "Bałtyku");
    EXPECT_TRUE(Wyboru(2)) << "Mazury";
    ASSERT_TRUE(Wyboru(3)) << "true/false";
    // {T} brings no answer texts of its own; the import supplies them, with Prawda first.
    EXPECT_EQ(MazoviaToUtf8(Rekord(3).Odpowiedzi[0].Odpowiedz), "Prawda");
}

TEST_F(ImportBankuTest, ThePointsOfAFullAnswerAreTheTeachersChoiceFrom1To255) {
    WriteFile(Path("BANK.GIFT"), kGift);
    WpiszNazwe(Path("BANK.GIFT"));
    // No Enter is queued before this check, so the points dialog is still open when it runs.
    term->Then([&] {
        EXPECT_TRUE(Widac("Punkty pytań banku")) << term->Screen();
        EXPECT_TRUE(Widac("Punkty pełnej odpowiedzi (1-255):")) << term->Screen();
    });
    // 0 is refused with a message and the dialog stays; 4 is taken.
    term->Key(kbHome).Key(kbEnd, kbShift).Type("0").Key(kbEnter);
    // Home and Shift+End select the whole field, so the digit replaces what is there instead of
    // joining it. The refused 0 is still in the field at this moment.
    term->Key(kbHome).Key(kbEnd, kbShift).Type("4").Key(kbEnter);
    term->Then([&] {
        EXPECT_TRUE(Widac("Raport importu")) << term->Screen();
        EXPECT_FALSE(Widac("podniesione")) << "4 points leave room for a half";
    });
    term->Key(kbEnter);
    PotemOpcjeIPrzegladanie();
    app->Importuj();
    // Just one message: the 0 was refused and the 4 passed without a word. The report window is
    // not counted here.
    ASSERT_EQ(komunikaty.size(), 1u);
    EXPECT_EQ(komunikaty[0].tekst, "Punkty muszą być z zakresu 1-255!");
    ASSERT_EQ(app->TestKol->Count(), 4);
    const Pytanie r = Rekord(0);
    // With 4 points for the full answer, 50% gives 4 / 2 = 2 and a wrong answer 0, so no question
    // needs its points raised.
    EXPECT_EQ(r.Odpowiedzi[0].Pkt, 4);
    EXPECT_EQ(r.Odpowiedzi[1].Pkt, 0);
    EXPECT_EQ(r.Odpowiedzi[2].Pkt, 2);
    EXPECT_EQ(Rekord(3).Odpowiedzi[0].Pkt, 4) << "true/false";
}

// Several partly right answers and none worth the whole: the teacher's
// import skips the question and names its line, as mtw import does.
TEST_F(ImportBankuTest, AQuestionWithNoAnswerWorthTheWholeIsSkippedWithItsLine) {
    WriteFile(Path("MIASTA.GIFT"),
              "Stolica {=Warszawa ~Kraków}\n\n"
              "::Miasta::Miasta nad Wisłą {~%50%Kraków ~%50%Warszawa ~Poznań}\n");
    WpiszNazwe(Path("MIASTA.GIFT"));
    term->Key(kbEnter);  // the points dialog: 1 point
    term->Then([&] {
        EXPECT_TRUE(Widac("wiersz 3 (Miasta): pytanie pominięte: żadna odpowiedź nie jest"))
            << term->Screen();
        EXPECT_TRUE(Widac("Pytania wzięte: 1, pominięte: 1.")) << term->Screen();
        // Only a skipped question had halves in it, so the points of the others stay at 1 and the
        // report must not speak of raising them.
        EXPECT_FALSE(Widac("podniesione")) << term->Screen();
    });
    term->Key(kbEnter);
    PotemOpcjeIPrzegladanie();
    app->Importuj();
    EXPECT_TRUE(komunikaty.empty());
    ASSERT_EQ(app->TestKol->Count(), 1);
    EXPECT_EQ(MazoviaToUtf8(Rekord(0).Pytanie), "Stolica");
}

// Anuluj (or Esc) in the points dialog cancels the import: the test that was
// open stays open, with its name, rights and questions.
TEST_F(ImportBankuTest, CancelInThePointsDialogKeepsTheOpenTest) {
    TTest t = ZrobTest(3);
    // The open test comes from a real file, so that it has a name, rights and a saved state that a
    // cancelled import could spoil.
    ZapiszPlik(Path("GEOGRAF.MTW"), t);
    WriteFile(Path("BANK.GIFT"), kGift);
    for (const bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "Esc" : "Anuluj");
        WpiszNazwe(Path("GEOGRAF.MTW"));
        app->OdczytajTest();
        ASSERT_EQ(app->TestKol->Count(), 3);
        // The address is kept to show later that the very same collection stays in place, not an
        // equal one built anew.
        const TCollection* przed = app->TestKol.get();
        // This name is for the file dialog of Importuj(); the one above was used up by
        // OdczytajTest().
        WpiszNazwe(Path("BANK.GIFT"));
        term->Then([&] { EXPECT_TRUE(Widac("Punkty pytań banku")) << term->Screen(); });
        if (esc)
            term->Key(kbEsc);
        else
            term->Key(kbAltA);
        app->Importuj();
        EXPECT_TRUE(komunikaty.empty()) << komunikaty[0].tekst;
        EXPECT_EQ(app->TestKol.get(), przed);
        EXPECT_EQ(app->TestKol->Count(), 3);
        EXPECT_EQ(app->NazwaPliku, std::optional<std::string>(Path("GEOGRAF.MTW")));
        EXPECT_EQ(app->Prawo, TT::A);
        // Still saved, so the next round of the loop can open the file again with no question
        // about saving.
        EXPECT_TRUE(app->CzyZapisano);
        EXPECT_FALSE(Widac("Raport importu")) << term->Screen();
    }
}

TEST_F(ImportBankuTest, AnAikenBankIsReadByItsContentWhateverItsName) {
    WriteFile(Path("geo.txt"),
              "Stolicą Polski jest\nA. Kraków\nB. Warszawa\nANSWER: B\n\n"
              "Najdłuższa rzeka Polski\nA. Odra\nB. Wisła\nC. Warta\nANSWER: B\n");
    WpiszNazwe(Path("GEO.TXT"));  // any case finds it
    term->Key(kbEnter);
    term->Then([&] {
        // The report gives the name as it stands on the disk, geo.txt, not GEO.TXT as it was
        // typed.
        EXPECT_TRUE(Widac("Plik " + Path("geo.txt") + " (Aiken)")) << term->Screen();
        // The points dialog comes for an Aiken bank too; the Enter above accepted its 1 point.
        EXPECT_TRUE(Widac("Pytania wzięte: 2, pominięte: 0.")) << term->Screen();
    });
    term->Key(kbEsc);  // Esc closes the report as well
    PotemOpcjeIPrzegladanie();
    app->Importuj();
    EXPECT_TRUE(komunikaty.empty());
    ASSERT_EQ(app->TestKol->Count(), 2);
    ASSERT_TRUE(Wyboru(1));
    // ANSWER: B points at the second answer, so index 1 gets the point while A and C get 0. The
    // order of the answers is that of the file.
    const Pytanie r = Rekord(1);
    EXPECT_EQ(MazoviaToUtf8(r.Pytanie), "Najdłuższa rzeka Polski");
    EXPECT_EQ(MazoviaToUtf8(r.Odpowiedzi[1].Odpowiedz), "Wisła");
    EXPECT_EQ(r.Odpowiedzi[1].Pkt, 1);
    EXPECT_EQ(r.Odpowiedzi[0].Pkt, 0);
    EXPECT_EQ(MazoviaToUtf8(r.Odpowiedzi[2].Odpowiedz), "Warta");
}

TEST_F(ImportBankuTest, ALongReportScrollsToItsEndWithTheKeys) {
    // Thirty refusals, then one question taken: far more lines than the window.
    std::string bank;
    for (int i = 1; i <= 30; ++i)
        bank += "::Q" + std::to_string(i) + ":: Pytanie {=a ~b ~c ~d ~e}\n\n";
    bank += "::Dobre:: Dobre {=tak ~nie}\n";
    WriteFile(Path("DUZO.GIFT"), bank);
    WpiszNazwe(Path("DUZO.GIFT"));
    term->Key(kbEnter);
    term->Then([&] {
        // The closing bracket matters in these searches: without it Q1 would also be found in Q10
        // to Q19.
        EXPECT_TRUE(Widac("wiersz 1 (Q1): pytanie pominięte")) << term->Screen();
        EXPECT_FALSE(Widac("Pytania wzięte: 1, pominięte: 30.")) << "past the window's end";
        EXPECT_FALSE(Widac("(Q20)"));
    });
    // 61 lines (each refusal takes two) in a window of 12.
    for (int i = 0; i < 6; ++i) term->Key(kbPgDn);
    term->Then([&] {
        EXPECT_TRUE(Widac("Pytania wzięte: 1, pominięte: 30.")) << term->Screen();
        EXPECT_TRUE(Widac("wiersz 59 (Q30): pytanie pominięte")) << term->Screen();
        EXPECT_FALSE(Widac("(Q1)")) << "scrolled off the top";
    });
    for (int i = 0; i < 6; ++i) term->Key(kbPgUp);
    term->Then([&] { EXPECT_TRUE(Widac("(Q1)")) << term->Screen(); });
    // Down moves the text itself by a line, the thumb with it.
    TScrollBar* pasek = nullptr;
    term->Key(kbDown).Then([&] {
        EXPECT_FALSE(Widac("(Q1)")) << term->Screen();
        EXPECT_TRUE(Widac("(Q2)")) << term->Screen();
        // While the report is open it is the current view of the desktop; the cast gives null if
        // some other window is there.
        auto* raport = dynamic_cast<TRaportImportu*>(app->deskTop->current);
        ASSERT_TRUE(raport);
        EXPECT_EQ(raport->tekst->gora, 1);
        // Kept in a variable outside the lambda because later steps read it. It belongs to the
        // open report, so it may be used only in steps queued before the Enter that closes the
        // window.
        pasek = raport->tekst->pasek();
        ASSERT_TRUE(pasek);
        EXPECT_EQ(pasek->value, 1);
    });
    term->Key(kbUp).Then([&] {
        EXPECT_TRUE(Widac("(Q1)"));
        EXPECT_EQ(pasek->value, 0);
    });
    // The wheel over the text scrolls it too.
    const TPoint kolo{10, 9};
    // Checks the chosen point before the wheel is used, so that a changed window layout fails
    // here, with its reason, and not as a wheel that does not scroll.
    term->Then([&] {
        auto* raport = dynamic_cast<TRaportImportu*>(app->deskTop->current);
        ASSERT_TRUE(raport);
        EXPECT_TRUE(raport->tekst->MouseInView(kolo)) << "the wheel is turned over the text";
    });
    // Each turn moves the text by one line, so two turns from the top give the value 2.
    term->Wheel(kolo.x, kolo.y, 1).Wheel(kolo.x, kolo.y, 1).Then([&] {
        EXPECT_FALSE(Widac("(Q1)")) << term->Screen();
        EXPECT_EQ(pasek->value, 2);
    });
    term->Key(kbEnter);
    PotemOpcjeIPrzegladanie();
    app->Importuj();
    EXPECT_EQ(app->TestKol->Count(), 1);
}

TEST_F(ImportBankuTest, ABankWithNothingTheTestCanHoldGivesItsReportAndNoTest) {
    WriteFile(Path("ZLE.GIFT"),
              "::Pary::Dopasuj {=Kraków -> Wawel =Gdańsk -> Żuraw}\n\n"
              "::Esej::Opisz swoje wakacje {}\n");
    Nowy();
    // Marked as saved, so the import has no reason to ask about saving before the file dialog.
    app->CzyZapisano = true;
    WpiszNazwe(Path("ZLE.GIFT"));
    term->Key(kbEnter);
    term->Then([&] {
        EXPECT_TRUE(Widac("wiersz 1 (Pary): pytanie pominięte")) << term->Screen();
        EXPECT_TRUE(Widac("wiersz 3 (Esej): pytanie pominięte")) << term->Screen();
        EXPECT_TRUE(Widac("Pytania wzięte: 0, pominięte: 2.")) << term->Screen();
    });
    // Enter closes the report and nothing more is queued: with no question taken there is no
    // options dialog and no browser to leave.
    term->Key(kbEnter);
    app->Importuj();
    // The message comes in addition to the report, which has already given a reason for each
    // question.
    ASSERT_EQ(komunikaty.size(), 1u);
    EXPECT_EQ(komunikaty[0].tekst,
              "W pliku " + Path("ZLE.GIFT") + " nie ma pytania, które test może przyjąć");
    EXPECT_EQ(komunikaty[0].flagi, mfError | mfOKButton);
    EXPECT_EQ(app->TestKol->Count(), 0);
    // An import that fails leaves rights N and no name, where a successful one gives rights A and
    // the name kBezNazwy.
    EXPECT_EQ(app->Prawo, TT::N);
    EXPECT_FALSE(app->NazwaPliku);
}

TEST_F(ImportBankuTest, ABankOfMoreQuestionsThanATestHoldsIsRefusedWhole) {
    std::string bank;
    // The <= is meant: counting from 0 it writes MaxCollectionSize + 1 questions, one too many.
    for (int i = 0; i <= MaxCollectionSize; ++i) bank += "P {=a ~b}\n\n";
    WriteFile(Path("WIELKI.GIFT"), bank);
    WpiszNazwe(Path("WIELKI.GIFT"));
    term->Key(kbEnter);
    app->Importuj();
    // No key is queued for a report, as the refusal is a message box alone. None of the questions
    // is kept, not even those that would have fitted.
    ASSERT_EQ(komunikaty.size(), 1u);
    EXPECT_EQ(komunikaty[0].tekst, "Za dużo pytań w pliku " + Path("WIELKI.GIFT") + " (" +
                                       std::to_string(MaxCollectionSize + 1) + ", test mieści " +
                                       std::to_string(MaxCollectionSize) + ")");
    EXPECT_EQ(app->TestKol->Count(), 0);
    EXPECT_EQ(app->Prawo, TT::N);
}

TEST_F(ImportBankuTest, ABankFileThatIsEmptyOrNoTextKeepsTheMessagesOfTheImportFile) {
    // The length is given because a string built from the literal alone would end at the first
    // zero byte. The 12 bytes are the 10 of the text line, the written zero and the zero that ends
    // the literal.
    const std::pair<std::string, const char*> pliki[] = {
        {"", " jest pusty: nie ma w nim pytań"},
        {std::string("P {=a ~b}\n\0", 12), " nie jest plikiem tekstowym"},
    };
    for (const auto& [bajty, koniec] : pliki) {
        WriteFile(Path("ZLY.GIFT"), bajty);
        komunikaty.clear();
        // Only the name is queued: such a file is refused before the points dialog opens.
        WpiszNazwe(Path("ZLY.GIFT"));
        app->Importuj();
        ASSERT_EQ(komunikaty.size(), 1u) << koniec;
        EXPECT_EQ(komunikaty[0].tekst, "Plik " + Path("ZLY.GIFT") + koniec);
        EXPECT_EQ(app->TestKol->Count(), 0);
    }
}

TEST_F(ImportBankuTest, AnImportFileGoesTheOldWayWhateverItsName) {
    // Four lines to a written-answer question; a .txt says in the report
    // that it was taken as an import file, then the options dialog comes.
    WriteFile(Path("stare.txt"), Utf8ToMazovia("Stolica Polski?\r\nWarszawa\r\nwarszawa\r\n") +
                                     std::string(1, char(0xED)) + "\r\n");
    // The byte 0xED marks an empty field. It was joined to the text after the conversion, since
    // alone it is not valid UTF-8.
    WpiszNazwe(Path("stare.txt"));
    term->Then([&] {
        EXPECT_TRUE(Widac("uwaga: to nie jest bank GIFT ani Aiken")) << term->Screen();
    });
    term->Key(kbEnter);
    // Enter closed the report, this Esc leaves the options dialog, and the check finds the browser
    // on the imported question.
    term->Key(kbEsc).Then([&] {
        EXPECT_FALSE(Widac("Raport importu"));
        EXPECT_TRUE(Widac("Stolica Polski?")) << term->Screen();
    });
    term->Key(kbEsc);
    app->Importuj();
    EXPECT_TRUE(komunikaty.empty());
    ASSERT_EQ(app->TestKol->Count(), 1);
    ASSERT_TRUE(Wpisywane(0));
    const Pytanie r = Rekord(0);
    EXPECT_EQ(MazoviaToUtf8(r.Odpowiedzi[1].Odpowiedz), "warszawa");
    // The third answer was the mark of an empty field, so it gets no points.
    EXPECT_EQ(r.Odpowiedzi[2].Pkt, 0);

    // A name typed without extension is taken as an import file.
    app->CzyZapisano = true;
    WriteFile(Path("PYT.DIC"), "Pytanie\r\na\r\nb\r\nc\r\n");
    WpiszNazwe(Path("PYT"));
    // Two Escs are enough, for the options dialog and the browser: a .DIC file with nothing to
    // tell opens no report.
    term->Key(kbEsc).Key(kbEsc);
    app->Importuj();
    EXPECT_TRUE(komunikaty.empty());
    EXPECT_EQ(app->TestKol->Count(), 1);
    // The count is 1 before and after, so it is this text that shows the second import replaced
    // the first test.
    EXPECT_EQ(MazoviaToUtf8(Rekord(0).Pytanie), "Pytanie");
}

TEST_F(ImportBankuTest, AnImportFileNamedDicIsOneWhateverBracesOrMarksItHolds) {
    // Braces, a "::" line and the one-byte empty-field mark in a file that is
    // otherwise UTF-8: each once made the file a GIFT bank or Mazovia bytes.
    WriteFile(Path("ZBIORY.DIC"),
              "Zbiór pusty zapisujemy jako {}\r\n{}\r\n\xED\r\nzbiór pusty\r\n"
              "::Wisła:: płynie do\r\nBałtyku\r\n\xED\r\n\xED\r\n");
    WpiszNazwe(Path("ZBIORY.DIC"));
    // The options dialog must already be the first window after the file name; a report would have
    // taken this Esc instead.
    term->Key(kbEsc).Then([&] { EXPECT_FALSE(Widac("Raport importu")) << term->Screen(); });
    term->Key(kbEsc);
    app->Importuj();
    EXPECT_TRUE(komunikaty.empty()) << komunikaty[0].tekst;
    EXPECT_EQ(app->Prawo, TT::A);
    // Eight lines make two questions of four lines each: a question and three answers. Braces and
    // colons are plain text here.
    ASSERT_EQ(app->TestKol->Count(), 2);
    ASSERT_TRUE(Wpisywane(0));
    Pytanie r = Rekord(0);
    EXPECT_EQ(MazoviaToUtf8(r.Pytanie), "Zbiór pusty zapisujemy jako {}");
    EXPECT_EQ(MazoviaToUtf8(r.Odpowiedzi[0].Odpowiedz), "{}");
    // The mark line became an answer without points, although the file around it was read as
    // UTF-8.
    EXPECT_EQ(r.Odpowiedzi[1].Pkt, 0);
    EXPECT_EQ(MazoviaToUtf8(r.Odpowiedzi[2].Odpowiedz), "zbiór pusty");
    r = Rekord(1);
    EXPECT_EQ(MazoviaToUtf8(r.Pytanie), "::Wisła:: płynie do");
    EXPECT_EQ(MazoviaToUtf8(r.Odpowiedzi[0].Odpowiedz), "Bałtyku");
}

TEST_F(ImportBankuTest, TypographicPunctuationOfAnImportFileTakesItsPlainFormAndIsToldOnce) {
    WriteFile(Path("LEKTURY.DIC"),
              "„Lalka” – kto?\r\nPrus…\r\n\xED\r\n\xED\r\n„Potop”\r\nSienkiewicz\r\n");
    WpiszNazwe(Path("LEKTURY.DIC"));
    term->Then([&] {
        EXPECT_TRUE(Widac("Plik " + Path("LEKTURY.DIC") + " (DIC)")) << term->Screen();
        EXPECT_TRUE(Widac("uwaga: cudzysłowy drukarskie, półpauzy, pauzy i wielokropki"))
            << term->Screen();
        EXPECT_TRUE(Widac("Pytania wzięte: 2, pominięte: 0.")) << term->Screen();
        EXPECT_FALSE(Widac("wiersz")) << "no letter was lost";
    });
    term->Key(kbEnter);
    term->Key(kbEsc).Key(kbEsc);
    app->Importuj();
    EXPECT_TRUE(komunikaty.empty()) << komunikaty[0].tekst;
    ASSERT_EQ(app->TestKol->Count(), 2);
    EXPECT_EQ(MazoviaToUtf8(Rekord(0).Pytanie), "\"Lalka\" - kto?");
    // One sign may become several: the ellipsis turns into three dots.
    EXPECT_EQ(MazoviaToUtf8(Rekord(0).Odpowiedzi[0].Odpowiedz), "Prus...");
    EXPECT_EQ(MazoviaToUtf8(Rekord(1).Pytanie), "\"Potop\"");
}

// A UTF-8 import file with letters Mazovia lacks: each line that lost one is
// named in the report, as a bank's would be.
TEST_F(ImportBankuTest, EachLineOfAnImportFileThatLostALetterIsReported) {
    WriteFile(Path("CENY.DIC"),
              "Ile kosztuje bilet?\r\n10 €\r\n10 euro\r\n\xED\r\n"
              "Znak nierówności?\r\n≠ albo ≢ albo ≠\r\n\xED\r\n\xED\r\n");
    WpiszNazwe(Path("CENY.DIC"));
    term->Then([&] {
        EXPECT_TRUE(Widac("Plik " + Path("CENY.DIC") + " (DIC)")) << term->Screen();
        // The searched text goes through Mazovia too, which has no such sign, so it is the number
        // U+20AC that really identifies the letter.
        EXPECT_TRUE(Widac("wiersz 2: uwaga: znak \"€\" (U+20AC), którego nie ma w kodzie"))
            << term->Screen();
        EXPECT_TRUE(Widac("wiersz 6: uwaga: znaki \"≠\" (U+2260), \"≢\" (U+2262), których"))
            << term->Screen();
        EXPECT_TRUE(Widac("Pytania wzięte: 2, pominięte: 0.")) << term->Screen();
    });
    term->Key(kbEnter);
    PotemOpcjeIPrzegladanie();
    app->Importuj();
    EXPECT_TRUE(komunikaty.empty()) << komunikaty[0].tekst;
    ASSERT_EQ(app->TestKol->Count(), 2);
    // A letter that Mazovia lacks is not dropped: a question mark takes its place.
    EXPECT_EQ(MazoviaToUtf8(Rekord(0).Odpowiedzi[0].Odpowiedz), "10 ?");
}

// A .TXT that is neither GIFT nor Aiken is taken as an import file, and the
// report says so; one named .DIC with nothing to tell opens no report.
TEST_F(ImportBankuTest, ATextFileTakenAsAnImportFileSaysSo) {
    WriteFile(Path("NOTATKI.TXT"), "Stolica Polski?\nWarszawa\n\xED\n\xED\n");
    WpiszNazwe(Path("NOTATKI.TXT"));
    term->Then([&] {
        EXPECT_TRUE(Widac("Plik " + Path("NOTATKI.TXT") + " (DIC)")) << term->Screen();
        EXPECT_TRUE(Widac("uwaga: to nie jest bank GIFT ani Aiken: plik wczytany jako plik"))
            << term->Screen();
    });
    term->Key(kbEnter);
    PotemOpcjeIPrzegladanie();
    app->Importuj();
    ASSERT_EQ(app->TestKol->Count(), 1);

    WriteFile(Path("PROSTY.DIC"), "Stolica Polski?\nWarszawa\n\xED\n\xED\n");
    WpiszNazwe(Path("PROSTY.DIC"));
    odpowiedzi = {cmNo};  // the imported test is not saved
    // Nothing is pressed between the file name and this check, so a report would still be on the
    // screen.
    term->Then([&] { EXPECT_FALSE(Widac("Raport importu")) << term->Screen(); });
    PotemOpcjeIPrzegladanie();
    app->Importuj();
    EXPECT_EQ(app->TestKol->Count(), 1);
}

TEST_F(ImportBankuTest, TheFileDialogListsImportFilesAndBanksOfAnyCaseOnly) {
    // The content does not matter, since no file is opened. The name x.dic.bak shows that the
    // extension must stand at the end.
    for (const char* f : {"pyt.dic", "STARE.DIC", "Bank.Gift", "BANK2.GIFT", "aiken.txt",
                          "TEST.MTW", "notatki.doc", "gift", "x.dic.bak"})
        WriteFile(Path(f), "x");
    // A directory matches none of the patterns but is listed all the same, with a slash after its
    // name.
    std::filesystem::create_directory(Path("Banki"));
    term->Then([&] {
        for (const char* f :
             {"pyt.dic", "STARE.DIC", "Bank.Gift", "BANK2.GIFT", "aiken.txt", "Banki/"})
            EXPECT_TRUE(Widac(f)) << f << "\n" << term->Screen();
        for (const char* f : {"TEST.MTW", "notatki.doc", "x.dic.bak"})
            EXPECT_FALSE(Widac(f)) << f << "\n" << term->Screen();
        EXPECT_TRUE(Widac("*.DIC;*.GIFT;*.TXT")) << "the name line and the pane show the list";
    });
    AnulujDialog();
    app->Importuj();
    EXPECT_TRUE(komunikaty.empty());
}

TEST(RaportImportu, LongLinesWrapAtASpaceIntoIndentedLinesInMazovia) {
    const std::vector<std::string> linie = {
        "krótka",
        "wiersz 3 (Pięć): pytanie pominięte: 5 odpowiedzi, a test mieści najwyżej cztery",
        std::string(50, 'x'),
        "Iść ℞",
    };
    // The width of 30 includes the indent of two. "wiersz 3 (Pięć): pytanie" has 24 characters and
    // the next word, with its space, would make 35, so the line breaks there. Fifty x's have no
    // space to break at and are cut after 30; the other 20 follow the indent.
    const std::vector<std::string> ekran = LinieRaportu(linie, 30);
    const std::vector<std::string> oczekiwane = {
        "krótka",
        "wiersz 3 (Pięć): pytanie",
        "  pominięte: 5 odpowiedzi, a",
        "  test mieści najwyżej cztery",
        std::string(30, 'x'),
        "  " + std::string(20, 'x'),
        "Iść ?",
    };
    // Asserted, since the loop uses one index for both lists.
    ASSERT_EQ(ekran.size(), oczekiwane.size());
    for (std::size_t i = 0; i < ekran.size(); ++i) {
        EXPECT_EQ(MazoviaToUtf8(ekran[i]), oczekiwane[i]) << i;
        // In Mazovia each letter is one byte, so size() is the width on the screen; in UTF-8 the
        // Polish letters would count twice.
        EXPECT_LE(ekran[i].size(), 30u) << i;
    }
}

}  // namespace
}  // namespace mtw::testing
