#include "model/pyt_uklad.h"

#include <algorithm>

#include "platform/base/mazovia.h"
#include "platform/ui/desktop.h"
#include "platform/ui/event.h"
#include "text/uklad_tekstu.h"

namespace mtw {

uint8_t RPrz = 0;

namespace {

// The counter's place on the bottom frame row ends at column 20; the frame
// corner needs the column after it.
constexpr int kMinSzerLicznika = 21;
// Texts are wrapped for the window width less 8, and never narrower than 10.
constexpr int kMarginesy = 8;
constexpr int kMinSzerTekstu = 10;
// The acknowledge button leaves 5 columns on each side and wants a blank
// on each side of its title besides its shadow.
constexpr int kBokiPotwierdzenia = 10;
constexpr int kWokolTytulu = 3;

}  // namespace

int ZawinTekst(uint8_t Linia1, uint8_t Linia2, std::string& Lancuch, int DlLini) {
    const uint8_t szer = static_cast<uint8_t>(std::clamp(DlLini, kMinSzerTekstu, 250));
    uint8_t margines = std::min<uint8_t>(Linia1, 5);
    const uint8_t dalej = std::min<uint8_t>(Linia2, 5);
    std::string reszta = Lancuch;
    std::string wynik;
    int linie = 0;
    do {
        // FormatujLinie cuts its margin and text at 255 characters, but a
        // line depends only on its first width + 1 characters: hand it a
        // piece that the cut cannot reach and put the rest back behind it.
        const std::size_t kawalek = kMaxStr - margines;
        std::string tekst = reszta.substr(0, kawalek);
        std::string ogon = reszta.size() > kawalek ? reszta.substr(kawalek) : std::string();
        std::string linia = FormatujLinie2(margines, tekst, szer);
        reszta = tekst + ogon;
        if (linie > 0) wynik += '\r';
        wynik += linia;
        ++linie;
        margines = dalej;
    } while (!reszta.empty());
    Lancuch = std::move(wynik);
    return linie;
}

int NajmniejszaSzerokosc(DolEkranu dol, int IleOdp) {
    int w = std::max(kMinSzerLicznika, kMinSzerTekstu + kMarginesy);
    switch (dol) {
        case DolEkranu::kPrzyciski:
            // n buttons and n + 1 gaps of at least one column, within the
            // two frame columns.
            w = std::max(w, 2 + (kSzerPrzycisku + 1) * IleOdp + 1);
            break;
        case DolEkranu::kPotwierdzenie:
            w = std::max(w, kBokiPotwierdzenia + CStrLen(MZ(kTytulPotwierdzenia)) + kWokolTytulu);
            break;
        case DolEkranu::kWpis:
            break;
    }
    return w;
}

int SzerokoscEkranu(int chciana, DolEkranu dol, int IleOdp, int SzerPulpitu) {
    const int najmniej = NajmniejszaSzerokosc(dol, IleOdp);
    int w = std::max(chciana, najmniej);
    // A window wider than the desktop would lose the ends of its lines.
    if (w > SzerPulpitu) w = std::max(SzerPulpitu, najmniej);
    return w;
}

uint8_t OdstepPrzyciskow(int W, int IleOdp) {
    const int licznik = W - 2 - kSzerPrzycisku * IleOdp;
    const int mianownik = IleOdp + 1;
    if (licznik <= 0) return 0;
    return static_cast<uint8_t>(std::min((2 * licznik + mianownik) / (2 * mianownik), 255));
}

TRect MiejscePrzycisku(int i, int rprz, int H) {
    return TRect((i - 1) * kSzerPrzycisku + rprz * i, H - 4, i * kSzerPrzycisku + rprz * i, H - 2);
}

namespace {

// Adds a text to the text part: its rows, then the empty row after it.
void Dodaj(UkladPytania& u, std::string tekst, int linie, bool wybrane) {
    u.Bloki.push_back({std::move(tekst), u.Tresc, linie, wybrane});
    u.Tresc += linie + 1;
}

}  // namespace

UkladPytania UkladWyboru(const Pytanie& p, int IleOdp, const std::vector<std::string>& Etykiety,
                         const std::vector<bool>& Wybrane, int SzerOkna, DolEkranu dol) {
    UkladPytania u;
    u.Szer = SzerOkna;
    u.Dol = dol == DolEkranu::kWpis ? kDolWpisu : kDolPrzyciskow;
    std::string pytanie = p.Pytanie;
    const int d0 = ZawinTekst(4, 0, pytanie, SzerOkna - kMarginesy);
    Dodaj(u, std::move(pytanie), d0, false);
    IleOdp = std::clamp(IleOdp, 0, kIleOdpowiedzi);
    for (int i = 0; i < IleOdp; ++i) {
        const auto k = static_cast<std::size_t>(i);
        std::string odp = (k < Etykiety.size() ? Etykiety[k] : std::string()) + " " +
                          p.Odpowiedzi[k].Odpowiedz;
        const int di = ZawinTekst(0, 3, odp, SzerOkna - kMarginesy);
        Dodaj(u, std::move(odp), di, k < Wybrane.size() && Wybrane[k]);
    }
    return u;
}

UkladPytania UkladWpisu(const Pytanie& p, int SzerOkna) {
    UkladPytania u;
    u.Szer = SzerOkna;
    u.Dol = kDolWpisu;
    std::string pytanie = p.Pytanie;
    const int d0 = ZawinTekst(0, 0, pytanie, SzerOkna - kMarginesy);
    u.Bloki.push_back({std::move(pytanie), 0, d0, false});
    // The input line sits two rows under the text, which ends the text part.
    u.Tresc = d0;
    return u;
}

Miejsce Rozmiesc(const UkladPytania& u, TPoint Pulpit) {
    Miejsce m;
    m.Tresc = u.Tresc;
    const int wys = u.Wys();
    int h = wys;
    if (h > Pulpit.y) h = std::max(Pulpit.y, kGora + std::min(u.Tresc, kMinWidoczne) + u.Dol);
    h = std::min(h, wys);
    m.Widoczne = h - kGora - u.Dol;
    // Half the free room, rounded towards zero (rows as on the screen of 25
    // rows); a window larger than the desktop starts at its corner rather
    // than off it.
    const int x = std::max(0, (Pulpit.x - u.Szer) / 2);
    const int y = DesktopRow(Pulpit.y, h);
    m.Okno = TRect(x, y, x + u.Szer, y + h);
    return m;
}

}  // namespace mtw
