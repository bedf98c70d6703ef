#include "platform/base/install_places.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "support/file_test.h"

namespace mtw {
namespace {

class InstallPlaces : public testing::FileTest {
  protected:
    // A folder laid out as `layout` says: bin with share/mtw beside it (an
    // install), the same with the build's cache (the build folder), or a
    // folder of another name.
    std::string Lay(const std::string& name, bool share, bool cache, const char* bin = "bin") {
        const std::string root = Path(name);
        std::filesystem::create_directories(root + "/" + bin);
        if (share) std::filesystem::create_directories(root + "/share/mtw");
        if (cache) WriteFile(root + "/CMakeCache.txt", "");
        return root;
    }
};

TEST_F(InstallPlaces, AProgramIsInstalledUnderThePrefixOfItsBinBesideShareMtw) {
    const struct {
        const char* what;
        std::string program_dir;
        std::optional<std::string> prefix;
    } cases[] = {
        {"an install", Lay("opt", true, false) + "/bin", Path("opt")},
        {"the build folder", Lay("build", true, true) + "/bin", std::nullopt},
        {"no share/mtw", Lay("gola", false, false) + "/bin", std::nullopt},
        {"not a bin", Lay("inne", true, false, "programy") + "/programy", std::nullopt},
        {"unknown place", "", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(InstallPrefixOf(c.program_dir), c.prefix) << c.what;
}

TEST(InstallPlacesOfPrefix, UsrKeepsItsFilesInEtcAndVarOthersUnderThemselves) {
    EXPECT_EQ(SettingFileOfPrefix("/usr"), "/etc/mtw.conf");
    EXPECT_EQ(ResultsDirOfPrefix("/usr"), "/var/lib/mtw");
    EXPECT_EQ(SettingFileOfPrefix("/usr/local"), "/usr/local/etc/mtw.conf");
    EXPECT_EQ(ResultsDirOfPrefix("/usr/local"), "/usr/local/var/lib/mtw");
    EXPECT_EQ(SettingFileOfPrefix("/opt/mtw"), "/opt/mtw/etc/mtw.conf");
    EXPECT_EQ(ResultsDirOfPrefix("/opt/mtw"), "/opt/mtw/var/lib/mtw");
}

// The test programs run from the build folder's tests/: not installed, so
// the machine's file and their own folder, as ever.
TEST(InstallPlacesOfThisProgram, TheBuildsProgramsAreNotInstalled) {
    EXPECT_EQ(InstallPrefix(), std::nullopt);
    EXPECT_EQ(MachineSettingFile(), "/etc/mtw.conf");
    EXPECT_EQ(ShippedDataDir(), std::nullopt);
    EXPECT_FALSE(DefaultResultsDir().empty());
}

}  // namespace
}  // namespace mtw
