// The summary of a results file: figures per test and per class, graded by
// each test's own scale, and their text and HTML forms.

#include "results/podsumowanie.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "platform/base/mazovia.h"
#include "results/linia.h"
#include "results_support.h"
#include "support/file_test.h"
#include "support/run_program.h"
#include "support/strona_html.h"

namespace mtw {
namespace {

using testing::Podsumuj;
using testing::Rekord;

// Test A has its own scale (5 from 80 %) and 10 points; B has no test file.
std::vector<RUczen> Lab() {
    return {
        Rekord("Anna", "Nowak", "3a", "A.MTW", 10, 10),
        Rekord("Jan", "Kos", "3a", "A.MTW", 5, 10),
        Rekord("Ewa", "Łęcka", "3a", "A.MTW", 8, 10),
        Rekord("Piotr", "Zając", "3a", "A.MTW", 0, 0),  // no answer yet
        Rekord("Ola", "Mak", "3a", "B.MTW", 9, 10),
        Rekord("Adam", "Bąk", "3b", "B.MTW", 3, 4),
    };
}

class Summary : public testing::FileTest {
  protected:
    void SetUp() override {
        FileTest::SetUp();
        // The name on disk differs in case from the records', as on a lab
        // share copied from DOS.
        testing::ZapiszTestZeSkala(Path("a.mtw"), {95, 80, 70, 60, 50}, {2, 3, 5});
    }
    Podsumowanie Run() { return Podsumuj(Lab(), TestyWKatalogach({Dir()})); }
};

const GrupaWynikow& Find(const std::vector<GrupaWynikow>& g, const std::string& name) {
    for (const auto& x : g)
        if (x.nazwa == Utf8ToMazovia(name)) return x;
    static GrupaWynikow none;
    ADD_FAILURE() << "no group " << name;
    return none;
}

// A Mazovia text on the page: each letter as the console shows it, the
// signs HTML gives a meaning escaped, a control character as "?".
TEST(HtmlText, MazoviaTextsAreTheConsolesLettersEscaped) {
    const struct {
        std::string mz;
        const char* html;
    } cases[] = {
        {MZ("Zażółć <b>\"gęślą\"</b> & 'jaźń'"),
         "Zażółć &lt;b&gt;&quot;gęślą&quot;&lt;/b&gt; &amp; &#39;jaźń&#39;"},
        {std::string("a\tb\x7F") + '\0', "a?b??"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HtmlMz(c.mz), c.html);
        std::string out = "<p>";
        DopiszHtmlMz(out, c.mz);
        EXPECT_EQ(out, std::string("<p>") + c.html);
    }
    // Every byte, one by one and together: the escape of the console's text.
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(HtmlMz(all), Html(DoKonsoli(all)));
}

TEST_F(Summary, FiguresPerTestFollowEachTestsOwnScale) {
    const Podsumowanie p = Run();
    EXPECT_EQ(p.rekordy, 6);
    ASSERT_EQ(p.testy.size(), 2u);
    const GrupaWynikow& a = Find(p.testy, "A.MTW");
    EXPECT_EQ(a.podejscia, 4);
    EXPECT_EQ(a.nieukonczone, 1);
    EXPECT_EQ(a.ocenione, 3);
    EXPECT_NEAR(a.srednia, (100 + 50 + 80) / 3.0, 1e-9);
    EXPECT_DOUBLE_EQ(a.mediana, 80);
    // 80 % is a 5 by A's scale (a 4 by the default one).
    EXPECT_EQ(a.oceny, (std::array<int, 6>{0, 1, 0, 0, 1, 1}));
    EXPECT_EQ(a.skala, ZrodloSkali::kPlikTestu);
    EXPECT_EQ(MazoviaToUtf8(a.opis_skali), "z pliku testu (95 80 70 60 50)");

    const GrupaWynikow& b = Find(p.testy, "B.MTW");
    EXPECT_EQ(b.podejscia, 2);
    EXPECT_DOUBLE_EQ(b.srednia, 82.5);
    EXPECT_DOUBLE_EQ(b.mediana, 82.5);  // an even count: the middle two's mean
    EXPECT_EQ(b.oceny, (std::array<int, 6>{0, 0, 0, 1, 1, 0}));
    EXPECT_EQ(b.skala, ZrodloSkali::kBrakPliku);
    EXPECT_EQ(MazoviaToUtf8(b.opis_skali), "domyślna (brak pliku testu)");
}

TEST_F(Summary, AClassMixesTheScalesOfItsTests) {
    const Podsumowanie p = Run();
    ASSERT_EQ(p.klasy.size(), 2u);
    const GrupaWynikow& a = Find(p.klasy, "3a");
    EXPECT_EQ(a.podejscia, 5);
    EXPECT_EQ(a.nieukonczone, 1);
    EXPECT_DOUBLE_EQ(a.srednia, 80);
    EXPECT_DOUBLE_EQ(a.mediana, 85);
    EXPECT_EQ(a.oceny, (std::array<int, 6>{0, 1, 0, 0, 2, 1}));
    const GrupaWynikow& b = Find(p.klasy, "3b");
    EXPECT_EQ(b.oceny, (std::array<int, 6>{0, 0, 0, 1, 0, 0}));
}

TEST_F(Summary, WithoutTheTestFilesEveryRunTakesTheDefaultScale) {
    const Podsumowanie p = Podsumuj(Lab(), BezTestow());
    EXPECT_EQ(Find(p.testy, "A.MTW").oceny, (std::array<int, 6>{0, 1, 0, 1, 0, 1}));
}

TEST_F(Summary, AFileThatIsNoTestIsSaidToBeUnreadable) {
    WriteFile(Path("B.MTW"), "to nie jest test");
    const Podsumowanie p = Run();
    const GrupaWynikow& b = Find(p.testy, "B.MTW");
    EXPECT_EQ(b.skala, ZrodloSkali::kNieczytelny);
    EXPECT_EQ(MazoviaToUtf8(b.opis_skali), "domyślna (plik testu nieczytelny)");
    EXPECT_EQ(b.oceny, (std::array<int, 6>{0, 0, 0, 1, 1, 0}));
}

TEST_F(Summary, NoRecordsGiveEmptyTablesAndNoFigures) {
    const Podsumowanie p = Podsumuj({}, TestyWKatalogach({Dir()}));
    EXPECT_TRUE(p.testy.empty());
    const std::string t = PodsumowanieTekst(p, false);
    EXPECT_NE(t.find("(brak wpisów)"), std::string::npos) << t;
    const Podsumowanie unanswered = Podsumuj({Rekord("a", "b", "c", "A.MTW", 0, 0)}, BezTestow());
    EXPECT_EQ(Find(unanswered.testy, "A.MTW").ocenione, 0);
    EXPECT_NE(
        PodsumowanieTekst(unanswered, false).find("A.MTW        1            1        -        -"),
        std::string::npos);
}

std::vector<std::string> Lines(const std::string& s) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < s.size()) {
        const std::size_t nl = s.find('\n', at);
        out.push_back(s.substr(at, nl - at));
        at = nl == std::string::npos ? s.size() : nl + 1;
    }
    return out;
}

