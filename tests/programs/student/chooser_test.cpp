// The test chooser: what it lists, what its pane shows, what it returns.

#include <sys/stat.h>
#include <utime.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/base/mazovia.h"
#include "platform/base/scoped_seam.h"
#include "platform/base/set_id.h"
#include "platform/base/settings.h"
#include "platform/ui/commands.h"
#include "platform/ui/scroll_bar.h"
#include "platform/term/code_page.h"
#include "polish/plglyphs.h"
#include "student/otworz_u.h"
#include "support/pl_fixture.h"
#include "views/wykonaj.h"

namespace mtw::testing {
namespace {

using zdajacy::TOpenDialog;

// Fills the current folder with small files and checks the chooser dialog against them: which
// names it lists, how it describes a file, and which path it hands back. The files must exist
// before Chooser is called, because its flags make the constructor read the folder. Tests that run
// the dialog queue their keys and checks on term first, since the call returns only when the
// dialog has ended. The chosen path comes back in a buffer as one length byte followed by the
// characters.
void Touch(const std::string& name, int size = 0) {
    std::ofstream f(name, std::ios::binary);
    f << std::string(static_cast<std::size_t>(size), 'x');
}

// Sets the file's time of last change to a local date and time.
void SetTime(const std::string& name, int y, int mo, int d, int h, int mi) {
    std::tm tm{};
    // tm counts years from 1900 and months from 0, so 1998 and 5 are stored as 98 and 4.
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    // With -1 mktime works out by itself whether summer time applies; a 0 could move a May time by
    // an hour.
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    utimbuf b{t, t};
    // A failed ASSERT leaves only SetTime, not the test that called it, and it needs a function
    // returning void.
    ASSERT_EQ(utime(name.c_str(), &b), 0);
}

// The flags 0x0011 have the list filled during construction, unlike the 0x0100 of
// NoLoadDirLeavesTheListEmpty. The final 8 comes back as helpCtx.
std::unique_ptr<TOpenDialog> Chooser() {
    return std::make_unique<TOpenDialog>("*.MTW", "Odczyt testu", "~O~dczytaj test z pliku:",
                                         0x0011, 100, 8);
}

// Keeps the list's own order, so comparing the result checks the sorting as well as the names.
std::vector<std::string> Listed(const TOpenDialog& d) {
    std::vector<std::string> names;
    for (const TSearchRec& r : d.FileList->Entries().Items()) names.push_back(r.name);
    return names;
}

class Chooser_ : public PlUiTest {
  protected:
    void SetUp() override {
        PlUiTest::SetUp();
        LoadPlGlyphs();  // so that the screen reads back as Polish letters
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the glyphs go first, then the base fixture.
        ClearVideoGlyphs();
        PlUiTest::TearDown();
    }
};

TEST_F(Chooser_, ListsOnlyVisibleTestFilesOfTheCurrentDirectory) {
    Touch("B.MTW");
    Touch("a.mtw");
    Touch("Zadanie.Mtw");
    Touch(".UKRYTY.MTW");
    Touch("INNY.TXT");
    Touch("MTW");
    // A folder whose name fits the mask must stay out of the list, and so must the test file
    // inside it.
    std::filesystem::create_directory("KATALOG.MTW");
    Touch("KATALOG.MTW/W_SRODKU.MTW");
    auto d = Chooser();
    // Letter case counts neither for the mask nor for the order: by byte values B.MTW would come
    // before a.mtw.
    EXPECT_EQ(Listed(*d), (std::vector<std::string>{"a.mtw", "B.MTW", "Zadanie.Mtw"}));
    EXPECT_EQ(d->FileList->num_cols, 1);
    EXPECT_EQ(d->FileList->Nazwa, "a.mtw");
    EXPECT_EQ(d->Directory, std::filesystem::current_path().string() + "/");
    EXPECT_EQ(d->helpCtx, 8);
}

// A lab that starts the program in each student's own folder names the
// tests' folder in its settings; a folder of its own tests comes first.
TEST_F(Chooser_, ACurrentFolderWithoutTestsListsTheSettingsTestsFolder) {
    std::filesystem::create_directory("testy");
    Touch("testy/SPR.MTW");
    Touch("NOTATKI.TXT");
    const std::string testy = std::filesystem::current_path().string() + "/testy";
    {
        ScopedSetting bez("MTW_TESTS_DIR", std::nullopt);
        EXPECT_TRUE(Listed(*Chooser()).empty());
    }
    ScopedSetting z("MTW_TESTS_DIR", testy);
    auto d = Chooser();
    EXPECT_EQ(Listed(*d), (std::vector<std::string>{"SPR.MTW"}));
    EXPECT_EQ(d->Directory, testy + "/");
    EXPECT_EQ(d->GetFileName(), testy + "/SPR.MTW");
    // The setting is still in force, yet SPR.MTW disappears: the two folders are not merged.
    Touch("WLASNY.MTW");
    EXPECT_EQ(Listed(*Chooser()), (std::vector<std::string>{"WLASNY.MTW"}));
}

// Installed set-id, the program lists the lab's tests folder alone: a test
// the student put into the current folder is never offered, and with no
// tests folder set nothing is.
TEST_F(Chooser_, ASetIdProgramListsOnlyTheTestsFolderOfItsSettings) {
    std::filesystem::create_directory("testy");
    Touch("testy/SPR.MTW");
    Touch("WLASNY.MTW");
    const std::string testy = std::filesystem::current_path().string() + "/testy";
    // Set before either dialog is built, because the constructor already chooses the folder, and
    // kept until the test ends.
    const ScopedSeam<&SetRunningSetIdForTest> set_id(true);
    {
        ScopedSetting bez("MTW_TESTS_DIR", std::nullopt);
        auto d = Chooser();
        EXPECT_TRUE(Listed(*d).empty());
        EXPECT_EQ(d->GetFileName(), "");
    }
    ScopedSetting z("MTW_TESTS_DIR", testy);
    auto d = Chooser();
    EXPECT_EQ(Listed(*d), (std::vector<std::string>{"SPR.MTW"}));
    EXPECT_EQ(d->GetFileName(), testy + "/SPR.MTW");
}

// The name returned is always an entry of the folder listed.
TEST_F(Chooser_, TheNameReturnedIsNeverAPathOfItsOwn) {
    Touch("A.MTW");
    auto d = Chooser();
    for (const char* zly : {"..", ".", "../A.MTW", "/etc/passwd", "sub/A.MTW"}) {
        SCOPED_TRACE(zly);
        // Written straight into the field, past the list, so GetFileName itself has to refuse it.
        // Even sub/A.MTW, which ends in a listed name, gives an empty string.
        d->FileList->Nazwa = zly;
        EXPECT_EQ(d->GetFileName(), "");
    }
    d->FileList->Nazwa = "A.MTW";
    EXPECT_EQ(d->GetFileName(), std::filesystem::current_path().string() + "/A.MTW");
}

TEST_F(Chooser_, ReadOnlyTestsAreListed) {
    Touch("TYLKO.MTW");
    // Done after Touch, which has to open the file for writing.
    chmod("TYLKO.MTW", 0444);
    EXPECT_EQ(Listed(*Chooser()), (std::vector<std::string>{"TYLKO.MTW"}));
}

TEST_F(Chooser_, NoLoadDirLeavesTheListEmpty) {
    Touch("A.MTW");
    TOpenDialog d("*.MTW", "Odczyt testu", "", 0x0100, 100, 8);
    EXPECT_TRUE(Listed(d).empty());
    d.ReadDirectory();
    EXPECT_EQ(Listed(d), (std::vector<std::string>{"A.MTW"}));
}

TEST_F(Chooser_, EmptyDirectoryIsRefusedBeforeTheDialogShows) {
    // The only name that fits the mask is a folder, so the list is empty.
    std::filesystem::create_directory("X.MTW");
    std::vector<uint8_t> data(256, 0);
    EXPECT_EQ(WykonajOknoDialogowe(Chooser(), data), cmCancel);
    // An ASSERT, since the lines below read messages[0].
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, MZ("Brak plików w domyśnym katalogu!"));
    EXPECT_EQ(messages[0].options, mfError | mfOKButton);
    // A length byte of 0 means that no path was returned.
    EXPECT_EQ(data[0], 0);
}

TEST_F(Chooser_, ReturnsTheFullPathOfTheFocusedTest) {
    Touch("A.MTW");
    Touch("B.MTW");
    Touch("C.MTW");
    std::vector<uint8_t> data(256, 0);
    term->Key(kbDown).Then([this] {
        EXPECT_NE(term->Find("B.MTW").first, -1);
    });
    term->Key(kbEnter);
    EXPECT_EQ(WykonajOknoDialogowe(Chooser(), data), cmFileOpen);
    const std::string path(reinterpret_cast<const char*>(data.data() + 1), data[0]);
    EXPECT_EQ(path, std::filesystem::current_path().string() + "/B.MTW");
}

TEST_F(Chooser_, TheBarUnderTheListFollowsTheFocusAndTheWheelAndTheBarMoveIt) {
    // Makes T10.MTW to T24.MTW, so the entry at index i is T(10 + i).
    for (int i = 0; i < 15; ++i) Touch("T" + std::to_string(10 + i) + ".MTW");
    auto d = Chooser();
    // The dialog is moved away when it is run, so the queued steps reach it through this plain
    // pointer.
    TOpenDialog* okno = d.get();
    TScrollBar* bar = okno->FileList->v_scroll_bar;
    ASSERT_TRUE(bar);
    EXPECT_EQ(okno->FileList->h_scroll_bar, nullptr) << "nothing to pan sideways";
    EXPECT_EQ(bar->minVal, 0);
    // The maximum is the last index, not the count: 15 files give 14.
    EXPECT_EQ(bar->maxVal, 14);
    std::vector<uint8_t> data(256, 0);
    term->Key(kbDown).Key(kbDown).Then([&] {
        EXPECT_EQ(bar->value, 2);
        // The wheel over the list, then a click on the bar's right arrow.
        const TPoint list = okno->FileList->MakeGlobal({3, 2});
        const TPoint arrow = bar->MakeGlobal({bar->size.x - 1, 0});
        // Each turn of the wheel moves the focus by one, from 2 to 4. The arrow's position is
        // captured by value because the enclosing step will have returned by then.
        term->Wheel(list.x, list.y, 1).Wheel(list.x, list.y, 1).Then([&, arrow] {
            EXPECT_EQ(okno->FileList->focused, 4);
            EXPECT_EQ(bar->value, 4);
            term->Click(arrow.x, arrow.y).Then([&] {
                EXPECT_EQ(okno->FileList->focused, 5);
                EXPECT_EQ(okno->FileList->Nazwa, "T15.MTW");
            });
            // Queued after the click, so Enter opens entry 5, T15.MTW.
            term->Key(kbEnter);
        });
    });
    EXPECT_EQ(WykonajOknoDialogowe(std::move(d), data), cmFileOpen);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.data() + 1), data[0]),
              std::filesystem::current_path().string() + "/T15.MTW");
}

