// mtw speaks Polish: the help of every command, the errors of the command
// line and the causes of system errors. A word of the help that is an
// English word (by the system's dictionary) must be on the allow-list:
// option names, file formats, and the Polish words that English happens to
// spell alike.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "platform/base/file.h"
#include "platform/base/file_result.h"
#include "support/file_test.h"
#include "support/run_program.h"

namespace mtw {
namespace {

constexpr const char* kDictionary = "/usr/share/dict/words";

const std::set<std::string>& English() {
    static const std::set<std::string> words = [] {
        std::set<std::string> out;
        std::ifstream in(kDictionary);
        std::string w;
        while (std::getline(in, w)) {
            for (char& c : w) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (w.size() > 1) out.insert(w);
        }
        return out;
    }();
    return words;
}

// Words that may stand in the help although English has them too.
// clang-format off
const std::set<std::string> kAllowed = {
    // file formats, character sets and the system's own file names
    "csv", "json", "gift", "aiken", "html", "ascii", "utf", "mtw", "dic", "bak", "wyn",
    "latin", "mazovia",
    // the names of arguments and options as the user types them
    "file", "in", "out", "dir", "help", "raw", "summary", "watch", "force", "standard",
    "password", "stdin", "format", "strict", "points",
    // the machine's own names in the settings: /etc, |lp, CUPS, man mtw
    "etc", "lp", "cups", "man",
    // Polish words spelt like English ones
    "test", "to", "do", "na", "nie", "od", "po", "bez", "pod", "tak", "lub", "co", "jak", "ze",
    "go", "ma", "mi", "on", "ten", "tej", "ile", "raz", "sam", "tym", "by", "plus", "testy",
    "liter", "histogram", "jest", "dane", "bank", "np",
};
// clang-format on

std::vector<std::string> Commands();

// The commands' names are typed as they are, like option names.
bool Allowed(const std::string& lower) {
    static const std::vector<std::string> commands = Commands();
    return kAllowed.count(lower) ||
           std::find(commands.begin(), commands.end(), lower) != commands.end();
}

// The words of `text` that English has and the allow-list lacks. Option
// names (-x, --name), names with digits or underscores (PRS310_T.WYN,
// MTW_PRINTER) and words with Polish letters are not looked at.
std::vector<std::string> EnglishWords(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        if (token[0] == '-' || token.find_first_of("0123456789_") != std::string::npos) continue;
        std::string word;
        auto flush = [&] {
            if (word.size() > 1 && word.find('\x80') == std::string::npos) {
                std::string lower;
                bool polish = false;
                for (unsigned char c : word) {
                    if (c >= 0x80) polish = true;
                    lower += static_cast<char>(std::tolower(c));
                }
                if (!polish && English().count(lower) && !Allowed(lower)) out.push_back(word);
            }
            word.clear();
        };
        for (unsigned char c : token) {
            if (std::isalpha(c) || c >= 0x80)
                word += static_cast<char>(c);
            else
                flush();
        }
        flush();
    }
    return out;
}

testing::ProgramResult Mtw(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {MTW_TOOL};
    argv.insert(argv.end(), args.begin(), args.end());
    return testing::RunProgram(argv, {.env = {"LANG=C.UTF-8"}});
}

// The commands of mtw as its own help lists them.
std::vector<std::string> Commands() {
    const std::string help = Mtw({"--help"}).out;
    std::vector<std::string> out;
    const std::size_t at = help.find("Polecenia:\n");
    if (at == std::string::npos) return out;
    std::istringstream in(help.substr(at + 11));
    std::string line;
    while (std::getline(in, line) && line.rfind("  ", 0) == 0) {
        std::istringstream words(line);
        std::string name;
        words >> name;
        out.push_back(name);
    }
    return out;
}

TEST(OneLanguage, TheDictionaryKnowsEnglish) {
    // The check below is only as good as the dictionary.
    EXPECT_EQ(EnglishWords("Usage: Options; Run with --help for more information"),
              (std::vector<std::string>{"Usage", "Options", "Run", "with", "for", "more",
                                        "information"}));
    EXPECT_TRUE(EnglishWords("Pokazuje pomoc, --help, plik PRS310_T.WYN, GIFT i Aiken").empty());
}

TEST(OneLanguage, EveryCommandsHelpIsPolish) {
    const std::vector<std::string> commands = Commands();
    // The help lists at least the commands that came with the first tool.
    for (const char* c : {"show", "samples", "import", "print", "results"})
        EXPECT_NE(std::find(commands.begin(), commands.end(), c), commands.end()) << c;
    std::vector<std::vector<std::string>> runs = {{"--help"}};
    for (const std::string& c : commands) runs.push_back({c, "--help"});
    for (const auto& args : runs) {
        const testing::ProgramResult r = Mtw(args);
        SCOPED_TRACE(args[0]);
        EXPECT_EQ(r.exit_code, 0) << r.err;
        EXPECT_NE(r.out.find("Użycie: mtw"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("pokazuje tę pomoc i kończy"), std::string::npos) << r.out;
        EXPECT_EQ(EnglishWords(r.out), std::vector<std::string>{}) << r.out;
    }
}

TEST(OneLanguage, CommandLineErrorsArePolish) {
    struct Case {
        std::vector<std::string> args;
        std::string line;  // the first line on standard error
    } cases[] = {
        {{}, "mtw: podaj polecenie: show, samples, import, export, print, results, lab, archive"},
        {{"show"}, "mtw show: brak wymaganego argumentu PLIK"},
        {{"show", "a", "b"}, "mtw show: nieoczekiwane argumenty: b"},
        {{"results", "--csv", "--summary"},
         "mtw results: --csv nie może wystąpić razem z --summary"},
        {{"results", "--raw"}, "mtw results: --raw wymaga --csv"},
        {{"results", "--html"}, "mtw results: --html: brak wartości"},
        {{"results", "--nic"}, "mtw results: nieoczekiwane argumenty: --nic"},
    };
    for (const Case& c : cases) {
        const testing::ProgramResult r = Mtw(c.args);
        SCOPED_TRACE(c.line);
        EXPECT_NE(r.exit_code, 0);
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.line) << r.err;
        EXPECT_NE(r.err.find("Więcej informacji: mtw"), std::string::npos) << r.err;
        EXPECT_EQ(EnglishWords(r.err), std::vector<std::string>{}) << r.err;
    }
}

class SystemCauses : public testing::FileTest {};

TEST_F(SystemCauses, AreToldInPolish) {
    std::filesystem::create_directory(Path("katalog"));
    struct Case {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"results", Path("brak.wyn")},
         "mtw results: Nie można odczytać pliku z wynikami " + Path("brak.wyn") +
             ": nie ma takiego pliku\n"},
        {{"results", "--summary", Path("katalog")},
         "mtw results: Nie można odczytać pliku z wynikami " + Path("katalog") +
             ": to nie jest zwykły plik\n"},
        {{"show", Path("brak.mtw")},
         Path("brak.mtw") + ": Nie można otworzyć pliku: nie ma takiego pliku\n"},
        {{"results", "--html", Path("katalog/nie/ma.html"), Path("w.wyn")},
         "mtw results: " + Path("katalog/nie/ma.html") + ": nie ma takiego pliku\n"},
    };
    WriteFile(Path("w.wyn"), "");
    for (const Case& c : cases) {
        const testing::ProgramResult r = Mtw(c.args);
        EXPECT_EQ(r.exit_code, 1) << c.err;
        EXPECT_EQ(r.err, c.err);
    }
}

TEST(ErrorTextTest, EveryCauseIsThePolishOneOfTheCauseTable) {
    const std::pair<int, const char*> cases[] = {
        {ENOENT, "nie ma takiego pliku"},    {EACCES, "brak uprawnień"},
        {EPERM, "brak uprawnień"},           {ENOSPC, "brak miejsca na dysku"},
        {EDQUOT, "brak miejsca na dysku"},   {EROFS, "plik jest tylko do odczytu"},
        {EISDIR, "to nie jest zwykły plik"}, {kErrNotRegularFile, "to nie jest zwykły plik"},
        {12345, "błąd systemu nr 12345"},
    };
    for (const auto& [err, text] : cases) EXPECT_EQ(ErrorText(err), text) << err;
    for (int err = 1; err < 134; ++err)
        EXPECT_EQ(EnglishWords(ErrorText(err)), std::vector<std::string>{}) << err;
}

}  // namespace
}  // namespace mtw
