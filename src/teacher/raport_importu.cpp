#include "teacher/raport_importu.h"

#include <memory>

#include "platform/base/mazovia.h"
#include "platform/ui/button.h"
#include "platform/ui/listbox.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/static_text.h"
#include "polish/plstd.h"
#include "teacher/komendy.h"
#include "views/wykonaj.h"

namespace mtw {
namespace {

constexpr int kSzerokosc = 76;
constexpr int kWysokosc = 20;
// The list's columns inside the frame, the scroll bar beside them.
constexpr int kSzerokoscListy = kSzerokosc - 5;

}  // namespace

std::vector<std::string> LinieRaportu(const std::vector<std::string>& linie, int szerokosc) {
    std::vector<std::string> out;
    const std::size_t pelna = static_cast<std::size_t>(szerokosc > 3 ? szerokosc : 3);
    for (const std::string& utf8 : linie) {
        std::string reszta = Utf8ToMazovia(utf8, '?');
        std::string wciecie;
        do {
            const std::size_t miejsce = pelna - wciecie.size();
            if (reszta.size() <= miejsce) {
                out.push_back(wciecie + reszta);
                break;
            }
            std::size_t ciecie = reszta.rfind(' ', miejsce);
            if (ciecie == std::string::npos || ciecie == 0) ciecie = miejsce;
            out.push_back(wciecie + reszta.substr(0, ciecie));
            reszta.erase(0, ciecie);
            while (!reszta.empty() && reszta[0] == ' ') reszta.erase(0, 1);
            wciecie = "  ";
        } while (!reszta.empty());
    }
    return out;
}

TRaportImportu::TRaportImportu(const std::string& naglowek, const std::vector<std::string>& linie)
    : TDialog(TRect(0, 0, kSzerokosc, kWysokosc), PS(plMazovia, MZ("Raport importu"))) {
    options |= ofCentered;
    helpCtx = hcTRaportImportu;
    Insert(std::make_unique<TStaticText>(TRect(2, 2, kSzerokosc - 2, 3), PS(plMazovia, naglowek)));
    TScrollBar* pasek = Insert(std::make_unique<TScrollBar>(
        TRect(3 + kSzerokoscListy, 4, 4 + kSzerokoscListy, kWysokosc - 4)));
    lista = Insert(
        std::make_unique<TListBox>(TRect(3, 4, 3 + kSzerokoscListy, kWysokosc - 4), 1, pasek));
    std::vector<std::string> ekran;
    for (std::string& l : LinieRaportu(linie, kSzerokoscListy - 2))
        ekran.push_back(PS(plMazovia, l));
    lista->NewList(std::move(ekran));
    const int x = (kSzerokosc - 10) / 2;
    Insert(std::make_unique<TButton>(TRect(x, kWysokosc - 3, x + 10, kWysokosc - 1), "OK", cmOK,
                                     bfDefault));
    lista->Select();
}

void PokazRaportImportu(const std::string& naglowek, const std::vector<std::string>& linie) {
    WykonajOknoDialogowe(std::make_unique<TRaportImportu>(naglowek, linie));
}

}  // namespace mtw
