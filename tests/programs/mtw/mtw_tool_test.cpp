// The companion tool's import, print and results commands, run as programs.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "model/plik_testu.h"
#include "model/pyt_wpis.h"
#include "model/pyt_wyb.h"
#include "platform/base/mazovia.h"
#include "platform/base/settings.h"
#include "records/plik_wynikow.h"
#include "results/linia.h"
#include "support/file_test.h"
#include "support/run_program.h"

namespace mtw {

// Questions show in failures as their texts and points. Static, not in an
// anonymous namespace: the test framework finds it by argument lookup in mtw.
static void PrintTo(const Pytanie& p, std::ostream* os) {
    *os << ::testing::PrintToString(MazoviaToUtf8(p.Pytanie));
    // The texts are held in Mazovia and are converted so that a failure can be read. The points
    // are a byte, which a stream would print as a character without the `int`.
    for (const auto& a : p.Odpowiedzi)
        *os << " | " << ::testing::PrintToString(MazoviaToUtf8(a.Odpowiedz)) << "/" << int{a.Pkt};
}

namespace {

using Result = testing::ProgramResult;

class Tool : public testing::FileTest {
  protected:
    void SetUp() override {
        FileTest::SetUp();
        // MakeTest and Load use the model inside the test's own process, so the types are
        // registered here too and not just in the program.
        RegisterTestTypes();
    }

    // Runs mtw with `args` (already quoted for the shell) in the test's
    // directory, `env` in front, `input` on standard input.
    Result Run(const std::string& args, const std::string& env = "",
               const std::string& input = "") {
        // `env` is placed after the command of that name, so it can hold options as well as
        // settings: "-u MTW_PRINTER" removes a variable. The results directory is the test's own,
        // which keeps a run away from real results.
        return testing::RunShell(
            "env " + env + " '" MTW_TOOL "' " + args,
            {.input = input, .dir = Dir(), .env = {"MTW_RESULTS_DIR=" + Dir()}});
    }

    ::mtw::Result<TTest> Load(const std::string& name) {
        // Reads with the model directly, not through the program. The full name ::mtw::Result is
        // needed because plain Result here means the outcome of a program run.
        return OdczytajTest(Path(name), SprawdzanieHasla::kPomin);
    }

