/*
 * Counts each request for the Polish glyphs, then passes it to the loader.
 */
#include "polish/plfonts.h"

#include "polish/plglyphs.h"

namespace mtw {
namespace {

unsigned requests = 0;

}  // namespace

void PlFonts() {
    ++requests;
    LoadPlGlyphs();
}

unsigned PlFontsRequests() {
    return requests;
}

}  // namespace mtw
