/*
 * Builds the print list by putting elements in front of an existing one, each owning the rest, and
 * releases it in a loop.
 */
#include "model/liniadruk.h"

#include "polish/plstd.h"

namespace mtw {

TLiniaDruk::~TLiniaDruk() {
    // Each element loses its Next before it is deleted, so its own destructor finds nothing left
    // to unlink.
    PLiniaDruk rest = std::move(Next);
    while (rest) rest = std::move(rest->Next);
}

PLiniaDruk NewPItem(const std::string& text, PLiniaDruk next) {
    if (text.empty()) return next;
    auto p = std::make_unique<TLiniaDruk>();
    p->Command = TLiniaDruk::kTekst;
    p->Name = PS(plMazovia, text);
    p->Next = std::move(next);
    return p;
}

PLiniaDruk NewPLine(PLiniaDruk next) {
    auto p = std::make_unique<TLiniaDruk>();
    p->Command = TLiniaDruk::kNowaLinia;
    p->Next = std::move(next);
    return p;
}

void DisposePItem(PLiniaDruk& p) {
    p.reset();
}

}  // namespace mtw
