#pragma once
// What the two kinds of question share: a question text and four answers
// with their points, the totals derived from them, and the label of the
// first answer. Both kinds store the same bytes and differ only in their
// type number, their screens and how they judge an answer.

#include <cstdint>
#include <memory>
#include <string>

#include "model/pyt_wzor.h"
#include "model/pytanie.h"

namespace mtw {

class TPyt_Dane : public TPyt_Wzor {
  public:
    // Stored fields.
    FPytanie Pyt;
    // Derived and run-time fields.
    uint8_t MaxPk = 0;   // highest Pkt of all four answers
    uint8_t IlePk = 0;   // points of the answer last accepted
    uint8_t IleOdp = 0;  // answers in play: those before the first empty one
    char Znak = 'A';     // key character of the first answer: 'A' or '1'
    uint8_t Kor = 0;     // added to Znak in the shown label: 0, or 32 for small letters
    // What the answer last accepted was, for the answers journal: the chosen
    // answer (1..4, 0 for a written answer) and the label shown for it, or
    // the text as typed.
    uint8_t NrOdp = 0;
    std::string Udzielona;

    uint8_t MaxPkt() const override { return MaxPk; }
    uint8_t IlePkt() const override { return IlePk; }

    void Store(TStream& s) const override;

    // Copies the texts, points and Rozmiar into `rec`.
    void Odczytaj(Pytanie& rec) const;
    // Takes the texts (cut to 255 characters), points and Rozmiar of `rec`.
    void Zapisz(const Pytanie& rec);
    // IlePk := 0 and the totals derived from the answers again.
    void Skalkuluj();
    // Empties the texts and zeroes the points and Rozmiar.
    void Zwolnij();

    // Sets Znak and Kor for the label mode of the test's options: capital
    // letters, small letters (letters without capitals) or digits.
    void UstawEtykiety(bool CzyLitera, bool CzyDLitera);
    // The shown label of answer i (1..4), such as "b)".
    std::string Etykieta(int i) const;
    // The key and button character of answer i (1..4), such as 'B'.
    char Klawisz(int i) const { return static_cast<char>(Znak + i - 1); }

  protected:
    // Reads the stored fields after the type number and derives the totals.
    void Wczytaj(TStream& s);
    // A question of kind T read from the stream, for the kinds' loaders.
    template <class T>
    static std::unique_ptr<TObject> Wczytany(TStream& s) {
        auto p = std::make_unique<T>();
        p->Wczytaj(s);
        return p;
    }
};

}  // namespace mtw
