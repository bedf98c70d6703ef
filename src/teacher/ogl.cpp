/*
 * Lays a question and its answers out as fixed-width lines and runs the dialog that pages through
 * a collection of questions. SetData reads the question at Poz, has UlozLinie wrap it and packs
 * the lines into one record for the base class to show. Edits and additions go straight into the
 * caller's collection, and a flag remembers them so that PrzegladajPytania can report a change
 * once the dialog closes.
 */
#include "teacher/ogl.h"

#include <vector>

#include "model/pyt_dane.h"
#include "model/pyt_edycja.h"
#include "model/pyt_wpis.h"
#include "model/pyt_wyb.h"
#include "platform/base/mazovia.h"
#include "platform/ui/button.h"
#include "platform/ui/commands.h"
#include "platform/ui/desktop.h"
#include "platform/ui/msghook.h"
#include "platform/ui/program.h"
#include "polish/msglayout.h"
#include "polish/plstd.h"
#include "text/uklad_tekstu.h"
#include "views/tytul.h"

namespace mtw::nauczyciel {
namespace {

// Line numbers below are 1-based, as the dialog counts them.
class Uklad {
  public:
    explicit Uklad(TLinie& linie) : linie_(linie) {}
    bool Pelny() const { return nastepna_ > kLinieOgl; }
    void Dodaj(std::string tekst) {
        if (!Pelny()) linie_[static_cast<std::size_t>(nastepna_ - 1)] = std::move(tekst);
        // Counts on even when the line was dropped, so once full the layout stays full.
        ++nastepna_;
    }
    void Pomin() { ++nastepna_; }
    // Wraps `tekst` into the following lines; false when it ran out of them.
    bool Zawin(std::string tekst, bool kropki) {
        // An empty text takes no line at all. The loop ends because FormatujLinie2 takes the line
        // it returns off the front of `tekst`.
        while (!tekst.empty()) {
            if (Pelny()) {
                if (kropki) linie_[kLinieOgl - 1] = std::string(39, '.');
                return false;
            }
            Dodaj(FormatujLinie2(0, tekst, kSzerLiniiOgl));
        }
        return true;
    }

