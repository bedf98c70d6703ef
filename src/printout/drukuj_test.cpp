/*
 * Takes a test's questions in order, has each lay itself out into a print list and passes that
 * list to the page printer before the next is made. The overload for a named printer opens the
 * port and hands it to the port overload, which does the printing. For UTF-8 it puts a converting
 * port in between, so layout and paging still count one byte a letter.
 */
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
    // The wrapper's own error_ has to follow the wrapped port's after each call, since its user
    // sees only the wrapper.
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

Result<void> DrukujTest(TCollection& TestKol, std::unique_ptr<PrinterPort> port) {
    PLiniaDruk L;
    TDruk druk(L, std::move(port));
    for (int i = 0; i < TestKol.Count() && druk.ok(); ++i) {
        auto* q = TestKol.AtAs<TPyt_Wzor>(i);
        if (!q) continue;
        q->Drukuj(L, druk.SzerokoscLinii());
        // Leaves L empty, so the next question starts a fresh list.
        druk.AddLinia(L);
        druk.Drukuj();
    }
    if (!druk.Done()) return Error{0, {}, druk.error()};
    return {};
}

ZnakiZUstawien ZnakiDrukarki(const std::string& drukarka) {
    const std::string& v = CurrentSettings().print_standard;
    if (v == "utf8") return {ZnakiWydruku::kUtf8, {}};
    if (v == "standard") return {ZnakiWydruku::kStandard, {}};
    // CUPS prints what it gets as UTF-8: Mazovia bytes come out as boxes.
    ZnakiZUstawien z{IsCupsPrinter(drukarka) ? ZnakiWydruku::kUtf8 : ZnakiWydruku::kStandard, {}};
    // A value that gets here matched neither name exactly: "UTF8" warns and still gets the
    // printer's default.
    if (!v.empty())
        z.ostrzezenie = std::string("Błędna wartość MTW_PRINT_STANDARD: oczekiwano utf8 albo "
                                    "standard; wydruk ") +
                        (z.znaki == ZnakiWydruku::kUtf8 ? "w UTF-8" : "bez UTF-8");
    return z;
}

Result<void> DrukujTest(TCollection& TestKol, const std::string& drukarka, ZnakiWydruku znaki,
                        const std::string& tytul) {
    Result<std::unique_ptr<PrinterPort>> port = OpenPrinter(drukarka, tytul);
    if (!port) return port.error();
    Result<void> done;
    if (znaki == ZnakiWydruku::kStandard) {
        done = DrukujTest(TestKol, std::move(*port));
    } else {
        // plStandard is shared program state: it stays Mazovia for the whole layout and goes back
        // to its earlier value even when printing fails.
        const uint8_t ekran = plStandard;
        plStandard = plMazovia;
        done = DrukujTest(TestKol, std::make_unique<Utf8Port>(std::move(*port)));
        plStandard = ekran;
    }
    if (done) return {};
    Error e = done.error();
    e.path = drukarka;
    return e;
}

}  // namespace mtw