    // A test file of written-answer questions, each with the given text and
    // one accepted answer.
    void MakeTest(const std::string& name, const std::vector<std::string>& texts,
                  const std::string& password = "") {
        TTest t = NowyTest();
        for (const auto& text : texts) {
            Pytanie p;
            p.Pytanie = text;
            // The other answers keep their default values. One accepted answer is enough for the
            // printed question to have its blank, "a)___".
            p.Odpowiedzi[0] = {"odp", 1};
            t.TestKol->Insert(TPyt_Wpis::OdczytajZPliku(p));
        }
        // Password 1 is the user's, the one `print` asks for. It is stored as given, so callers
        // pass it in Mazovia.
        if (!password.empty()) t.TstNag->UstawHaslo(1, password);
        // A failed ASSERT leaves this function and not the test that called it, so the test goes
        // on without its file.
        ASSERT_EQ(ZapiszTest(Path(name), t), BladTestu::kBrak);
    }
};

// `t` must hold a loaded test. A question of another type is reported and left out, so the list is
// then shorter than the collection and a comparison fails as well.
std::vector<Pytanie> Questions(const ::mtw::Result<TTest>& t) {
    std::vector<Pytanie> out;
    for (int i = 0; i < t->TestKol->Count(); ++i) {
        auto* q = t->TestKol->AtAs<TPyt_Wpis>(i);
        EXPECT_TRUE(q) << "question " << i << " is not a written-answer question";
        if (!q) continue;
        Pytanie rec;
        q->Odczytaj(rec);
        out.push_back(rec);
    }
    return out;
}

// Answers not listed keep their default values, so a comparison with Q also checks that the
// remaining answers were left untouched.
Pytanie Q(const std::string& text, std::vector<std::pair<std::string, uint8_t>> answers) {
    Pytanie p;
    p.Pytanie = text;
    for (std::size_t i = 0; i < answers.size(); ++i)
        p.Odpowiedzi[i] = {answers[i].first, answers[i].second};
    return p;
}

TEST_F(Tool, ImportMakesATestOfWrittenAnswerQuestions) {
    const std::string line300(300, 'd');
    // Every four lines make a question and its three answers. A line with just the byte ED is an
    // empty answer worth 0, while a blank line or one missing at the end is an empty answer worth
    // 1. Line ends of both kinds are mixed on purpose, and the 300 letters are cut to 255.
    WriteFile(Path("IN.DIC"), "Stolica\r\nWarszawa\r\n\xED\r\nW-wa\r\n" + line300 +
                                  "\nkrotka\n\n\xED\nOstatnie\r\ntylko jedna");
    Result r = Run("import IN.DIC OUT.MTW");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    ::mtw::Result<TTest> t = Load("OUT.MTW");
    ASSERT_EQ(RodzajBledu(t), BladTestu::kBrak);
    EXPECT_EQ(Questions(t),
              (std::vector<Pytanie>{Q("Stolica", {{"Warszawa", 1}, {"", 0}, {"W-wa", 1}}),
                                    Q(std::string(255, 'd'), {{"krotka", 1}, {"", 1}, {"", 0}}),
                                    Q("Ostatnie", {{"tylko jedna", 1}, {"", 1}, {"", 1}})}));
    EXPECT_TRUE(t->PytNag->CzyLosowanie());  // default headers
    EXPECT_FALSE(t->TstNag->IsPass(1));
    EXPECT_FALSE(t->TstNag->IsPass(2));
}

// A name the results cannot hold whole is refused before anything is written.
TEST_F(Tool, ImportRefusesATestNameLongerThanTheResultsHold) {
    // The name refused below has 24 characters. GEOGRAFI.MTW has 8 + 4 = 12 and so lies exactly on
    // the limit.
    WriteFile(Path("IN.DIC"), "Stolica\r\nWarszawa\r\n\r\n\r\n");
    Result r = Run("import IN.DIC sprawdzian_geografia.MTW");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err,
              "mtw import: sprawdzian_geografia.MTW: Nazwa pliku testu sprawdzian_geografia.MTW ma "
              "więcej niż 12 znaków (z rozszerzeniem): plik wyników nie pomieści jej w całości. "
              "Nic nie zapisano.\n");
    EXPECT_FALSE(std::filesystem::exists(Path("sprawdzian_geografia.MTW")));
    // Twelve characters are the most, and enough.
    r = Run("import IN.DIC GEOGRAFI.MTW");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(Path("GEOGRAFI.MTW")));
}

TEST_F(Tool, ImportConvertsUtf8Files) {
    // The same rules hold in UTF-8: φ alone on a line does what the byte ED does in a Mazovia
    // file, so the first answer is empty and worth 0.
    WriteFile(Path("IN.DIC"), "Źródło\nφ\nżółw\nπ≠\n");
    Result r = Run("import IN.DIC OUT.MTW");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // The letter Mazovia lacks is named with its line.
    EXPECT_EQ(r.out,
              "wiersz 4: uwaga: znak \"≠\" (U+2260), którego nie ma w kodzie Mazovia, zamieniony "
              "na \"?\"\n1 pytanie zapisano w OUT.MTW\n");
    EXPECT_EQ(
        Questions(Load("OUT.MTW")),
        (std::vector<Pytanie>{Q(MZ("Źródło"), {{"", 0}, {MZ("żółw"), 1}, {MZ("π") + "?", 1}})}));
}

