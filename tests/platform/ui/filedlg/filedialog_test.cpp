// The standard file dialog on the headless terminal: what it lists, where it
// goes, what it returns and what it says.

#include "platform/ui/filedialog.h"

#include <memory>

#include "platform/base/mazovia.h"
#include "platform/ui/fileinfo.h"
#include "platform/ui/fileinputline.h"
#include "platform/ui/filelist.h"
#include "platform/ui/histlist.h"
#include "platform/ui/msghook.h"
#include "platform/ui/ui_fixture.h"
#include "support/listing_dir.h"

namespace mtw {
namespace {

// Joins a temporary directory with a running headless program. Messages of the dialog are recorded
// instead of shown, so a test can compare them afterwards.
class FileDialogTest : public TempDirTest {
  protected:
    void SetUp() override {
        TempDirTest::SetUp();
        ui_.SetUp();
        // Answering cmOK at once lets the dialog carry on as if the user had closed the message
        // box. The text arrives in Mazovia and is stored as UTF-8, to compare with plain literals.
        // messages and kinds grow together, so equal indexes belong to the same message.
        old_hook_ = SetMessageHandler([this](const std::string& text, uint16_t options) {
            messages.push_back(MazoviaToUtf8(text));
            kinds.push_back(options);
            return cmOK;
        });
        // History is shared by all dialogs in the process, so names accepted in an earlier test
        // would otherwise turn up in this one.
        ClearHistory();
    }
    void TearDown() override {
        // The handler captures this fixture, so the old one has to be back before the fixture is
        // destroyed. The rest is undone in the reverse order of SetUp.
        SetMessageHandler(old_hook_);
        ui_.TearDown();
        TempDirTest::TearDown();
    }

    // 100 is the history number of the name line; tests read or fill that list to see what the
    // dialog does with it.
    std::unique_ptr<TFileDialog> Dialog(uint16_t options = fdOKButton | fdHelpButton,
                                        const char* wildcard = "*.MTW") {
        return std::make_unique<TFileDialog>(wildcard, "Odczyt testu",
                                             "~O~dczytaj test z pliku:", options, 100, 34);
    }
    // Reads the entries held by the list, not the screen, so it works before the dialog is run and
    // also sees names that are scrolled out of view.
    static std::vector<std::string> Names(const TFileDialog& d) {
        std::vector<std::string> names;
        for (const TSearchRec& r : d.file_list->Entries().Items())
            names.push_back(r.name + (r.IsDirectory() ? "/" : ""));
        return names;
    }
    // Runs `d` and gives the closing command; `path` gets the data it returns.
    uint16_t Run(TFileDialog& d, std::string* path = nullptr) {
        // Keys and Then checks are queued on the terminal before this call and played while the
        // dialog is open. The queue therefore has to end with something that closes the dialog.
        const uint16_t result = TProgram::deskTop->ExecView(&d);
        if (path) {
            // The data record is a length byte followed by the characters, so the path starts at
            // index 1 and its end comes from rec[0], not from the size of the record.
            std::vector<uint8_t> rec(d.DataSize());
            d.GetData(rec);
            *path = std::string(rec.begin() + 1, rec.begin() + 1 + rec[0]);
        }
        return result;
    }
    HeadlessTerminal& Term() { return *ui_.Term(); }

