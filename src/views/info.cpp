#include "views/info.h"

#include <iostream>
#include <utility>

#include "platform/base/mazovia.h"
#include "platform/ui/commands.h"
#include "platform/ui/msghook.h"
#include "polish/plstd.h"
#include "views/tm.h"

namespace mtw {
namespace {

std::istream* con_in = nullptr;
std::ostream* con_out = nullptr;

std::istream& In() {
    return con_in ? *con_in : std::cin;
}
std::ostream& Out() {
    return con_out ? *con_out : std::cout;
}

bool& AppExists() {
    static bool exists = false;
    return exists;
}

// The console is a UTF-8 terminal: the letters are decoded from Mazovia,
// except in the ASCII standard, whose user asked for letters without accents.
std::string NaKonsole(const std::string& mazovia) {
    return MazoviaToUtf8(plStandard == plNPL ? PS(plMazovia, mazovia) : mazovia);
}

}  // namespace

ConsoleStreams SetConsoleForTest(ConsoleStreams streams) {
    return {std::exchange(con_in, streams.in), std::exchange(con_out, streams.out)};
}

bool SetApplicationExists(bool exists) {
    return std::exchange(AppExists(), exists);
}

void ShowInfo(const std::string& AInfo) {
    if (!AppExists()) {
        Out() << NaKonsole(AInfo) << std::endl;
        return;
    }
    ShowInfoBar(PS(plMazovia, AInfo));
}

void HideInfo() {
    HideInfoBar();
}

void ShowBlad(const std::string& ABlad) {
    if (AppExists()) {
        ShowMessage(ABlad, mfError | mfOKButton);
        return;
    }
    Out() << NaKonsole(MZ("Błąd: ")) << NaKonsole(ABlad) << NaKonsole(MZ(" (Naciśnij <ENTER>) "))
          << std::endl;
    // The end of the input also ends the wait: nobody is there to press Enter.
    std::string line;
    std::getline(In(), line);
}

}  // namespace mtw
