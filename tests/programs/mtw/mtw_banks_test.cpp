// mtw import --format gift|aiken and mtw export, run as the teacher runs them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <fstream>
#include <sstream>

#include "banks/bank.h"
#include "banks/formaty.h"
#include "model/plik_testu.h"
#include "model/pyt_wpis.h"
#include "model/pyt_wyb.h"
#include "platform/base/mazovia.h"
#include "support/file_test.h"
#include "support/run_program.h"

namespace mtw {
namespace {

using Result = testing::ProgramResult;

// Each test drives the built tool through Run and then looks at the files it left, through Shown,
// ReadFile and Exists. Command strings name files relative to Dir(), because the tool is started
// there, while the test's own file access goes through Path(name).
class Banks : public testing::FileTest {
  protected:
    void SetUp() override {
        // This override replaces the base's SetUp, so the base's has to be called by hand. The
        // test types are registered here because Shown and two of the tests read or build test
        // files inside this process and not through the tool.
        FileTest::SetUp();
        RegisterTestTypes();
    }

    // The arguments are pasted into a shell command line and only the tool's path is quoted, so a
    // file name with a space or a shell sign would need its own quotes. The input becomes the
    // tool's standard input, which is how passwords reach --password-stdin.
    Result Run(const std::string& args, const std::string& input = "") {
        return testing::RunShell("'" MTW_TOOL "' " + args, {.input = input, .dir = Dir()});
    }

    // The questions of a test file as lines: kind, text, answers with points.
    std::vector<std::string> Shown(const std::string& name) {
        ::mtw::Result<TTest> t = OdczytajTest(Path(name), SprawdzanieHasla::kPomin);
        // EXPECT lets the function go on after a failure, so the check below must return before
        // the result is dereferenced. A file that can't be read thus gives a recorded failure and
        // an empty list. The password check is skipped, so protected samples can be listed without
        // their passwords.
        EXPECT_EQ(RodzajBledu(t), BladTestu::kBrak) << name;
        std::vector<std::string> out;
        if (RodzajBledu(t) != BladTestu::kBrak) return out;
        for (const PytanieBanku& p : PytaniaTestu(*t->TestKol)) {
            // A choice question worth 1 reads "wyboru: Dobre | tak/1 | nie/0 | /0 | /0". Unused
            // answer slots are written too, as an empty text with 0 points, so expected lines must
            // spell them out.
            std::string s =
                std::string(p.wyboru ? "wyboru" : "wpis") + ": " + MazoviaToUtf8(p.rec.Pytanie);
            for (const auto& a : p.rec.Odpowiedzi)
                s += " | " + MazoviaToUtf8(a.Odpowiedz) + "/" + std::to_string(a.Pkt);
            out.push_back(s);
        }
        return out;
    }

