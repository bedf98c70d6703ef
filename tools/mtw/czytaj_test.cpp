#include "commands.h"

#include <algorithm>
#include <iostream>

#include "model/haslo.h"
#include "platform/base/file_result.h"
#include "platform/base/mazovia.h"

namespace mtw::tool {

std::string PowodOdmowy(const Error& e) {
    // A message box's lines, as one line of the refusal.
    std::string why = e.detail;
    std::replace(why.begin(), why.end(), '\r', ' ');
    if (e.err) why += ": " + CauseText(e.err);
    return MazoviaToUtf8(why);
}

TTest CzytajTestPolecenia(const std::string& file, bool password_stdin,
                          const std::function<void(const std::string&)>& fail) {
    RegisterTestTypes();
    // The user password is read from standard input when asked for; without
    // --password-stdin nobody can type it and the test stays closed.
    ScopedGetPassHandler password(
        [password_stdin](const std::string&, std::string& text, uint16_t, uint16_t) {
            if (!password_stdin) return false;
            std::string line;
            if (!std::getline(std::cin, line)) return false;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            text = Utf8ToMazovia(line);
            return true;
        });
    Result<TTest> r = OdczytajTest(file, SprawdzanieHasla::kPytaj);
    if (RodzajBledu(r) == BladTestu::kHaslo && !password_stdin)
        fail(file + ": test ma hasło użytkownika; podaj je przez --password-stdin");
    if (!r) fail(file + ": " + PowodOdmowy(r.error()));
    return std::move(r).value();
}

}  // namespace mtw::tool
