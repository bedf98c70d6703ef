/*
 * Builds the description of a test piece by piece and shows it in a message box. Each pointer is
 * tested before use, so a missing object keeps its labels and only leaves the value blank, 0 or
 * NIE.
 */
#include "testrun/info_testu.h"

#include "model/tnagtst.h"
#include "platform/base/mazovia.h"
#include "platform/stream/collection.h"
#include "platform/ui/commands.h"
#include "platform/ui/filecoll.h"
#include "polish/msgpl.h"
#include "text/data_czas.h"
#include "text/liczby.h"

namespace mtw {
namespace {

// Pads but does not cut: 7 becomes 07, while 100 stays 100.
std::string DwieCyfry(int64_t v) {
    std::string s = std::to_string(v);
    while (s.size() < 2) s.insert(s.begin(), '0');
    return s;
}

}  // namespace

// 3725 seconds split into 1, 2 and 5, giving 01:02:05.
std::string Data2Str(int32_t sekundy) {
    const int64_t s = sekundy;
    const int64_t h = s / 3600;
    const int64_t m = (s - h * 3600) / 60;
    const int64_t r = s - h * 3600 - m * 60;
    return DwieCyfry(h) + ":" + DwieCyfry(m) + ":" + DwieCyfry(r);
}

std::string DHasla(const TNagTst* TstNag, int Nr) {
    return TstNag && TstNag->IsPass(Nr) ? "TAK" : "NIE";
}

std::string CZapisano(bool CzyZapisano) {
    return CzyZapisano ? "Zapisane" : "Modyfikowane";
}

std::string TekstInfo(const TNagTst* TstNag, const TCollection* TestKol,
                      const std::string* NazwaPliku, bool CzyZapisano) {
    std::string t = MZ("Nazwa testu: ");
    // The name comes in the disk's spelling and must be converted before it joins Mazovia text.
    if (NazwaPliku) t += DiskNameToText(*NazwaPliku);
    t += "\r\r";
    t += MZ("Utworzono:    ");
    if (TstNag) t += DajCzasS(TstNag->Nag.DataT);
    t += '\r';
    t += MZ("Modyfikowano: ");
    if (TstNag) t += DajCzasS(TstNag->Nag.DataM);
    t += '\r';
    t += MZ("Czas pracy:   ");
    if (TstNag) t += Data2Str(TstNag->Nag.CzasP);
    t += "\r\r";
    t += MZ("Ilość pytań: ");
    t += DoZnaku(TestKol ? static_cast<int32_t>(TestKol->Count()) : 0);
    t += "\r\r";
    t += MZ("Hasło użytkownika:    ") + DHasla(TstNag, 1) + '\r';
    t += MZ("Hasło administratora: ") + DHasla(TstNag, 2) + "\r\r";
    t += MZ("Status: ") + CZapisano(CzyZapisano);
    // Cutting takes from the end, so a very long file name costs the status line first.
    return CutStr(t);
}

void InfoTestu(const TNagTst* TstNag, const TCollection* TestKol, const std::string* NazwaPliku,
               bool CzyZapisano) {
    MessageBoxRect(TRect(10, 2, 70, 20), TekstInfo(TstNag, TestKol, NazwaPliku, CzyZapisano),
                   mfInformation | mfOKButton);
}

}  // namespace mtw
