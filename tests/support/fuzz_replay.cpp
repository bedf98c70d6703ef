// Runs a fuzz target over the inputs it keeps (its seed corpus) without
// libFuzzer: the ordinary build compiles every target this way, so a target
// that no longer fits the code it feeds fails the build, and the suite
// replays the kept inputs under the sanitizers like any other test.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_target.h"

namespace {

std::vector<std::filesystem::path> Inputs(const std::filesystem::path& where) {
    std::vector<std::filesystem::path> out;
    if (std::filesystem::is_directory(where)) {
        for (const auto& e : std::filesystem::directory_iterator(where))
            if (e.is_regular_file()) out.push_back(e.path());
        std::sort(out.begin(), out.end());
    } else {
        out.push_back(where);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t runs = 0;
    for (int i = 1; i < argc; ++i) {
        for (const std::filesystem::path& p : Inputs(argv[i])) {
            std::ifstream in(p, std::ios::binary);
            if (!in) {
                std::fprintf(stderr, "cannot read %s\n", p.c_str());
                return 1;
            }
            const std::string bytes{std::istreambuf_iterator<char>(in), {}};
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            ++runs;
        }
    }
    // The empty input is one every reader must take.
    static const uint8_t kNone = 0;
    LLVMFuzzerTestOneInput(&kNone, 0);
    std::printf("%zu kept inputs replayed\n", runs);
    return runs > 0 ? 0 : 1;
}