    // UiTest's program, reached through its protected members.
    struct Ui : UiTest {
        // TestBody is pure virtual in the test base class and must be defined before the struct
        // can be a member. Holding UiTest as a member avoids inheriting two fixtures, each with
        // its own test base.
        void TestBody() override {}
        using UiTest::SetUp;
        using UiTest::TearDown;
        HeadlessTerminal* Term() { return term; }
    } ui_;
    std::vector<std::string> messages;
    std::vector<uint16_t> kinds;
    MessageHandler old_hook_;
};

TEST_F(FileDialogTest, ListsMatchesOfAnyCaseSortedWithDirectories) {
    for (const char* f : {"zeta.mtw", "Alfa.MTW", "beta.Mtw", "notatki.txt", ".ukryty.mtw"})
        MakeFile(f);
    MakeDir("Archiwum");
    // A directory whose name fits the wildcard must still be listed among the directories, after
    // the files.
    MakeDir("testy.mtw");
    auto d = Dialog();
    EXPECT_EQ(Names(*d), (std::vector<std::string>{"Alfa.MTW", "beta.Mtw", "zeta.mtw", "Archiwum/",
                                                   "testy.mtw/", "../"}));
    // The check runs while the dialog is drawn; after Run its text would no longer be on the
    // screen.
    Term().Then([&] {
        const std::string screen = Term().Screen();
        EXPECT_NE(screen.find("Alfa.MTW"), std::string::npos) << screen;
        EXPECT_NE(screen.find("Archiwum/"), std::string::npos) << screen;
        EXPECT_NE(screen.find("Anuluj"), std::string::npos);
        EXPECT_NE(screen.find("Pomoc"), std::string::npos);
        // The default options ask for an OK button and not for an Open button, so that label must
        // be missing.
        EXPECT_EQ(screen.find(MazoviaToUtf8(MZ("Otwórz"))), std::string::npos);
        // The pane starts with the directory and the wildcard.
        EXPECT_NE(screen.find(Dir() + "/*.MTW"), std::string::npos) << screen;
    });
    Term().Key(kbEsc);
    EXPECT_EQ(Run(*d), cmCancel);
}

TEST_F(FileDialogTest, ReturnsTheFullPathAsSpeltOnDisk) {
    MakeFile("Alfa.MTW");
    MakeFile("beta.mtw");
    struct Case {
        const char* typed;
        std::string expected;
    };
    // Completion comes before the lookup on disk: BETA becomes BETA.MTW, which then finds beta.mtw
    // and takes its spelling. In the last case the path is reduced by its text alone, since no
    // directory x exists.
    const Case cases[] = {
        {"alfa.mtw", Dir() + "/Alfa.MTW"},  // the existing spelling wins
        {"BETA", Dir() + "/beta.mtw"},      // the wildcard's extension is added
        {"nowy", Dir() + "/nowy.MTW"},      // and kept for a new file
        {"nowy.", Dir() + "/nowy"},         // a final dot asks for none
        {"./x/../beta.mtw", Dir() + "/beta.mtw"},
    };
    for (const Case& c : cases) {
        // A new dialog for each case keeps the directory, the wildcard and the name line from
        // carrying over.
        auto d = Dialog();
        Term().Type(c.typed).Key(kbEnter);
        std::string path;
        EXPECT_EQ(Run(*d, &path), cmFileOpen) << c.typed;
        EXPECT_EQ(path, c.expected) << c.typed;
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(FileDialogTest, AWildcardListShowsItsFilesAndTheFirstGivesTheExtension) {
    for (const char* f : {"pyt.dic", "BANK.GIFT", "aiken.Txt", "test.mtw", "notes.doc"})
        MakeFile(f);
    {
        auto d = Dialog(fdOKButton, "*.DIC;*.GIFT;*.TXT");
        EXPECT_EQ(Names(*d),
                  (std::vector<std::string>{"aiken.Txt", "BANK.GIFT", "pyt.dic", "../"}));
        // nowy has no extension and matches no file, so it takes .DIC from the first wildcard of
        // the list.
        Term().Type("nowy").Key(kbEnter);
        std::string path;
        EXPECT_EQ(Run(*d, &path), cmFileOpen);
        EXPECT_EQ(path, Dir() + "/nowy.DIC");
    }
    {
        auto d = Dialog(fdOKButton, "*.DIC;*.GIFT;*.TXT");
        // This name brings its own extension, so .DIC is not added, and the spelling on disk wins
        // as with a single wildcard.
        Term().Type("bank.gift").Key(kbEnter);
        std::string path;
        EXPECT_EQ(Run(*d, &path), cmFileOpen);
        EXPECT_EQ(path, Dir() + "/BANK.GIFT");
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(FileDialogTest, TheListFillsTheNameAndEnterOpensTheFocusedFile) {
    MakeFile("Alfa.MTW");
    MakeFile("beta.mtw");
    auto d = Dialog();
    // Tab to the list (after the history button), Down to the second file.
    Term().Key(kbTab).Key(kbDown).Then([&] { EXPECT_EQ(d->file_name->data, "beta.mtw"); });
    Term().Key(kbEnter);
    std::string path;
    EXPECT_EQ(Run(*d, &path), cmFileOpen);
    EXPECT_EQ(path, Dir() + "/beta.mtw");
    // History keeps the text of the name line, not the full path that the dialog returns.
    EXPECT_EQ(HistoryStr(100, 0), "beta.mtw");
}

TEST_F(FileDialogTest, MovesIntoDirectoriesAndBack) {
    MakeDir("Sub");
    MakeFile("Sub/w.mtw");
    MakeFile("top.mtw");
    auto d = Dialog();
    // Type the directory's name: the dialog lists it instead of closing.
    Term().Type("sub").Key(kbEnter).Then([&] {
        // The directory takes its spelling from the disk, Sub for the typed sub, and ends in a
        // slash. The wildcard survives the move and goes back into the name line, ready for the
        // next choice.
        EXPECT_EQ(d->Directory(), Dir() + "/Sub/");
        EXPECT_EQ(Names(*d), (std::vector<std::string>{"w.mtw", "../"}));
        EXPECT_EQ(d->file_name->data, "*.MTW");
    });
    // Choose ".." in the list (a double click) to go back up.
    Term().Key(kbTab).Key(kbCtrlPgDn).Key(kbSpace).Then([&] {
        // Ctrl+PgDn reaches the parent entry because it sorts last, and Space then selects it as a
        // double click would. Going up drops Sub from the path instead of adding ".." to it.
        EXPECT_EQ(d->Directory(), Dir() + "/");
        EXPECT_EQ(Names(*d), (std::vector<std::string>{"top.mtw", "Sub/", "../"}));
    });
    Term().Key(kbEsc);
    EXPECT_EQ(Run(*d), cmCancel);
}

TEST_F(FileDialogTest, DoubleClickOnAFileClosesWithItsPath) {
    MakeFile("jeden.mtw");
    auto d = Dialog();
    // The list starts at column 3, row 6 of the 60 x 20 dialog, which is
    // centred on the desktop when it opens.
    const TRect desk = TProgram::deskTop->GetBounds();
    // On a desktop 80 columns wide that starts at 0, x is 10 + 3 + 2 = 15. The name is drawn from
    // column 14, one in from the edge of the list, so the click lands on its second letter.
    const int x = desk.a.x + (desk.Width() - 60) / 2 + 3 + 2;
    const int y = desk.a.y + (desk.Height() - 20) / 2 + 6;
    Term().Then([&] { EXPECT_EQ(Term().Find("jeden.mtw"), std::make_pair(x - 1, y)); });
    // Two clicks on the same cell count as a double click. It closes with cmOK, while a name
    // confirmed with Enter gives cmFileOpen, so callers have to accept both.
    Term().Click(x, y).Click(x, y);
    std::string path;
    EXPECT_EQ(Run(*d, &path), cmOK);
    EXPECT_EQ(path, Dir() + "/jeden.mtw");
}

TEST_F(FileDialogTest, WildcardTypedListsWithIt) {
    MakeFile("a.mtw");
    MakeFile("b.opc");
    auto d = Dialog();
    // Text with a wildcard is never taken as a file name: Enter lists the directory with it and
    // the dialog stays open.
    Term().Type("*.opc").Key(kbEnter).Then([&] {
        EXPECT_EQ(d->WildCard(), "*.opc");
        EXPECT_EQ(Names(*d), (std::vector<std::string>{"b.opc", "../"}));
    });
    Term().Key(kbEsc);
    Run(*d);
}

TEST_F(FileDialogTest, BadNamesAreRefusedWithTheFrameworkMessages) {
    auto d = Dialog();
    Term().Type("/nie/ma/takiego/x.mtw").Key(kbEnter);
    // 130 Polish letters fit the line but make 260 bytes on disk, more than
    // a file name may have.
    std::string long_name;
    // Each letter takes two bytes in UTF-8 but one in Mazovia, so the name line has room for text
    // that is too long once it is converted for the disk.
    for (int i = 0; i < 130; ++i) long_name += "ą";
    // The refused path is still in the line, so Home and Shift+End select it and the typing
    // replaces it. Without that the new name would be added to the old path.
    Term().Key(kbHome).Key(kbEnd, kbShift).Type(long_name).Key(kbEnter);
    Term().Key(kbEsc);
    EXPECT_EQ(Run(*d), cmCancel);
    EXPECT_EQ(messages, (std::vector<std::string>{"Nieprawidłowy dysk lub katalog.",
                                                  "Nieprawidłowa nazwa pliku."}));
    EXPECT_EQ(kinds, (std::vector<uint16_t>{mfError | mfOKButton, mfError | mfOKButton}));
}

TEST_F(FileDialogTest, ButtonsFollowTheOptions) {
    struct Case {
        uint16_t options;
        std::vector<const char*> shown, hidden;
    };
    const Case cases[] = {
        {fdOKButton | fdHelpButton, {"OK", "Anuluj", "Pomoc"}, {"Otw", "Zast", "Wyczy"}},
        {fdOpenButton | fdReplaceButton | fdClearButton,
         {"Otw", "Zast", "Wyczy", "Anuluj"},
         {"OK", "Pomoc"}},
        {0, {"Anuluj"}, {"OK", "Pomoc", "Otw"}},
    };
    for (const Case& c : cases) {
        auto d = Dialog(c.options);
        Term().Then([&] {
            // A button's text stands after a blank; the folder's path in the
            // information pane (a temporary name such as /tmp/mtw-test-aOKx)
            // may hold the same letters, never after a blank.
            const std::string screen = Term().Screen();
            for (const char* s : c.shown)
                EXPECT_NE(screen.find(std::string(" ") + s), std::string::npos) << s;
            for (const char* s : c.hidden)
                EXPECT_EQ(screen.find(std::string(" ") + s), std::string::npos) << s;
        });
        Term().Key(kbEsc);
        Run(*d);
    }
}

TEST_F(FileDialogTest, InfoPaneShowsTheFocusedEntry) {
    // The time is set explicitly because the pane prints it; a file stamped with the current time
    // could not be compared with fixed text.
    const struct tm t = May1998();
    MakeFile("TEST.MTW", 1234, &t);
    MakeDir("archiwum");
    auto d = Dialog();
    Term().Then([&] {
        const auto [x, y] = Term().Find(" TEST.MTW     1234      Maj 13, 1998   2:02pm");
        // Find gives a negative position when the text is not on the screen. No key has been
        // pressed yet, so this also shows that the first entry is described from the start.
        EXPECT_GE(x, 0) << Term().Screen();
    });
    Term().Key(kbTab).Key(kbDown).Then([&] {
        // The date is left out of the text because the directory was made just now and its time
        // changes from run to run.
        EXPECT_GE(Term().Find(" archiwum     Katalog   ").first, 0) << Term().Screen();
        // For a directory the name line gets a path with the wildcard, so that Enter would list it
        // instead of returning it as a file.
        EXPECT_EQ(d->file_name->data, "archiwum/*.MTW");
    });
    Term().Key(kbEsc);
    Run(*d);
}

TEST_F(FileDialogTest, SetDataWithAWildcardListsWithIt) {
    MakeFile("a.dic");
    MakeFile("b.mtw");
    auto d = Dialog(fdOKButton, "*.MTW");
    // Filled the same way as the record that Run reads: length first, then the characters. It has
    // to be DataSize bytes long even though the text is short.
    std::vector<uint8_t> rec(d->DataSize(), 0);
    const std::string w = "*.DIC";
    rec[0] = static_cast<uint8_t>(w.size());
    std::copy(w.begin(), w.end(), rec.begin() + 1);
    d->SetData(rec);
    // The new wildcard takes effect within SetData, which reads the directory again; the dialog is
    // never run here.
    EXPECT_EQ(d->WildCard(), "*.DIC");
    EXPECT_EQ(Names(*d), (std::vector<std::string>{"a.dic", "../"}));
}

TEST_F(FileDialogTest, LongNamesShowWholeInOneColumn) {
    const std::string long_name = "bardzo_dluga_nazwa_testu_z_matematyki_klasa_3b.mtw";
    MakeFile(long_name);
    auto d = Dialog();
    EXPECT_EQ(d->file_list->num_cols, 1);
    // Right pans the list until the end of the name shows.
    Term().Key(kbTab);
    // The name is 50 characters long, too wide for the list, and the check looks for its last 12.
    for (int i = 0; i < 20; ++i) Term().Key(kbRight);
    Term().Then([&] { EXPECT_GE(Term().Find("klasa_3b.mtw").first, 0) << Term().Screen(); });
    Term().Key(kbEsc);
    Run(*d);
}

}  // namespace
}  // namespace mtw

namespace mtw {
namespace {

TEST_F(FileDialogTest, HistoryOfTheNameLineOffersEarlierNames) {
    HistoryAdd(100, "stary.mtw");
    // Added later, so it stands above stary.mtw in the list; the name under 101 must not mix in.
    HistoryAdd(100, "nowszy.mtw");
    HistoryAdd(101, "inny.opc");
    auto d = Dialog();
    // Down in the name line opens the list of its history number, newest
    // first (the line's own text joins it); Enter takes the focused entry.
    Term().Key(kbDown).Then([&] {
        EXPECT_GE(Term().Find("nowszy.mtw").first, 0);
        EXPECT_LT(Term().Find("inny.opc").first, 0);
    });
    // Two steps down reach stary.mtw, the oldest entry and therefore the last. Enter here belongs
    // to the history list: it fills the name line and leaves the dialog open.
    Term().Key(kbDown).Key(kbDown).Key(kbEnter).Then(
        [&] { EXPECT_EQ(d->file_name->data, "stary.mtw"); });
    // Esc in the history list closes only that list and keeps the line as it was. The next Esc is
    // the one that cancels the dialog.
    Term().Key(kbDown).Key(kbEsc).Then([&] { EXPECT_EQ(d->file_name->data, "stary.mtw"); });
    Term().Key(kbEsc);
    EXPECT_EQ(Run(*d), cmCancel);
}

}  // namespace
}  // namespace mtw