    bool Exists(const std::string& name) { return std::filesystem::exists(Path(name)); }
};

const char* const kGift =
    "// Przyroda, klasa 4\n"
    "::Ssak::Ssakiem jest {=wieloryb ~rekin ~%50%delfin#też ssak, ale... ~pstrąg}\n"
    "\n"
    "::Owad::Owad ma {=sześć =6 =%50%szesc} nóg.\n"
    "\n"
    "::Liczba::Ile nóg ma pająk? {#8}\n";

TEST_F(Banks, ImportOfGiftWritesATestAndTheReport) {
    WriteFile(Path("PRZYRODA.GIFT"), kGift);
    Result r = Run("import --format gift PRZYRODA.GIFT OUT.MTW");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // The whole report is compared, so its order counts: notes by source line, then the totals,
    // then the file written. A full answer is worth 1 by default, and 50% of 1 is no whole number,
    // so it is raised to 2 and the half answer gets 1. The skipped question doesn't change the
    // exit code.
    EXPECT_EQ(r.out,
              "wiersz 2 (Ssak): uwaga: punkty pełnej odpowiedzi podniesione z 1 do 2, by "
              "częściowa waga nie dała 0 ani pełnych punktów\n"
              "wiersz 2 (Ssak): uwaga: komentarze do odpowiedzi (#...) pominięte\n"
              "wiersz 4 (Owad): uwaga: punkty pełnej odpowiedzi podniesione z 1 do 2, by "
              "częściowa waga nie dała 0 ani pełnych punktów\n"
              "wiersz 6 (Liczba): pytanie pominięte: pytanie liczbowe {#...}: test go nie "
              "pomieści\n"
              "Pytania wzięte: 2, pominięte: 1.\n"
              "2 pytania zapisano w OUT.MTW\n");
    // Text on both sides of the braces in the second question is joined around a blank of
    // underscores, and its three accepted answers leave the fourth slot empty.
    EXPECT_EQ(Shown("OUT.MTW"),
              (std::vector<std::string>{
                  "wyboru: Ssakiem jest | wieloryb/2 | rekin/0 | delfin/1 | pstrąg/0",
                  "wpis: Owad ma _____ nóg. | sześć/2 | 6/2 | szesc/1 | /0"}));
}

TEST_F(Banks, PointsGiveTheFullAnswersWorth) {
    WriteFile(Path("PRZYRODA.GIFT"), kGift);
    Result r = Run("import --format gift --points 4 PRZYRODA.GIFT OUT.MTW");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // Half of 4 is 2, a whole number, so nothing has to be raised and the note about it must be
    // missing.
    EXPECT_EQ(r.out.find("podniesione"), std::string::npos) << r.out;
    EXPECT_EQ(Shown("OUT.MTW"),
              (std::vector<std::string>{
                  "wyboru: Ssakiem jest | wieloryb/4 | rekin/0 | delfin/2 | pstrąg/0",
                  "wpis: Owad ma _____ nóg. | sześć/4 | 6/4 | szesc/2 | /0"}));
    // Values just outside 1 to 255 and a word are refused. The target is a new name, since OUT.MTW
    // already exists from the import above and couldn't show that nothing was written.
    for (const char* bad : {"0", "256", "dwa"}) {
        r = Run(std::string("import --format gift --points ") + bad + " PRZYRODA.GIFT B.MTW");
        EXPECT_NE(r.exit_code, 0) << bad;
        EXPECT_FALSE(Exists("B.MTW")) << bad;
    }
}

// Several partly right answers and none worth the whole: the question is
// skipped with its line, never stored so that half an answer scores 100 %.
TEST_F(Banks, AQuestionWithNoAnswerWorthTheWholeIsSkipped) {
    // The two 50% answers add up to 100%, but neither is worth the whole alone, which is what
    // decides. The plain question before them shows that the skip leaves its neighbours in the
    // bank untouched.
    WriteFile(Path("MIASTA.GIFT"),
              "Stolica {=Warszawa ~Kraków}\n\n"
              "::Miasta::Miasta nad Wisłą {~%50%Kraków ~%50%Warszawa ~Poznań}\n");
    Result r = Run("import --format gift MIASTA.GIFT OUT.MTW");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out,
              "wiersz 3 (Miasta): pytanie pominięte: żadna odpowiedź nie jest warta 100% (kilka "
              "częściowo dobrych odpowiedzi): test go nie pomieści\n"
              "Pytania wzięte: 1, pominięte: 1.\n"
              "1 pytanie zapisano w OUT.MTW\n");
    EXPECT_EQ(Shown("OUT.MTW"),
              std::vector<std::string>{"wyboru: Stolica | Warszawa/1 | Kraków/0 | /0 | /0"});
}

TEST_F(Banks, StrictMakesAnySkipAnErrorAndWritesNothing) {
    WriteFile(Path("PRZYRODA.GIFT"), kGift);
    // The old content needn't be a real test: it is only compared byte for byte, first to show
    // that the target was left alone and later to show that it became the backup.
    WriteFile(Path("OUT.MTW"), "old test");
    // Given together with --force, --strict still wins: one skip out of three questions stops the
    // write. The report of skipped questions is printed all the same, so the teacher can find the
    // line to mend.
    Result r = Run("import --format gift --strict --force PRZYRODA.GIFT OUT.MTW");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.out.find("wiersz 6 (Liczba): pytanie pominięte"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("--strict: pominięto 1 z 3 pytań; nie zapisano OUT.MTW"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(ReadFile(Path("OUT.MTW")), "old test");
    EXPECT_FALSE(Exists("OUT.BAK"));

    // The same options with a bank that has nothing to skip do replace the target, and the
    // previous content moves to OUT.BAK. This shows that the refusal above came from the skip and
    // not from the options.
    WriteFile(Path("DOBRY.GIFT"), "Dobre {=tak ~nie}\n");
    r = Run("import --format gift --strict --force DOBRY.GIFT OUT.MTW");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(ReadFile(Path("OUT.BAK")), "old test");
    EXPECT_EQ(Shown("OUT.MTW"),
              std::vector<std::string>{"wyboru: Dobre | tak/1 | nie/0 | /0 | /0"});
}

TEST_F(Banks, ImportOfAiken) {
    WriteFile(Path("HISTORIA.TXT"),
              "Chrzest Polski odbył się w roku\nA. 966\nB. 1025\nANSWER: A\n\n"
              "Bez odpowiedzi\nANSWER: A\n");
    Result r = Run("import --format aiken --points 2 HISTORIA.TXT OUT.MTW");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out,
              "wiersz 6: pytanie pominięte: brak wierszy odpowiedzi (A. ...)\n"
              "Pytania wzięte: 1, pominięte: 1.\n"
              "1 pytanie zapisano w OUT.MTW\n");
    EXPECT_EQ(Shown("OUT.MTW"),
              std::vector<std::string>{
                  "wyboru: Chrzest Polski odbył się w roku | 966/2 | 1025/0 | /0 | /0"});
}

TEST_F(Banks, ImportRefusals) {
    WriteFile(Path("ESEJ.GIFT"), "Opisz {}\n");
    WriteFile(Path("IN.DIC"), "A\r\nB\r\nC\r\nD\r\n");
    // The length is given because the text holds zero bytes: without it the string would end after
    // 7 bytes instead of 18. The literal is split after \x7F because the E that follows is a hex
    // digit and would be read as part of the escape.
    WriteFile(Path("PROGRAM"), std::string("\x7F"
                                           "ELF\x02\x01\x01\0\0\0\0\nA\nB\nC\n",
                                           18));
    WriteFile(Path("PUSTY.DIC"), "");
    // The end-of-file sign of DOS stands first, so the lines after it don't count and the file is
    // refused as empty although it has bytes. The literal is split because A is a hex digit too.
    WriteFile(Path("KONIEC.DIC"),
              "\x1A"
              "A\r\nB\r\n");
    struct Case {
        std::string args, err;
    } cases[] = {
        {"import PROGRAM OUT.MTW", "mtw import: Plik PROGRAM nie jest plikiem tekstowym"},
        {"import --format gift PROGRAM OUT.MTW",
         "mtw import: Plik PROGRAM nie jest plikiem tekstowym"},
        {"import --format aiken PROGRAM OUT.MTW",
         "mtw import: Plik PROGRAM nie jest plikiem tekstowym"},
        {"import PUSTY.DIC OUT.MTW", "mtw import: Plik PUSTY.DIC jest pusty: nie ma w nim pytań"},
        {"import --format gift PUSTY.DIC OUT.MTW",
         "mtw import: Plik PUSTY.DIC jest pusty: nie ma w nim pytań"},
        {"import KONIEC.DIC OUT.MTW", "mtw import: Plik KONIEC.DIC jest pusty: nie ma w nim pytań"},
        {"import --format gift ESEJ.GIFT OUT.MTW",
         "mtw import: ESEJ.GIFT: żadnego pytania do zapisania; nie zapisano OUT.MTW"},
        {"import --format gift BRAK.GIFT OUT.MTW", "mtw import: Błąd importu pliku BRAK.GIFT 2"},
        {"import --strict IN.DIC OUT.MTW",
         "mtw import: --strict i --points działają z --format gift albo aiken"},
        {"import --format xml IN.DIC OUT.MTW", "xml"},
    };
    for (const Case& c : cases) {
        Result r = Run(c.args);
        EXPECT_NE(r.exit_code, 0) << c.args;
        // Refusals that the import command words itself must exit with 1. The unknown format is
        // the one case without that prefix; for it any code but 0 will do.
        if (c.err.starts_with("mtw import:")) {
            EXPECT_EQ(r.exit_code, 1) << c.args;
        }
        EXPECT_NE(r.err.find(c.err), std::string::npos) << c.args << ": " << r.err;
        // The cases share one directory, so a file written by one of them would make the later
        // ones fail here as well; the first failure reported is the one to look at.
        EXPECT_FALSE(Exists("OUT.MTW")) << c.args;
        EXPECT_FALSE(Exists("OUT.BAK")) << c.args;
    }
}

TEST_F(Banks, ExportOfTheSamplesImportsBackAsTheSameQuestions) {
    ASSERT_EQ(Run("samples .").exit_code, 0);
    // Each with the passwords that open its key.
    const std::pair<const char*, const char*> samples[] = {
        {"GEOGRAF", ""}, {"MATEMAT", "nauczyciel\n"}, {"HISTORIA", "uczen1\nnauczyciel\n"}};
    for (const auto& [name, passwords] : samples) {
        const std::string mtw = std::string(name) + ".MTW";
        const std::string gift = std::string(name) + ".GIFT";
        // Passwords are piped one per line, in the order listed. The sample that needs none gets
        // the option as well, with empty input.
        Result e = Run("export --format gift --password-stdin " + mtw + " " + gift, passwords);
        ASSERT_EQ(e.exit_code, 0) << e.err;
        EXPECT_EQ(e.out, "");
        // With --strict, a question that the exported bank can't bring back fails the import
        // instead of quietly going missing. --force is there because BACK.MTW is left over from
        // the round before.
        Result i = Run("import --format gift --strict " + gift + " BACK.MTW --force");
        ASSERT_EQ(i.exit_code, 0) << i.err;
        EXPECT_EQ(Shown("BACK.MTW"), Shown(mtw)) << name;
        // Two empty lists would compare equal, so the sample must be shown to hold questions for
        // the comparison above to mean anything.
        EXPECT_FALSE(Shown(mtw).empty());
    }
}

// The largest test there is, every text at its full length in the widest
// characters (three bytes of UTF-8, or a sign GIFT escapes): its export is
// imported again, whole.
TEST_F(Banks, TheExportOfTheLargestTestImportsBack) {
    TTest t = NowyTest();
    for (int q = 0; q < MaxCollectionSize; ++q) {
        // Pads the text with the wide character to 255 bytes, one byte per character in the stored
        // form. The question's number stands in front, so questions that were swapped or lost on
        // the way show up in the comparison.
        auto text = [&](const std::string& head, char wide) {
            std::string s = head + std::to_string(q) + " ";
            while (s.size() < 255) s += wide;
            return s;
        };
        const char wide = q % 2 ? '\xC4' : '{';  // a frame line, or a sign to escape
        Pytanie p;
        p.Pytanie = text("Pytanie ", wide);
        for (int a = 0; a < 4; ++a) p.Odpowiedzi[a] = {text("Odpowiedz " + std::to_string(a), wide), 1};
        t.TestKol->Insert(TPyt_Wpis::OdczytajZPliku(p));
    }
    ZapiszTest(Path("DUZY.MTW"), t);
    Result e = Run("export --format gift DUZY.MTW DUZY.GIFT");
    ASSERT_EQ(e.exit_code, 0) << e.err;
    // The bound allows 4 * 257 = 1028 bytes for each of 16380 questions. Five texts of 255
    // characters take 1275 before any escape or multi-byte character is counted, so the export
    // must be larger.
    EXPECT_GT(std::filesystem::file_size(Path("DUZY.GIFT")), uint64_t{16380} * 4 * 257 + 1);
    Result i = Run("import --format gift --strict DUZY.GIFT BACK.MTW");
    ASSERT_EQ(i.exit_code, 0) << i.err;
    EXPECT_EQ(Shown("BACK.MTW"), Shown("DUZY.MTW"));
}

// show --json writes its object as it goes; what it writes is what the JSON
// library writes of the same value, for texts of every byte there is.
TEST_F(Banks, ShowJsonIsTheLibrarysOwnDumpOfItsValue) {
    TTest t = NowyTest();
    for (int q = 0; q < 4; ++q) {
        Pytanie p;
        // Question q gets the bytes from q * 64 to q * 64 + 63, so the four questions together
        // hold 1 to 255. Zero is left out.
        for (int b = q * 64; b < q * 64 + 64; ++b)
            if (b != 0) p.Pytanie += static_cast<char>(b);
        // A quote, a backslash and a tab each need an escape in JSON, and the next answer adds a
        // control character that has no short escape.
        p.Odpowiedzi[0] = {"\"cudzy\\slow\"\t", static_cast<uint8_t>(q + 1)};
        p.Odpowiedzi[1] = {std::string(1, '\x1F') + "\x7F", 0};
        // Odd questions are written-answer ones and even ones choice questions, so both kinds pass
        // through the JSON writer.
        if (q % 2) {
            t.TestKol->Insert(TPyt_Wpis::OdczytajZPliku(p));
        } else {
            auto w = std::make_unique<TPyt_wyb>();
            w->Zapisz(p);
            w->Skalkuluj();
            t.TestKol->Insert(std::move(w));
        }
    }
    ZapiszTest(Path("BAJTY.MTW"), t);
    Result r = Run("show --json BAJTY.MTW");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // The ordered type keeps the keys as they were read. The plain json type sorts them, and its
    // dump would then differ from the output for that reason alone.
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(r.out);
    EXPECT_EQ(j.dump(2) + "\n", r.out);
    // The comparison above would hold for any JSON laid out this way, so the number of questions
    // and one escaped text are checked against what was put in.
    ASSERT_EQ(j["questions"].size(), 4u);
    EXPECT_EQ(j["questions"][0]["answers"][0]["text"], "\"cudzy\\slow\"\t");
}

// A student's link planted where the teacher exports to does not take over
// the teacher's file: refused with the cause, nothing written.
TEST_F(Banks, AnExportThroughAnotherUsersLinkIsRefused) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can make a link of another user's here";
    ASSERT_EQ(Run("samples .").exit_code, 0);
    WriteFile(Path("MOJE.TXT"), "the teacher's notes");
    ASSERT_EQ(symlink(Path("MOJE.TXT").c_str(), Path("BANK.GIFT").c_str()), 0);
    // lchown changes the owner of the link itself. chown would follow it and give away MOJE.TXT,
    // leaving the link with its old owner. The number only has to differ from root's 0.
    ASSERT_EQ(lchown(Path("BANK.GIFT").c_str(), 4321, 4321), 0);
    Result r = Run("export --format gift --password-stdin MATEMAT.MTW BANK.GIFT", "nauczyciel\n");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("dowiązanie symboliczne należy do innego użytkownika"), std::string::npos)
        << r.err;
    EXPECT_EQ(ReadFile(Path("MOJE.TXT")), "the teacher's notes");
}

