/*
 * Builds the student program's bottom line and picks its hints by help context. NowaLiniaStatusu
 * converts the caption once, when the line is made, while Hint looks its text up in Mazovia and
 * converts it at each call.
 */
#include "student/mystatusline.h"

#include <vector>

#include "platform/base/mazovia.h"
#include "platform/term/keys.h"
#include "platform/ui/commands.h"
#include "polish/plstd.h"
#include "student/polecenia.h"

namespace mtw::zdajacy {

std::string TekstPodpowiedzi(uint16_t help_ctx) {
    switch (help_ctx) {
        case hcKoniec:
            return MZ("Zakończenie pracy z programem");
        case hcWybor:
            return MZ("Wybór nowego testu, nauka i testowanie");
        case hcTest:
            return MZ("Rozpoczęcie testowania");
        case hcNauka:
            return MZ("Rozpoczęcie nauki");
        case hcPowrot:
            return MZ("Powrót do poprzedniego Menu");
        case hcTestowanie:
            return MZ("Wciśnij wybrany klawisz lub wpisz prawidłową odpowiedź");
        case hcPunkty:
            return MZ("Czekaj, okienko z punktami samo zniknie!");
        case hcWyborPliku:
            return MZ("Wybierz plik i naciśnij <ENTER> lub przycisk Otwórz");
        default:
            return {};
    }
}

std::string TMyStatusLine::Hint(uint16_t help_ctx) {
    return PS(plMazovia, TekstPodpowiedzi(help_ctx));
}

std::unique_ptr<TMyStatusLine> NowaLiniaStatusu(TRect r) {
    r.a.y = r.b.y - 1;
    const std::string wyjscie = PS(plMazovia, MZ("~Esc~ Wyjście"));
    std::vector<TStatusDef> defs;
    // The ranges follow the hc values: 0 to 5 takes in the menus, 6 and 7 the run and the points
    // window, 8 and up the test chooser. For 6 and 7 no caption is given and Alt-F3 is not bound,
    // so a new context must be numbered with these ranges in mind.
    defs.push_back(TStatusDef(0, 5).Item(wyjscie, kbAltX, cmInfo).Key(kbAltF3, cmClose));
    defs.push_back(TStatusDef(6, 7).Key(kbAltX, cmInfo));
    defs.push_back(TStatusDef(8, 0xFFFF).Item(wyjscie, kbAltX, cmInfo).Key(kbAltF3, cmClose));
    return std::make_unique<TMyStatusLine>(r, std::move(defs));
}

}  // namespace mtw::zdajacy
