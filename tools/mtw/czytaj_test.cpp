/*
 * Reads a test for a command and decides from the passwords on standard input how much of it the
 * command may use. The test is read first, because its header tells which passwords are set; only
 * then are lines taken from the input and compared. Text typed is turned into Mazovia before
 * comparing, and reasons for a refusal are turned into UTF-8 on the way out.
 */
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

namespace {

// False means the end of input; an empty line gives true and is judged as a password. A trailing
// '\r' is dropped, so input with CRLF line ends matches too.
bool Wiersz(std::string* line) {
    if (!std::getline(std::cin, *line)) return false;
    if (!line->empty() && line->back() == '\r') line->pop_back();
    *line = Utf8ToMazovia(*line);
    return true;
}

}  // namespace

DostepDoTestu SprawdzHasla(const TNagTst& h, bool password_stdin) {
    const bool uzytkownika = h.IsPass(1), administratora = h.IsPass(2);
    DostepDoTestu d;
    if (!uzytkownika && !administratora) return {true, true, false};
    // With only an administrator password the test opens with nothing typed, but its key stays
    // closed.
    d.test = !uzytkownika;
    if (!password_stdin) return d;
    auto przyjmij = [&](const std::string& typed) {
        // The administrator password is compared first, so when both are the same one line opens
        // the key too.
        if (administratora && typed == h.Haslo(2)) {
            d.test = d.klucz = true;
        } else if (uzytkownika && typed == h.Haslo(1)) {
            d.test = true;
        } else {
            d.zle = true;
        }
    };
    std::string line;
    if (Wiersz(&line)) przyjmij(line);
    // The user password first, then the administrator's, when both are set.
    if (!d.zle && d.test && !d.klucz && uzytkownika && administratora && Wiersz(&line))
        przyjmij(line);
    // One wrong line takes back what an earlier right one opened.
    if (d.zle) d.test = d.klucz = false;
    if (!administratora) d.klucz = d.test;
    return d;
}

TTest CzytajTestPolecenia(const std::string& file, bool password_stdin,
                          const std::function<void(const std::string&)>& fail, bool* klucz) {
    RegisterTestTypes();
    Result<TTest> r = OdczytajTest(file, SprawdzanieHasla::kPomin);
    if (!r) fail(file + ": " + PowodOdmowy(r.error()));
    const DostepDoTestu d = SprawdzHasla(*r->TstNag, password_stdin);
    if (d.zle) fail(file + ": " + MazoviaToUtf8(OpisBledu(BladTestu::kHaslo)));
    if (!d.test) fail(file + ": test ma hasło użytkownika; podaj je przez --password-stdin");
    if (klucz) {
        *klucz = d.klucz;
    } else if (!d.klucz) {
        fail(file +
             ": klucz odpowiedzi testu chroni hasło administratora; podaj je przez "
             "--password-stdin (po haśle użytkownika, gdy test ma oba)");
    }
    return std::move(r).value();
}

}  // namespace mtw::tool
