// The helpc tool as the build runs it: a good source gives a file the viewer
// reads; a bad one gives the reasons and leaves no file behind.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "platform/ui/helpfile.h"
#include "support/listing_dir.h"
#include "support/run_program.h"

namespace mtw {
namespace {

// Help files hold their topics as stream objects of a registered type.
const bool kRegistered = (RegisterHelpFile(), true);

const std::string kHelpc = std::string(MTW_BINARY_DIR) + "/bin/helpc";

class HelpcTool : public TempDirTest {
  protected:
    // Compiles `source` into `out`; what the tool said is in Errors().
    int Run(const std::string& source_text, const std::string& out) {
        std::ofstream("src.txt") << source_text;
        return Helpc("src.txt", out);
    }
    int Helpc(const std::string& source, const std::string& out) {
        testing::ProgramResult r = testing::RunProgram({kHelpc, source, out});
        errors_ = r.err;
        return r.exit_code;
    }
    const std::string& Errors() const { return errors_; }

  private:
    std::string errors_;
};

TEST_F(HelpcTool, CompilesASource) {
    ASSERT_EQ(Run(".topic 7\nPomoc: {tutaj:7}\n", "out.hlp"), 0) << Errors();
    auto file = THelpFile::Open("out.hlp");
    ASSERT_TRUE(file) << file.error().detail;
    EXPECT_EQ((*file)->GetTopic(7).lines[0], "Pomoc: tutaj");
    EXPECT_FALSE(std::filesystem::exists("out.hlp.tmp"));
}

TEST_F(HelpcTool, BadSourceLeavesOldFileAlone) {
    std::ofstream("out.hlp") << "old";
    EXPECT_NE(Run(".topic 7\n{x:8}\n", "out.hlp"), 0);
    EXPECT_NE(Errors().find("src.txt: line 2: cross reference to context 8 without a topic"),
              std::string::npos)
        << Errors();
    std::ifstream in("out.hlp");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
}

TEST_F(HelpcTool, MissingFileIsReported) {
    // A source that is not there: the tool fails, says so, and writes nothing.
    EXPECT_NE(Helpc("none.txt", "out.hlp"), 0);
    EXPECT_NE(Errors().find("cannot open none.txt"), std::string::npos) << Errors();
    EXPECT_FALSE(std::filesystem::exists("out.hlp"));
    EXPECT_FALSE(std::filesystem::exists("out.hlp.tmp"));
    // A help file that is not there: the viewer's open says which.
    const auto none = THelpFile::Open("none.hlp");
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.error().detail, "cannot open none.hlp");
    EXPECT_EQ(none.error().err, ENOENT);
}

}  // namespace
}  // namespace mtw
