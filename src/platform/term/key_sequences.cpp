/*
 * Turns the bytes of one key press into a key event. Two constant tables, one of plain sequences
 * and one of modified forms, are expanded into a single list that decoding searches from the front
 * for an exact match of the whole input. Bytes that match no entry are read as one UTF-8
 * character, with or without an Esc before it, and handed to CharacterKeyEvent. Both ways end in
 * MakeKeyEvent, so a listed sequence and a typed character get their modifier bits completed by
 * the same rules.
 */
#include "platform/term/key_sequences.h"

#include "platform/base/mazovia.h"
#include "platform/term/key_decoder.h"
#include "platform/term/keys.h"

namespace mtw {
namespace {

struct Plain {
    const char* bytes;
    uint16_t key;
    uint16_t modifiers;
};

// The sequences without a modifier.
constexpr Plain kPlain[] = {
    // F1-F4: xterm and VT100 (SS3), PuTTY and rxvt, the Linux console
    {"\033OP", kbF1, 0}, {"\033OQ", kbF2, 0}, {"\033OR", kbF3, 0}, {"\033OS", kbF4, 0},
    {"\033[11~", kbF1, 0}, {"\033[12~", kbF2, 0}, {"\033[13~", kbF3, 0}, {"\033[14~", kbF4, 0},
    {"\033[[A", kbF1, 0}, {"\033[[B", kbF2, 0}, {"\033[[C", kbF3, 0}, {"\033[[D", kbF4, 0},
    {"\033[[E", kbF5, 0},
    // F5-F12, alike on all of them
    {"\033[15~", kbF5, 0}, {"\033[17~", kbF6, 0}, {"\033[18~", kbF7, 0}, {"\033[19~", kbF8, 0},
    {"\033[20~", kbF9, 0}, {"\033[21~", kbF10, 0}, {"\033[23~", kbF11, 0}, {"\033[24~", kbF12, 0},
    // the cursor keys, in the normal and the application mode
    {"\033[A", kbUp, 0}, {"\033[B", kbDown, 0}, {"\033[C", kbRight, 0}, {"\033[D", kbLeft, 0},
    {"\033OA", kbUp, 0}, {"\033OB", kbDown, 0}, {"\033OC", kbRight, 0}, {"\033OD", kbLeft, 0},
    // Home and End as xterm, VT220/PuTTY and rxvt send them
    {"\033[H", kbHome, 0}, {"\033OH", kbHome, 0}, {"\033[1~", kbHome, 0}, {"\033[7~", kbHome, 0},
    {"\033[F", kbEnd, 0}, {"\033OF", kbEnd, 0}, {"\033[4~", kbEnd, 0}, {"\033[8~", kbEnd, 0},
    {"\033[2~", kbIns, 0}, {"\033[3~", kbDel, 0}, {"\033[5~", kbPgUp, 0}, {"\033[6~", kbPgDn, 0},
    {"\033[Z", kbTab, kbLeftShift},
};

// The keys that xterm sends with a modifier parameter (2 = Shift ... 8 =
// Shift+Alt+Ctrl) between these two parts.
struct Modified {
    // The parameter's digit goes after the prefix: ESC [ 1 ; with 5 and A makes ESC [ 1 ; 5 A,
    // which is Ctrl-Up.
    const char* prefix;
    const char* suffix;
    uint16_t key;
};
constexpr Modified kModified[] = {
    {"\033[1;", "A", kbUp},   {"\033[1;", "B", kbDown}, {"\033[1;", "C", kbRight},
    {"\033[1;", "D", kbLeft}, {"\033[1;", "H", kbHome}, {"\033[1;", "F", kbEnd},
    {"\033[1;", "P", kbF1},   {"\033[1;", "Q", kbF2},   {"\033[1;", "R", kbF3},
    {"\033[1;", "S", kbF4},   {"\033[2;", "~", kbIns},  {"\033[3;", "~", kbDel},
    {"\033[5;", "~", kbPgUp}, {"\033[6;", "~", kbPgDn}, {"\033[15;", "~", kbF5},
    {"\033[17;", "~", kbF6},  {"\033[18;", "~", kbF7},  {"\033[19;", "~", kbF8},
    {"\033[20;", "~", kbF9},  {"\033[21;", "~", kbF10}, {"\033[23;", "~", kbF11},
    {"\033[24;", "~", kbF12}, {"\033[1;", "~", kbHome}, {"\033[4;", "~", kbEnd},
};

// Each modified row yields seven entries, for parameters 2 to 8. The parameter less one is a set
// of bits, so 6 gives 5, Shift and Ctrl.
std::vector<KeySequence> AllSequences() {
    std::vector<KeySequence> out;
    for (const Plain& p : kPlain) out.push_back({p.bytes, p.key, p.modifiers});
    for (const Modified& m : kModified)
        for (int param = 2; param <= 8; ++param)
            out.push_back({m.prefix + std::to_string(param) + m.suffix, m.key,
                           ModifiersOfXtermParam(param)});
    return out;
}

}  // namespace

const std::vector<KeySequence>& KnownKeySequences() {
    // Built at the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const std::vector<KeySequence> all = AllSequences();
    return all;
}

std::optional<InputEvent> DecodeKeySequence(std::string_view bytes) {
    for (const KeySequence& s : KnownKeySequences())
        if (s.bytes == bytes) return MakeKeyEvent(s.key, s.modifiers);
    // An Esc counts as a prefix only when something follows it; a lone Esc stays in `bytes` and
    // decodes as the Esc key itself.
    const bool esc = bytes.size() > 1 && bytes.front() == '\033';
    if (esc) bytes.remove_prefix(1);
    if (bytes.empty()) return std::nullopt;
    std::size_t pos = 0;
    const char32_t c = DecodeUtf8(bytes, &pos);
    // Leftover bytes mean this was not one character: an unlisted ESC [ 99~ stops after the
    // bracket and gives nothing.
    if (pos != bytes.size()) return std::nullopt;
    return CharacterKeyEvent(c, esc);
}

}  // namespace mtw
