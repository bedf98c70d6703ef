#include "commands.h"

#include <iostream>
#include <optional>

#include "model/haslo.h"
#include "platform/base/file_result.h"
#include "platform/base/mazovia.h"
#include "platform/ui/commands.h"
#include "platform/ui/msghook.h"

namespace mtw::tool {

OdczytTestu CzytajTestPolecenia(const std::string& file, bool password_stdin,
                                const std::function<void(const std::string&)>& fail) {
    RegisterTestTypes();
    // The loaders' message boxes have no screen here; the refusal line tells
    // the reason once.
    std::optional<OdczytTestu> odczyt;
    {
        ScopedMessageHandler quiet([](const std::string&, uint16_t) { return uint16_t{cmOK}; });
        // The user password is read from standard input when asked for;
        // without --password-stdin nobody can type it and the test stays
        // closed.
        ScopedGetPassHandler password(
            [password_stdin](const std::string&, std::string& text, uint16_t, uint16_t) {
                if (!password_stdin) return false;
                std::string line;
                if (!std::getline(std::cin, line)) return false;
                if (!line.empty() && line.back() == '\r') line.pop_back();
                text = Utf8ToMazovia(line);
                return true;
            });
        odczyt = OdczytajTest(file, SprawdzanieHasla::kPytaj);
    }
    OdczytTestu& r = *odczyt;
    if (r.blad == BladTestu::kHaslo && !password_stdin)
        fail(file + ": test ma hasło użytkownika; podaj je przez --password-stdin");
    if (r.blad != BladTestu::kBrak) {
        std::string why = OpisBledu(r.blad);
        if (r.errno_value) why += ": " + CauseText(r.errno_value);
        fail(file + ": " + MazoviaToUtf8(why));
    }
    return std::move(*odczyt);
}

}  // namespace mtw::tool