TEST_F(Banks, ExportWritesToStandardOutputWithoutOut) {
    ASSERT_EQ(Run("samples .").exit_code, 0);
    Result gift = Run("export --format gift --password-stdin MATEMAT.MTW", "nauczyciel\n");
    ASSERT_EQ(gift.exit_code, 0) << gift.err;
    // The comment line carries the 2 points, which the mark of a right answer alone doesn't tell;
    // the round trip of the samples gets its points back without --points. The answers keep their
    // order, and the equals sign in the text is escaped because GIFT would take it for a mark.
    EXPECT_NE(
        gift.out.find("// mtw: punkty 2\n::Pytanie 1:: 2 + 2 · 2 \\= {\n\t~8\n\t=6\n\t~4\n}\n"),
        std::string::npos)
        << gift.out;
    EXPECT_NE(gift.out.find("::Pytanie 2:: Ile to jest 7 · 8? {\n\t=56\n}\n"), std::string::npos);

    Result aiken = Run("export --format aiken --password-stdin MATEMAT.MTW", "nauczyciel\n");
    ASSERT_EQ(aiken.exit_code, 0) << aiken.err;
    // The right answer stands second, so the letter is B. The equals sign is left bare here, as it
    // has no meaning in Aiken.
    EXPECT_TRUE(aiken.out.starts_with("2 + 2 · 2 =\nA. 8\nB. 6\nC. 4\nANSWER: B\n\n")) << aiken.out;
    // The written-answer questions left out: counted, numbered with --verbose.
    EXPECT_NE(aiken.err.find("mtw export: pominięte pytania z wpisywaniem odpowiedzi (Aiken ich "
                             "nie ma): 2 (numery: --verbose)\n"),
              std::string::npos)
        << aiken.err;
    EXPECT_EQ(aiken.err.find("pytanie 2:"), std::string::npos) << aiken.err;
    Result numery = Run("export --format aiken --verbose --password-stdin MATEMAT.MTW", "nauczyciel\n");
    ASSERT_EQ(numery.exit_code, 0) << numery.err;
    // The numbers of the questions left out go to standard error only, so --verbose doesn't change
    // the bank on standard output.
    EXPECT_EQ(numery.out, aiken.out);
    EXPECT_NE(numery.err.find("mtw export: pytanie 2: pominięte: Aiken nie ma pytań z wpisywaniem "
                              "odpowiedzi\n"),
              std::string::npos)
        << numery.err;
    WriteFile(Path("M.TXT"), aiken.out);
    // Aiken has no place for points, so the 2 points of the sample's choice questions must be
    // given again for the comparison below to hold.
    ASSERT_EQ(Run("import --format aiken --points 2 M.TXT BACK.MTW").exit_code, 0);
    std::vector<std::string> choice;
    // The written-answer questions didn't get into the Aiken bank, so only the choice questions of
    // the sample are expected back, in their old order.
    for (const std::string& s : Shown("MATEMAT.MTW"))
        if (s.starts_with("wyboru")) choice.push_back(s);
    EXPECT_EQ(Shown("BACK.MTW"), choice);
}

