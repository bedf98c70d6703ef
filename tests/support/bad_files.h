#pragma once
// What is no file of the kind a reader expects: a FIFO (which would hang a
// blocking open for ever), a folder, a link to the endless /dev/zero, and a
// sparse file of 2 GiB (which would exhaust memory if it were read whole).
// Every reader refuses each at once with its cause in Polish; the programs
// exit with 1.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/file_test.h"

namespace mtw::testing {

enum class Kind { kFifo, kFolder, kZero, kSparse };

struct Bad {
    Kind kind;
    const char* label;
    const char* cause;  // UTF-8
};

inline const Bad kBad[] = {
    {Kind::kFifo, "fifo", "to nie jest zwykły plik"},
    {Kind::kFolder, "folder", "to nie jest zwykły plik"},
    {Kind::kZero, "dev_zero", "to nie jest zwykły plik"},
    {Kind::kSparse, "sparse_2GiB", "plik jest za duży"},
};

inline void Make(Kind kind, const std::string& path) {
    namespace fs = std::filesystem;
    switch (kind) {
        case Kind::kFifo:
            ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
            break;
        case Kind::kFolder:
            fs::create_directory(path);
            break;
        case Kind::kZero:
            fs::create_symlink("/dev/zero", path);
            break;
        case Kind::kSparse:
            std::ofstream(path).close();
            fs::resize_file(path, uint64_t{1} << 31);
            break;
    }
}

// The name of a case in the test's name.
inline std::string BadLabel(const ::testing::TestParamInfo<Bad>& info) {
    return info.param.label;
}

// The reader programs, run as the teacher runs them. A hang would show as
// the exit code of `timeout` (124), never as a stuck test run.
struct Outcome {
    int code;
    std::string err;
};

class ReaderPrograms : public FileTest, public ::testing::WithParamInterface<Bad> {
  protected:
    Outcome Start(const std::string& command) {
        const std::string cmd = "cd '" + Dir() + "' && MTW_RESULTS_DIR='" + Dir() +
                                "' timeout 20 " + command + " </dev/null >out 2>err";
        const int status = std::system(cmd.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(Path("err"))};
    }
    void Expect(const Outcome& r, const std::string& what) {
        EXPECT_EQ(r.code, 1) << r.err;
        EXPECT_NE(r.err.find(what), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(GetParam().cause), std::string::npos) << r.err;
    }
};

}  // namespace mtw::testing
