// The floor checks on small trees of their own: the include check and the
// map check of scripts/check-floors, and the build's refusal of a library
// that names one not below it. A check that lets everything through would
// keep the real tree's build green, so each case here must be refused or
// passed for the right reason.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/file_test.h"
#include "support/run_program.h"

namespace mtw {
namespace {

namespace fs = std::filesystem;

// Floors bottom up: low, then mid, then two programs sharing the top floor;
// prog_a may use prog_b by the listed exception.
constexpr const char* kFloors =
    "# bottom up\n"
    "low\n"
    "mid\n"
    "prog_a prog_b\n"
    "\n"
    "prog_a -> prog_b  # for now\n";

constexpr const char* kDiagram =
    "# Map\n\n## Floors\n\n```\n"
    " programs  src/prog_a/ src/prog_b/\n"
    "                       what they do\n"
    " middle    src/mid/    the middle\n"
    " bottom    src/low/    the bottom\n"
    "```\n";

// The map's two tables, whose names must be so in the tree: files below the
// row's folder or src/, names in that folder's code, programs of the build,
// folders, and for a seam, names its header declares.
constexpr const char* kTables =
    "\n## What each folder holds\n\n"
    "| Folder | What it holds |\n"
    "|---|---|\n"
    "| `src/low` | the low part (`low.h`, `TLow`, `low/low.h`) |\n"
    "| `src/prog_a` | the program `progA` with `ns::Run` |\n"
    "| `tests/` | `tests/<floor>/` and `test_low`, the fixtures in `tests/support` |\n"
    "\n## Seams between floors\n\n"
    "| Seam | Declared in | Filled by |\n"
    "|---|---|---|\n"
    "| the hook (`SetHook`) | `low/low.h` | `mid/mid.h`; `progA`; `TLow` |\n";

const std::string kMap = std::string(kDiagram) + kTables;

class CheckFloors : public testing::FileTest {
  protected:
    void SetUp() override {
        FileTest::SetUp();
        Put("cmake/floors.txt", kFloors);
        Put("ARCHITECTURE.md", kMap);
        Put("src/low/low.h",
            "#pragma once\n// SetOldHook() is gone\nstruct TLow {};\nvoid SetHook(int);\n");
        Put("tests/low/low_test.cpp", "#include \"low/low.h\"\n");
        Put("tests/support/fixture.h", "#pragma once\n");
        Put("src/mid/mid.h", "#pragma once\n#include \"low/low.h\"\n");
        Put("src/prog_a/a.cpp",
            "#include \"mid/mid.h\"\n#include <vector>\n#include <sys/stat.h>\n"
            "namespace ns { void Run() {} }\n");
        Put("src/prog_b/b.h", "#pragma once\n");
        Put("CMakeLists.txt", std::string(kLibraries) + kProgram);
    }

    // The libraries of the tree as the build declares them; prog_b is a
    // program's folder with no library.
    static constexpr const char* kLibraries =
        "mtw_library(lib_low src/low)\n"
        "# mtw_library(lib_old src/old lib_low)\n"
        "mtw_library(lib_mid src/mid\n    lib_low)\n"
        "mtw_library(lib_a src/prog_a lib_mid)\n";
    static constexpr const char* kProgram = "mtw_program(progA src/prog_a lib_a)\n";

    void Put(const std::string& rel, const std::string& bytes) {
        fs::create_directories(fs::path(Path(rel)).parent_path());
        WriteFile(Path(rel), bytes);
    }

