#include "printout/drukuj_test.h"

#include <optional>

#include "model/pyt_wzor.h"
#include "platform/base/mazovia.h"
#include "platform/base/settings.h"
#include "polish/plstd.h"
#include "printout/druk.h"
#include "views/info.h"

namespace mtw {
namespace {

// A printer that takes UTF-8: every byte of Mazovia sent becomes its letter.
class Utf8Port : public PrinterPort {
  public:
    explicit Utf8Port(std::unique_ptr<PrinterPort> to) : to_(std::move(to)) {}
    bool Write(std::string_view bytes) override { return Keep(to_->Write(MazoviaToUtf8(bytes))); }
    bool Close() override { return Keep(to_->Close()); }

  private:
    bool Keep(bool ok) {
        error_ = to_->error();
        return ok;
    }
    std::unique_ptr<PrinterPort> to_;
};

}  // namespace

std::string NazwaDrukarki() {
    const std::string& v = CurrentSettings().printer;
    return !v.empty() ? v : std::string(kDefaultPrinter);
}

bool DrukujTest(TCollection& TestKol, std::unique_ptr<PrinterPort> port, std::string* blad) {
    PLiniaDruk L;
    TDruk druk(L, std::move(port));
    for (int i = 0; i < TestKol.Count() && druk.ok(); ++i) {
        auto* q = TestKol.AtAs<TPyt_Wzor>(i);
        if (!q) continue;
        q->Drukuj(L, druk.SzerokoscLinii());
        druk.AddLinia(L);
        druk.Drukuj();
    }
    const bool ok = druk.Done();
    if (!ok) *blad = druk.error();
    return ok;
}

ZnakiWydruku ZnakiDrukarki(const std::function<void(const std::string&)>& zglos) {
    const std::string& v = CurrentSettings().print_standard;
    if (v.empty()) return ZnakiWydruku::kStandard;
    if (v == "utf8") return ZnakiWydruku::kUtf8;
    zglos("Błędna wartość MTW_PRINT_STANDARD: oczekiwano utf8; wydruk bez UTF-8");
    return ZnakiWydruku::kStandard;
}

bool DrukujTest(TCollection& TestKol, const std::string& drukarka, ZnakiWydruku znaki,
                std::string* blad) {
    std::unique_ptr<PrinterPort> port = OpenPrinter(drukarka, blad);
    if (!port) return false;
    if (znaki == ZnakiWydruku::kStandard) return DrukujTest(TestKol, std::move(port), blad);
    const uint8_t ekran = plStandard;
    plStandard = plMazovia;
    const bool ok = DrukujTest(TestKol, std::make_unique<Utf8Port>(std::move(port)), blad);
    plStandard = ekran;
    return ok;
}

bool DrukujTest(TCollection& TestKol, const std::string& drukarka, std::string* blad) {
    // Told once, in a message box while the program runs.
    static bool told = false;
    const ZnakiWydruku znaki = ZnakiDrukarki([](const std::string& utf8) {
        if (told) return;
        told = true;
        ShowBlad(Utf8ToMazovia(utf8));
    });
    return DrukujTest(TestKol, drukarka, znaki, blad);
}

}  // namespace mtw
