// helpc: compiles a help source (UTF-8 text) into a help file (Mazovia).
//   helpc SOURCE OUTPUT
// The output is written only when the whole source compiles.

#include <cstdio>
#include <string>
#include <vector>

#include "platform/base/file.h"
#include "platform/base/replace.h"
#include "platform/ui/helpfile.h"
#include "platform/ui/helpsource.h"

namespace {

// A source is about as large as the help file it makes.
constexpr uint64_t kMaxSourceSize = mtw::THelpFile::kMaxFileSize;

// The reason of a failure for the developer's console.
std::string Why(int err) {
    if (err == mtw::kErrNotRegularFile) return "not a regular file";
    return mtw::ErrorText(err);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: helpc SOURCE OUTPUT\n");
        return 2;
    }
    const mtw::Result<std::string> source = mtw::ReadWholeFile(argv[1], kMaxSourceSize);
    if (!source) {
        std::fprintf(stderr, "helpc: cannot open %s: %s\n", argv[1], Why(source.error().err).c_str());
        return 1;
    }
    const std::string& text = *source;
    std::string image;
    std::vector<std::string> errors;
    if (!mtw::CompileHelpSource(text, &image, &errors)) {
        for (const std::string& e : errors) std::fprintf(stderr, "%s: %s\n", argv[1], e.c_str());
        return 1;
    }
    // Replaced the safe way, so a failed run never leaves half a help file
    // where the program looks for one.
    const mtw::Result<void> r = mtw::ReplaceFileContents(argv[2], image);
    if (!r) {
        std::fprintf(stderr, "helpc: cannot write %s: %s\n", argv[2], Why(r.error().err).c_str());
        return 1;
    }
    return 0;
}