TEST_F(Chooser_, TypingTheNameFindsItAndEscCancels) {
    Touch("ALGEBRA.MTW");
    Touch("FIZYKA.MTW");
    Touch("HISTORIA.MTW");
    std::vector<uint8_t> data(256, 0);
    // A small letter finds the name in capitals, and HISTORIA.MTW is the last entry, so Enter
    // alone would not have picked it.
    term->Type("h");
    term->Key(kbEnter);
    EXPECT_EQ(WykonajOknoDialogowe(Chooser(), data), cmFileOpen);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.data() + 1), data[0]),
              std::filesystem::current_path().string() + "/HISTORIA.MTW");
    term->Key(kbEsc);
    // A fresh buffer, so the path from the first run cannot be mistaken for a result of the
    // second.
    std::vector<uint8_t> none(256, 0);
    EXPECT_EQ(WykonajOknoDialogowe(Chooser(), none), cmCancel);
    EXPECT_EQ(none[0], 0);
}

TEST_F(Chooser_, ThePaneShowsSizeDayMonthNameYearAndTheTimeOnTheDayClock) {
    Touch("GEOGRAF.MTW", 420);
    // An afternoon hour, which a 12-hour clock would show as 2:02.
    SetTime("GEOGRAF.MTW", 1998, 5, 13, 14, 2);
    auto d = Chooser();
    d->options &= static_cast<uint16_t>(~ofCentered);
    term->Then([this] {
        const std::string dir = std::filesystem::current_path().string();
        EXPECT_NE(term->Find(dir + "/*.MTW").first, -1);
        EXPECT_NE(term->Find(" GEOGRAF.MTW  420       13 Maj 1998         14:02").first, -1)
            << term->Screen();
    });
    term->Key(kbEsc);
    Exec(d.get());
}

