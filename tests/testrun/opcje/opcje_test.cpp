// The test options dialog: the record it exchanges with a test's options
// header both ways, its layout, Enter moving on, the threshold lines that
// take digits only and refuse a number that does not fit.

#include "testrun/opcje.h"

#include <memory>
#include <vector>

#include "platform/base/mazovia.h"
#include "platform/term/keys.h"
#include "platform/ui/button.h"
#include "platform/ui/check_boxes.h"
#include "platform/ui/label.h"
#include "platform/ui/radio_buttons.h"
#include "support/pl_fixture.h"
#include "views/pktline.h"
#include "views/tytul.h"

namespace mtw {
namespace {

// The thresholds run from grade 6 down to grade 2, so the first default, 95, belongs to grade 6
// and the last, 50, to grade 2.
TNaglowek Header(uint8_t los, uint8_t lit, TOceny oceny = {95, 90, 75, 60, 50}) {
    return TNaglowek{los, lit, oceny};
}

// A header holding `h`.
std::unique_ptr<TNag> Nag(const TNaglowek& h) {
    auto n = std::make_unique<TNag>();
    n->Nag = h;
    return n;
}

TEST(OpcjeMapping, FillsTheRecordFromTheHeader) {
    struct Case {
        uint8_t los, lit;
        uint16_t wLos, wLit;
    };
    // Litera bit 0 letters, bit 1 capitals (only with bit 0); any non-zero
    // Losowanie means random order.
    const Case cases[] = {{0, 0, 0, 2}, {1, 0, 1, 2}, {7, 1, 1, 0},  {0, 3, 0, 1},
                          {1, 2, 1, 2}, {0, 1, 0, 0}, {255, 3, 1, 1}};
    // The second word is the number of the radio button: 0 small letters, 1 capitals, 2 digits. So
    // {7, 1} gives 1 and 0, while {1, 2} gives 1 and 2, because the capitals bit means nothing
    // without the letters bit.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int{c.los} << "/" << int{c.lit});
        const TOpcjeDane d = OpcjeZNag(*Nag(Header(c.los, c.lit, {100, 80, 60, 40, 20})));
        EXPECT_EQ(d.Losowanie, c.wLos);
        EXPECT_EQ(d.Litery, c.wLit);
        EXPECT_EQ(d.Oceny, (TOceny{100, 80, 60, 40, 20}));
    }
    // A header nobody has touched stands for random order and small letters, which the dialog
    // tests below rely on when they start from a plain TNag.
    const TOpcjeDane def = OpcjeZNag(TNag{});
    EXPECT_EQ(def, (TOpcjeDane{1, 0, {95, 90, 75, 60, 50}}));
}

TEST(OpcjeMapping, StoresTheRecordIntoTheHeader) {
    struct Case {
        uint16_t wLos, wLit;
        bool los, litera, duze;
    };
    const Case cases[] = {{0, 0, false, true, false}, {1, 1, true, true, true},
                          {1, 2, true, false, false}, {0, 2, false, false, false},
                          {2, 0, false, true, false},  // only bit 0 of the first word counts
                          {3, 1, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.wLos << "/" << c.wLit);
        // Start from the opposite of the expected settings each time.
        TNag n;
        n.Nag = Header(c.los ? 0 : 1, c.litera ? 0 : 3);
        // The thresholds pass through as they are, even 255: the mapping checks no range, and the
        // limit of 100 is kept by the dialog.
        OpcjeDoNag({c.wLos, c.wLit, {0, 1, 2, 3, 255}}, n);
        EXPECT_EQ(n.CzyLosowanie(), c.los);
        EXPECT_EQ(n.CzyLitera(), c.litera);
        EXPECT_EQ(n.CzyDLitera(), c.duze);
        TOceny o{};
        n.GetOceny(o);
        EXPECT_EQ(o, (TOceny{0, 1, 2, 3, 255}));
    }
}

// The loops cover just the values the controls can produce, one check box and three radio buttons.
// Other words need not survive the trip: a first word of 2 is stored as fixed order and comes back
// as 0.
TEST(OpcjeMapping, EveryShownRecordComesBackUnchanged) {
    for (uint16_t los = 0; los <= 1; ++los) {
        for (uint16_t lit = 0; lit <= 2; ++lit) {
            const TOpcjeDane d{los, lit, {90, 70, 50, 30, 10}};
            TNag n;
            OpcjeDoNag(d, n);
            EXPECT_EQ(OpcjeZNag(n), d) << los << "/" << lit;
        }
    }
}

TEST(OpcjeRecord, IsTwoLittleEndianWordsAndFiveBytes) {
    // Every byte of the two words differs, so a swap of bytes or of words would show. 0x0102 is
    // stored as 02 01, and the whole record takes 2 + 2 + 5 = 9 bytes, the DataSize of the dialog.
    const TOpcjeDane d{0x0102, 0x0304, {6, 5, 4, 3, 2}};
    const TOpcjeDane::Bytes b = d.ToBytes();
    EXPECT_EQ(b, (TOpcjeDane::Bytes{0x02, 0x01, 0x04, 0x03, 6, 5, 4, 3, 2}));
    EXPECT_EQ(TOpcjeDane::FromBytes(b), d);
}

class OpcjeTest : public testing::PlUiTest {
  protected:
    // The threshold line that has the focus, or nullptr.
    static TPktLine* FocusedLine() { return dynamic_cast<TPktLine*>(Focused()); }
};

TEST_F(OpcjeTest, LayoutFollowsTheTable) {
    TOpcje d;
    EXPECT_EQ(d.size, (TPoint{52, 13}));
    EXPECT_EQ(d.options & ofCentered, ofCentered);
    EXPECT_EQ(d.Title(), "Opcje testu");
    EXPECT_EQ(d.helpCtx, 26);
    EXPECT_EQ(d.DataSize(), 9u);

    // The views are picked out by type and then by index, so the checks below depend on the order
    // in which the dialog holds them.
    const auto checks = All<TCheckBoxes>(&d);
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0]->GetBounds(), TRect(3, 3, 29, 4));
    EXPECT_EQ(checks[0]->strings, (std::vector<std::string>{MZ("~L~osowanie pytań")}));
    EXPECT_EQ(checks[0]->helpCtx, 28);
    const auto radios = All<TRadioButtons>(&d);
    ASSERT_EQ(radios.size(), 1u);
    EXPECT_EQ(radios[0]->GetBounds(), TRect(3, 6, 29, 9));
    EXPECT_EQ(radios[0]->strings, (std::vector<std::string>{MZ("~M~ałymi literami"),
                                                            MZ("~D~użymi literami"), "~C~yframi"}));
    EXPECT_EQ(radios[0]->helpCtx, 29);
    EXPECT_EQ(d.current, checks[0]);  // the focus starts on the check boxes

    const auto labels = All<TLabel>(&d);
    // Two captions for the groups on the left come first, then one label for each of the five
    // thresholds, hence the index i + 1 in the loop.
    ASSERT_EQ(labels.size(), 7u);
    EXPECT_EQ(labels[0]->link, checks[0]);
    EXPECT_EQ(labels[0]->GetBounds(), TRect(2, 2, 10, 3));
    EXPECT_EQ(labels[1]->link, radios[0]);
    EXPECT_EQ(labels[1]->GetBounds(), TRect(2, 5, 25, 6));
    // Line i stands on row i + 2 and belongs to grade 7 - i: i = 1 is grade 6 on row 3, i = 5 is
    // grade 2 on row 7.
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        TPktLine* line = d.Oc[static_cast<std::size_t>(i - 1)];
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->GetBounds(), TRect(41, i + 2, 47, i + 3));
        EXPECT_EQ(line->maxLen, 3);
        EXPECT_EQ(line->helpCtx, 32);
        TLabel* label = labels[static_cast<std::size_t>(i + 1)];
        EXPECT_EQ(label->link, line);
        EXPECT_EQ(label->GetBounds(), TRect(35, i + 2, 39, i + 3));
        EXPECT_EQ(label->GetText(), std::string({'~', static_cast<char>('0' + 7 - i), '~'}));
        // each label follows its line
        EXPECT_EQ(d.IndexOf(label), d.IndexOf(line) + 1);
    }
    const auto titles = All<TTytul>(&d);
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0]->GetBounds(), TRect(34, 2, 40, 3));
    EXPECT_EQ(titles[1]->GetBounds(), TRect(41, 2, 48, 3));

    const auto buttons = All<TButton>(&d);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->GetBounds(), TRect(8, 10, 21, 12));
    EXPECT_EQ(buttons[0]->command, cmOK);
    EXPECT_EQ(buttons[0]->title, "~O~k");
    EXPECT_EQ(buttons[0]->helpCtx, 43);
    EXPECT_EQ(buttons[1]->GetBounds(), TRect(28, 10, 42, 12));
    EXPECT_EQ(buttons[1]->command, cmCancel);
    EXPECT_EQ(buttons[1]->title, "~A~nuluj");
    EXPECT_EQ(buttons[1]->helpCtx, 42);
    // Neither button is the default one, because Enter has to move the focus on from a field and
    // must not press Ok from there.
    for (TButton* b : buttons) EXPECT_EQ(b->flags & bfDefault, 0);
}