TEST_F(Banks, ExportRefusals) {
    ASSERT_EQ(Run("samples .").exit_code, 0);
    // Without a password the refusal must name the option that takes one. With a wrong one no
    // output file may appear.
    Result r = Run("export --format gift HISTORIA.MTW H.GIFT");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("--password-stdin"), std::string::npos) << r.err;
    r = Run("export --format gift --password-stdin HISTORIA.MTW H.GIFT", "zle\n");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_FALSE(Exists("H.GIFT"));
    // No file of this name exists, so the refusal goes by the name of the target alone, and the
    // lower-case ending counts as well.
    r = Run("export --format gift GEOGRAF.MTW geografia.mtw");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("bank pytań nie może zastąpić pliku testu"), std::string::npos) << r.err;
    EXPECT_FALSE(Exists("geografia.mtw"));
    r = Run("export --format gift BRAK.MTW");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("mtw export: BRAK.MTW: "), std::string::npos) << r.err;
}

// The formats that mtw's help, completion and manual page offer are the
// table's (banks/formaty.h): a format added there is offered everywhere, or
// this fails.
TEST_F(Banks, TheHelpCompletionAndManualPageOfferTheTablesFormats) {
    const auto joined = [](const std::vector<std::string>& names, const std::string& by) {
        std::string s;
        for (const std::string& n : names) s += (s.empty() ? "" : by) + n;
        return s;
    };
    std::vector<std::string> banks;
    for (const OpisFormatu& f : FormatyBanku())
        if (f.rozpoznaj) banks.emplace_back(f.nazwa);
    const std::vector<std::string> writers = NazwyFormatow(true);

    // The names are compared as one joined string, so their order must match the table's too, not
    // just the set of names.
    EXPECT_NE(Run("import --help").out.find("{" + joined(NazwyFormatow(false), ",") + "}"),
              std::string::npos);
    EXPECT_NE(Run("export --help").out.find("{" + joined(writers, ",") + "}"), std::string::npos);

    // A file that can't be opened gives an empty text, in which the searches below find nothing,
    // so a missing file fails the test.
    const auto text = [](const std::string& rel) {
        std::ifstream in(std::string(MTW_SOURCE_DIR) + "/" + rel);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };
    // Both commands complete the banks' names after --format.
    // (std::regex is kept out: this compiler warns inside it under the
    // sanitizers.)
    const std::string completion = text("dist/mtw.bash-completion");
    // The key ends with the opening quote, so the list runs up to the next quote. The file spells
    // the separator as a backslash and an n, which bash turns into a newline, so the names are
    // joined with those two characters and not with a real newline.
    const std::string key = "--format) _mtw_reply -W $'";
    const std::size_t at = completion.find(key);
    ASSERT_NE(at, std::string::npos);
    const std::size_t end = completion.find('\'', at + key.size());
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(completion.substr(at + key.size(), end - at - key.size()), joined(writers, "\\n"));
    // The completion script offers one list for both commands, which is right only while import
    // and export know the same formats in the same order.
    EXPECT_EQ(joined(banks, " "), joined(writers, " "));

    const std::string manual = text("man/mtw.1.txt");
    EXPECT_NE(manual.find("import [--format " + joined(banks, "|") + "]"), std::string::npos);
    // The closing space marks the end of the list; without it a manual page that offers more
    // formats than the table would still match.
    EXPECT_NE(manual.find("export --format " + joined(writers, "|") + " "), std::string::npos);
}

}  // namespace
}  // namespace mtw