TEST(ChooserPane, DateFieldIsNineteenWideAndAfternoonHoursStay24Hour) {
    TSearchRec r;
    r.name = "HISTORIA.MTW";
    r.size = 123456789;
    r.time.year = 2026;
    r.time.month = 10;
    r.time.day = 31;
    r.time.hour = 23;
    r.time.minute = 5;
    // plStandard is global, so it is put back at the end. The checks are EXPECTs, which let the
    // test reach that line even when one fails.
    const uint8_t saved = plStandard;
    plStandard = plMazovia;
    const std::string line = zdajacy::OpisPliku(r);
    // One space, 12 letters of name, a space, 9 digits and a space make 24, which is where the
    // date begins.
    EXPECT_EQ(line.substr(0, 24), " HISTORIA.MTW 123456789 ");
    // MZ gives one byte per Polish letter, so the longest case fills the field exactly: 2 + 1 + 11
    // + 1 + 4 = 19.
    EXPECT_EQ(line.substr(24, 19), "31 " + MZ("Październik") + " 2026");
    EXPECT_EQ(line.substr(43), " 23:05");
    plStandard = plNPL;
    EXPECT_EQ(zdajacy::OpisPliku(r).substr(24, 19), "31 Pazdziernik 2026");
    r.time.month = 9;
    r.time.day = 1;
    r.time.hour = 7;
    // The date takes 15 places and is padded with 4 spaces to 19; a separating space and the hour
    // padded to two places make the 6 spaces before 7:05.
    EXPECT_EQ(zdajacy::OpisPliku(r).substr(24), "1 Wrzesien 2026      7:05");
    plStandard = saved;
}

TEST_F(Chooser_, TheOpenButtonFollowsTheLetterStandard) {
    Touch("A.MTW");
    // Set before the dialog is built, so that its texts are made under this standard.
    plStandard = plNPL;
    auto d = Chooser();
    term->Then([this] {
        EXPECT_NE(term->Find("Otworz").first, -1);
        EXPECT_EQ(term->Find("Otwórz").first, -1);
    });
    term->Key(kbEsc);
    Exec(d.get());
}

}  // namespace
}  // namespace mtw::testing
