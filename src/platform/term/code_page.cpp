/*
 * Builds a 256-entry table from cell byte to Unicode character and answers lookups in both
 * directions, with a second table of overlays that take precedence over it. One shared table,
 * built at the first call that needs it, serves the video functions, and a counter moves when its
 * overlays are changed through them. For terminals that cannot show a glyph, LocaleGlyph first
 * asks the current locale and then falls back to AsciiStandIn, which tries a fixed list of shapes
 * before iconv's transliteration.
 */
#include "platform/term/code_page.h"

#include <iconv.h>
#include <locale.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string_view>
#include <unordered_map>

#include "platform/base/settings.h"

namespace mtw {
namespace {

// iconv treats the positions below 20h and 7Fh as control codes, but the video
// adapter draws a glyph for each of them (the smileys, card suits, arrows the
// frames and scroll bars use). Only these 33 positions are listed here; the
// rest of every table comes from iconv.
constexpr char32_t kControlGlyphs[32] = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
};
constexpr char32_t kDeleteGlyph = U'\u2302';

const char* IconvName(int number) {
    switch (number) {
        case 437:
            return "CP437";
        case 852:
            return "CP852";
        case 1250:
            return "CP1250";
        default:
            return nullptr;
    }
}

char32_t ConvertOne(iconv_t cd, uint8_t b) {
    char in[1] = {static_cast<char>(b)};
    unsigned char out[8] = {};
    char* ip = in;
    char* op = reinterpret_cast<char*>(out);
    size_t il = 1, ol = sizeof out;
    // Puts the descriptor back in its initial state, so a byte that failed before cannot affect
    // this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // Exactly four of the eight output bytes must be left: one UTF-32 character was written, no
    // more and no less.
    if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || ol != 4) return U'\uFFFD';
    return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
}

uint64_t video_version = 0;

CodePage& VideoSlot() {
    // The setting is read only while this is initialised, so changing it after the first call has
    // no effect.
    static CodePage cp = [] {
        int number = 437;
        if (const std::string& setting = CurrentSettings().code_page; !setting.empty()) {
            const char* env = setting.c_str();
            char* end = nullptr;
            long v = std::strtol(env, &end, 10);
            // The number must reach the end of the text: "852x" stops at the x and is refused.
            if (*end == 0 && (v == 437 || v == 852 || v == 1250)) {
                number = static_cast<int>(v);
            } else {
                std::fprintf(stderr, "MTW_CODEPAGE=%s: expected 437, 852 or 1250; using 437\n",
                             env);
            }
        }
        std::optional<CodePage> loaded = CodePage::Load(number);
        // Also covers an iconv that lacks the chosen page. If 437 fails too, the table stays all
        // zero and CodeOf finds nothing in it.
        if (!loaded) loaded = CodePage::Load(437);
        return loaded ? *loaded : CodePage{};
    }();
    return cp;
}

}  // namespace

std::optional<CodePage> CodePage::Load(int number) {
    const char* name = IconvName(number);
    if (!name) return std::nullopt;
    iconv_t cd = iconv_open("UTF-32LE", name);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    CodePage cp;
    for (int b = 0; b < 256; ++b) cp.base_[b] = ConvertOne(cd, static_cast<uint8_t>(b));
    iconv_close(cd);
    // Must follow the iconv loop, which has filled these positions with control codes.
    for (int b = 0; b < 32; ++b) cp.base_[b] = kControlGlyphs[b];
    cp.base_[0x7F] = kDeleteGlyph;
    return cp;
}

const CodePage& CodePage::Video() {
    return VideoSlot();
}

char32_t CodePage::Glyph(uint8_t b) const {
    // Zero marks a code without an overlay, so setting a zero glyph takes the overlay away.
    return overlay_[b] ? overlay_[b] : base_[b];
}

int CodePage::CodeOf(char32_t c) const {
    // Zero would otherwise match the first code that has no overlay.
    if (c == 0) return -1;
    for (int b = 0; b < 256; ++b)
        if (overlay_[b] == c) return b;
    // Printable positions first, so that a space or a letter never maps to a
    // control position that happens to show the same glyph.
    for (int b = 32; b < 256; ++b)
        if (!overlay_[b] && base_[b] == c) return b;
    // The bullet U+2022 gives 7 under 437, but 149 under 1250, which has it among the printable
    // positions. Code 0 is left out because its glyph is the space of code 32.
    for (int b = 1; b < 32; ++b)
        if (!overlay_[b] && base_[b] == c) return b;
    return -1;
}

