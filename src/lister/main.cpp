// WYNIKI: lists the results file of the current directory on the console.

#include <iostream>
#include <optional>

#include "lister/wyniki.h"
#include "platform/base/command_line.h"
#include "platform/base/console.h"

namespace {

constexpr const char* kPomoc =
    "Użycie: WYNIKI [--help | --version]\n"
    "Wypisuje plik wyników PRS310_T.WYN bieżącego katalogu, po 23 zapisy na\n"
    "stronę; na terminalu czeka na Enter po każdej pełnej stronie i na końcu.\n"
    "\n"
    "Opcje:\n"
    "  -h, --help     pokazuje tę pomoc i kończy\n"
    "  -V, --version  pokazuje wersję programu i kończy\n"
    "\n"
    "Ustawienia (zmienne środowiska, albo plik /etc/mtw.conf lub MTW_CONFIG):\n"
    "  MTW_RESULTS_KEY  klucz szyfru zapisów wyników\n"
    "\n"
    "Kod wyjścia: 0 (także gdy nie ma jeszcze pliku wyników), 1 gdy pliku nie\n"
    "można odczytać, 2 przy błędnym wywołaniu.\n"
    "Więcej: man WYNIKI\n";

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    mtw::SetUpLocale("WYNIKI");
    mtw::SpeakConsoleCharset();
    if (std::optional<int> done = mtw::TakeCommandLine(argc, argv, "WYNIKI", kPomoc))
        return *done;
    return mtw::Wyniki(std::cin, std::cout, mtw::StdoutIsTerminal(), std::cerr);
}
