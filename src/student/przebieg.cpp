/*
 * Sets up the run window, runs it as a dialog and clears the shared Zase afterwards.
 */
#include "student/przebieg.h"

#include <memory>

#include "testrun/tstwybt.h"
#include "views/wykonaj.h"

namespace mtw::zdajacy {

void UruchomPrzebieg(TCollection& TestKol, TNag& PytNag, bool Nauka, const std::string& nazwa,
                     uint16_t hcOkna, uint16_t hcPunkty, uint16_t suma) {
    // Set ahead of Init, so the points context is in place before the window exists.
    HelpCtxDl = hcPunkty;
    std::unique_ptr<TTstWybT> okno = TTstWybT::Init(&TestKol, &PytNag, Nauka, nazwa);
    if (!okno) return;  // the student's data were cancelled
    okno->helpCtx = hcOkna;
    okno->SumaNaglowka = suma;
    WykonajOknoDialogowe(std::move(okno));
    Zase = nullptr;
}

}  // namespace mtw::zdajacy
