/*
 * Turns the import's messages into lines that fit a window and shows them in a scrolling text. The
 * dialog wraps the UTF-8 lines first, converts each piece for the screen and hands the result to
 * the text view. Keys, the wheel and the scroll bar all end in PrzewinDo, which keeps the view's
 * first line and the bar's value equal.
 */
#include "teacher/raport_importu.h"

#include <algorithm>
#include <memory>

#include "platform/base/mazovia.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/static_text.h"
#include "polish/plstd.h"
#include "teacher/komendy.h"
#include "views/wykonaj.h"

namespace mtw::nauczyciel {
namespace {

constexpr int kSzerokosc = 76;
constexpr int kWysokosc = 20;
// The list's columns inside the frame, the scroll bar beside them.
constexpr int kSzerokoscListy = kSzerokosc - 5;

}  // namespace

std::vector<std::string> LinieRaportu(const std::vector<std::string>& linie, int szerokosc) {
    std::vector<std::string> out;
    // At least 3, so that the two-column indent leaves room for one character and each pass
    // shortens the rest.
    const std::size_t pelna = static_cast<std::size_t>(szerokosc > 3 ? szerokosc : 3);
    for (const std::string& utf8 : linie) {
        // Mazovia has one byte per letter, so from here on sizes in bytes are widths in columns.
        std::string reszta = Utf8ToMazovia(utf8, '?');
        std::string wciecie;
        do {
            const std::size_t miejsce = pelna - wciecie.size();
            if (reszta.size() <= miejsce) {
                out.push_back(wciecie + reszta);
                break;
            }
            // The search includes the position just past the room, as a space there lets a piece
            // fill it. At width 10, "Pytanie 12 bez odpowiedzi" gives "Pytanie 12", "  bez", "
            // odpowied" and "  zi".
            std::size_t ciecie = reszta.rfind(' ', miejsce);
            // A cut at 0, from a leading space, would put out an empty piece.
            if (ciecie == std::string::npos || ciecie == 0) ciecie = miejsce;
            out.push_back(wciecie + reszta.substr(0, ciecie));
            reszta.erase(0, ciecie);
            while (!reszta.empty() && reszta[0] == ' ') reszta.erase(0, 1);
            wciecie = "  ";
        } while (!reszta.empty());
    }
    return out;
}

TTekstRaportu::TTekstRaportu(const TRect& bounds, TScrollBar* pasek,
                             std::vector<std::string> linie)
    : TView(bounds), pasek_(pasek), linie_(std::move(linie)) {
    options |= ofSelectable | ofFirstClick;
    eventMask |= evBroadcast | evMouseWheel;
    PrzewinDo(0);
}

TPalette TTekstRaportu::GetPalette() const {
    // The colours of a list's active items.
    return TPalette{26};
}

int TTekstRaportu::Najdalej() const {
    // With 30 lines in 12 rows the last start is 18; a text shorter than the view gives 0, so it
    // does not scroll.
    return std::max(static_cast<int>(linie_.size()) - size.y, 0);
}

void TTekstRaportu::PrzewinDo(int y) {
    // Set before the bar is, so that a change the bar reports back already matches gora and
    // HandleEvent does not scroll again.
    gora = std::clamp(y, 0, Najdalej());
    if (pasek_) pasek_->SetParams(gora, 0, Najdalej(), std::max(size.y - 1, 1), 1);
    DrawView();
}

void TTekstRaportu::Draw() {
    const uint8_t kolor = static_cast<uint8_t>(GetColor(1) & 0xFF);
    for (int y = 0; y < size.y; ++y) {
        TDrawBuffer b;
        b.MoveChar(0, ' ', kolor, size.x);
        const std::size_t i = static_cast<std::size_t>(gora + y);
        if (i < linie_.size()) b.MoveStr(1, linie_[i], kolor, size.x - 1);
        WriteLine(0, y, size.x, 1, b);
    }
}

void TTekstRaportu::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    const int strona = std::max(size.y - 1, 1);
    if (event.what == evKeyDown) {
        switch (event.keyDown.keyCode) {
            case kbUp:
                PrzewinDo(gora - 1);
                break;
            case kbDown:
                PrzewinDo(gora + 1);
                break;
            case kbPgUp:
                PrzewinDo(gora - strona);
                break;
            case kbPgDn:
                PrzewinDo(gora + strona);
                break;
            case kbHome:
            case kbCtrlPgUp:
                PrzewinDo(0);
                break;
            case kbEnd:
            case kbCtrlPgDn:
                PrzewinDo(Najdalej());
                break;
            default:
                // Left uncleared, so that keys such as Enter and Esc can still reach the dialog.
                return;
        }
        ClearEvent(event);
    } else if (event.what == evMouseWheel) {
        PrzewinDo(gora + event.mouse.wheel);
        ClearEvent(event);
    } else if (event.what == evBroadcast && event.message.command == cmScrollBarChanged &&
               pasek_ && event.message.infoPtr == pasek_ && pasek_->value != gora) {
        PrzewinDo(pasek_->value);
    }
}

TRaportImportu::TRaportImportu(const std::string& naglowek, const std::vector<std::string>& linie)
    : TDialog(TRect(0, 0, kSzerokosc, kWysokosc), PS(plMazovia, MZ("Raport importu"))) {
    options |= ofCentered;
    helpCtx = hcTRaportImportu;
    Insert(std::make_unique<TStaticText>(TRect(2, 2, kSzerokosc - 2, 3), PS(plMazovia, naglowek)));
    // The bar goes in before the text, whose constructor already sets its range through this
    // pointer.
    TScrollBar* pasek = Insert(std::make_unique<TScrollBar>(
        TRect(3 + kSzerokoscListy, 4, 4 + kSzerokoscListy, kWysokosc - 4)));
    std::vector<std::string> ekran;
    // Two columns less than the view: Draw starts at column 1, and one more stays blank before the
    // bar.
    for (std::string& l : LinieRaportu(linie, kSzerokoscListy - 2))
        ekran.push_back(PS(plMazovia, l));
    tekst = Insert(std::make_unique<TTekstRaportu>(
        TRect(3, 4, 3 + kSzerokoscListy, kWysokosc - 4), pasek, std::move(ekran)));
    const int x = (kSzerokosc - 10) / 2;
    Insert(std::make_unique<TButton>(TRect(x, kWysokosc - 3, x + 10, kWysokosc - 1), "OK", cmOK,
                                     bfDefault));
    // The text takes the focus, so the scrolling keys work at once.
    tekst->Select();
}

void PokazRaportImportu(const std::string& naglowek, const std::vector<std::string>& linie) {
    WykonajOknoDialogowe(std::make_unique<TRaportImportu>(naglowek, linie));
}

}  // namespace mtw::nauczyciel
