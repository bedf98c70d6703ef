// WYNIKI: lists the results file of the current directory on the console.

#include <iostream>
#include <optional>

#include "lister/lista.h"
#include "platform/base/command_line.h"
#include "platform/base/console.h"

namespace {

// The 23 and 25 in the text are typed by hand: they must follow kWierszyNaStronie and the two rows
// ZapisowNaStronie adds for title and prompt.
constexpr mtw::ProgramHelp kPomoc = {
    .description =
        "Wypisuje plik wyników PRS310_T.WYN bieżącego katalogu, po 23 zapisy na\n"
        "stronę (na terminalu niższym niż 25 wierszy tyle, ile się mieści pod\n"
        "nagłówkiem); na terminalu czeka na Enter po każdej pełnej stronie i na końcu.\n",
    .rest =
        "Kod wyjścia: 0 (także gdy nie ma jeszcze pliku wyników), 1 gdy pliku nie\n"
        "można odczytać, 2 przy błędnym wywołaniu.\n",
};

}  // namespace

int main(int argc, char** argv) {
    // Has to come before any input or output on the standard streams.
    std::ios::sync_with_stdio(false);
    mtw::SetUpConsole("WYNIKI");
    // A value here is the exit code of a run that ends without listing.
    if (std::optional<int> done = mtw::TakeCommandLine(argc, argv, "WYNIKI", kPomoc))
        return *done;
    // Decides both screen clearing and page length: redirected output gets pages of 23.
    const bool terminal = mtw::StdoutIsTerminal();
    return mtw::Wyniki(std::cin, std::cout, terminal, std::cerr,
                       terminal ? mtw::ZapisowNaStronie(mtw::StdoutRows()) : mtw::kWierszyNaStronie);
}
