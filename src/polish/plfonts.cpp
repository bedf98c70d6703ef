#include "polish/plfonts.h"

#include <utility>

#include "polish/plglyphs.h"

namespace mtw {
namespace {

unsigned requests = 0;

std::function<void()>& Loader() {
    static std::function<void()> loader;
    return loader;
}

}  // namespace

void PlFonts() {
    ++requests;
    // Without a loader of its own (tests put one in) the program draws the
    // glyphs through the video code page.
    if (Loader()) {
        Loader()();
    } else {
        LoadPlGlyphs();
    }
}

unsigned PlFontsRequests() {
    return requests;
}

std::function<void()> SetPlFontsLoader(std::function<void()> loader) {
    return std::exchange(Loader(), std::move(loader));
}

}  // namespace mtw
