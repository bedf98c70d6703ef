#pragma once
// Each test works in a fresh directory of its own, made current for the test
// and removed afterwards.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace mtw {

class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = std::filesystem::current_path();
        std::string tmpl = (std::filesystem::temp_directory_path() / "mtw-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = std::filesystem::canonical(tmpl);
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }

    // Creates a file of `size` bytes; `mtime` as local broken-down time when given.
    void MakeFile(const std::string& rel, std::size_t size = 0, const struct tm* mtime = nullptr) {
        std::ofstream(dir_ / rel, std::ios::binary) << std::string(size, 'x');
        if (mtime) {
            struct tm t = *mtime;
            t.tm_isdst = -1;
            const time_t when = mktime(&t);
            struct timeval tv[2] = {{when, 0}, {when, 0}};
            ASSERT_EQ(utimes((dir_ / rel).c_str(), tv), 0);
        }
    }
    void MakeDir(const std::string& rel) { std::filesystem::create_directories(dir_ / rel); }
    std::string Dir() const { return dir_.string(); }

    std::filesystem::path old_;
    std::filesystem::path dir_;
};

}  // namespace mtw
