// helpc: compiles a help source (UTF-8 text) into a help file (Mazovia).
//   helpc SOURCE OUTPUT
// The output is written only when the whole source compiles.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/helpsource.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: helpc SOURCE OUTPUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "helpc: cannot open %s\n", argv[1]);
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string image;
    std::vector<std::string> errors;
    if (!mtw::CompileHelpSource(text.str(), &image, &errors)) {
        for (const std::string& e : errors) std::fprintf(stderr, "%s: %s\n", argv[1], e.c_str());
        return 1;
    }
    // Written beside the target and renamed over it, so a failed run never
    // leaves half a help file where the program looks for one.
    const std::string tmp = std::string(argv[2]) + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(image.data(), static_cast<std::streamsize>(image.size()));
        out.close();
        if (!out) {
            std::fprintf(stderr, "helpc: cannot write %s\n", tmp.c_str());
            std::remove(tmp.c_str());
            return 1;
        }
    }
    if (std::rename(tmp.c_str(), argv[2]) != 0) {
        std::fprintf(stderr, "helpc: cannot write %s\n", argv[2]);
        std::remove(tmp.c_str());
        return 1;
    }
    return 0;
}
