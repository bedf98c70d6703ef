/*
 * Maps text identifiers and month numbers to the Polish wording shown to the user. Both lookups
 * return references to strings that outlive the call, and both have an answer for a value outside
 * their range.
 */
#include "platform/ui/uitexts.h"

#include "platform/base/mazovia.h"

namespace mtw {

// The switch has no default label, so a compiler that checks enum switches can point out an
// identifier without a text.
const std::string& UiText(UiTextId id) {
    switch (id) {
        case UiTextId::kNoHelp:
            return MZ(" Nie przewidziano pomocy dla tej opcji.");
        case UiTextId::kFilesLabel:
            return MZ("~P~liki");
        case UiTextId::kOpenButton:
            return MZ("~O~twórz");
        case UiTextId::kOkButton:
            return MZ("O~K~");
        case UiTextId::kReplaceButton:
            return MZ("~Z~astąp");
        case UiTextId::kClearButton:
            return MZ("~W~yczyść");
        case UiTextId::kCancelButton:
            return MZ("Anuluj");
        case UiTextId::kHelpButton:
            return MZ("Pomoc");
        case UiTextId::kTooManyFiles:
            return MZ("Za dużo plików.");
        case UiTextId::kInvalidDrive:
            return MZ("Nieprawidłowy dysk lub katalog.");
        case UiTextId::kInvalidFileName:
            return MZ("Nieprawidłowa nazwa pliku.");
        case UiTextId::kDirectory:
            return MZ("Katalog");
    }
    return MZ("");
}

const std::string& UiMonth(int month) {
    // Converted once, on the first call; later calls hand out the same strings.
    static const std::string kMonths[12] = {
        Utf8ToMazovia("Sty"), Utf8ToMazovia("Lut"), Utf8ToMazovia("Mar"), Utf8ToMazovia("Kwi"),
        Utf8ToMazovia("Maj"), Utf8ToMazovia("Cze"), Utf8ToMazovia("Lip"), Utf8ToMazovia("Sie"),
        Utf8ToMazovia("Wrz"), Utf8ToMazovia("Paź"), Utf8ToMazovia("Lis"), Utf8ToMazovia("Gru")};
    static const std::string kNone = "???";
    // Month 3 reads index 2, "Mar"; 0 or 13 gives the question marks.
    return month >= 1 && month <= 12 ? kMonths[month - 1] : kNone;
}

}  // namespace mtw