TEST_F(Tool, ImportGivesTypographicPunctuationItsPlainFormAndSaysSoOnce) {
    // Quotes, both dashes and the ellipsis occur on all four lines, yet one general remark is
    // expected and no "?" in the texts. An ellipsis becomes three characters.
    WriteFile(Path("IN.DIC"), "„Lalka” – kto?\nPrus…\n‘Prus’\n—\n");
    Result r = Run("import IN.DIC OUT.MTW");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out,
              "uwaga: cudzysłowy drukarskie, półpauzy, pauzy i wielokropki zamienione na zwykłe "
              "znaki (\" ' - ...)\n1 pytanie zapisano w OUT.MTW\n");
    EXPECT_EQ(
        Questions(Load("OUT.MTW")),
        (std::vector<Pytanie>{Q("\"Lalka\" - kto?", {{"Prus...", 1}, {"'Prus'", 1}, {"-", 1}})}));
}

// What `mtw show --json` reports of the questions: kind, text, and the four
// answers with their points.
std::vector<std::string> Shown(const nlohmann::json& j) {
    std::vector<std::string> out;
    for (const auto& q : j.at("questions")) {
        std::string line = q.at("kind").get<std::string>() + ": " + q.at("text").get<std::string>();
        // All four answers are listed, also the empty ones, so that their points can be compared:
        // "/0" and "/1" tell an empty answer left out from one that scores.
        for (const auto& a : q.at("answers"))
            line += " | " + a.at("text").get<std::string>() + "/" +
                    std::to_string(a.at("points").get<int>());
        out.push_back(line);
    }
    return out;
}

TEST_F(Tool, ImportedQuestionsAreWhatShowReports) {
    const std::string line300 = "Bardzo " + std::string(293, 'd');
    // The ED on the fifth line stands where a question belongs, so the second question has an
    // empty text. Its answers are the blank line, the long line cut to 255 characters, and the ED
    // worth 0. The fourth answer is 0 in every question, as an import fills only three.
    WriteFile(Path("DOS.DIC"), "Stolica\r\nWarszawa\r\n\xED\r\nW-wa\r\n\xED\r\n\n" + line300 +
                                   "\n\xED\nOstatnie\r\n");
    // "Drugie" ends the file, so its three missing answers become empty ones worth 1, as in the
    // other file.
    WriteFile(Path("UTF.DIC"), "Źródło\nφ\nżółw\n\nDrugie\n");
    ASSERT_EQ(Run("import DOS.DIC DOS.MTW").exit_code, 0);
    ASSERT_EQ(Run("import UTF.DIC UTF.MTW").exit_code, 0);
    Result dos = Run("show --json DOS.MTW");
    ASSERT_EQ(dos.exit_code, 0) << dos.err;
    EXPECT_EQ(
        Shown(nlohmann::json::parse(dos.out)),
        (std::vector<std::string>{"written: Stolica | Warszawa/1 | /0 | W-wa/1 | /0",
                                  "written:  | /1 | " + line300.substr(0, 255) + "/1 | /0 | /0",
                                  "written: Ostatnie | /1 | /1 | /1 | /0"}));
    Result utf = Run("show --json UTF.MTW");
    ASSERT_EQ(utf.exit_code, 0) << utf.err;
    EXPECT_EQ(Shown(nlohmann::json::parse(utf.out)),
              (std::vector<std::string>{"written: Źródło | /0 | żółw/1 | /1 | /0",
                                        "written: Drugie | /1 | /1 | /1 | /0"}));
}

TEST_F(Tool, ImportNeverOverwritesWithoutForce) {
    WriteFile(Path("IN.DIC"), "A\r\nB\r\nC\r\nD\r\n");
    // Not a valid test at all: the refusal and the backup must work on whatever the file holds.
    WriteFile(Path("OUT.MTW"), "old test");
    Result r = Run("import IN.DIC OUT.MTW");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("--force"), std::string::npos);
    EXPECT_EQ(ReadFile(Path("OUT.MTW")), "old test");
    ASSERT_EQ(Run("import --force IN.DIC OUT.MTW").exit_code, 0);
    // With --force the old file is not lost but kept under the same name with the ending BAK.
    EXPECT_EQ(ReadFile(Path("OUT.BAK")), "old test");
    EXPECT_EQ(Questions(Load("OUT.MTW")).size(), 1u);
}

