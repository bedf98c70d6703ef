// The student data dialog: its layout, what can be typed, the checks of the
// fields, the confirmation and what goes into the record.

#include "testrun/okuczen.h"

#include "platform/base/dostime.h"
#include "platform/base/mazovia.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "run_fixture.h"
#include "views/cosinputline.h"
#include "views/pktline.h"

namespace mtw {
namespace {

// Drives the student data dialog with scripted keys and checks its fields, its refusals, its
// confirmation and the global record Ucz. Keys and Then callbacks are queued on term first;
// RunDialog or Uczen_Init then plays them while the dialog is modal, so a look at the live dialog
// has to sit in a Then placed before the key that closes it. A script must therefore end by
// closing the dialog, with Esc or with the Yes of the confirmation. Refusals are read from
// messages, while the confirmation is a real box looked for on the screen.
class OkUczenTest : public testing::RunTest {
  protected:
    // Null whenever the desktop's current view is not the data dialog, so callers assert the
    // result before they use it.
    static TOkUczen* Dialog() { return dynamic_cast<TOkUczen*>(TProgram::deskTop->current); }
    uint16_t RunDialog() { return WykonajOknoDialogowe(std::make_unique<TOkUczen>()); }
    // Types the four fields, moving on with Enter; the focus ends on OK.
    void Fill(const std::string& im, const std::string& naz, const std::string& kl,
              const std::string& nr) {
        // An empty string types nothing but its Enter still moves on, so a field can be left blank
        // without shifting the later ones.
        term->Type(im).Key(kbEnter).Type(naz).Key(kbEnter).Type(kl).Key(kbEnter);
        term->Type(nr).Key(kbEnter);
    }
    // Find gives -1 as the first coordinate when the text is not on the screen.
    bool BoxShown() const { return term->Find("Poprawnie wprowadziłeś swoje dane?").first >= 0; }
};

TEST_F(OkUczenTest, LayoutFollowsTheTableAndClearsTheRecord) {
    // Stale values make the clearing visible: building the dialog, without running it, must
    // already reset the whole record.
    Ucz.Imie = "Stary";
    Ucz.Pkt = 9;
    TOkUczen d;
    EXPECT_EQ(Ucz, RUczen{});
    EXPECT_EQ(d.size, (TPoint{38, 17}));
    EXPECT_EQ(d.options & ofCentered, ofCentered);
    EXPECT_EQ(d.Title(), "Dane ucznia");
    struct Line {
        TInputLine* line;
        TRect bounds;
        int maxLen;
    } lines[] = {{d.Im, TRect(3, 3, 34, 4), 30},
                 {d.Naz, TRect(3, 6, 34, 7), 30},
                 {d.Kl, TRect(3, 9, 22, 10), 10},
                 {d.Nr, TRect(3, 12, 22, 13), 3}};
    for (const Line& l : lines) {
        ASSERT_TRUE(l.line);
        EXPECT_EQ(l.line->GetBounds(), l.bounds);
        EXPECT_EQ(l.line->maxLen, l.maxLen);
    }
    // Going through TInputLine* keeps this a run-time check whatever pointer type Kl is declared
    // with.
    EXPECT_TRUE(dynamic_cast<TCosInputLine*>(static_cast<TInputLine*>(d.Kl)));
    struct Caption {
        TRect bounds;
        const char* text;
        TView* link;
    } labels[] = {{TRect(2, 2, 19, 3), "Imię ucznia:", d.Im},
                  {TRect(2, 5, 24, 6), "Nazwisko ucznia:", d.Naz},
                  {TRect(2, 8, 24, 9), "Klasa:", d.Kl},
                  {TRect(2, 11, 24, 12), "Numer z dziennika:", d.Nr}};
    std::vector<TLabel*> found;
    std::vector<TButton*> buttons;
    // The labels and buttons are collected in the dialog's own order and compared with the
    // expected ones by index, so a changed order of insertion fails here too.
    for (TView* v : d.SubViews()) {
        if (auto* l = dynamic_cast<TLabel*>(v)) found.push_back(l);
        if (auto* b = dynamic_cast<TButton*>(v)) buttons.push_back(b);
    }
    ASSERT_EQ(found.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(labels[i].text);
        EXPECT_EQ(found[i]->GetBounds(), labels[i].bounds);
        EXPECT_EQ(found[i]->link, labels[i].link);
        // Each label follows its line: the tab order is the table's.
        EXPECT_EQ(d.IndexOf(found[i]), d.IndexOf(labels[i].link) + 1);
    }
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->GetBounds(), TRect(5, 14, 16, 16));
    EXPECT_EQ(buttons[0]->title, "~O~k");
    EXPECT_EQ(buttons[0]->command, cmOK);
    EXPECT_EQ(buttons[1]->GetBounds(), TRect(20, 14, 31, 16));
    EXPECT_EQ(buttons[1]->title, "~A~nuluj");
    EXPECT_EQ(buttons[1]->command, cmCancel);
    // Without a default button, Enter in a field is free to move the focus instead of pressing OK.
    for (TButton* b : buttons) EXPECT_EQ(b->flags & bfDefault, 0);
    EXPECT_EQ(d.current, d.Im);
}

TEST_F(OkUczenTest, LabelsShowInTheChosenLetterStandard) {
    // Plain letters make the conversion visible on the screen.
    plStandard = plNPL;
    term->Then([this] {
        // Only this caption holds a Polish letter, and its ę becomes e. The two below are plain
        // letters and must come through unchanged.
        EXPECT_GE(term->Find("Imie ucznia:").first, 0);
        EXPECT_GE(term->Find("Nazwisko ucznia:").first, 0);
        EXPECT_GE(term->Find("Numer z dziennika:").first, 0);
    });
    term->Key(kbEsc);
    EXPECT_EQ(RunDialog(), cmCancel);
}

TEST_F(OkUczenTest, FieldsTakeNoMoreThanTheirLengthAndTheNumberOnlyDigits) {
    // Each text goes past its limit: 35 and 31 letters are cut to 30, 12 to 10. In 1x2y34 the x
    // and y are dropped without using up room, so 1, 2 and 3 fill the three places and the 4 is
    // one too many.
    Fill(std::string(35, 'a'), std::string(31, 'b'), std::string(12, 'c'), "1x2y34");
    term->Then([] {
        TOkUczen* d = Dialog();
        // A failed ASSERT leaves just this callback; the Esc queued after it still closes the
        // dialog, so the run cannot hang on it.
        ASSERT_TRUE(d);
        EXPECT_EQ(d->Im->data, std::string(30, 'a'));
        EXPECT_EQ(d->Naz->data, std::string(30, 'b'));
        EXPECT_EQ(d->Kl->data, std::string(10, 'c'));
        EXPECT_EQ(d->Nr->data, "123");
    });
    term->Key(kbEsc);
    EXPECT_EQ(RunDialog(), cmCancel);
}

TEST_F(OkUczenTest, EmptyFieldsAndNumbersOutOfRangeAreRefused) {
    const std::string puste = "Pole to nie może być puste!";
    const std::string zakres = "Numer musi być z zakresu 1-255!";
    struct Case {
        const char* name;
        const char *im, *naz, *kl, *nr;
        std::string message;  // empty: accepted
        int field;            // 0..3: the field that gets the focus
    } cases[] = {
        {"no first name", "", "Kot", "2a", "7", puste, 0},
        {"no surname", "Ala", "", "2a", "7", puste, 1},
        {"no class", "Ala", "Kot", "", "7", puste, 2},
        {"no number", "Ala", "Kot", "2a", "", zakres, 3},
        {"number 0", "Ala", "Kot", "2a", "0", zakres, 3},
        {"number 256", "Ala", "Kot", "2a", "256", zakres, 3},
        {"number 1", "Ala", "Kot", "2a", "1", "", 0},
        {"number 255", "Ala", "Kot", "2a", "255", "", 0},
        {"number 007", "Ala", "Kot", "2a", "007", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        Fill(c.im, c.naz, c.kl, c.nr);
        term->Type(" ");  // the OK button has the focus
        if (c.message.empty()) {
            // Enter takes the Yes of the box, so the dialog ends with cmOK.
            term->Then([this] { EXPECT_TRUE(BoxShown()); }).Key(kbEnter);
            EXPECT_EQ(RunDialog(), cmOK);
            EXPECT_TRUE(messages.empty());
            // The number is stored by its value: 007 goes into the record as 7.
            EXPECT_EQ(Ucz.NrDziennik, std::stoi(c.nr));
            continue;
        }
        TView* expected_focus = nullptr;
        // Capturing by reference holds because RunDialog plays the callback before this
        // iteration's variables go out of scope.
        term->Then([&] {
            TOkUczen* d = Dialog();
            ASSERT_TRUE(d) << "the dialog stays open";
            TView* fields[] = {d->Im, d->Naz, d->Kl, d->Nr};
            expected_focus = fields[c.field];
            EXPECT_EQ(d->current, expected_focus);
        });
        // Esc closes the dialog with the bad field still in it and adds no message, so the single
        // message counted below is the refusal.
        term->Key(kbEsc);
        EXPECT_EQ(RunDialog(), cmCancel);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(MazoviaToUtf8(messages[0].text), c.message);
        EXPECT_EQ(messages[0].options, mfError | mfOKButton);
        // The field must have the focus already when the message comes up, not only afterwards. By
        // now the dialog is gone, so the two pointers may be compared but not dereferenced.
        EXPECT_EQ(messages[0].focused, expected_focus);
        EXPECT_EQ(Ucz, RUczen{});
    }
}

TEST_F(OkUczenTest, ConfirmationListsTheDataAsTyped) {
    TOkUczen d;
    // The fields hold Mazovia text, so the UTF-8 literals are converted on the way in. The number
    // 012 is listed with its leading zero, as typed and not as the value 12.
    d.Im->data = Utf8ToMazovia("Żaneta");
    d.Naz->data = Utf8ToMazovia("Źdźbło");
    d.Kl->data = "3c";
    d.Nr->data = "012";
    EXPECT_EQ(MazoviaToUtf8(d.Potwierdzenie()),
              "Poprawnie wprowadziłeś swoje dane?\r\r"
              "Imię              : Żaneta\r"
              "Nazwisko          : Źdźbło\r"
              "Klasa             : 3c\r"
              "Numer z dziennika : 012");
}

TEST_F(OkUczenTest, ConfirmationIsAWarningWithYesAndNo) {
    Fill("Ala", "Kot", "2a", "7");
    term->Type(" ").Then([this] {
        EXPECT_TRUE(BoxShown());
        EXPECT_GE(term->Find("Imię              : Ala").first, 0);
        EXPECT_GE(term->Find("Numer z dziennika : 7").first, 0);
        EXPECT_GE(term->Find("Tak").first, 0);
        EXPECT_GE(term->Find("Nie").first, 0);
        // 55 columns wide, centred on the 80 columns.
        const auto [x, y] = term->Find("Poprawnie");
        // Centring leaves (80 - 55) / 2, so 12 columns, to the left of the box; text inside its
        // frame starts beyond column 12.
        EXPECT_GT(x, 12);
        EXPECT_LT(x, 20);
    });
    term->Key(kbEnter);
    EXPECT_EQ(RunDialog(), cmOK);
}

TEST_F(OkUczenTest, YesFillsTheRecordWithTheDataAndTheMoment) {
    Fill("Żaneta", "Źdźbło-Kowalska", "3c", "12");
    term->Type(" ").Key(kbEnter);
    EXPECT_EQ(RunDialog(), cmOK);
    // The record keeps its texts in Mazovia, so they are converted back before they are compared
    // with UTF-8 literals.
    EXPECT_EQ(MazoviaToUtf8(Ucz.Imie), "Żaneta");
    EXPECT_EQ(MazoviaToUtf8(Ucz.Nazwisko), "Źdźbło-Kowalska");
    EXPECT_EQ(Ucz.Klasa, "3c");
    EXPECT_EQ(Ucz.NrDziennik, 12);
    // The headless clock starts at 1998-05-13 14:02:08 and the typing took
    // no time to speak of.
    const DateTime t = UnpackTime(Ucz.DataSystemowa);
    EXPECT_EQ(t, (DateTime{1998, 5, 13, 14, 2, 8}));
    EXPECT_EQ(Ucz.NazwaPliku, "") << "the dialog knows no test";
    EXPECT_EQ(Ucz.Pkt, 0);
}

TEST_F(OkUczenTest, NoKeepsTheDialogOpenWithTheDataAndTheFocusOnTheFirstField) {
    for (uint16_t no_key : {uint16_t{'n'}, uint16_t{kbEsc}}) {
        SCOPED_TRACE(no_key);
        Fill("Ala", "Kot", "2a", "7");
        term->Type(" ").Then([this] { EXPECT_TRUE(BoxShown()); });
        if (no_key == 'n') {
            term->Type("n");
        } else {
            term->Key(kbEsc);
        }
        term->Then([this] {
            EXPECT_FALSE(BoxShown());
            TOkUczen* d = Dialog();
            ASSERT_TRUE(d) << "the dialog stays open";
            EXPECT_EQ(d->current, d->Im);
            EXPECT_EQ(d->Im->data, "Ala");
            EXPECT_EQ(d->Naz->data, "Kot");
            EXPECT_EQ(d->Kl->data, "2a");
            EXPECT_EQ(d->Nr->data, "7");
            // The record is filled on Yes alone, so after a No it is still as the constructor
            // cleared it.
            EXPECT_EQ(Ucz, RUczen{});
        });
        // In the kbEsc round the first Esc closed just the box; this one closes the dialog.
        term->Key(kbEsc);
        EXPECT_EQ(RunDialog(), cmCancel);
        EXPECT_EQ(Ucz, RUczen{});
    }
}

TEST_F(OkUczenTest, EnterInTheLastFieldMovesToOkWithoutClosing) {
    Fill("Ala", "Kot", "2a", "7");
    term->Then([this] {
        TOkUczen* d = Dialog();
        ASSERT_TRUE(d);
        auto* b = dynamic_cast<TButton*>(d->current);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->command, cmOK);
        EXPECT_FALSE(BoxShown());
    });
    // Enter on the focused OK button moves on as well; it never confirms.
    term->Key(kbEnter).Then([this] {
        TOkUczen* d = Dialog();
        ASSERT_TRUE(d);
        auto* b = dynamic_cast<TButton*>(d->current);
        ASSERT_TRUE(b);
        // Cancel follows OK in the tab order, which is where the second Enter lands.
        EXPECT_EQ(b->command, cmCancel);
        EXPECT_FALSE(BoxShown());
    });
    term->Key(kbEsc);
    EXPECT_EQ(RunDialog(), cmCancel);
    EXPECT_TRUE(messages.empty());
}

TEST_F(OkUczenTest, EscClosesAtOnceEvenWithEmptyFields) {
    // Closing this way skips the checks of the fields: four empty ones bring up no refusal.
    term->Key(kbEsc);
    EXPECT_EQ(RunDialog(), cmCancel);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Ucz, RUczen{});
}

TEST_F(OkUczenTest, UczenInitWritesTheRecordOnlyOnConfirmation) {
    // Uczen_Init runs the dialog itself, so the script has to be queued before the call.
    term->Key(kbEsc);
    EXPECT_FALSE(Uczen_Init("A.MTW"));
    EXPECT_FALSE(SaWyniki());

    Uczen("Ala", "Kot", "2a", "7");
    EXPECT_TRUE(Uczen_Init("BARDZODLUGA.MTW"));
    // The file is one record long, so the cancelled attempt above added nothing.
    ASSERT_EQ(Wyniki().size(), kRUczenSize);
    // The file name is cut to 12 characters: the 11 letters and the dot stay, the extension is
    // lost.
    EXPECT_EQ(Ucz.NazwaPliku, "BARDZODLUGA.");
    // Rekord reads the file back and decrypts it, so this covers what was written and not just the
    // copy in memory.
    EXPECT_EQ(Rekord(), Ucz);
    EXPECT_EQ(Rekord().Imie, "Ala");
    EXPECT_EQ(Rekord().Pkt, 0);
}

}  // namespace
}  // namespace mtw
