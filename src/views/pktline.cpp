/*
 * Carries a one-byte number through a text line: SetData writes the byte as decimal text, the key
 * filter admits digits, Liczba parses the text and GetData stores the result as a byte. Filtering
 * has to run before the inherited handler, which would otherwise receive the unwanted key. The
 * range checks in Valid use the same parsed number.
 */
#include "views/pktline.h"

#include <string>

#include "platform/base/mazovia.h"
#include "views/odmowa.h"

namespace mtw {

void FiltrujKlawisz(TView& line, TEvent& event, std::string_view own) {
    if (event.what != evKeyDown) return;
    const char c = static_cast<char>(UpCase(event.keyDown.CharCode()));
    event.keyDown.SetCharCode(static_cast<uint8_t>(c));
    if (own.find(c) == std::string_view::npos && SpecialKeys.find(c) == std::string_view::npos) {
        line.ClearEvent(event);
    }
}

uint32_t TPktLine::Liczba() const {
    // Only digits get in; a longer text could still overflow, so saturate.
    uint32_t n = 0;
    for (char c : data) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + static_cast<uint32_t>(c - '0');
        // Clamping on each digit keeps the next step within 32 bits: 16777215 * 10 + 9 is
        // 167772159. The clamped value still exceeds 255, so Valid refuses it.
        if (n > 0xFFFFFF) n = 0xFFFFFF;
    }
    return n;
}

void TPktLine::SetData(std::span<const uint8_t> rec) {
    if (rec.empty()) return;
    // Cutting the text would change the number the line hands back.
    data = std::to_string(rec[0]);
    if (static_cast<int>(data.size()) > maxLen) maxLen = static_cast<int>(data.size());
    SelectAll(true);
}

void TPktLine::GetData(std::span<uint8_t> rec) {
    if (rec.empty()) return;
    // The cast keeps the low 8 bits: 300 would become 44.
    rec[0] = static_cast<uint8_t>(Liczba());
}

void TPktInputLine::HandleEvent(TEvent& event) {
    FiltrujKlawisz(*this, event, "0123456789");
    TPktLine::HandleEvent(event);
}

bool TPktInputLine::Valid(uint16_t command) {
    if (command == cmCancel || command == cmValid) return TPktLine::Valid(command);
    if (Liczba() > 255) return Odmow(*this, MZ("Punkty muszą być z zakresu 0-255!"));
    return true;
}

void TNrInputLine::HandleEvent(TEvent& event) {
    FiltrujKlawisz(*this, event, "0123456789");
    TPktLine::HandleEvent(event);
}

bool TNrInputLine::Valid(uint16_t command) {
    if (command == cmCancel) return true;
    if (command == cmValid) return TPktLine::Valid(command);
    const uint32_t n = Liczba();
    // Empty text parses as 0 and is refused here, while TPktInputLine accepts it as 0 points.
    if (n == 0 || n > 255) return Odmow(*this, MZ("Numer musi być z zakresu 1-255!"));
    return true;
}

}  // namespace mtw