TEST_F(Tool, ImportOntoABackupNameIsRefusedAndTheOldTestStays) {
    WriteFile(Path("IN.DIC"), "A\r\nB\r\nC\r\nD\r\n");
    // The backup of T.BAK would be T.BAK itself, so replacing it would destroy the only old copy.
    // That is why even --force does not help here.
    MakeTest("T.BAK", {"stare pytanie"});
    const std::string old = ReadFile(Path("T.BAK"));
    Result r = Run("import --force IN.DIC T.BAK");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("plik i jego kopia zapasowa to ten sam plik"), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile(Path("T.BAK")), old);
}

TEST_F(Tool, ImportKeepsTheModeOfTheTestItReplaces) {
    WriteFile(Path("IN.DIC"), "A\r\nB\r\nC\r\nD\r\n");
    MakeTest("OUT.MTW", {"stare"});
    // Read and write for the owner alone is narrower than the usual mode of a new file, so a
    // replacement made with the default mode would show.
    std::filesystem::permissions(
        Path("OUT.MTW"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ASSERT_EQ(Run("import --force IN.DIC OUT.MTW").exit_code, 0);
    EXPECT_EQ(std::filesystem::status(Path("OUT.MTW")).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The old test had one question as well, so this shows that the backup is a readable test and
    // not just that it exists.
    EXPECT_EQ(Questions(Load("OUT.BAK")).size(), 1u);
    EXPECT_EQ(Questions(Load("OUT.MTW")).size(), 1u);
}

TEST_F(Tool, ImportOfAMissingFileSaysSoAndWritesNothing) {
    Result r = Run("import BRAK.DIC OUT.MTW");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("Błąd importu pliku BRAK.DIC 2"), std::string::npos) << r.err;
    // An import that fails must not leave an empty or partial test behind.
    EXPECT_FALSE(std::filesystem::exists(Path("OUT.MTW")));
}

// Two line ends, the second making a blank line. Both count towards the 63 of a full page.
const std::string kBanner = MZ("Pracownia Sprawdzianów") + " v. 3.00\r\n\r\n";

std::string Ends(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "\r\n";
    return s;
}

// The number goes one column to the left from 100 on: 37 + 6 characters for "- 99 -" and 36 + 7
// for "- 100 -" both end at column 43. A form feed and a carriage return close the page, with no
// line feed.
std::string Number(int n) {
    return std::string(n < 100 ? 37 : 36, ' ') + "- " + std::to_string(n) + " -\x0C\r";
}

TEST_F(Tool, PrintOfAnEmptyTestIsOneNumberedPage) {
    MakeTest("T.MTW", {});
    Result r = Run("print T.MTW", "MTW_PRINTER=lp");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // A page without questions has no banner, and 61 line ends come before its number.
    EXPECT_EQ(ReadFile(Path("lp")), Ends(61) + Number(1));
    EXPECT_EQ(r.out, "Wydrukowano test: plik lp.\n");
}

TEST_F(Tool, PrintOfOneQuestion) {
    MakeTest("T.MTW", {MZ("Ile to 2+2? Źle policzone")});
    ASSERT_EQ(Run("print T.MTW", "MTW_PRINTER=lp").exit_code, 0);
    const std::string body = MZ("Ile to 2+2? Źle policzone") + "\r\n \r\n  a)___\r\n";
    // The line ends add up to a full page: 2 in the banner, 3 in the question, then 2 and 56,
    // which makes 63.
    EXPECT_EQ(ReadFile(Path("lp")), kBanner + body + Ends(2) + Ends(56) + Number(1));
    ASSERT_EQ(Run("print --standard ascii T.MTW", "MTW_PRINTER=lp").exit_code, 0);
    EXPECT_NE(ReadFile(Path("lp")).find("Zle policzone"), std::string::npos);
    ASSERT_EQ(Run("print --standard latin2 T.MTW", "MTW_PRINTER=lp").exit_code, 0);
    // The standard named latin2 is the DOS code page 852, where Ź is 8D, and not ISO 8859-2, where
    // it is AC.
    EXPECT_NE(ReadFile(Path("lp"))
                  .find("\x8D"
                        "le policzone"),
              std::string::npos);
}

TEST_F(Tool, PrintInUtf8KeepsEightyLettersALineAndEveryLetter) {
    // 200 letters of two bytes each in UTF-8: laid out as 80-letter lines.
    std::string zz;
    // The question has 200 letters, half of them ż. They take 200 bytes in Mazovia, within the 255
    // that a text can hold, but 400 in UTF-8.
    for (int i = 0; i < 100; ++i) zz += "żź";
    MakeTest("T.MTW", {MZ("Źle?"), Utf8ToMazovia(zz)});
    Result r = Run("print --standard utf8 T.MTW", "MTW_PRINTER=lp");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::string out = ReadFile(Path("lp"));
    EXPECT_EQ(out.rfind("Pracownia Sprawdzianów v. 3.00\r\n", 0), 0u) << "the banner in UTF-8 too";
    EXPECT_NE(out.find("Źle?\r\n"), std::string::npos);
    std::size_t letters = 0, longest = 0;
    for (std::size_t p = 0, q; (q = out.find("\r\n", p)) != std::string::npos; p = q + 2) {
        const std::string line = out.substr(p, q - p);
        std::size_t n = 0;
        // Bytes of the form 10xxxxxx continue a letter in UTF-8, so counting the others counts
        // letters.
        for (unsigned char c : line) n += (c & 0xC0) != 0x80;
        longest = std::max(longest, n);
        for (std::size_t i = line.find("ż"); i != std::string::npos; i = line.find("ż", i + 1))
            ++letters;
    }
    EXPECT_EQ(letters, 100u) << out;
    EXPECT_LE(longest, 80u);
    // A cut at 80 bytes would leave 40 letters on a line, so anything longer shows that letters
    // are counted.
    EXPECT_GT(longest, 40u) << "lines are cut by letters, not by bytes";
    // A7 is ż in Mazovia. None of the letters in this printout has that byte in its UTF-8 form, so
    // finding it would mean text left unconverted.
    EXPECT_EQ(out.find('\xA7'), std::string::npos) << "no Mazovia byte left: " << out;
    // The page still ends with its number and the page end.
    EXPECT_EQ(out.substr(out.size() - Number(1).size()), Number(1));
}

TEST_F(Tool, PrintFollowsTheLabsUtf8SettingUnlessTheStandardIsGiven) {
    MakeTest("T.MTW", {MZ("Źle?")});
    ASSERT_EQ(Run("print T.MTW", "MTW_PRINTER=lp MTW_PRINT_STANDARD=utf8").exit_code, 0);
    EXPECT_NE(ReadFile(Path("lp")).find("Źle?"), std::string::npos);
    ASSERT_EQ(
        Run("print --standard mazovia T.MTW", "MTW_PRINTER=lp MTW_PRINT_STANDARD=utf8").exit_code,
        0);
    EXPECT_NE(ReadFile(Path("lp")).find(MZ("Źle?")), std::string::npos);
    // A value that is not understood does not stop the printing: the setting is ignored with a
    // warning and the exit code stays 0.
    const Result r = Run("print T.MTW", "MTW_PRINTER=lp MTW_PRINT_STANDARD=tak");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(ReadFile(Path("lp")).find(MZ("Źle?")), std::string::npos) << "Mazovia, as before";
    EXPECT_EQ(r.err,
              "mtw print: Błędna wartość MTW_PRINT_STANDARD: oczekiwano utf8 albo standard; wydruk bez "
              "UTF-8\n");
}

TEST_F(Tool, PrintOfManyAndOfLongQuestionsKeepsEachQuestionOnOnePage) {
    // Every seventh text, from number 3 on, has 255 letters and takes four lines of 80, 80, 80 and
    // 15. Such blocks do not always fit in what is left of a page, which is what the test needs.
    std::vector<std::string> texts;
    for (int i = 0; i < 40; ++i)
        texts.push_back(i % 7 == 3 ? std::string(255, static_cast<char>('a' + i % 26))
                                   : "Pytanie " + std::to_string(i));
    MakeTest("T.MTW", texts);
    // A setting that begins with | is a command that gets the printout on its standard input.
    Result r = Run("print T.MTW", "MTW_PRINTER='|cat > lp'");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::string out = ReadFile(Path("lp"));
    // Pages end with their number and the page end; each holds 63 line ends.
    std::vector<std::string> pages;
    // Each piece includes its form feed and carriage return. Anything after the last page end is
    // not collected, and the total below would then fall short of the whole output.
    for (std::size_t p = 0, q; (q = out.find("\x0C\r", p)) != std::string::npos; p = q + 2)
        pages.push_back(out.substr(p, q + 2 - p));
    ASSERT_GE(pages.size(), 4u);
    std::size_t total = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const std::string& page = pages[i];
        EXPECT_EQ(page.rfind(kBanner, 0), 0u) << "page " << i + 1;
        std::size_t ends = 0;
        for (std::size_t p = page.find("\r\n"); p != std::string::npos;
             p = page.find("\r\n", p + 1))
            ++ends;
        EXPECT_EQ(ends, 63u) << "page " << i + 1;
        EXPECT_TRUE(page.ends_with(Number(static_cast<int>(i) + 1))) << "page " << i + 1;
        total += page.size();
    }
    EXPECT_EQ(total, out.size());
    // Every question with its blank lies whole on one page.
    for (const auto& t : texts) {
        // A long text is found by its first printed line. The line end added in the search keeps
        // "Pytanie 1" from matching "Pytanie 10".
        const std::string head = t.substr(0, 80);
        int found = 0;
        for (const auto& page : pages) {
            std::size_t at = page.find(head + "\r\n");
            if (at == std::string::npos) continue;
            ++found;
            // A question split by a page end would be the last on its page, so no blank would
            // follow it there.
            EXPECT_NE(page.find("  a)___\r\n", at), std::string::npos) << t;
        }
        EXPECT_GE(found, 1) << t;
    }
}

TEST_F(Tool, PrintToAPrinterThatCannotBeOpenedStopsWithAReason) {
    MakeTest("T.MTW", {"Q"});
    const std::string before = ReadFile(Path("T.MTW"));
    // The directory does not exist, so the output cannot be created either, and the message must
    // name the path.
    Result r = Run("print T.MTW", "MTW_PRINTER=/no/such/dir/lp0");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("/no/such/dir/lp0"), std::string::npos) << r.err;
    // Where the machine has a real /dev/lp0 this part is skipped, as the program would print to
    // it.
    if (!std::filesystem::exists("/dev/lp0")) {
        // No setting and no printer: the default device is not made up.
        r = Run("print T.MTW", "-u MTW_PRINTER");
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_NE(r.err.find("Brak drukarki /dev/lp0 ("), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("MTW_PRINTER"), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists("/dev/lp0"));
        // Removes the file if the program did create it, so that later runs do not take it for a
        // printer.
        std::filesystem::remove("/dev/lp0");
    }
    // /dev/full opens without trouble and refuses every write, so this reaches the failure in the
    // middle of printing and not the one at the start.
    r = Run("print T.MTW", "MTW_PRINTER=/dev/full");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("wydruk przerwany"), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile(Path("T.MTW")), before);
}

