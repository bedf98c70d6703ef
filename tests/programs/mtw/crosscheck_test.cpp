// Test files written byte by byte by a separate writer (mtwgen.py, which
// shares no code with the program) must be shown exactly by `mtw show --json`,
// and every damaged variant of them must be refused with exit code 1.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

using nlohmann::json;

// Has a Python writer make test files in a temporary directory, asks the program to show them, and
// compares the results with the writer's manifest. The fixture parses manifest.json, whose entries
// give a file, the expected exit code and, where they apply, a password, the expected JSON and a
// piece of the error text. One test takes the entries with exit code 0, the other takes the rest.
// kKey goes to the writer as an argument and to the program through MTW_PASSWORD_KEY, so both work
// under the same password key.
constexpr const char* kKey = "0BADF00D";

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

using Outcome = mtw::testing::ProgramResult;

Outcome Show(const std::string& file, const std::string* password) {
    std::vector<std::string> argv = {MTW_BINARY_DIR "/bin/mtw", "show", "--json"};
    mtw::testing::RunOptions options;
    options.env = {std::string("MTW_PASSWORD_KEY=") + kKey};
    // A null pointer leaves the option out, while an empty string still sends a bare line end, so
    // "no password" and "empty password" are different runs.
    if (password) {
        argv.push_back("--password-stdin");
        options.input = *password + "\n";
    }
    argv.push_back(file);
    return mtw::testing::RunProgram(argv, options);
}

// The questions as they show without the key: a choice question's answers
// without their points, a written-answer question without its answers.
json WithoutKey(json questions) {
    for (json& q : questions) {
        if (q["kind"] != "choice") {
            q["answers"] = json::array();
            continue;
        }
        for (json& a : q["answers"]) a.erase("points");
    }
    return questions;
}

class CrossCheck : public mtw::testing::InTempDir {
  protected:
    void SetUp() override {
        const mtw::testing::ProgramResult gen = mtw::testing::RunProgram(
            {"python3", MTW_SOURCE_DIR "/tests/programs/mtw/mtwgen.py", ".", kKey});
        ASSERT_EQ(gen.exit_code, 0) << "the independent writer failed: " << gen.err;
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
        SCOPED_TRACE(c["file"].get<std::string>() +
                     (c.contains("password") ? " with password" : ""));
        ASSERT_EQ(r.exit_code, 0) << r.err;
        json got = json::parse(r.out, nullptr, false);
        ASSERT_FALSE(got.is_discarded()) << r.out;
        const json& want = c["expect"];
        ASSERT_TRUE(got.contains("file_header"));
        EXPECT_EQ(got["file_header"], want["file_header"]);
        if (want.contains("questions")) {
            EXPECT_EQ(got["options"], want["options"]);
            // A test with an administrator password keeps its key from the
            // user password and from no password at all.
            const bool hidden = want["file_header"]["admin_password"].get<bool>();
            EXPECT_EQ(got.value("key_hidden", false), hidden);
            EXPECT_EQ(got["questions"], hidden ? WithoutKey(want["questions"]) : want["questions"]);
        } else {
            EXPECT_FALSE(got.contains("questions")) << "a locked test showed its questions";
        }
        ++checked;
    }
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
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_FALSE(r.err.empty());
        // A sanitizer report can also end a program with code 1, so the exit code alone would not
        // tell a crash from a refusal.
        EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
        if (c.contains("stderr")) {
            EXPECT_NE(r.err.find(c["stderr"].get<std::string>()), std::string::npos) << r.err;
        }
    }
    EXPECT_GT(refused, 0);
}

}  // namespace
