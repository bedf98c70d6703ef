/*
 * Keeps a record dialog's buttons, title and counter in step with the current record. A move sets
 * the position with UstalRek, then RedrawDialog shows the record through SetData and lets
 * Zmieniono recompute the commands from PozycjaRek and IleRek. Those virtual methods belong to the
 * descendant, so nothing here stores the position itself.
 */
#include "teacher/krotka.h"

#include <memory>
#include <string>

#include "platform/term/keys.h"
#include "platform/ui/program.h"
#include "views/count.h"

namespace mtw::nauczyciel {
namespace {

constexpr std::size_t kNajdluzszyTytul = 80;

std::string_view Przytnij(std::string_view t) {
    return t.substr(0, kNajdluzszyTytul);
}

}  // namespace

// Virtual calls made from here reach TKrotka's own versions, so a counter created now shows 0 of
// 0.
TKrotka::TKrotka(const TRect& bounds, std::string_view title, uint16_t stan)
    : TDialog(bounds, Przytnij(title)), StdTyt(Przytnij(title)), Stan(stan) {
    UtworzLicznik();
}

void TKrotka::UtworzLicznik() {
    if (!GetStan(krCount)) return;
    if (!Counter) {
        const int h = size.y;
        // One row high, on the last line: with size.y 20 it covers row 19, columns 5 to 19. Insert
        // hands ownership to the dialog; Counter only points at the view.
        Counter = Insert(std::make_unique<TCountView>(TRect(5, h - 1, 20, h)));
    }
    Counter->SetCurrent(PozycjaRek());
    Counter->SetCount(IleRek());
}

void TKrotka::SetStan(uint16_t stan, bool on) {
    // Other flags are kept: Stan 3 with krCount switched off becomes 2.
    Stan = static_cast<uint16_t>(on ? Stan | stan : Stan & ~stan);
}

void TKrotka::SetStdTyt(std::string_view t) {
    StdTyt = std::string(Przytnij(t));
}

bool TKrotka::Valid(uint16_t command) {
    bool result = TDialog::Valid(command);
    if (command != cmValid) return result;
    auto brak = [this] {
        return (TProgram::application && TProgram::application->LowMemory()) || CzyBlad();
    };
    if (brak()) return false;
    // The first record is shown here, before the dialog appears.
    RedrawDialog();
    // Asked again because showing the record may itself have used up memory or put the source in
    // error.
    if (brak()) return false;
    return result;
}

void TKrotka::RedrawDialog() {
    SetData({});
    Zmieniono();
}

void TKrotka::Zmieniono() {
    const int32_t p = PozycjaRek();
    const int32_t c = IleRek();
    auto ustaw = [](uint16_t cmd, bool on) {
        if (on) {
            EnableCommand(cmd);
        } else {
            DisableCommand(cmd);
        }
    };
    // An empty source has p and c both 0, which disables this command too; at record 3 of 3 only
    // cmMPrev of the two stays enabled.
    ustaw(cmMNext, p != c);
    ustaw(cmMPrev, p > 1);
    ustaw(cmMEdit, c > 0 && CzyWolnoZmieniac());
    ustaw(cmMGoTo, c > 0);
    ustaw(cmMAdd, CzyWolnoZmieniac());
    if (GetStan(krTytul)) SetTitle(StdTyt + " " + std::to_string(Numer));
    if (GetStan(krCount) && Counter) {
        Counter->SetCurrent(p);
        Counter->SetCount(c);
    }
}

// The pointer names a virtual method, so the descendant's override runs. The record is redrawn
// before Show because the operation may have changed the position or the number of records.
void TKrotka::Ukryty(void (TKrotka::*op)()) {
    Hide();
    (this->*op)();
    RedrawDialog();
    DrawView();
    Show();
}

void TKrotka::HandleEvent(TEvent& event) {
    // The base class goes first; an event it has used up is cleared and matches neither test
    // below.
    TDialog::HandleEvent(event);
    if (event.what == evKeyDown) {
        const uint16_t key = event.keyDown.keyCode;
        if (key != kbCtrlPgUp && key != kbCtrlPgDn) return;
        if (IleRek() > 0) {
            UstalRek(key == kbCtrlPgUp ? 1 : IleRek());
            RedrawDialog();
            DrawView();
        }
        // The key is used up even when there are no records to move to.
        ClearEvent(event);
        return;
    }
    if (event.what != evCommand) return;
    switch (event.message.command) {
        case cmMNext:
            // A queued command can arrive after the position has changed. It moves nothing, and
            // the early return leaves the event uncleared.
            if (PozycjaRek() == IleRek()) {
                DisableCommand(cmMNext);
                return;
            }
            UstalRek(PozycjaRek() + 1);
            RedrawDialog();
            DrawView();
            break;
        case cmMPrev:
            if (PozycjaRek() <= 1) {
                DisableCommand(cmMPrev);
                return;
            }
            UstalRek(PozycjaRek() - 1);
            RedrawDialog();
            DrawView();
            break;
        case cmMEdit:
            // The command can arrive other than through its button (a
            // queued event); an empty or read-only source is not edited.
            if (!CzyWolnoZmieniac() || IleRek() == 0) {
                DisableCommand(cmMEdit);
                return;
            }
            Ukryty(&TKrotka::Edycja);
            break;
        case cmMAdd:
            if (!CzyWolnoZmieniac()) {
                DisableCommand(cmMAdd);
                return;
            }
            Ukryty(&TKrotka::Dopisanie);
            break;
        case cmMGoTo:
            Ukryty(&TKrotka::IdzDo);
            break;
        default:
            return;
    }
    ClearEvent(event);
}

}  // namespace mtw::nauczyciel