TEST_F(Tool, PrintAsksForTheUserPasswordAsShowDoes) {
    MakeTest("T.MTW", {"Tajne"}, MZ("hasło1"));
    Result r = Run("print T.MTW", "MTW_PRINTER=lp");
    // Without the password `show` still succeeds with the file header, but `print` has nothing it
    // may put out, so it fails and names the option to use.
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("--password-stdin"), std::string::npos) << r.err;
    r = Run("print --password-stdin T.MTW", "MTW_PRINTER=lp", "zle\n");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("Podałeś błędne hasło!"), std::string::npos) << r.err;
    r = Run("print --password-stdin T.MTW", "MTW_PRINTER=lp", "hasło1\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(ReadFile(Path("lp")).find("Tajne\r\n"), std::string::npos);
}

class ToolResults : public Tool {
  protected:
    void Record(const std::string& imie, const std::string& nazwisko, uint8_t nr, uint16_t pkt) {
        // Writes through the results code in the test's own process, which therefore needs the
        // directory in its own environment; Run passes it to the program separately. It is taken
        // away again below.
        SetEnvironmentSetting("MTW_RESULTS_DIR", Dir().c_str());
        // `Ucz` is shared by all calls, so it is cleared to keep a value of the previous pupil
        // from staying in the next record. It must be filled before Uczen_Start, and the points
        // are written after that.
        Ucz = RUczen{};
        Ucz.Imie = imie;
        Ucz.Nazwisko = nazwisko;
        Ucz.Klasa = "2b";
        Ucz.NrDziennik = nr;
        Ucz.DataSystemowa = 0x24AD7044;  // 1998-05-13 14:02:08
        Uczen_Start("HIST.MTW");
        Uczen_Zapis_Pkt(pkt, 20);
        SetEnvironmentSetting("MTW_RESULTS_DIR", std::nullopt);
        // `Bl` reports a failure of the calls above; without this check a test would go on to read
        // results that were not written.
        ASSERT_FALSE(Bl);
    }
};

