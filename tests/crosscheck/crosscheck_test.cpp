// Test files written byte by byte by a separate writer (mtwgen.py, which
// shares no code with the program) must be shown exactly by `mtw show --json`,
// and every damaged variant of them must be refused with exit code 1.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/temp_dir.h"

namespace {

using nlohmann::json;

// Goes to the writer as an argument and to the program through MTW_PASSWORD_KEY, so that both
// sides work with the same key.
constexpr const char* kKey = "0BADF00D";

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A run ended by a signal gets 128 plus its number, so a segmentation fault (11) gives 139 and
// cannot pass for the refusal code 1.
struct Outcome {
    int exit_code;
    std::string out, err;
};

Outcome Show(const std::string& file, const std::string* password) {
    std::string cmd = std::string("MTW_PASSWORD_KEY=") + kKey + " " + MTW_BINARY_DIR "/bin/mtw show --json";
    if (password) {
        // The unnamed stream is closed at the end of this statement, so the password is on disk
        // before the shell opens the file.
        std::ofstream("password.txt") << *password << "\n";
        cmd += " --password-stdin < password.txt";
    } else {
        cmd += " < /dev/null";
    }
    cmd += " '" + file + "' > out.txt 2> err.txt";
    int status = std::system(cmd.c_str());
    Outcome r;
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = Slurp("out.txt");
    r.err = Slurp("err.txt");
    return r;
}

class CrossCheck : public mtw::testing::InTempDir {
  protected:
    void SetUp() override {
        std::string cmd = std::string("python3 ") + MTW_SOURCE_DIR "/tests/crosscheck/mtwgen.py . " + kKey;
        // A fatal failure here keeps the test body from running, so no test reads a missing
        // manifest.
        ASSERT_EQ(std::system(cmd.c_str()), 0) << "the independent writer failed";
        manifest_ = json::parse(Slurp("manifest.json"));
        ASSERT_FALSE(manifest_.empty());
    }
    json manifest_;
};

TEST_F(CrossCheck, ValidFilesAreShownExactly) {
    int checked = 0;
    for (const auto& c : manifest_) {
        if (c["exit"] != 0) continue;
        std::string pw = c.value("password", "");
        Outcome r = Show(c["file"], c.contains("password") ? &pw : nullptr);
        SCOPED_TRACE(c["file"].get<std::string>() + (c.contains("password") ? " with password" : ""));
        ASSERT_EQ(r.exit_code, 0) << r.err;
        // With exceptions turned off, bad JSON comes back as a discarded value, and the next check
        // can print the output itself.
        json got = json::parse(r.out, nullptr, false);
        ASSERT_FALSE(got.is_discarded()) << r.out;
        const json& want = c["expect"];
        ASSERT_TRUE(got.contains("file_header"));
        EXPECT_EQ(got["file_header"], want["file_header"]);
        // An expectation without questions stands for a locked test: its header is still compared,
        // but its questions must be absent.
        if (want.contains("questions")) {
            EXPECT_EQ(got["options"], want["options"]);
            EXPECT_EQ(got["questions"], want["questions"]);
        } else {
            EXPECT_FALSE(got.contains("questions")) << "a locked test showed its questions";
        }
        ++checked;
    }
    // Without this, a manifest with no valid files would pass with nothing compared.
    EXPECT_GT(checked, 4);
}

TEST_F(CrossCheck, DamagedFilesAndWrongPasswordsAreRefused) {
    int refused = 0;  // so that a writer making no damaged files cannot pass
    for (const auto& c : manifest_) {
        if (c["exit"] == 0) continue;
        ++refused;
        std::string pw = c.value("password", "");
        Outcome r = Show(c["file"], c.contains("password") ? &pw : nullptr);
        SCOPED_TRACE(c["file"].get<std::string>());
        EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
        // The refusal must come before any output, so that no part of a damaged test is printed.
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_FALSE(r.err.empty());
        // AddressSanitizer by default also exits with 1, so a memory error could look like a
        // proper refusal by its code alone.
        EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
        if (c.contains("stderr")) {
            EXPECT_NE(r.err.find(c["stderr"].get<std::string>()), std::string::npos) << r.err;
        }
    }
    EXPECT_GT(refused, 0);
}

}  // namespace
