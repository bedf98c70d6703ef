// The help: the file's lookup, F1 in the program, and a topic for every
// help context that a menu item, dialog or control of the program carries.

#include <filesystem>
#include <set>

#include "model/tstwyb.h"
#include "options/okno_opcji.h"
#include "platform/ui/cluster.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/helpfile.h"
#include "platform/ui/menubar.h"
#include "platform/ui/program.h"
#include "teacher/ogl.h"
#include "teacher/pomoc.h"
#include "teacher/raport_importu.h"
#include "teacher_fixture.h"
#include "testrun/opcje.h"
#include "views/tvpass.h"

namespace mtw::testing {
namespace {

using namespace ::mtw::nauczyciel;

// The build keeps the help file where an installed program finds it.
const std::string kZbudowanyPlik = std::string(MTW_BINARY_DIR) + "/share/mtw/TESTPOM.HLP";

void ZMenu(const TMenu& menu, std::set<uint16_t>* out) {
    for (const TMenuItem& item : menu.items) {
        if (item.IsLine()) continue;
        out->insert(item.help_ctx);
        if (item.IsSubMenu()) ZMenu(*item.sub_menu, out);
    }
}

// The contexts F1 can meet in `view` and what it holds: a cluster's context
// moves with its selected item.
void ZWidoku(TView* view, std::set<uint16_t>* out) {
    if (auto* c = dynamic_cast<TCluster*>(view)) {
        for (int i = 0; i < c->ItemCount(); ++i) out->insert(static_cast<uint16_t>(c->helpCtx + i));
    } else {
        out->insert(view->helpCtx);
    }
    if (auto* g = dynamic_cast<TGroup*>(view)) g->ForEach([out](TView* v) { ZWidoku(v, out); });
}

TEST_F(TeacherTest, EveryContextOfTheProgramHasItsOwnTopic) {
    auto otwarty = THelpFile::Open(kZbudowanyPlik);
    ASSERT_TRUE(otwarty) << otwarty.error().detail;
    const std::unique_ptr<THelpFile>& plik = *otwarty;

    std::set<uint16_t> konteksty;
    ZMenu(*dynamic_cast<TMenuBar*>(TProgram::menuBar)->Menu(), &konteksty);
    const std::vector<std::unique_ptr<TDialog>> okna = [] {
        std::vector<std::unique_ptr<TDialog>> v;
        v.push_back(std::make_unique<TOkno1>());
        v.push_back(std::make_unique<TOkno2>());
        v.push_back(std::make_unique<TOkno3>());
        v.push_back(std::make_unique<TTstWyb>(1, 0, MZ("Dołączanie pytania"), 2));
        for (uint16_t hcd : {hcHPDialogBox, hcHZDialogBox})
            for (uint16_t hcl : {hcHZDNameOld, hcHZDNameNew, hcHZDNameVer})
                v.push_back(std::make_unique<TTVPass>(MZ("Podaj hasło:"), 20, hcd, hcl));
        for (uint16_t hc :
             {hcTOFileOpenDBox, hcTSFileSaveDBox, hcSOSFileSaveDBox, hcSOOFileOpenDBox})
            v.push_back(std::make_unique<TFileDialog>("*.MTW", "x", "y", fdOKButton | fdHelpButton,
                                                      100, hc));
        v.push_back(std::make_unique<TOpcje>());
        v.push_back(std::make_unique<TRaportImportu>("x", std::vector<std::string>{"y"}));
        return v;
    }();
    for (const auto& o : okna) ZWidoku(o.get(), &konteksty);
    {
        TCollection pytania(5, 5);
        TOgl ogl(pytania);
        ZWidoku(&ogl, &konteksty);
    }
    // The buttons of the message boxes and of the about box.
    for (uint16_t hc : {hcCancelBtn, hcOKBtn, hcYesBtn, hcNoBtn}) konteksty.insert(hc);

    // Every menu context, every dialog and every control of the teacher
    // program; a context lacking here would show the missing-topic text.
    for (uint16_t hc : konteksty) {
        EXPECT_TRUE(plik->HasTopic(hc)) << "no topic for help context " << hc;
        EXPECT_NE(&plik->GetTopic(hc), &MissingHelpTopic()) << hc;
        EXPECT_GE(plik->GetTopic(hc).lines.size(), 2u) << hc;
    }
    // The ones the program's parts are known to carry are all among them.
    for (uint16_t hc : {0,  1,  2,  3,  4,  5,  6,  8,  9,  10, 11, 15, 16, 20, 21, 22, 23,
                        24, 25, 26, 33, 34, 38, 42, 43, 44, 45, 46, 47, 50, 51, 56, 57, 59,
                        60, 61, 62, 63, 64, 70, 71, 72, 73, 74, 75, 76, 77, 78, 205})
        EXPECT_TRUE(konteksty.count(static_cast<uint16_t>(hc))) << hc;
}

TEST_F(TeacherTest, TheTestMenuTopicListsItsCommandsInOneColumn) {
    // The topic of the Test menu sets its descriptions in a column after the
    // command names; one dash out of place shows as a ragged list.
    auto otwarty = THelpFile::Open(kZbudowanyPlik);
    ASSERT_TRUE(otwarty) << otwarty.error().detail;
    const std::unique_ptr<THelpFile>& plik = *otwarty;
    const THelpTopic& temat = plik->GetTopic(hcTest);
    std::vector<std::pair<size_t, std::string>> kolumny;
    for (const std::string& linia : temat.lines) {
        size_t p = linia.find(" - ");
        if (p != std::string::npos) kolumny.emplace_back(p, linia);
    }
    ASSERT_GE(kolumny.size(), 10u) << "one line per command of the menu";
    for (const auto& [kolumna, linia] : kolumny) EXPECT_EQ(kolumna, kolumny.front().first) << linia;
}

TEST_F(TeacherTest, TheTopicListOfTheFirstPageSetsItsSecondColumnStraight) {
    // The first page lists the topics in two columns of cross references.
    // The source is aligned as the reader sees it, with the marks taken out:
    // aligned with its marks in, the second column comes out ragged.
    auto otwarty = THelpFile::Open(kZbudowanyPlik);
    ASSERT_TRUE(otwarty) << otwarty.error().detail;
    const THelpTopic& temat = (*otwarty)->GetTopic(hcNoContext);
    std::vector<THelpCrossRef> drugie;
    for (std::size_t i = 1; i < temat.refs.size(); ++i) {
        const THelpCrossRef& a = temat.refs[i - 1];
        const THelpCrossRef& b = temat.refs[i];
        if (a.line != b.line) continue;
        const std::string& linia = temat.lines[a.line];
        const std::string miedzy =
            linia.substr(a.column + a.length, b.column - a.column - a.length);
        if (miedzy.find_first_not_of(' ') == std::string::npos) drugie.push_back(b);
    }
    ASSERT_GE(drugie.size(), 4u) << "the list of topics in two columns";
    for (const THelpCrossRef& r : drugie)
        EXPECT_EQ(r.column, drugie.front().column) << MazoviaToUtf8(temat.lines[r.line]);
}

TEST_F(TeacherTest, HelpFileIsFoundInTheCurrentDirectoryThenBesideTheProgramThenInItsShare) {
    // A program in prefix/bin; its help in prefix/share/mtw, beside it, or
    // in the current directory (the test's own).
    const std::string bin = Path("prefix/bin"), share = Path("prefix/share/mtw");
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(share);
    EXPECT_EQ(SzukajPomocy(bin), "") << "nowhere yet";
    WriteFile(JoinPath(share, "Testpom.hlp"), "x");
    EXPECT_EQ(SzukajPomocy(bin), JoinPath(share, "Testpom.hlp"));
    WriteFile(JoinPath(bin, kPlikPomocy), "x");
    EXPECT_EQ(SzukajPomocy(bin), JoinPath(bin, kPlikPomocy)) << "beside the program first";
    WriteFile(Path("testpom.hlp"), "x");
    EXPECT_EQ(SzukajPomocy(bin), JoinPath(CurrentDirectory(), "testpom.hlp"));
    EXPECT_EQ(CalcHelpName(), JoinPath(CurrentDirectory(), "testpom.hlp"));
}

TEST_F(TeacherTest, F1OpensTheTopicOfTheFocusedViewAndNoSecondWindow) {
    term->Key(kbF1).Then([&] {
        EXPECT_TRUE(HelpInUse);
        EXPECT_NE(term->Screen().find("Pracownia Sprawdzianów - program nauczyciela TEST"),
                  std::string::npos)
            << term->Screen();
    });
    term->Key(kbF1).Then([&] { EXPECT_TRUE(komunikaty.empty()); });
    term->Key(kbEsc).Then([&] { EXPECT_FALSE(HelpInUse); });
    PotemKoniec();
    app->Run();
}

TEST_F(TeacherTest, F1InAMenuShowsTheItemsTopic) {
    // F10 opens the bar; Right to "Test"; Enter opens it on "Odczytaj".
    term->Key(kbF10).Key(kbRight).Key(kbEnter).Key(kbF1).Then([&] {
        EXPECT_NE(term->Screen().find("Otwiera test z pliku *.MTW"), std::string::npos)
            << term->Screen();
    });
    term->Key(kbEsc).Key(kbEsc).Key(kbEsc);
    PotemKoniec();
    app->Run();
}

TEST_F(TeacherTest, DamagedHelpFileGivesTheMessageAndNothingElse) {
    WriteFile(Path("TESTPOM.HLP"), "to nie jest plik pomocy");
    term->Key(kbF1).Pause(5);
    PotemKoniec();
    app->Run();
    ASSERT_EQ(komunikaty.size(), 1u);
    EXPECT_EQ(komunikaty[0].tekst, "Nie mogę otworzyć pliku z pomocą");
    EXPECT_EQ(komunikaty[0].flagi, mfError | mfOKButton);
    EXPECT_FALSE(HelpInUse);
}

}  // namespace
}  // namespace mtw::testing
