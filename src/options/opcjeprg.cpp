#include "options/opcjeprg.h"

#include "model/tnag.h"
#include "model/tnagtst.h"
#include "options/saver_state.h"
#include "platform/stream/stream.h"
#include "platform/ui/program.h"
#include "polish/keyboard_state.h"
#include "polish/plfonts.h"
#include "polish/plstd.h"

namespace mtw {

const TStreamRec ROpcje = {kTypOpcji, &TOpcjePrg::Load};

std::unique_ptr<TObject> TOpcjePrg::Load(TStream& s) {
    if (s.ReadU32() != NagOpcje) return nullptr;
    FOpcje o;
    o.Bool = s.ReadU16();
    o.CzasScreen = s.ReadU16();
    o.StdPlLiter = s.ReadU16();
    if (s.Status != stOk) return nullptr;
    return std::make_unique<TOpcjePrg>(o);
}

void TOpcjePrg::Store(TStream& s) const {
    s.WriteU32(NagOpcje);
    s.WriteU16(Opcje.Bool);
    s.WriteU16(Opcje.CzasScreen);
    s.WriteU16(Opcje.StdPlLiter);
}

void TOpcjePrg::UwzglednijOpcje() const {
    const uint8_t shown_standard = plStandard;
    ScreenSaver = IsScreenSaver();
    Keyboard = IsPlKeyboard();
    if (IsPlScreen()) PlFonts();
    SkyOnTime = Opcje.CzasScreen;
    // Only four standards exist; a number beyond them (from a file written
    // elsewhere) shows the texts as stored rather than through a table that
    // is not there. The stored number itself stays as it was.
    const unsigned std = Opcje.StdPlLiter;
    plStandard = static_cast<uint8_t>(std <= unsigned{pl1250} ? std : unsigned{plMazovia});
    PrawyAlt = IsPrawyAlt();
    // Views that show what the user typed convert it at every drawing; all of
    // them are drawn again, not only those a closing dialog uncovers. New
    // glyphs need nothing here: the terminal sends every cell again itself.
    if (plStandard != shown_standard && TProgram::application) TProgram::application->Redraw();
}

void StdOpcje(FOpcje& o) {
    o.Bool =
        TOpcjePrg::kPlKeyboard | TOpcjePrg::kPlScreen | TOpcjePrg::kSaveOpc | TOpcjePrg::kSaveLog;
    o.CzasScreen = 0;
    o.StdPlLiter = plMazovia;
}

void RegisterOpcje() {
    RegisterType(ROpcje);
    RegisterType(RNag);
    RegisterType(RNagTst);
}

}  // namespace mtw
