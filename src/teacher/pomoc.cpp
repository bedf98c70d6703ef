#include "teacher/pomoc.h"

#include <memory>

#include "platform/base/file.h"
#include "platform/base/mazovia.h"
#include "platform/ui/commands.h"
#include "platform/ui/format_str.h"
#include "platform/ui/helpfile.h"
#include "platform/ui/helpwindow.h"
#include "platform/ui/msghook.h"
#include "platform/ui/program.h"
#include "polish/plstd.h"

namespace mtw::nauczyciel {

bool HelpInUse = false;

std::string SzukajPomocy(const std::string& katalog_programu) {
    // An installed program lives in .../bin and its data in .../share/mtw.
    const std::string dane =
        katalog_programu.empty() ? "" : JoinPath(DirName(katalog_programu), "share/mtw");
    for (const std::string& dir : {CurrentDirectory(), katalog_programu, dane}) {
        if (dir.empty()) continue;
        if (auto name = FindIgnoringCase(dir, kPlikPomocy)) return JoinPath(dir, *name);
    }
    return "";
}

std::string CalcHelpName() {
    return SzukajPomocy(ProgramDirectory());
}

bool PokazPomoc(uint16_t kontekst) {
    const std::string nazwa = CalcHelpName();
    std::unique_ptr<THelpFile> plik;
    if (!nazwa.empty())
        if (Result<std::unique_ptr<THelpFile>> otwarty = THelpFile::Open(nazwa); otwarty)
            plik = std::move(*otwarty);
    if (!plik) {
        ShowMessage(MZ("Nie mogę otworzyć pliku z pomocą"), mfError | mfOKButton);
        return false;
    }
    // On the program itself rather than the desktop, so that it opens over an
    // open menu as well.
    if (auto w = TProgram::application->ValidView(
            std::make_unique<THelpWindow>(plik.get(), kontekst, PS(plMazovia, MZ("Pomoc")))))
        TProgram::application->ExecView(w.get());
    return true;
}

}  // namespace mtw::nauczyciel