TEST_F(OpcjeTest, OkWithoutChangesWritesBackWhatWasShown) {
    // Among them a header written with the capitals bit beside digits.
    const TNaglowek cases[] = {DefaultOpc, Header(0, 2, {100, 99, 0, 100, 7}), Header(1, 3),
                               Header(0, 0, {0, 0, 0, 0, 0})};
    for (const TNaglowek& start : cases) {
        TNag n;
        n.Nag = start;
        // The script is queued before the dialog opens, and ZmienOpcje then runs the dialog on it.
        // A script therefore has to end with something that closes the dialog.
        Press(cmOK);
        // Set to the opposite of the expected result, so the check fails if ZmienOpcje leaves the
        // flag alone.
        bool changed = true;
        EXPECT_TRUE(ZmienOpcje(n, &changed));
        EXPECT_FALSE(changed);
        // Compared as records, not as headers: a capitals bit beside digits has no meaning, so two
        // headers may differ in it and still hold the same settings.
        EXPECT_EQ(OpcjeZNag(n), OpcjeZNag(*Nag(start)));
        EXPECT_TRUE(messages.empty());
    }
}

TEST_F(OpcjeTest, TheDialogShowsTheHeadersValues) {
    TNag n;
    n.Nag = Header(0, 2, {100, 88, 7, 0, 255});
    // The callback runs from the script while the dialog is still open, which is the only time its
    // contents can be read from the screen.
    term->Then([&] {
        const auto [x, y] = term->Find("Opcje testu");
        ASSERT_GE(x, 0);
        // The dialog is centred on a screen 80 columns wide, so its left edge is at (80 - 52) / 2
        // = 14. The other offsets are the view bounds from the layout test.
        const int left = (80 - 52) / 2;
        // the box is unchecked, digits are chosen, the thresholds are shown
        EXPECT_NE(term->Text(left + 3, y + 3, 26).find("[ ]"), std::string::npos);
        EXPECT_NE(term->Text(left + 3, y + 8, 26).find("Cyframi"), std::string::npos);
        // 255 is above the limit but is still shown as it stands, since values are checked on Ok
        // and not when the dialog opens.
        const char* values[] = {"100", "88", "7", "0", "255"};
        for (int i = 1; i <= 5; ++i) {
            EXPECT_NE(term->Text(left + 41, y + i + 2, 6).find(values[i - 1]), std::string::npos)
                << i;
            EXPECT_NE(term->Text(left + 35, y + i + 2, 4).find(std::to_string(7 - i)),
                      std::string::npos);
        }
        EXPECT_NE(term->Text(left + 34, y + 2, 14).find("Ocena"), std::string::npos);
        EXPECT_NE(term->Text(left + 34, y + 2, 14).find("% popr."), std::string::npos);
        // the captions show whole
        EXPECT_NE(term->Text(left + 2, y + 2, 9).find("Pytania"), std::string::npos);
        EXPECT_NE(term->Text(left + 2, y + 5, 24).find("Numerowanie odpowiedzi"),
                  std::string::npos);
    });
    Press(cmCancel);
    EXPECT_FALSE(ZmienOpcje(n));
}

