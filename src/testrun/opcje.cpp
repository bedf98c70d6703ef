#include "testrun/opcje.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/base/mazovia.h"
#include "platform/ui/button.h"
#include "platform/ui/check_boxes.h"
#include "platform/ui/label.h"
#include "platform/ui/radio_buttons.h"
#include "polish/msglayout.h"
#include "polish/plstd.h"
#include "views/odmowa.h"
#include "views/pktline.h"
#include "views/tytul.h"
#include "views/wykonaj.h"

namespace mtw {

TOpcjeDane::Bytes TOpcjeDane::ToBytes() const {
    Bytes b{};
    PutRecordWord(b, 0, Losowanie);
    PutRecordWord(b, 2, Litery);
    for (std::size_t i = 0; i < Oceny.size(); ++i) b[4 + i] = Oceny[i];
    return b;
}

TOpcjeDane TOpcjeDane::FromBytes(const Bytes& b) {
    TOpcjeDane d;
    d.Losowanie = GetRecordWord(b, 0);
    d.Litery = GetRecordWord(b, 2);
    for (std::size_t i = 0; i < d.Oceny.size(); ++i) d.Oceny[i] = b[4 + i];
    return d;
}

TOpcjeDane OpcjeZNag(const TNag& nag) {
    TOpcjeDane d;
    d.Losowanie = nag.CzyLosowanie() ? 1 : 0;
    d.Litery = !nag.CzyLitera() ? 2 : nag.CzyDLitera() ? 1 : 0;
    nag.GetOceny(d.Oceny);
    return d;
}

void OpcjeDoNag(const TOpcjeDane& dane, TNag& nag) {
    nag.SetLos((dane.Losowanie & 1) != 0);
    nag.SetLit((dane.Litery & 2) == 0);
    nag.SetDLit((dane.Litery & 1) != 0);
    nag.SetOceny(dane.Oceny);
}

namespace {

// A threshold is a percentage: only digits are typed into it.
class TProgOceny : public TPktLine {
  public:
    using TPktLine::TPktLine;
    void HandleEvent(TEvent& event) override {
        FiltrujKlawisz(*this, event, "0123456789");
        TPktLine::HandleEvent(event);
    }
};

char Cyfra(int i) {
    return static_cast<char>('0' + 7 - i);
}

}  // namespace

TOpcje::TOpcje() : TEnterNextDialog(TRect(0, 0, 52, 13), "Opcje testu") {
    options |= ofCentered;
    helpCtx = hcTOpcje;

    auto* losowanie = Insert(std::make_unique<TCheckBoxes>(
        TRect(3, 3, 29, 4), std::vector<std::string>{PS(plMazovia, MZ("~L~osowanie pytań"))}));
    losowanie->helpCtx = hcTOLosowanie;
    // A label draws its text one column in, so each caption is given one
    // column more than its length: it would lose its last letter otherwise.
    Insert(std::make_unique<TLabel>(TRect(2, 2, 10, 3), "Pytania", losowanie));

    auto* numerowanie = Insert(std::make_unique<TRadioButtons>(
        TRect(3, 6, 29, 9),
        std::vector<std::string>{PS(plMazovia, MZ("~M~ałymi literami")),
                                 PS(plMazovia, MZ("~D~użymi literami")), "~C~yframi"}));
    numerowanie->helpCtx = hcTONumerowanie;
    Insert(std::make_unique<TLabel>(TRect(2, 5, 25, 6), "Numerowanie odpowiedzi", numerowanie));

    Insert(std::make_unique<TTytul>(TRect(34, 2, 40, 3), "Ocena"));
    // Seven characters: as wide as the lines below, the heading would wrap
    // at its blank and show only "%".
    Insert(std::make_unique<TTytul>(TRect(41, 2, 48, 3), "% popr."));
    for (int i = 1; i <= 5; ++i) {
        auto* linia = Insert(std::make_unique<TProgOceny>(TRect(41, i + 2, 47, i + 3), 3));
        linia->helpCtx = hcTOOcena;
        Oc[static_cast<std::size_t>(i - 1)] = linia;
        Insert(std::make_unique<TLabel>(TRect(35, i + 2, 39, i + 3),
                                        std::string{'~', Cyfra(i), '~'}, linia));
    }

    auto* ok = Insert(std::make_unique<TButton>(TRect(8, 10, 21, 12), "~O~k", cmOK, bfNormal));
    ok->helpCtx = hcOKBtn;
    auto* anuluj =
        Insert(std::make_unique<TButton>(TRect(28, 10, 42, 12), "~A~nuluj", cmCancel, bfNormal));
    anuluj->helpCtx = hcCancelBtn;
    ResetCurrent();
}

bool TOpcje::Valid(uint16_t command) {
    if (!TEnterNextDialog::Valid(command)) return false;
    if (command == cmCancel || command == cmValid) return true;
    // A threshold is a share of the points: above 100 % no run reaches the
    // grade, and the teacher would not notice until the results came in.
    for (int i = 1; i <= 5; ++i) {
        TPktLine* linia = Oc[static_cast<std::size_t>(i - 1)];
        if (linia && linia->Liczba() > 100) {
            return Odmow(*linia, MZ("Próg oceny ") + std::string(1, Cyfra(i)) +
                                     MZ(" musi być liczbą od 0 do 100!"));
        }
    }
    return true;
}

bool ZmienOpcje(TNag& nag, bool* zmieniono) {
    if (zmieniono) *zmieniono = false;
    const TOpcjeDane przed = OpcjeZNag(nag);
    TOpcjeDane::Bytes rec = przed.ToBytes();
    if (WykonajOknoDialogowe(std::make_unique<TOpcje>(), rec) == cmCancel) return false;
    OpcjeDoNag(TOpcjeDane::FromBytes(rec), nag);
    // Compared as the dialog shows them: a header written elsewhere may keep
    // the capitals bit beside digits, which means the same as without it.
    if (zmieniono) *zmieniono = !(OpcjeZNag(nag) == przed);
    return true;
}

}  // namespace mtw
