// Help files come from outside the program: any bytes must be refused or
// read whole, never crash, hang or run out of memory. The checksum would stop
// most mutations at the door, so the body is also tried with a corrected one.

#include "fuzz_target.h"

#include <cstdint>
#include <string>

#include "platform/ui/helpfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const bool registered = (mtw::RegisterHelpFile(), true);
    (void)registered;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    (void)mtw::THelpFile::Parse(bytes);
    if (bytes.size() >= mtw::THelpFile::kHeaderSize) {
        const uint32_t len = static_cast<uint32_t>(bytes.size());
        const uint32_t crc =
            mtw::HelpCrc32(std::string_view(bytes).substr(mtw::THelpFile::kHeaderSize));
        for (int i = 0; i < 4; ++i) {
            bytes[12 + i] = static_cast<char>((len >> (8 * i)) & 0xFF);
            bytes[16 + i] = static_cast<char>((crc >> (8 * i)) & 0xFF);
        }
        if (auto file = mtw::THelpFile::Parse(bytes)) {
            for (uint32_t c = 0; c < 64; ++c) (*file)->GetTopic(static_cast<uint16_t>(c));
        }
    }
    return 0;
}
