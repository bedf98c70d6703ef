#include "platform/term/key_decoder.h"

#include "platform/base/ascii.h"
#include "platform/base/mazovia.h"
#include "platform/term/code_page.h"
#include "platform/term/keys.h"

namespace mtw {
namespace {

// The 18 Polish letters of Mazovia; a character of the video code page that
// happens to sit at one of these codes would turn into a Polish letter.
bool IsMazoviaPolishCode(int code) {
    switch (code) {
        case 0x86:
        case 0x8D:
        case 0x8F:
        case 0x90:
        case 0x91:
        case 0x92:
        case 0x95:
        case 0x98:
        case 0x9C:
        case 0x9E:
        case 0xA0:
        case 0xA1:
        case 0xA2:
        case 0xA3:
        case 0xA4:
        case 0xA5:
        case 0xA6:
        case 0xA7:
            return true;
        default:
            return false;
    }
}

bool IsPolishLetter(char32_t c) {
    for (char32_t p : U"ĄąĆćĘęŁłŃńÓóŚśŹźŻż")
        if (p == c && c != 0) return true;
    return false;
}

struct Modified {
    uint16_t key, shift, ctrl, alt;
};

// Function and cursor keys in their Shift, Ctrl and Alt forms (0: the plain
// code stays).
constexpr Modified kModified[] = {
    {kbF1, 0x5400, 0x5E00, 0x6800},      {kbF2, 0x5500, 0x5F00, 0x6900},
    {kbF3, 0x5600, 0x6000, 0x6A00},      {kbF4, 0x5700, 0x6100, 0x6B00},
    {kbF5, 0x5800, 0x6200, 0x6C00},      {kbF6, 0x5900, 0x6300, 0x6D00},
    {kbF7, 0x5A00, 0x6400, 0x6E00},      {kbF8, 0x5B00, 0x6500, 0x6F00},
    {kbF9, 0x5C00, 0x6600, 0x7000},      {kbF10, 0x5D00, 0x6700, 0x7100},
    {kbF11, 0x8700, 0x8900, 0x8B00},     {kbF12, 0x8800, 0x8A00, 0x8C00},
    {kbLeft, 0, kbCtrlLeft, 0x9B00},     {kbRight, 0, kbCtrlRight, 0x9D00},
    {kbUp, 0, kbCtrlUp, 0x9800},         {kbDown, 0, kbCtrlDown, 0xA000},
    {kbHome, 0, kbCtrlHome, 0x9700},     {kbEnd, 0, kbCtrlEnd, 0x9F00},
    {kbPgUp, 0, kbCtrlPgUp, 0x9900},     {kbPgDn, 0, kbCtrlPgDn, 0xA100},
    {kbIns, 0, kbCtrlIns, 0xA200},       {kbDel, 0, kbCtrlDel, 0xA300},
    {kbTab, kbShiftTab, 0x9400, 0xA500}, {kbEnter, 0, kbCtrlEnter, 0xA600},
    {kbBack, 0, kbCtrlBack, 0x0E00},     {kbEsc, 0, 0, 0x0100},
};

constexpr uint16_t kAltBits = kbAltShift | kbLeftAlt;
constexpr uint16_t kCtrlBits = kbCtrlShift | kbLeftCtrl;

// The modifiers a PC key code stands for by itself (kbCtrlLeft: Ctrl).
uint16_t ImpliedModifiers(uint16_t key) {
    // A zero column means there is no such form, so it is tested before comparing; otherwise key 0
    // would match it.
    for (const Modified& m : kModified) {
        if (key == m.key) return 0;
        if (m.alt && key == m.alt) return kAltBits;
        if (m.ctrl && key == m.ctrl) return kCtrlBits;
        if (m.shift && key == m.shift) return kbLeftShift;
    }
    if (CharOfAltCode(key) || key == kbAltMinus || key == kbAltEqual || key == kbAltSpace)
        return kAltBits;
    // For 1E01h the low byte 1 stands for 'a' and 1Eh is the scan code of 'a', so it is Ctrl+A.
    const uint8_t ch = key & 0xFF, scan = key >> 8;
    // Enter, Tab and Backspace have control characters too, but keys of
    // their own: only a letter's scan code makes a Ctrl+letter.
    if (ch >= 1 && ch <= 26 && scan == ScanCodeOf(static_cast<char>('a' + ch - 1)))
        return kCtrlBits;
    // Only capitals imply Shift; shifted punctuation such as '!' adds no modifier.
    if (ch >= 'A' && ch <= 'Z' && scan == ScanCodeOf(static_cast<char>(ch))) return kbLeftShift;
    return 0;
}

}  // namespace

uint16_t KeyOfCharacter(char32_t c) {
    switch (c) {
        case U'\r':
        case U'\n':
            return kbEnter;
        case U'\t':
            return kbTab;
        case 0x08:
        case 0x7F:
            return kbBack;
        case 0x1B:
            return kbEsc;
        case 0x1C:
            return kbCtrlBackslash;
        default:
            break;
    }
    // Ctrl+H, I, J and M never get here, since their characters were taken above as Backspace, Tab
    // and Enter. Ctrl+C, character 3, becomes 2E03h.
    if (c >= 1 && c <= 26) {
        uint8_t scan = ScanCodeOf(static_cast<char>('a' + c - 1));
        return static_cast<uint16_t>(scan << 8 | c);
    }
    if (c < 0x20) return 0;
    if (c < 0x7F) return KeyCodeOfChar(static_cast<uint8_t>(c));
    // Polish letters are settled before the video code page is asked, so their key does not depend
    // on which page is in use.
    if (IsPolishLetter(c)) return static_cast<uint16_t>(UnicodeToMazovia(c));
    int code = CodePage::Video().CodeOf(c);
    if (code < 0x80 || IsMazoviaPolishCode(code)) return 0;
    return static_cast<uint16_t>(code);
}

uint16_t ModifiersOfXtermParam(int param) {
    if (param < 2) return 0;
    // The parameter is one more than the sum of the bits: 6 gives 5, which is Shift and Ctrl.
    // Higher bits are ignored.
    int bits = param - 1;
    uint16_t m = 0;
    if (bits & 1) m |= kbLeftShift;
    if (bits & 2) m |= kbAltShift | kbLeftAlt;
    if (bits & 4) m |= kbCtrlShift | kbLeftCtrl;
    return m;
}

uint16_t ApplyModifiers(uint16_t key, uint16_t modifiers) {
    bool alt = modifiers & kbAltShift;
    bool ctrl = modifiers & kbCtrlShift;
    bool shift = modifiers & kbShift;
    for (const Modified& m : kModified) {
        if (m.key != key) continue;
        // Alt wins over Ctrl and Ctrl over Shift, with no falling back to the next: Alt+Ctrl+F3 is
        // 6A00h, as Alt+F3 is. When the winning form is 0, as for Shift+Left, the plain code
        // stays.
        uint16_t r = alt ? m.alt : ctrl ? m.ctrl : shift ? m.shift : 0;
        return r ? r : key;
    }
    uint8_t ch = key & 0xFF;
    // A character without an Alt code falls through to the Ctrl test below.
    if (alt && ch >= 0x20 && ch < 0x7F) {
        uint16_t code = AltCodeOf(static_cast<char>(ch));
        if (code) return code;
    }
    // Case does not matter here: Ctrl with 'a' or 'A' gives 1E01h.
    if (ctrl && IsAsciiAlpha(static_cast<char>(ch))) {
        const char lower = AsciiLower(static_cast<char>(ch));
        return static_cast<uint16_t>(ScanCodeOf(static_cast<char>(lower)) << 8 | (lower - 'a' + 1));
    }
    return key;
}

InputEvent MakeKeyEvent(uint16_t key, uint16_t modifiers) {
    InputEvent e;
    e.kind = InputEvent::Kind::kKey;
    // A code that is already combined, such as kbCtrlLeft without modifiers, passes through
    // unchanged and gets its Ctrl bits below.
    e.key = ApplyModifiers(key, modifiers);
    // The Shift of a capital stays when Alt turns it into Alt+letter.
    const uint16_t implied = ImpliedModifiers(key) | ImpliedModifiers(e.key);
    // Each group is filled in only when the caller gave no bit of it, so a modifier given with one
    // bit does not gain the others.
    if (!(modifiers & kAltBits)) modifiers |= implied & kAltBits;
    if (!(modifiers & kCtrlBits)) modifiers |= implied & kCtrlBits;
    if (!(modifiers & kbShift)) modifiers |= implied & kbShift;
    e.modifiers = modifiers;
    return e;
}

std::optional<InputEvent> CharacterKeyEvent(char32_t c, bool escPrefixed) {
    // Esc and a digit is a function key, as in mc: the way to F1-F10 on a
    // terminal whose own function keys the window system or the terminal
    // program keeps for itself.
    if (escPrefixed && c >= U'1' && c <= U'9')
        return MakeKeyEvent(static_cast<uint16_t>(kbF1 + (c - U'1') * 0x100));
    if (escPrefixed && c == U'0') return MakeKeyEvent(kbF10);
    const uint16_t key = KeyOfCharacter(c);
    if (!key) return std::nullopt;
    return MakeKeyEvent(key, escPrefixed ? kAltBits : 0);
}

CharacterKeys CharacterKeyEvents(char32_t c, bool escPrefixed) {
    CharacterKeys keys;
    if (std::optional<InputEvent> e = CharacterKeyEvent(c, escPrefixed)) {
        keys.Add(*e);
        return keys;
    }
    // Each plain character becomes a key of its own, with Alt on every one if Esc came first.
    // CharacterKeys holds three events and drops what comes after.
    for (char plain : PlainPunctuation(c))
        if (std::optional<InputEvent> e =
                CharacterKeyEvent(static_cast<unsigned char>(plain), escPrefixed))
            keys.Add(*e);
    return keys;
}

}  // namespace mtw