bool HasLine(const std::string& text, const std::string& line) {
    for (const std::string& l : Lines(text))
        if (l == line) return true;
    return false;
}

TEST_F(Summary, TextShowsTablesAndHistogramsInPolish) {
    const std::string t = PodsumowanieTekst(Run(), false);
    EXPECT_TRUE(
        HasLine(t,
                "Test   Podejść Nieukończone  Średnia  Mediana    1    2    3    4    5    6"
                "  Skala ocen"))
        << t;
    EXPECT_TRUE(
        HasLine(t,
                "A.MTW        4            1   76,7 %   80,0 %    0    1    0    0    1    1"
                "  z pliku testu (95 80 70 60 50)"))
        << t;
    EXPECT_TRUE(
        HasLine(t, "3a           5            1   80,0 %   85,0 %    0    1    0    0    2    1"))
        << t;
    // The bars of a histogram are as long as their share of the largest.
    std::string full;
    for (int i = 0; i < 40; ++i) full += "█";
    std::string half;
    for (int i = 0; i < 20; ++i) half += "█";
    EXPECT_TRUE(HasLine(t, "  5 |" + full + " 2")) << t;
    EXPECT_TRUE(HasLine(t, "  6 |" + half + " 1")) << t;
    EXPECT_TRUE(HasLine(t, "  3 | 0")) << t;
}

