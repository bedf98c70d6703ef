#pragma once
// The choice question: a text and two to four answers shown with labels, of
// which the student picks one by its key or button. The picked answer's
// points are the score; the maximum is the highest points of any answer, so
// several answers may earn full or partial points.

#include <memory>

#include "model/pyt_dane.h"

namespace mtw {

class TPyt_wyb : public TPyt_Dane {
  public:
    static constexpr uint16_t kStreamType = 1001;

    TPyt_wyb() = default;
    // Reads the stored fields and derives the totals.
    static std::unique_ptr<TObject> Load(TStream& s);
    uint16_t StreamType() const override { return kStreamType; }

    // Accepts the answer whose key character is `c` (letters of either case):
    // IlePk := its points and true; false for any key that is not one of the
    // answers in play.
    bool WybierzZnak(char c);

    // The worksheet form: the text, a separator line and the answers in play.
    void Drukuj(std::unique_ptr<TLiniaDruk>& Lista, uint8_t SzerL) override;
};

extern const TStreamRec RPyt_Wyb;

}  // namespace mtw
