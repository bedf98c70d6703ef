/*
 * Takes the student program through one whole session: options and log first, then the terminal,
 * the application, the saving of options and the closing text. Without a terminal it ends early
 * with kUsageError and builds no application.
 */
#include "student/zdajacy.h"

#include <iostream>
#include <optional>
#include <ostream>

#include "options/log.h"
#include "options/log_startu.h"
#include "options/opcjeprg.h"
#include "options/plik_opcji.h"
#include "platform/base/command_line.h"
#include "platform/base/mazovia.h"
#include "platform/base/settings.h"
#include "polish/msgpl.h"
#include "records/katalog_wynikow.h"
#include "student/myapp.h"
#include "testrun/o_programie.h"
#include "views/info.h"
#include "views/uwagi_ustawien.h"

namespace mtw::zdajacy {

int Zdajacy(const OtworzTerminal& terminal, std::ostream& out) {
    LogFile = kPlikLogu;
    RegisterOpcje();
    PlikOpcji = kPlikOpcji;
    // Before the application exists a failure shows on the console.
    if (const Result<void> r = OdczytajOpcjeStartu(PlikOpcji); !r) ShowBlad(r.error().detail);
    LogujStart();
    PLMsg(true);
    if (std::optional<std::string> ostrzezenie = OstrzezenieWynikow()) ShowBlad(*ostrzezenie);
    std::unique_ptr<Terminal> t = terminal();
    if (!t) {
        // With no screen for PokazUwagiUstawien to use, the kept setting reports go to standard
        // error.
        for (const std::string& uwaga : TakeSettingReports()) std::cerr << uwaga << '\n';
        std::cerr << NoTerminalLine("ZDAJACY") << std::endl;
        OpcjePr.reset();
        return kUsageError;
    }
    {
        MyApp app(std::move(t));
        // Called ahead of Run so that the setting reports have a desktop to appear on; Run's own
        // call to Init then returns at once.
        app.Init();
        PokazUwagiUstawien();
        app.Run();
    }
    // Saved without a word, as ever: a failed save leaves the old file whole.
    if (OpcjePr && OpcjePr->IsSaveOpc()) (void)ZapiszOpcje(PlikOpcji);
    // Released only after the save above, which still asks it IsSaveOpc.
    OpcjePr.reset();
    std::string koniec = TekstKonca();
    out << MazoviaToUtf8(koniec) << std::endl;
    std::fill(koniec.begin(), koniec.end(), '\0');
    LogujKoniec();
    return 0;
}

}  // namespace mtw::zdajacy
