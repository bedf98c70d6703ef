/*
 * Runs the warning about the results folder through combinations of setting and writability. A
 * text may come back only when the setting is absent or empty and the folder cannot be written.
 * That text must then name the folder, the setting and the configuration file.
 */
#include "records/katalog_wynikow.h"

#include <gtest/gtest.h>

#include "platform/base/mazovia.h"

namespace mtw {
namespace {

TEST(ResultsFolderWarning, OnlyForTheProgramsOwnUnwritableFolderWithNoSetting) {
    const struct {
        std::optional<std::string> setting;
        bool writable;
        bool warned;
    } cases[] = {
        {std::nullopt, false, true},  {std::string(), false, true},
        {std::nullopt, true, false},  {std::string("/mnt/wyniki"), false, false},
        {std::string("/mnt/wyniki"), true, false},
    };
    for (const auto& c : cases) {
        const auto w = OstrzezenieWynikow(c.setting, "/usr/bin", c.writable);
        EXPECT_EQ(w.has_value(), c.warned) << c.setting.value_or("(unset)") << " " << c.writable;
        // Without a warning there is no text to search, and dereferencing `w` would be undefined.
        if (!w) continue;
        const std::string text = MazoviaToUtf8(*w);
        EXPECT_NE(text.find("/usr/bin"), std::string::npos) << text;
        EXPECT_NE(text.find("MTW_RESULTS_DIR"), std::string::npos) << "names the setting";
        EXPECT_NE(text.find("/etc/mtw.conf"), std::string::npos) << "and where it goes";
    }
}

}  // namespace
}  // namespace mtw
