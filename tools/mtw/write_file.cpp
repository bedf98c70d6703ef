// The one place where mtw writes a whole file of its own (an export): the
// file is replaced whole, never left half-written.

#include "platform/base/replace.h"
#include "tool_commands.h"

namespace mtw::tool {

Result<void> ZapiszPlikTekstowy(const std::string& path, std::string_view bytes) {
    return ReplaceFileContents(path, bytes);
}

Result<void> ZapiszPlikKawalkami(const std::string& path,
                                 const std::function<void(const PiszPlik&)>& tresc) {
    constexpr std::size_t kPorcja = 64 * 1024;
    return ReplaceFile(path, [&](File& f) {
        std::string bufor;
        int err = 0;
        auto oddaj = [&] {
            if (err == 0) err = f.Write(bufor.data(), bufor.size());
            bufor.clear();
        };
        tresc([&](std::string_view s) {
            bufor += s;
            if (bufor.size() >= kPorcja) oddaj();
        });
        oddaj();
        return err;
    });
}

}  // namespace mtw::tool