TEST(SummaryText, LargeCountsWidenTheirColumns) {
    Podsumowanie p;
    GrupaWynikow g;
    g.nazwa = "T.MTW";
    g.podejscia = 1234567890;
    g.ocenione = 1;
    g.oceny = {123456, 2, 3, 4, 5, 654321};
    p.testy.push_back(g);
    const std::string t = PodsumowanieTekst(p, false);
    // At least one blank between any two columns.
    EXPECT_NE(t.find("T.MTW 1234567890            0    0,0 %    0,0 % 123456      2      3"
                     "      4      5 654321  "),
              std::string::npos)
        << t;
}

TEST_F(Summary, AsciiLosesTheAccentsAndDrawsBarsWithHashes) {
    std::vector<RUczen> lab = Lab();
    lab.push_back(Rekord("Zoé", "Źdźbło", "Łódź", "A.MTW", 1, 1));
    const std::string t = PodsumowanieTekst(Podsumuj(lab, TestyWKatalogach({Dir()})), true);
    for (unsigned char c : t) ASSERT_LT(c, 0x80) << t;
    EXPECT_NE(t.find("Podejsc Nieukonczone  Srednia"), std::string::npos) << t;
    EXPECT_NE(t.find("Lodz"), std::string::npos) << t;
    EXPECT_TRUE(HasLine(t, "  6 |" + std::string(40, '#') + " 1")) << t;
}

// ---- the HTML page ----------------------------------------------------------

// Parses `path` as HTML5 with html5lib in its strict mode, which refuses a
// page with any parse error, and tells what the page holds.
testing::ProgramResult Validate(const std::string& path) {
    return testing::SprawdzStrone(path);
}

TEST_F(Summary, HtmlIsOneValidPageThatNeedsNothingElse) {
    std::vector<RUczen> lab = Lab();
    // Texts typed by students must stay text.
    lab.push_back(Rekord("<script>alert(1)</script>", "O'Hara", "\"&<b>", "A.MTW", 1, 2));
    const std::string page =
        PodsumowanieHtml(Podsumuj(lab, TestyWKatalogach({Dir()})), "PRS310_T.WYN");
    WriteFile(Path("w.html"), page);
    const testing::ProgramResult r = Validate(Path("w.html"));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // The tables of tests and classes and the one of the unfinished runs.
    EXPECT_EQ(r.out, "svg 2\nrect 12\nscript 0\nlink 0\noutside 0\ntables 3\n");
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    EXPECT_NE(page.find("&quot;&amp;&lt;b&gt;"), std::string::npos);
    EXPECT_EQ(page.find("url("), std::string::npos);
    EXPECT_EQ(page.find("@import"), std::string::npos);
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(page.find("z pliku testu (95 80 70 60 50)"), std::string::npos);
}

