#include "polish/plfonts.h"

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
    if (Loader()) Loader()();
}

unsigned PlFontsRequests() {
    return requests;
}

void SetPlFontsLoader(std::function<void()> loader) {
    Loader() = std::move(loader);
}

}  // namespace mtw