TEST_F(ToolResults, CsvHasAHeaderRowAndQuotesWhereNeeded) {
    Record(MZ("Łucja"), "Kowalska", 3, 17);
    // A comma or a quote in a field puts the whole field in quotes, and inner quotes are doubled.
    // Fields without either stay bare, and rows end with a carriage return and line feed.
    Record("Jan \"Janek\"", "Nowak, Jr", 12, 2000);
    Result r = Run("results --csv");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(
        r.out,
        "imie,nazwisko,klasa,nr,data,plik,pkt,allpkt,ukonczony\r\n"
        "Łucja,Kowalska,2b,3,1998-05-13 14:02:08,HIST.MTW,17,20,?\r\n"
        "\"Jan \"\"Janek\"\"\",\"Nowak, Jr\",2b,12,1998-05-13 14:02:08,HIST.MTW,2000,20,?\r\n");
}

TEST_F(ToolResults, TableListsEveryFieldInAlignedColumns) {
    Record(MZ("Łucja"), "Kowalska", 3, 17);
    // The longest surname sets its column to 29 letters. Padding must count letters, not bytes, or
    // the rows with Polish letters would be out of line.
    Record("Jan", MZ("Brzęczyszczykiewicz-Żółtowski"), 12, 2000);
    // The results file must also be found when its name is in small letters.
    std::filesystem::rename(Path("PRS310_T.WYN"), Path("prs310_t.wyn"));
    Result r = Run("results");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out,
              "Imie  Nazwisko                      Klasa Nr Data                NazwaPliku  Pkt "
              "WszystkiePkt Ukonczony\n"
              "Łucja Kowalska                      2b     3 1998-05-13 14:02:08 HIST.MTW     17 "
              "          20 ?\n"
              "Jan   Brzęczyszczykiewicz-Żółtowski 2b    12 1998-05-13 14:02:08 HIST.MTW   2000 "
              "          20 ?\n");
}

TEST_F(ToolResults, NamedFileDamagedTailAndMissingFile) {
    Record("Ala", "Kot", 1, 5);
    std::string bytes = ReadFile(Path("PRS310_T.WYN"));
    // Three stray bytes after a whole record: the record is still listed and the exit code is 0,
    // while the message gives the number of bytes left over.
    WriteFile(Path("kopia.wyn"), bytes + "xyz");
    Result r = Run("results --csv kopia.wyn");
    ASSERT_EQ(r.exit_code, 0);
    EXPECT_NE(r.out.find("Ala,Kot"), std::string::npos);
    EXPECT_NE(r.err.find("3"), std::string::npos);
    // kopia.wyn is still there, but without a name the program looks for its usual file and does
    // not take another one instead.
    std::filesystem::remove(Path("PRS310_T.WYN"));
    r = Run("results");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("PRS310_T.WYN"), std::string::npos);
}

}  // namespace
}  // namespace mtw