void CodePage::SetOverlay(uint8_t code, char32_t glyph) {
    overlay_[code] = glyph;
}
void CodePage::ClearOverlays() {
    overlay_.fill(0);
}

void SetVideoGlyph(uint8_t code, char32_t glyph) {
    CodePage& cp = VideoSlot();
    // Setting the same overlay again must not move the version, which would cost a full redraw. A
    // glyph that only the base table shows still goes in, since CodeOf searches overlays first.
    if (cp.Glyph(code) == glyph && cp.HasOverlay(code)) return;
    cp.SetOverlay(code, glyph);
    ++video_version;
}
void ClearVideoGlyphs() {
    CodePage& cp = VideoSlot();
    for (int b = 0; b < 256; ++b) {
        // One overlay is enough to clear them all and move the version once; with none, it stays
        // put.
        if (cp.HasOverlay(static_cast<uint8_t>(b))) {
            cp.ClearOverlays();
            ++video_version;
            return;
        }
    }
}

uint64_t VideoGlyphsVersion() {
    return video_version;
}

char AsciiStandIn(char32_t c) {
    if (c < 0x80) return c >= 0x20 && c != 0x7F ? static_cast<char>(c) : '?';
    // Box drawing: horizontal and vertical strokes, corners and joints.
    switch (c) {
        case U'\u2500':
        case U'\u2501':
        case U'\u2550':
        case U'\u2504':
        case U'\u2508':
        case U'\u2580':
        case U'\u2584':
        case U'\u25AC':
            return '-';
        case U'\u2502':
        case U'\u2503':
        case U'\u2551':
        case U'\u2506':
        case U'\u250A':
            return '|';
        case U'\u2591':
        case U'\u2592':
        case U'\u2593':
        case U'\u2588':
            return '#';
        case U'\u25A0':
        case U'\u25AA':
            return '*';
        case U'\u25B2':
        case U'\u2191':
            return '^';
        case U'\u25BC':
        case U'\u2193':
            return 'v';
        case U'\u25C4':
        case U'\u2190':
            return '<';
        case U'\u25BA':
        case U'\u2192':
            return '>';
        case U'\u2022':
        case U'\u2219':
        case U'\u00B7':
            return '.';
        case U'\u00A0':
            return ' ';
        default:
            break;
    }
    // Comes after the switch because the strokes lie in this range too: U+2500 has already
    // returned '-', while the corner U+250C gets here and becomes '+'.
    if (c >= 0x2500 && c <= 0x257F) return '+';
    // Letters: iconv's transliteration drops the accents. It needs a locale
    // that knows the letters, and this runs exactly when the user's locale
    // does not, so it borrows C.UTF-8 for the call.
    static locale_t utf8 = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        return l;
    }();
    // Switches the locale of this thread only; the previous one has to be put back before
    // returning.
    locale_t previous = utf8 ? uselocale(utf8) : static_cast<locale_t>(nullptr);
    static iconv_t cd = iconv_open("ASCII//TRANSLIT", "UTF-32LE");
    char out[8] = {};
    bool ok = false;
    char* op = out;
    if (cd != reinterpret_cast<iconv_t>(-1)) {
        // Lowest byte first, as UTF-32LE wants on any machine: U+0105 becomes 05 01 00 00.
        unsigned char in[4] = {static_cast<unsigned char>(c), static_cast<unsigned char>(c >> 8),
                               static_cast<unsigned char>(c >> 16),
                               static_cast<unsigned char>(c >> 24)};
        char* ip = reinterpret_cast<char*>(in);
        size_t il = 4, ol = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // A cell holds one character, so a transliteration into two or more letters counts as a
        // failure and ends as '?'.
        ok = iconv(cd, &ip, &il, &op, &ol) != static_cast<size_t>(-1) && op == out + 1;
    }
    if (utf8) uselocale(previous);
    if (!ok) return '?';
    return out[0] >= 0x20 && out[0] < 0x7F ? out[0] : '?';
}

char32_t LocaleGlyph(char32_t c) {
    if (c < 0x80) return c;
    // The screen asks for the same few hundred glyphs over and over.
    static std::unordered_map<char32_t, char32_t> known;
    if (auto it = known.find(c); it != known.end()) return it->second;
    char buf[MB_LEN_MAX];
    std::mbstate_t state{};
    const bool has = std::wcrtomb(buf, static_cast<wchar_t>(c), &state) != static_cast<size_t>(-1);
    const char32_t shown = has ? c : static_cast<char32_t>(AsciiStandIn(c));
    known.emplace(c, shown);
    return shown;
}

}  // namespace mtw
