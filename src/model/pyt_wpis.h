#pragma once
// The written-answer question: the student types the answer, which must equal
// one of up to four accepted answers exactly, each with its own points, so a
// full answer and shorter or other forms can earn different scores.

#include <memory>
#include <string>
#include <string_view>

#include "model/pyt_dane.h"

namespace mtw {

class TPyt_Wpis : public TPyt_Dane {
  public:
    static constexpr uint16_t kStreamType = 10003;

    TPyt_Wpis() = default;
    static std::unique_ptr<TObject> Load(TStream& s);
    uint16_t StreamType() const override { return kStreamType; }

    // A question made from a record (the import): the record's texts, points
    // and Rozmiar, the totals derived. It never fails.
    static std::unique_ptr<TPyt_Wpis> OdczytajZPliku(const Pytanie& rec);

    // Judges a typed answer. An empty text is no answer: false, nothing
    // changes. Any other text answers the question: IlePk := the points of
    // the first accepted answer in play equal to it, else 0; true.
    bool OcenTekst(const std::string& S);

    // The worksheet form: the text, a separator line and the answers in play.
    void Drukuj(std::unique_ptr<TLiniaDruk>& Lista, uint8_t SzerL) override;
};

// Typed and accepted answers match as byte strings: case, every space and
// each Polish letter's Mazovia code count.
bool TakaSamaOdpowiedz(std::string_view typed, std::string_view accepted);

extern const TStreamRec RPyt_Wpis;

}  // namespace mtw
