#include "printout/drukuj_test.h"

#include "model/pyt_wzor.h"
#include "platform/base/mazovia.h"
#include "platform/base/settings.h"
#include "polish/plstd.h"
#include "printout/druk.h"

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

ZnakiZUstawien ZnakiDrukarki() {
    const std::string& v = CurrentSettings().print_standard;
    if (v.empty()) return {};
    if (v == "utf8") return {ZnakiWydruku::kUtf8, {}};
    return {ZnakiWydruku::kStandard,
            "Błędna wartość MTW_PRINT_STANDARD: oczekiwano utf8; wydruk bez UTF-8"};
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

}  // namespace mtw
