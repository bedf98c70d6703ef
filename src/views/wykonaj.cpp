#include "views/wykonaj.h"

#include "platform/ui/desktop.h"
#include "platform/ui/program.h"

namespace mtw {

uint16_t WykonajOknoDialogowe(std::unique_ptr<TDialog> Okno, std::span<uint8_t> Dane) {
    TProgram* app = TProgram::application;
    if (!app || !TProgram::deskTop || !Okno) return cmCancel;
    // A record shorter than the dialog's data is a caller's mistake; running
    // the dialog would read or write past it.
    if (!Dane.empty() && Dane.size() < Okno->DataSize()) return cmCancel;
    std::unique_ptr<TDialog> okno = app->ValidView(std::move(Okno));
    if (!okno) return cmCancel;
    if (!Dane.empty()) okno->SetData(Dane);
    const uint16_t result = TProgram::deskTop->ExecView(okno.get());
    if (result != cmCancel && !Dane.empty()) okno->GetData(Dane);
    return result;
}

}  // namespace mtw