TEST_F(OpcjeTest, ChangesReachTheHeader) {
    TNag n;  // random order, small letters, 95 90 75 60 50
    // untick random order; capitals; grade 6 from 97, grade 3 from 55
    term->Key(kbSpace).Key(kbEnter).Key(kbDown).Key(kbEnter);
    // The focus is now on grade 6, and typing replaces the selected 95. Three Enters then pass
    // grades 5 and 4 and stop at grade 3, where 55 replaces 60.
    term->Type("97").Key(kbEnter).Key(kbEnter).Key(kbEnter).Type("55");
    Press(cmOK);
    bool changed = false;
    EXPECT_TRUE(ZmienOpcje(n, &changed));
    EXPECT_TRUE(changed);
    EXPECT_FALSE(n.CzyLosowanie());
    EXPECT_TRUE(n.CzyLitera());
    EXPECT_TRUE(n.CzyDLitera());
    TOceny o{};
    n.GetOceny(o);
    EXPECT_EQ(o, (TOceny{97, 90, 75, 55, 50}));

    // The second dialog opens with the header the first one left, so capitals are chosen already
    // and a single Down reaches digits.
    term->Key(kbEnter).Key(kbDown);  // digits
    Press(cmOK);
    EXPECT_TRUE(ZmienOpcje(n));
    EXPECT_FALSE(n.CzyLitera());
    EXPECT_FALSE(n.CzyDLitera());
}

