// Adding and correcting a question of either kind runs the question edit
// dialog on the question's record. The two kinds differ only in how many
// answers the dialog insists on and in the title of the correct dialog.

#include "model/pyt_edycja.h"

#include <memory>
#include <string>

#include "model/pyt_wpis.h"
#include "model/pyt_wyb.h"
#include "model/tstwyb.h"
#include "platform/base/mazovia.h"
#include "platform/ui/menu.h"
#include "platform/ui/menubox.h"
#include "platform/ui/program.h"
#include "text/liczby.h"
#include "views/wykonaj.h"

namespace mtw {

namespace {

constexpr uint8_t kWymaganeWyboru = 2;
constexpr uint8_t kWymaganeWpisu = 1;

// Runs the edit dialog for question X of Y on `rec`; false when cancelled
// (then `rec` is as it was).
bool Edycja(Pytanie& rec, int32_t X, int32_t Y, const std::string& tytul, uint8_t wymagane) {
    TTstWybRekord dane = DoRekordu(rec);
    auto okno = std::make_unique<TTstWyb>(X, Y, tytul, wymagane);
    if (WykonajOknoDialogowe(std::move(okno), dane) == cmCancel) return false;
    // The record's width is not in the dialog's data and stays.
    ZRekordu(dane, rec);
    return true;
}

bool Dodaj(TPyt_Dane& q, uint16_t IlePyt, uint8_t wymagane) {
    Pytanie rec;
    if (!Edycja(rec, int32_t{IlePyt} + 1, IlePyt, MZ("Dołączanie pytania"), wymagane))
        return false;
    q.Zapisz(rec);
    return true;
}

bool Edytuj(TPyt_Dane& q, uint16_t Poz, uint16_t IleRek, const std::string& tytul,
            uint8_t wymagane) {
    Pytanie rec;
    q.Odczytaj(rec);
    if (!Edycja(rec, Poz, IleRek, tytul + DoZnaku(Poz), wymagane)) return false;
    q.Zwolnij();
    q.Zapisz(rec);
    q.Skalkuluj();
    return true;
}

// A new question: all fields zero, then the add dialog; none when cancelled.
template <class T>
std::unique_ptr<T> Nowe(uint16_t IlePyt) {
    auto q = std::make_unique<T>();
    if (!q->Dodaj(IlePyt)) return nullptr;
    q->Skalkuluj();
    return q;
}

}  // namespace

std::unique_ptr<TPyt_wyb> TPyt_wyb::Init(uint16_t IlePyt) {
    return Nowe<TPyt_wyb>(IlePyt);
}

std::unique_ptr<TPyt_Wpis> TPyt_Wpis::Init(uint16_t IlePyt) {
    return Nowe<TPyt_Wpis>(IlePyt);
}

bool TPyt_wyb::Dodaj(uint16_t IlePyt) {
    return mtw::Dodaj(*this, IlePyt, kWymaganeWyboru);
}

bool TPyt_Wpis::Dodaj(uint16_t IlePyt) {
    return mtw::Dodaj(*this, IlePyt, kWymaganeWpisu);
}

bool TPyt_wyb::Edytuj(uint16_t Poz, uint16_t IleRek) {
    return mtw::Edytuj(*this, Poz, IleRek, MZ("Poprawianie pytania wyboru numer "),
                       kWymaganeWyboru);
}

bool TPyt_Wpis::Edytuj(uint16_t Poz, uint16_t IleRek) {
    return mtw::Edytuj(*this, Poz, IleRek, MZ("Poprawianie pytania z wpisywaniem numer "),
                       kWymaganeWpisu);
}

uint16_t PodajRodzajPytan() {
    TProgram* app = TProgram::application;
    if (!app) return 0;
    auto menu = std::make_unique<TMenu>();
    menu->Add(NewItem(MZ("Pytanie wyboru"), kRodzajWyboru))
        .Add(NewItem(MZ("Pytanie z wpisywaniem"), kRodzajWpisu));
    // The box fits itself to its items, keeping the left and bottom edges.
    auto box = std::make_unique<TMenuPopup>(TRect(14, 14, 64, 15), std::move(menu));
    const uint16_t c = app->ExecView(box.get());
    return c == kRodzajWyboru || c == kRodzajWpisu ? c : 0;
}

}  // namespace mtw