  private:
    TLinie& linie_;
    int nastepna_ = 1;
};

}  // namespace

TLinie UlozLinie(const Pytanie& rec) {
    TLinie linie;
    Uklad u(linie);
    u.Dodaj("Pytanie:");
    // A text of 255 characters never takes the lines the answers need, but
    // a shortage must not write past the 13.
    if (!u.Zawin(rec.Pytanie, false)) return linie;
    u.Pomin();
    u.Dodaj("Odpowiedzi:");
    // Only empty answers at the end are dropped. An empty one between two filled ones keeps its
    // line, so the letters still match the answer positions.
    int n = kIleOdpowiedzi;
    while (n > 0 && rec.Odpowiedzi[static_cast<std::size_t>(n - 1)].Odpowiedz.empty()) --n;
    for (int i = 1; i <= n; ++i) {
        // 64 + 1 is 'A', so answer 1 starts with "A) ".
        std::string tekst{static_cast<char>(64 + i), ')', ' '};
        tekst += rec.Odpowiedzi[static_cast<std::size_t>(i - 1)].Odpowiedz;
        if (!u.Zawin(std::move(tekst), true)) break;
    }
    return linie;
}

TOgl::TOgl(TCollection& pytania, bool wolnoZmieniac)
    : TKrotka(TRect(0, 0, 72, 20), PS(plMazovia, MZ("Przeglądanie pytań")), krCount),
      Pytania(&pytania),
      WolnoZmieniac(wolnoZmieniac) {
    options |= ofCentered;
    // Poz counts from 1, while the collection is indexed from 0; 0 means there is no question to
    // show.
    Poz = Pytania->Count() > 0 ? 1 : 0;
    UtworzLicznik();
    for (int j = 1; j <= kLinieOgl; ++j) {
        Odp[static_cast<std::size_t>(j - 1)] =
            Insert(std::make_unique<TStatic>(TRect(2, j, 70, j + 1), kSzerLiniiOgl));
    }
    struct Przycisk {
        TRect r;
        std::string tekst;
        uint16_t cmd;
        uint8_t rodzaj;
        uint16_t hc;
    };
    const std::vector<Przycisk> przyciski = {
        {TRect(4, 15, 16, 17), "~O~k", cmOK, bfDefault, hcOKBtn},
        {TRect(19, 15, 33, 17), PS(plMazovia, MZ("~N~astępne")), cmMNext, bfNormal, hcPPNastepne},
        {TRect(37, 15, 52, 17), "~P~oprzednie", cmMPrev, bfNormal, hcPPPoprzednie},
        {TRect(54, 15, 67, 17), "~E~dycja", cmMEdit, bfNormal, hcPPEdycja},
        {TRect(19, 17, 33, 19), "~D~opisanie", cmMAdd, bfNormal, hcPPdopisanie},
    };
    for (const Przycisk& p : przyciski) {
        auto* b = Insert(std::make_unique<TButton>(p.r, p.tekst, p.cmd, p.rodzaj));
        b->helpCtx = p.hc;
    }
    ResetCurrent();
}

void TOgl::UstalRek(int32_t N) {
    // A position out of range is ignored and the current question stays.
    if (N >= 1 && N <= IleRek()) Poz = static_cast<uint16_t>(N);
}

void TOgl::SetData(std::span<const uint8_t>) {
    // Cleared first, so an empty collection shows blank lines instead of the previous question.
    Linie = TLinie{};
    if (Poz >= 1 && Poz <= IleRek()) {
        Pytanie rec;
        // A stored base question has no texts: it shows as an empty one.
        if (auto* p = Pytania->AtAs<TPyt_Dane>(Poz - 1)) p->Odczytaj(rec);
        Linie = UlozLinie(rec);
    }
    std::vector<uint8_t> dane(RozmiarRek(), 0);
    for (std::size_t j = 0; j < Linie.size(); ++j) {
        const std::string& l = Linie[j];
        // Each line has a slot of 69 bytes, the length and then 68 characters: the third line (j =
        // 2) starts at byte 138, and the record is 13 * 69 = 897 bytes.
        uint8_t* d = &dane[j * (kSzerLiniiOgl + 1)];
        // Clipped to the slot, so a longer line cannot run into the next one.
        const std::size_t n = std::min<std::size_t>(l.size(), kSzerLiniiOgl);
        d[0] = static_cast<uint8_t>(n);
        std::copy_n(l.begin(), n, d + 1);
    }
    TKrotka::SetData(dane);
}

void TOgl::Edycja() {
    if (!WolnoZmieniac || Poz < 1 || Poz > IleRek()) return;
    auto* p = Pytania->AtAs<TPyt_Wzor>(Poz - 1);
    if (p && p->Edytuj(Poz, static_cast<uint16_t>(IleRek()))) Zmieniono_ = true;
}

void TOgl::Dopisanie() {
    if (!WolnoZmieniac) return;
    // The question would be typed in and then find no room.
    if (IleRek() >= MaxCollectionSize) {
        ShowMessage(MZ("Test ma już największą możliwą liczbę pytań."), mfInformation | mfOKButton);
        return;
    }
    const uint16_t rodzaj = PodajRodzaj();
    if (rodzaj != 1 && rodzaj != 2) return;
    // The count is taken before the insertion, so it is the number of questions already there.
    std::unique_ptr<TPyt_Wzor> nowe = NowePytanie(rodzaj, static_cast<uint16_t>(IleRek()));
    if (!nowe || !Pytania->Insert(std::move(nowe))) return;
    Zmieniono_ = true;
    // The count now includes the new question, so this moves to it at the end.
    UstalRek(IleRek());
}

uint16_t TOgl::PodajRodzaj() {
    return PodajRodzajPytan();
}

std::unique_ptr<TPyt_Wzor> TOgl::NowePytanie(uint16_t rodzaj, uint16_t IlePyt) {
    if (rodzaj == kRodzajWyboru) return TPyt_wyb::Init(IlePyt);
    if (rodzaj == kRodzajWpisu) return TPyt_Wpis::Init(IlePyt);
    return nullptr;
}

bool PrzegladajPytania(TCollection& TestKol, bool CzyAdministrator) {
    if (!CzyAdministrator) {
        ShowMessage(MZ("Prawo przeglądania i poprawiania pytań ma tylko administrator!"),
                    mfInformation | mfOKButton);
        return false;
    }
    TProgram* app = TProgram::application;
    if (!app || !TProgram::deskTop) return false;
    // ValidView may give nothing back, so the result is checked before use.
    std::unique_ptr<TOgl> ogl = app->ValidView(std::make_unique<TOgl>(TestKol, true));
    if (!ogl) return false;
    TProgram::deskTop->ExecView(ogl.get());
    // ExecView only runs the dialog; `ogl` still owns it, so the flag can be read here.
    return ogl->Modyfikowano();
}

}  // namespace mtw::nauczyciel