TEST_F(OpcjeTest, CancelLeavesTheHeaderAsItWas) {
    TNag n;
    n.Nag = Header(1, 3, {90, 80, 70, 60, 50});
    const TNaglowek before = n.Nag;
    // Every kind of control is changed before Esc, so a value written to the header too early
    // would be caught whichever control it came from.
    term->Key(kbSpace).Key(kbEnter).Key(kbUp).Key(kbEnter).Type("12");
    term->Key(kbEsc);
    bool changed = true;
    EXPECT_FALSE(ZmienOpcje(n, &changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(n.Nag, before);
}

TEST_F(OpcjeTest, EnterInTheLastThresholdMovesToOkWithoutClosing) {
    TNag n;
    std::vector<std::string> seen;  // what had the focus after each Enter
    // Anything that is neither a threshold line nor a button counts as "other"; here that is the
    // radio buttons, reached by the first Enter.
    auto note = [&] {
        if (FocusedLine()) {
            seen.push_back("line");
        } else if (auto* b = dynamic_cast<TButton*>(Focused())) {
            seen.push_back(b->command == cmOK ? "ok" : "cancel");
        } else {
            seen.push_back("other");
        }
    };
    // The note is queued after each Enter, so it sees the focus that this key has produced. Seven
    // Enters lead through the radio buttons and five lines to Ok, and Esc is needed to close the
    // dialog.
    for (int i = 0; i < 7; ++i) term->Key(kbEnter).Then(note);
    term->Key(kbEsc);
    EXPECT_FALSE(ZmienOpcje(n));
    EXPECT_EQ(seen,
              (std::vector<std::string>{"other", "line", "line", "line", "line", "line", "ok"}));
}

TEST_F(OpcjeTest, ThresholdsTakeDigitsOnly) {
    TNag n;
    // Two Enters reach grade 6. Refused characters are dropped one by one and the digits around
    // them stay: "a-7x" leaves 7 and " 1,5" leaves 15.
    term->Key(kbEnter).Key(kbEnter).Type("a-7x").Key(kbEnter).Type(" 1,5");
    term->Then([&] { EXPECT_EQ(FocusedLine()->data, "15"); });
    Press(cmOK);
    EXPECT_TRUE(ZmienOpcje(n));
    TOceny o{};
    n.GetOceny(o);
    EXPECT_EQ(o, (TOceny{7, 15, 75, 60, 50}));
}

TEST_F(OpcjeTest, EmptyThresholdIsZero) {
    TNag n;
    // The fifth Enter lands on grade 3, the fourth line. Its text is selected on arrival, so one
    // Backspace removes the whole 60 and not just the last digit.
    term->Key(kbEnter).Key(kbEnter).Key(kbEnter).Key(kbEnter).Key(kbEnter).Key(kbBack);
    Press(cmOK);
    EXPECT_TRUE(ZmienOpcje(n));
    TOceny o{};
    n.GetOceny(o);
    EXPECT_EQ(o, (TOceny{95, 90, 75, 0, 50}));
}

TEST_F(OpcjeTest, AThresholdAbove100IsRefusedWithTheFocusOnIt) {
    TNag n;
    const TNaglowek before = n.Nag;
    // grade 5 gets 120 (no run reaches it), grade 2 gets 256: the first
    // offending line is named
    term->Key(kbEnter).Key(kbEnter).Key(kbEnter).Type("120");
    // 256 is the first number that does not fit the byte a threshold is stored in, so it must be
    // stopped before the conversion, which would make it 0.
    term->Key(kbEnter).Key(kbEnter).Key(kbEnter).Type("256");
    Press(cmOK);
    // The refused Ok leaves the dialog open, so the script goes on in the same dialog after the
    // message. The count of messages shows that one Ok reports one line, even though two are
    // wrong.
    term->Then([&] {
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, MZ("Próg oceny 5 musi być liczbą od 0 do 100!"));
        // The two low bits hold the kind of message box; the rest of the options are not compared.
        EXPECT_EQ(messages[0].options & 3, mfError);
        TPktLine* l = FocusedLine();
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->data, "120");
    });
    term->Type("101");  // the refused text is selected: typing replaces it
    Press(cmOK);
    term->Then([&] {
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[1].text, MZ("Próg oceny 5 musi być liczbą od 0 do 100!"));
    });
    // 100 is the highest value allowed. With grade 5 corrected, the next Ok gets as far as grade 2
    // and reports that one.
    term->Type("100");
    Press(cmOK);
    term->Then([&] {
        ASSERT_EQ(messages.size(), 3u);
        EXPECT_EQ(messages[2].text, MZ("Próg oceny 2 musi być liczbą od 0 do 100!"));
    });
    term->Type("1");
    Press(cmOK);
    EXPECT_TRUE(ZmienOpcje(n));
    TOceny o{};
    n.GetOceny(o);
    EXPECT_EQ(o, (TOceny{95, 100, 75, 60, 1}));
    EXPECT_NE(n.Nag, before);
}

