/*
 * Builds the about text and the closing line on first use, keeps them enciphered for the rest of
 * the run and deciphers a copy for each request. Both directions take the key from the current
 * settings, so it must stay the same between the first use of a text and the later ones. The about
 * box wipes its plain copies once the dialog has closed.
 */
#include "teacher/o_programie.h"

#include <array>
#include <cstdint>
#include <memory>

#include "model/szyfr.h"
#include "platform/base/mazovia.h"
#include "platform/base/settings.h"
#include "platform/ui/button.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialog.h"
#include "platform/ui/program.h"
#include "platform/ui/static_text.h"
#include "polish/msglayout.h"
#include "polish/plstd.h"

namespace mtw {
namespace {

// A line of a static text that starts with this character is centred.
constexpr char kSrodek = 3;

constexpr std::size_t kDlugoscDanych = 512;
using Dane = std::array<uint8_t, kDlugoscDanych>;

// A length-prefixed text enciphered under the program's key, as the program
// keeps it.
Dane Zaszyfruj(const std::string& tekst) {
    Dane d{};
    // The length has to fit the single byte at d[0], so a longer text is cut to 255.
    const std::size_t n = std::min<std::size_t>(tekst.size(), 255);
    d[0] = static_cast<uint8_t>(n);
    std::copy_n(tekst.begin(), n, d.begin() + 1);
    szyfrujR(ToLcrc(CurrentSettings().program_key), d.data(), static_cast<int32_t>(d.size()));
    return d;
}

// Takes the block by value: deciphering works in place, and the stored block must stay enciphered
// for the next call.
std::string Odszyfruj(Dane d) {
    OdszyfrR(ToLcrc(CurrentSettings().program_key), d.data(), static_cast<int32_t>(d.size()));
    // The text is copied out before the block is zeroed.
    std::string s(reinterpret_cast<const char*>(d.data()) + 1, d[0]);
    d.fill(0);
    return s;
}

const Dane& DaneOProgramie() {
    static const Dane d = [] {
        std::string t;
        t += kSrodek + MZ("Pracownia Sprawdzianów v. 3.00") + "\r\r";
        t += kSrodek + MZ("TEST - program nauczyciela") + "\r\r";
        t += kSrodek + MZ("Układanie, zapisywanie, drukowanie") + "\r";
        t += kSrodek + MZ("i próbne rozwiązywanie testów") + "\r";
        t += kSrodek + MZ("dla programu ucznia ZDAJĄCY.") + "\r\r";
        t += kSrodek + MZ("F1 - pomoc do każdego polecenia");
        return Zaszyfruj(t);
    }();
    return d;
}

const Dane& DaneLiniiKoncowej() {
    static const Dane d = Zaszyfruj(MZ("Dziękuję"));
    return d;
}

}  // namespace

std::string TekstOProgramie() {
    return Odszyfruj(DaneOProgramie());
}

std::string LiniaKoncowa() {
    return Odszyfruj(DaneLiniiKoncowej());
}

void O() {
    std::string tekst = TekstOProgramie();
    std::string pokazany = PS(plMazovia, tekst);
    auto d = std::make_unique<TDialog>(TRect(0, 0, 50, 14), PS(plMazovia, MZ("O programie")));
    d->options |= ofCentered;
    TRect r = d->GetExtent();
    r.Grow(-1, -1);
    // Leaves the rows from 10 down to the button: the inner area ends at 13, and 13 - 3 = 10.
    r.b.y -= 3;
    d->Insert(std::make_unique<TStaticText>(r, pokazany));
    auto* ok = d->Insert(std::make_unique<TButton>(TRect(20, 10, 30, 12), "O~K", cmOK, bfDefault));
    ok->helpCtx = hcOKBtn;
    if (auto v = TProgram::application->ValidView(std::move(d)))
        TProgram::deskTop->ExecView(v.get());
    // Both strings hold the plain text, so both are cleared, even when the dialog could not be
    // shown.
    std::fill(tekst.begin(), tekst.end(), '\0');
    std::fill(pokazany.begin(), pokazany.end(), '\0');
}

}  // namespace mtw
