#pragma once
// The print form of a question: a list of elements, each a piece of text or a
// line break. Questions lay themselves out into such a list for the printer's
// line width, and the printing object puts the lists on pages. Lists are
// built back to front: every constructor takes the element that follows.

#include <cstdint>
#include <memory>
#include <string>

namespace mtw {

struct TLiniaDruk;
using PLiniaDruk = std::unique_ptr<TLiniaDruk>;

struct TLiniaDruk {
    enum : uint8_t { kTekst = 0, kNowaLinia = 1 };

    PLiniaDruk Next;
    std::string Name;  // the text of a text piece, in the current letter standard
    uint8_t Command = kTekst;

    TLiniaDruk() = default;
    TLiniaDruk(const TLiniaDruk&) = delete;
    TLiniaDruk& operator=(const TLiniaDruk&) = delete;
    // Unlinks the rest of the list one element at a time, so that a long
    // list does not recurse once per element.
    ~TLiniaDruk();
};

// A text piece holding `text` (Mazovia) converted to the current letter
// standard, followed by `next`. An empty text makes no piece: `next` itself
// comes back.
PLiniaDruk NewPItem(const std::string& text, PLiniaDruk next);

// A line break followed by `next`.
PLiniaDruk NewPLine(PLiniaDruk next);

// Releases the whole list from `p` on.
void DisposePItem(PLiniaDruk& p);

}  // namespace mtw
