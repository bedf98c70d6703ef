/*
 * Lays out the questions one after another and prints each before taking the next; the overload
 * that takes a printer name opens the port and hands it to the one that prints.
 */
#include "teacher/drukuj_test.h"

#include "model/pyt_wzor.h"
#include "platform/base/settings.h"
#include "teacher/druk.h"

namespace mtw {

std::string NazwaDrukarki() {
    auto v = SettingValue("MTW_PRINTER");
    return v && !v->empty() ? *v : std::string(kDefaultPrinter);
}

bool DrukujTest(TCollection& TestKol, std::unique_ptr<PrinterPort> port, std::string* blad) {
    PLiniaDruk L;
    TDruk druk(L, std::move(port));
    for (int i = 0; i < TestKol.Count() && druk.ok(); ++i) {
        auto* q = TestKol.AtAs<TPyt_Wzor>(i);
        // An entry that gives no question is skipped, not counted as a failure.
        if (!q) continue;
        q->Drukuj(L, druk.SzerokoscLinii());
        druk.AddLinia(L);
        druk.Drukuj();
    }
    // Done is called after a failure too, and its result alone decides; blad is written only when
    // it is false.
    const bool ok = druk.Done();
    if (!ok) *blad = druk.error();
    return ok;
}

bool DrukujTest(TCollection& TestKol, const std::string& drukarka, std::string* blad) {
    std::unique_ptr<PrinterPort> port = OpenPrinter(drukarka, blad);
    if (!port) return false;
    return DrukujTest(TestKol, std::move(port), blad);
}

}  // namespace mtw
