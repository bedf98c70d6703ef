/*
 * Asks for a password in a modal dialog. GetPass runs TTVPass on a zeroed record and reads back a
 * length byte followed by the characters. TPassLine masks the text while drawing and checks its
 * length on closing.
 */
#include "views/tvpass.h"

#include <memory>
#include <utility>
#include <vector>

#include "platform/base/mazovia.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "polish/msglayout.h"
#include "polish/plstd.h"
#include "views/odmowa.h"
#include "views/wykonaj.h"

namespace mtw {

void TPassLine::Draw() {
    std::string stars(data.size(), '*');
    // The base class draws whatever `data` holds, so the stars take its place for the call;
    // without the second swap they would become the password.
    std::swap(data, stars);
    TInputLine::Draw();
    std::swap(data, stars);
}

bool TPassLine::Valid(uint16_t command) {
    if (command == cmCancel) return true;
    if (command != cmValid && !data.empty() && data.size() < 4) {
        return Odmow(*this, MZ("Minimalna długość hasła to 4 znaki!"));
    }
    return TInputLine::Valid(command);
}

// The width follows the prompt: 6 characters and a Dlugosc of 20 give 38 columns, with the line
// from 12 to 34, two columns wider than the text.
TTVPass::TTVPass(const std::string& Napis, uint8_t Dlugosc, uint16_t hcd, uint16_t hcl)
    : TDialog(TRect(0, 0, static_cast<int>(Napis.size()) + Dlugosc + 12, 7),
              PS(plMazovia, MZ("Hasło"))) {
    const int l = static_cast<int>(Napis.size());
    const int w = size.x;
    options |= ofCentered;
    helpCtx = hcd;
    // The line goes in before its label, which needs the pointer to it.
    Linia = Insert(std::make_unique<TPassLine>(TRect(l + 6, 2, l + Dlugosc + 8, 3), Dlugosc));
    Linia->helpCtx = hcl;
    if (!Napis.empty()) {
        Insert(std::make_unique<TLabel>(TRect(2, 2, l + 4, 3), PS(plMazovia, Napis), Linia));
    }
    const int x = (w - 8 + 1) / 2;
    auto ok = std::make_unique<TButton>(TRect(x, 4, x + 8, 6), "~O~k", cmOK, bfDefault);
    ok->helpCtx = hcOKBtn;
    Insert(std::move(ok));
    Insert(std::make_unique<TButton>(TRect(x + 8, 4, x + 18, 6), "~P~omoc", cmHelp, bfNormal));
    Linia->Select();
}

bool GetPass(const std::string& prompt, std::string& text, uint16_t H1, uint16_t H2) {
    auto dialog = std::make_unique<TTVPass>(prompt, 20, H1, H2);
    // The size has to be read here, before the dialog is moved away.
    std::vector<uint8_t> rec(dialog->DataSize(), 0);
    if (WykonajOknoDialogowe(std::move(dialog), rec) == cmCancel) return false;
    text.assign(reinterpret_cast<const char*>(rec.data()) + 1, rec[0]);
    return true;
}

}  // namespace mtw
