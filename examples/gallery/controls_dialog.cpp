/*
 * Builds a modal dialog of input lines, check boxes, radio buttons, static text and buttons, and
 * turns the bytes of its data record into readable text. The order in which the data controls are
 * inserted fixes the layout that DescribeRecord reads by offset, so a control added, moved or
 * resized here also changes those offsets and ControlsRecord::kSize. Closing the dialog and
 * switching the cmShow command are handled around the base class's own event handling.
 */
#include "controls_dialog.h"

#include <vector>

#include "platform/base/mazovia.h"
#include "platform/ui/button.h"
#include "platform/ui/check_boxes.h"
#include "platform/ui/input_line.h"
#include "platform/ui/label.h"
#include "platform/ui/radio_buttons.h"
#include "platform/ui/static_text.h"

namespace gallery {

using namespace mtw;

ControlsDialog::ControlsDialog() : TDialog(TRect(0, 0, 66, 20), MZ("Kontrolki")) {
    options |= ofCentered;
    // The limit of 30 characters takes 31 record bytes, a length byte and the text. The limit of
    // 20 below takes 21, so the check boxes start at byte 52.
    auto* first = Insert(std::make_unique<TInputLine>(TRect(14, 2, 46, 3), 30));
    Insert(std::make_unique<TLabel>(TRect(2, 2, 13, 3), MZ("~I~mię:"), first));
    auto* second = Insert(std::make_unique<TInputLine>(TRect(14, 4, 30, 5), 20));
    Insert(std::make_unique<TLabel>(TRect(2, 4, 13, 5), MZ("~N~azwisko:"), second));

    auto* boxes = Insert(std::make_unique<TCheckBoxes>(
        TRect(3, 7, 30, 10),
        std::vector<std::string>{MZ("~L~osowanie pytań"), MZ("~D~źwięk"), MZ("~Z~apis opcji")}));
    boxes->helpCtx = 28;
    Insert(std::make_unique<TLabel>(TRect(2, 6, 12, 7), MZ("~O~pcje"), boxes));

    auto* radios = Insert(std::make_unique<TRadioButtons>(
        TRect(32, 7, 64, 10),
        std::vector<std::string>{MZ("~M~ały"), MZ("Ś~r~edni"), MZ("D~u~ży"), MZ("~W~ielki"),
                                 MZ("~B~ardzo"), MZ("~C~ały ekran")}));
    radios->helpCtx = 51;
    Insert(std::make_unique<TLabel>(TRect(31, 6, 42, 7), MZ("Ro~z~miar"), radios));

    Insert(std::make_unique<TStaticText>(
        TRect(3, 11, 63, 14),
        MZ("\x03Tekst statyczny: linie łamią się na CR,\rdługie zdania zawijają się na spacjach "
           "między słowami, a linia z kodem 3 na początku jest wyśrodkowana.")));

    Insert(std::make_unique<TButton>(TRect(3, 16, 13, 18), MZ("~O~k"), cmOK, bfDefault));
    Insert(std::make_unique<TButton>(TRect(15, 16, 27, 18), MZ("~A~nuluj"), cmCancel, bfNormal));
    Insert(std::make_unique<TButton>(TRect(29, 16, 41, 18), MZ("~P~okaż"), cmShow, bfNormal));
    Insert(std::make_unique<TButton>(TRect(43, 16, 63, 18), MZ("~W~łącz/wyłącz"), cmToggleShow,
                                     bfNormal));
    // Done after the last insertion, so that the dialog opens on the first field.
    first->Select();
}

void ControlsDialog::HandleEvent(TEvent& event) {
    // Tested before the base class sees the event, so the run ends with cmQuit and not with the
    // dialog's usual answer to cmClose. A null infoPtr counts as meant for this dialog; a close
    // aimed at another view goes on to TDialog.
    if (event.what == evCommand && event.message.command == cmClose &&
        (event.message.infoPtr == this || event.message.infoPtr == nullptr)) {
        ClearEvent(event);
        EndModal(cmQuit);
        return;
    }
    TDialog::HandleEvent(event);
    // Flips the shared enabled state of cmShow, which the "Pokaż" button follows.
    if (event.what == evCommand && event.message.command == cmToggleShow) {
        if (CommandEnabled(cmShow)) {
            DisableCommand(cmShow);
        } else {
            EnableCommand(cmShow);
        }
        ClearEvent(event);
    }
}

namespace {
// The first byte is the length and no terminator follows: 3, 'J', 'a', 'n' gives "Jan", and a
// length of 0 gives an empty string.
std::string PascalString(const uint8_t* p) {
    return std::string(reinterpret_cast<const char*>(p + 1), p[0]);
}
}  // namespace

std::string DescribeRecord(const ControlsRecord& rec) {
    const uint8_t* b = rec.bytes.data();
    std::string s = MZ("Imię: ") + PascalString(b) + "\r";
    s += MZ("Nazwisko: ") + PascalString(b + 31) + "\r";
    // Both words are stored low byte first. Bytes 5 and 0 give 5, which means the first and third
    // boxes are ticked.
    unsigned boxes = b[52] | b[53] << 8;
    unsigned radio = b[54] | b[55] << 8;
    s += MZ("Opcje: ") + std::to_string(boxes) + MZ(", rozmiar: ") + std::to_string(radio);
    return s;
}

}  // namespace gallery