TEST_F(OpcjeTest, AThresholdAbove100FromAnOlderFileIsRefusedUntilCorrected) {
    TNag n;
    // 255 fits the byte, so a header can carry it although the dialog would not let it be typed.
    // The check on Ok covers untouched lines too, here the third one, grade 4.
    n.Nag = Header(0, 2, {100, 90, 255, 60, 50});
    Press(cmOK);
    term->Then([&] {
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, MZ("Próg oceny 4 musi być liczbą od 0 do 100!"));
    });
    // No Enter is needed to get there: the refusal has moved the focus to the bad line and
    // selected its text.
    term->Type("75");
    Press(cmOK);
    EXPECT_TRUE(ZmienOpcje(n));
    TOceny o{};
    n.GetOceny(o);
    EXPECT_EQ(o, (TOceny{100, 90, 75, 60, 50}));
}

TEST_F(OpcjeTest, CancelIsNotHeldUpByABadThreshold) {
    TNag n;
    const TNaglowek before = n.Nag;
    // 999 would be refused on Ok. Closing with Cancel must skip that check, or the user could not
    // leave the dialog without first correcting a value that is to be thrown away.
    term->Key(kbEnter).Key(kbEnter).Type("999");
    Press(cmCancel);
    EXPECT_FALSE(ZmienOpcje(n));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(n.Nag, before);
}

}  // namespace
}  // namespace mtw