    testing::ProgramResult Check() {
        return testing::RunShell("python3 '" MTW_SOURCE_DIR "/scripts/check-floors' --root '" +
                                     Dir() + "'",
                                 {});
    }
};

TEST_F(CheckFloors, ATreeThatKeepsToItsFloorsPasses) {
    const auto r = Check();
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
}

TEST_F(CheckFloors, IncludesUpwardSidewaysAndFromUnlistedFoldersAreRefused) {
    struct Case {
        const char* file;
        const char* bytes;
        const char* reported;
    } cases[] = {
        {"src/low/up.cpp", "#include \"mid/mid.h\"\n",
         "src/low/up.cpp:1: low includes mid/mid.h, which is not on a lower floor"},
        {"src/prog_b/side.cpp", "\n#include \"prog_a/a.h\"\n",
         "src/prog_b/side.cpp:2: prog_b includes prog_a/a.h, which is not on a lower floor"},
        {"src/low/angle.cpp", "#include <mid/mid.h>\n",
         "src/low/angle.cpp:1: low includes mid/mid.h, which is not on a lower floor"},
        {"src/prog_b/angle.h", "#include<prog_a/a.h>\n",
         "src/prog_b/angle.h:1: prog_b includes prog_a/a.h, which is not on a lower floor"},
        {"src/stray/s.cpp", "#include \"low/low.h\"\n",
         "src/stray/s.cpp: folder stray has no floor"},
    };
    Put("src/prog_a/a.h", "#pragma once\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Put(c.file, c.bytes);
        const auto r = Check();
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_NE(r.err.find(c.reported), std::string::npos) << r.err;
        fs::remove(Path(c.file));
    }
}

TEST_F(CheckFloors, OnlyTheListedUseAcrossAFloorIsLetThrough) {
    Put("src/prog_a/uses_b.cpp", "#include \"prog_b/b.h\"\n");
    EXPECT_EQ(Check().exit_code, 0);

    Put("cmake/floors.txt", "low\nmid\nprog_a prog_b\n");
    const auto r = Check();
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("prog_a includes prog_b/b.h"), std::string::npos) << r.err;
}

TEST_F(CheckFloors, ALibraryNamesWhatItIncludesAndReachesAllOfIt) {
    struct Case {
        const char* libraries;
        const char* extra_file;  // with its bytes, or null
        const char* extra_bytes;
        const char* refused;  // null: the check passes
    } cases[] = {
        // Reached through what it names: prog_a gets low through mid.
        {kLibraries, "src/prog_a/low_too.cpp", "#include \"low/low.h\"\n", nullptr},
        // A program's entry point counts with its library, which alone it links.
        {"mtw_library(lib_low src/low)\nmtw_library(lib_mid src/mid lib_low)\n"
         "mtw_library(lib_a src/prog_a lib_mid lib_low)\n",
         "src/prog_a/main.cpp", "#include \"low/low.h\"\n", nullptr},
        {"mtw_library(lib_low src/low)\nmtw_library(lib_mid src/mid lib_low)\n"
         "mtw_library(lib_a src/prog_a lib_mid lib_low)\n",
         nullptr, nullptr, "CMakeLists.txt: lib_a names lib_low, but nothing in prog_a includes low"},
        {"mtw_library(lib_low src/low)\nmtw_library(lib_mid src/mid)\n"
         "mtw_library(lib_a src/prog_a lib_mid)\n",
         nullptr, nullptr, "CMakeLists.txt: mid includes low, but lib_mid does not reach lib_low"},
        {"mtw_library(lib_low src/low)\nmtw_library(lib_mid src/mid lib_low)\n"
         "mtw_library(lib_a src/prog_a)\n",
         nullptr, nullptr, "CMakeLists.txt: prog_a includes mid, but lib_a does not reach lib_mid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.libraries);
        Put("CMakeLists.txt", std::string(c.libraries) + kProgram);
        if (c.extra_file != nullptr) Put(c.extra_file, c.extra_bytes);
        const auto r = Check();
        if (c.refused == nullptr) {
            EXPECT_EQ(r.exit_code, 0) << r.err;
        } else {
            EXPECT_EQ(r.exit_code, 1);
            EXPECT_NE(r.err.find(c.refused), std::string::npos) << r.err;
        }
        if (c.extra_file != nullptr) fs::remove(Path(c.extra_file));
    }
}

TEST_F(CheckFloors, ATestSitsWithTheHighestFloorItIncludes) {
    struct Case {
        const char* file;
        const char* bytes;
        const char* refused;  // null: the check passes
    } cases[] = {
        {"tests/mid/mid_test.cpp", "#include \"low/low.h\"\n#include <mid/mid.h>\n", nullptr},
        // The shared fixtures and the programs' tests stand on any floor.
        {"tests/support/fixture.h", "#include \"prog_a/a.h\"\n", nullptr},
        {"tests/programs/prog_b/b_test.cpp", "#include \"prog_a/a.h\"\n", nullptr},
        {"tests/low/up_test.cpp", "\n#include \"mid/mid.h\"\n",
         "tests/low/up_test.cpp:2: a test of low includes mid/mid.h: it belongs with the "
         "highest floor it includes"},
        {"tests/low/screens/up_test.cpp", "#include <prog_a/a.h>\n",
         "tests/low/screens/up_test.cpp:1: a test of low includes prog_a/a.h"},
        {"tests/stray/s_test.cpp", "#include \"low/low.h\"\n",
         "tests/stray/s_test.cpp: tests of stray, which has no floor"},
    };
    Put("src/prog_a/a.h", "#pragma once\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Put(c.file, c.bytes);
        const auto r = Check();
        if (c.refused == nullptr) {
            EXPECT_EQ(r.exit_code, 0) << r.err;
        } else {
            EXPECT_EQ(r.exit_code, 1);
            EXPECT_NE(r.err.find(c.refused), std::string::npos) << r.err;
        }
        fs::remove(Path(c.file));
    }
}

TEST_F(CheckFloors, AMapThatNamesWhatIsNotSoIsRefused) {
    struct Case {
        const char* was;
        const char* now;
        const char* refused;
    } cases[] = {
        {"`low.h`", "`gone.h`", "the folder table names gone.h for src/low: no such file or folder"},
        {"`TLow`, ", "`TGone`, ", "the folder table names TGone for src/low: not in the code of src/low"},
        // A name only in a comment is no name of the code.
        {"`TLow`, ", "`SetOldHook`, ",
         "the folder table names SetOldHook for src/low: not in the code of src/low"},
        // In the code, but of another folder than the row's.
        {"`ns::Run`", "`TLow`", "the folder table names TLow for src/prog_a: not in the code of src/prog_a"},
        {"`ns::Run`", "`ns::Walk`", "the folder table names ns::Walk for src/prog_a: not in the code of src/prog_a"},
        {"| `src/low` |", "| `src/lower` |", "the folder table names the folder src/lower, which does not exist"},
        {"(`SetHook`)", "(`SetHook`, `SetOldHook`)",
         "the seam table names SetOldHook, which low/low.h does not declare"},
        {"| `low/low.h` |", "| `low/hook.h` |", "the seam table names the header low/hook.h, which does not exist"},
        {"`progA`; ", "`progB`; ", "the seam table names progB as filling a seam: not in the code"},
        {"`mid/mid.h`; ", "`mid/hook`; ", "the seam table names mid/hook as filling a seam: no such file"},
        {"## What each folder holds", "## The folders", "no table under a heading \"What each folder holds\""},
        {"## Seams between floors", "## Seams", "no table under a heading \"Seams between floors\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now);
        std::string map = kMap;
        const std::size_t at = map.find(c.was);
        ASSERT_NE(at, std::string::npos);
        map.replace(at, std::string(c.was).size(), c.now);
        Put("ARCHITECTURE.md", map);
        const auto r = Check();
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_NE(r.err.find("ARCHITECTURE.md: " + std::string(c.refused)), std::string::npos) << r.err;
    }
}

TEST_F(CheckFloors, AMapThatDiffersFromTheListIsRefused) {
    const std::string swapped = std::string(
        "## Floors\n```\n src/prog_a/ src/prog_b/\n src/low/\n src/mid/\n```\n") + kTables;
    const std::string merged = std::string(
        "## Floors\n```\n src/prog_a/ src/prog_b/ src/mid/\n src/low/\n```\n") + kTables;
    for (const std::string& map : {swapped, merged, std::string("# Map without a diagram\n") + kTables}) {
        SCOPED_TRACE(map);
        Put("ARCHITECTURE.md", map);
        const auto r = Check();
        EXPECT_EQ(r.exit_code, 1);
        // "no floor diagram" or "the floor diagram does not match"
        EXPECT_NE(r.err.find("floor diagram"), std::string::npos) << r.err;
    }
}

// The build's side: a small project on the same helpers, whose configure
// must fail exactly when a library names one that is not below it.
class BuildFloors : public CheckFloors {
  protected:
    // Folders of headers only, so each library is an interface one and the
    // project needs no compiler.
    void SetUp() override {
        CheckFloors::SetUp();
        fs::remove(Path("src/prog_a/a.cpp"));
    }

    testing::ProgramResult Configure(const std::string& libraries) {
        Put("CMakeLists.txt",
            "cmake_minimum_required(VERSION 3.20)\n"
            "project(floors LANGUAGES NONE)\n"
            "include(" MTW_SOURCE_DIR "/cmake/mtw.cmake)\n"
            "mtw_read_floors(${CMAKE_SOURCE_DIR}/cmake/floors.txt)\n" +
                libraries);
        testing::ProgramResult r = testing::RunShell("cmake -S . -B build", {.dir = Dir()});
        r.err = OneLine(r.err);
        return r;
    }

    // CMake wraps the lines of its messages: the text with every run of
    // blanks made one space.
    static std::string OneLine(const std::string& s) {
        std::string out;
        for (char c : s) {
            const bool blank = c == ' ' || c == '\n';
            if (blank && (out.empty() || out.back() == ' ')) continue;
            out += blank ? ' ' : c;
        }
        return out;
    }
};

TEST_F(BuildFloors, ALibraryMayNameOnlyLibrariesBelowIt) {
    const std::string base =
        "mtw_library(lib_low src/low)\n"
        "mtw_library(lib_mid src/mid lib_low)\n"
        "mtw_library(lib_b src/prog_b lib_mid)\n";
    // Each case adds libraries before and after the base: a use is judged
    // by the floors alone, whether the library it names is defined yet or not.
    struct Case {
        const char* before;
        const char* after;
        const char* refused;  // null: the configure passes
    } cases[] = {
        {"", "mtw_library(lib_a src/prog_a lib_mid lib_b)\n", nullptr},
        {"mtw_library(lib_a src/prog_a lib_mid lib_b)\n", "", nullptr},
        {"", "mtw_library(lib_up src/low lib_mid)\n",
         "src/low uses lib_mid (mid), which is not on a lower floor"},
        {"mtw_library(lib_up src/low lib_mid)\n", "",
         "src/low uses lib_mid (mid), which is not on a lower floor"},
        {"", "mtw_library(lib_a src/prog_a lib_mid)\nmtw_program(pb src/prog_b lib_a)\n",
         "src/prog_b uses lib_a (prog_a), which is not on a lower floor"},
        {"mtw_library(lib_b2 src/prog_b lib_a)\n", "mtw_library(lib_a src/prog_a lib_mid)\n",
         "src/prog_b uses lib_a (prog_a), which is not on a lower floor"},
        {"", "mtw_library(lib_s src/stray lib_low)\n", "Folder src/stray has no floor"},
    };
    for (const auto& c : cases) {
        const std::string libraries = c.before + base + c.after;
        SCOPED_TRACE(libraries);
        fs::remove_all(Path("build"));
        const auto r = Configure(libraries);
        if (c.refused == nullptr) {
            EXPECT_EQ(r.exit_code, 0) << r.err;
        } else {
            EXPECT_NE(r.exit_code, 0);
            EXPECT_NE(r.err.find(c.refused), std::string::npos) << r.err;
        }
    }
}

}  // namespace
}  // namespace mtw
