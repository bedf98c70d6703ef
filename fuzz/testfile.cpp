// The test file reader on arbitrary bytes: it must refuse or accept without
// a crash, a leak or a hang, and a test it accepts must survive being written
// and read again.

#include "fuzz_target.h"

#include <cstdint>
#include <cstdlib>

#include "model/haslo.h"
#include "model/plik_testu.h"
#include "platform/stream/memstream.h"
#include "platform/ui/commands.h"
#include "platform/ui/msghook.h"

namespace {

bool Setup() {
    mtw::RegisterTestTypes();
    mtw::SetMessageHandler([](const std::string&, uint16_t) { return mtw::cmOK; });
    // The sample tests' user password, so protected seeds get past it.
    mtw::SetGetPassHandler([](const std::string&, std::string& text, uint16_t, uint16_t) {
        text = "uczen1";
        return true;
    });
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = Setup();
    (void)ready;
    mtw::TMemoryStream in(data, size);
    mtw::Result<mtw::TTest> r = mtw::CzytajTest(in);
    // A failure holds no part of a test: nothing is ever half-loaded.
    if (!r) return 0;
    mtw::TMemoryStream out;
    if (!mtw::ZapiszTest(out, *r)) std::abort();
    mtw::TMemoryStream again(out.Data());
    mtw::Result<mtw::TTest> r2 = mtw::CzytajTest(again);
    if (!r2) std::abort();
    if (r2->TestKol->Count() != r->TestKol->Count()) std::abort();
    return 0;
}