TEST_F(Summary, HtmlShowsInARealBrowserWithoutLoadingAnything) {
    if (!testing::JestPrzegladarka())
        GTEST_SKIP() << "no headless browser here (scripts/deps --tests)";
    std::vector<RUczen> lab = Lab();
    // Classes are typed by students: shown as text, never run.
    lab.push_back(Rekord("Jan", "Nowak", "<script>alert(1)</script>", "A.MTW", 1, 2));
    lab.push_back(Rekord("Zoé", "Źdźbło", "4ż", "A.MTW", 2, 2));
    WriteFile(Path("w.html"),
              PodsumowanieHtml(Podsumuj(lab, TestyWKatalogach({Dir()})), "PRS310_T.WYN"));
    const std::vector<std::string> args = testing::Przegladarka(Path("profile"));
    std::vector<std::string> dom = args;
    dom.push_back("--dump-dom");
    dom.push_back("file://" + Path("w.html"));
    const testing::ProgramResult r = testing::RunProgram(dom);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // What the browser built: both tables, one chart per test, the student's
    // text as text, no script of any kind.
    auto count = [&](const std::string& what) {
        int n = 0;
        for (std::size_t at = r.out.find(what); at != std::string::npos;
             at = r.out.find(what, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("<table"), 3) << r.out;
    EXPECT_EQ(count("<svg"), 2) << r.out;
    EXPECT_EQ(count("<rect"), 12) << r.out;
    EXPECT_EQ(count("<script"), 0) << r.out;
    EXPECT_NE(r.out.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(r.out.find("4ż"), std::string::npos);
    // And it draws it: a screenshot of the page is a real picture.
    std::vector<std::string> shot = args;
    shot.push_back("--screenshot=" + Path("w.png"));
    shot.push_back("file://" + Path("w.html"));
    const testing::ProgramResult s = testing::RunProgram(shot);
    ASSERT_EQ(s.exit_code, 0) << s.err;
    const std::string png = ReadFile(Path("w.png"));
    ASSERT_GT(png.size(), 1000u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST_F(Summary, HtmlBarsAreAsTallAsTheirCounts) {
    const std::string page = PodsumowanieHtml(Podsumuj(Lab(), BezTestow()), "x");
    // A.MTW by the default scale: one 2, one 4, one 6; each bar full height.
    EXPECT_NE(page.find("<rect class=\"o2\" x=\"64\" y=\"20\" width=\"40\" height=\"120\">"
                        "<title>ocena 2: 1</title></rect>"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("<rect class=\"o3\" x=\"116\" y=\"140\" width=\"40\" height=\"0\">"),
              std::string::npos);
}

TEST_F(Summary, AnEmptyFileStillMakesAValidPage) {
    WriteFile(Path("e.html"), PodsumowanieHtml(Podsumuj({}, BezTestow()), "PRS310_T.WYN"));
    const testing::ProgramResult r = Validate(Path("e.html"));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "svg 0\nrect 0\nscript 0\nlink 0\noutside 0\ntables 0\n");
}

}  // namespace
}  // namespace mtw

namespace mtw {
namespace {

// Two versions of A.MTW changed on one day, the backup before the lessons'
// first run, the test after it: each version's runs are a group of their
// own, named by the day and, as the day is the same, the checksum; a run
// that fits no version stays with the test file's and is not graded.
TEST_F(Summary, EachVersionOfATestIsAGroupOfItsOwn) {
    testing::ZapiszTestZeSkala(Path("a.bak"), {90, 75, 60, 50, 40}, {2, 3},
                               {2024, 3, 14, 4, 8, 0, 0, 0});
    testing::ZapiszTestZeSkala(Path("a.mtw"), {95, 80, 70, 60, 50}, {2, 3, 5},
                               {2024, 3, 14, 4, 12, 0, 0, 0});
    auto suma = [&](const char* plik) {
        std::string found;
        char hex[8];
        std::snprintf(hex, sizeof hex, "%04X",
                      WersjaZTestu(CzytajTestWyniku(Dir(), plik, &found)->value()).suma);
        return std::string(hex);
    };
    // Of the backup (80 %), of the test, of neither.
    const std::vector<RUczen> lab = {
        Rekord("Anna", "Nowak", "3a", "A.MTW", 4, 5, {2024, 3, 14, 9, 30, 0}),
        Rekord("Jan", "Kos", "3a", "A.MTW", 10, 10, {2024, 3, 14, 13, 0, 0}),
        Rekord("Ewa", "Mak", "3a", "A.MTW", 11, 11, {2024, 3, 14, 13, 5, 0}),
    };
    const Podsumowanie p = Podsumuj(lab, TestyWKatalogach({Dir()}));
    ASSERT_EQ(p.testy.size(), 2u);
    const GrupaWynikow& bak = Find(p.testy, "A.MTW (wersja zmieniona 2024-03-14, suma " +
                                                suma("a.bak") + ")");
    const GrupaWynikow& mtw = Find(p.testy, "A.MTW (wersja zmieniona 2024-03-14, suma " +
                                                suma("a.mtw") + ")");
    EXPECT_EQ(bak.podejscia, 1);
    EXPECT_EQ(bak.ocenione, 1);
    EXPECT_EQ(bak.oceny[4], 1) << "80 % is a 5 by 90 75 60 50 40";
    EXPECT_EQ(bak.opis_skali, MZ("z pliku testu (90 75 60 50 40)"));
    EXPECT_EQ(mtw.podejscia, 2);
    EXPECT_EQ(mtw.ocenione, 1);
    EXPECT_EQ(mtw.inna_wersja, 1);
    EXPECT_EQ(mtw.oceny[5], 1);
    EXPECT_EQ(mtw.opis_skali, MZ("z pliku testu (95 80 70 60 50)"));
    // Runs of one version only: the test's name alone, as ever.
    const Podsumowanie jedna = Podsumuj({lab[1], lab[2]}, TestyWKatalogach({Dir()}));
    ASSERT_EQ(jedna.testy.size(), 1u);
    EXPECT_EQ(jedna.testy[0].nazwa, "A.MTW");
    EXPECT_EQ(jedna.testy[0].podejscia, 2);
}

}  // namespace
}  // namespace mtw
