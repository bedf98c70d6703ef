#pragma once
// A test in a fresh temporary directory, with helpers to put bytes into a
// file and take them out as they are.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "support/temp_dir.h"

namespace mtw::testing {

// The names in folder `dir`: what a step left behind shows beside the files
// it was to leave.
inline std::set<std::string> Names(const std::string& dir) {
    std::set<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        out.insert(e.path().filename().string());
    return out;
}

class FileTest : public InTempDir {
  protected:
    const std::string& Dir() const { return dir_.path(); }
    std::string Path(const std::string& name) const { return dir_.File(name); }

    static void WriteFile(const std::string& path, const std::string& bytes) {
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    static std::string ReadFile(const std::string& path) {
        std::ifstream f(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
};

}  // namespace mtw::testing
