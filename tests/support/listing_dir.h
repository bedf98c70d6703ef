#pragma once
// A fixture in a fresh directory of its own (see support/temp_dir.h), with
// helpers that make the files a listing is tested on.

#include <sys/time.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_dir.h"

namespace mtw {

class TempDirTest : public testing::InTempDir {
  protected:
    // 13 May 1998, 14:02:30 local time: a date the listings show as "Maj 13, 1998  2:02pm".
    static struct tm May1998() {
        struct tm t {};
        t.tm_year = 1998 - 1900;
        t.tm_mon = 4;
        t.tm_mday = 13;
        t.tm_hour = 14;
        t.tm_min = 2;
        t.tm_sec = 30;
        return t;
    }
    // Creates a file of `size` bytes; `mtime` as local broken-down time when given.
    void MakeFile(const std::string& rel, std::size_t size = 0, const struct tm* mtime = nullptr) {
        std::ofstream(dir_.File(rel), std::ios::binary) << std::string(size, 'x');
        if (mtime) {
            struct tm t = *mtime;
            t.tm_isdst = -1;
            const time_t when = mktime(&t);
            struct timeval tv[2] = {{when, 0}, {when, 0}};
            ASSERT_EQ(utimes(dir_.File(rel).c_str(), tv), 0);
        }
    }
    void MakeDir(const std::string& rel) { std::filesystem::create_directories(dir_.File(rel)); }
    // The directory as the system spells it (temporary folders may sit behind links).
    std::string Dir() const { return std::filesystem::canonical(dir_.path()).string(); }
};

}  // namespace mtw
