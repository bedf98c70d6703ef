/*
 * Builds one set of byte tables on first use and answers the Mazovia conversions from it, while
 * the UTF-8 encoder and decoder work by arithmetic alone. BuildTables fills the table of
 * characters, lays the Polish letters over it, then derives the reverse map and the UTF-8 forms
 * from the finished result. Text going out copies ready UTF-8 forms; text coming in passes through
 * DecodeUtf8, then the reverse map, then PlainPunctuation, and last the fallback. DecodeUtf8
 * reports malformed input as U+FFFD, so callers that must tell it from a real U+FFFD look at the
 * bytes consumed.
 */
#include "platform/base/mazovia.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <unordered_map>

namespace mtw {
namespace {

// The Polish letters of Mazovia: code and letter.
constexpr std::pair<uint8_t, char32_t> kPolish[] = {
    {0x8F, U'Ą'}, {0x86, U'ą'}, {0x95, U'Ć'}, {0x8D, U'ć'}, {0x90, U'Ę'}, {0x91, U'ę'},
    {0x9C, U'Ł'}, {0x92, U'ł'}, {0xA5, U'Ń'}, {0xA4, U'ń'}, {0xA3, U'Ó'}, {0xA2, U'ó'},
    {0x98, U'Ś'}, {0x9E, U'ś'}, {0xA0, U'Ź'}, {0xA6, U'ź'}, {0xA1, U'Ż'}, {0xA7, U'ż'},
};

struct Tables {
    std::array<char32_t, 256> to_uni{};
    std::unordered_map<char32_t, uint8_t> from_uni;
    // Each byte's UTF-8 form, for texts turned by the million.
    std::array<std::array<char, 4>, 256> utf8{};
    // How many of the four bytes in the `utf8` row count; the rest are zero padding.
    std::array<uint8_t, 256> utf8_len{};
};

// The upper half of code page 437 comes from the C library's converter.
char32_t Cp437Upper(iconv_t cd, uint8_t b) {
    char in[1] = {static_cast<char>(b)};
    char32_t out[1] = {0};
    char* ip = in;
    char* op = reinterpret_cast<char*>(out);
    size_t il = 1, ol = sizeof out;
    // The descriptor is tested first, so iconv never gets the failed one. A byte that cannot be
    // converted becomes '?', and the tables are still complete.
    if (cd == reinterpret_cast<iconv_t>(-1) || iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1))
        return U'?';
    return out[0];
}

Tables BuildTables() {
    Tables t;
    // Naming the byte order keeps iconv from writing a byte order mark, which would fill the four
    // bytes Cp437Upper has for the character.
    iconv_t cd = iconv_open("UTF-32LE", "CP437");
    for (int b = 0; b < 256; ++b)
        t.to_uni[b] = b < 0x80 ? static_cast<char32_t>(b) : Cp437Upper(cd, static_cast<uint8_t>(b));
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    // Must come before the reverse map and the UTF-8 forms are built: the characters displaced
    // here then have no Mazovia byte, and UnicodeToMazovia answers -1 for them.
    for (auto [code, letter] : kPolish) t.to_uni[code] = letter;
    // Runs downwards so that the lowest byte wins when several share a character. If the converter
    // is missing, many upper bytes hold '?', yet '?' still maps back to 0x3F.
    for (int b = 255; b >= 0; --b) t.from_uni[t.to_uni[b]] = static_cast<uint8_t>(b);
    for (std::size_t b = 0; b < 256; ++b) {
        std::string u;
        AppendUtf8(u, t.to_uni[b]);
        t.utf8_len[b] = static_cast<uint8_t>(u.size());
        std::copy(u.begin(), u.end(), t.utf8[b].begin());
    }
    return t;
}

// A local static is built once, at the first call, even with several threads, and also serves
// texts converted during static initialisation. BuildTables must not call anything that uses T().
const Tables& T() {
    static const Tables t = BuildTables();
    return t;
}

}  // namespace

// Lowers byte by byte through a table built once, so the length never changes. 0x9C (Ł) becomes
// 0x92 (ł); bytes that are neither A-Z nor a Polish capital stay as they are.
std::string MazoviaLowered(std::string_view s) {
    static const std::array<char, 256> kLower = [] {
        std::array<char, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[static_cast<std::size_t>(b)] =
                static_cast<char>(b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b);
        // The table lists each capital just before its small letter.
        for (std::size_t i = 0; i + 1 < std::size(kPolish); i += 2)
            t[kPolish[i].first] = static_cast<char>(kPolish[i + 1].first);
        return t;
    }();
    std::string out(s);
    for (char& c : out) c = kLower[static_cast<unsigned char>(c)];
    return out;
}

std::string CutStr(std::string_view s, std::size_t max) {
    return std::string(s.substr(0, max));
}

char32_t MazoviaToUnicode(uint8_t b) { return T().to_uni[b]; }

// The result is an int because 0 is a real answer (the NUL character), so a missing character
// needs a value outside 0-255.
int UnicodeToMazovia(char32_t c) {
    const auto& m = T().from_uni;
    auto it = m.find(c);
    return it == m.end() ? -1 : it->second;
}

// Picks the shortest form by range and does not check that `c` is a valid character. Ł (U+0141)
// gives 0xC0 | 5 and 0x80 | 1, the bytes C5 81.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string MazoviaToUtf8(std::string_view s) {
    const Tables& t = T();
    std::string out(s.size() * 4, '\0');
    char* p = out.data();
    for (unsigned char b : s) {
        // Copies a fixed four bytes and advances only by the real length, so the next character
        // overwrites the padding. With four bytes reserved per input byte, even the last copy
        // stays inside the buffer.
        std::copy_n(t.utf8[b].data(), 4, p);
        p += t.utf8_len[b];
    }
    out.resize(static_cast<std::size_t>(p - out.data()));
    return out;
}

// `*pos` must be below s.size(), as the first byte is read unchecked. The position moves on every
// path, so loops over a text end.
char32_t DecodeUtf8(std::string_view s, std::size_t* pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    std::size_t i = *pos;
    unsigned char b = byte(i);
    int extra;
    char32_t c;
    if (b < 0x80) {
        *pos = i + 1;
        return b;
    } else if (b >= 0xC2 && b <= 0xDF) {
        extra = 1, c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        extra = 2, c = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        extra = 3, c = b & 0x07;
    } else {
        *pos = i + 1;
        return 0xFFFD;
    }
    // The last continuation byte would lie past the end: a lone C5 at the end of the text has i +
    // 1 equal to the size.
    if (i + extra >= s.size()) {
        *pos = i + 1;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        unsigned char n = byte(i + k);
        // Only the lead byte is given up, so C5 41 yields U+FFFD and then 'A' instead of losing
        // the letter.
        if ((n & 0xC0) != 0x80) {
            *pos = i + 1;
            return 0xFFFD;
        }
        c = (c << 6) | (n & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are malformed.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // `extra` selects the smallest value that needs that length: E0 80 80 decodes to 0, below
    // 0x800, and is refused.
    if (c < kMin[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
        *pos = i + 1;
        return 0xFFFD;
    }
    *pos = i + 1 + extra;
    return c;
}

bool IsValidUtf8(std::string_view s) {
    std::size_t pos = 0;
    while (pos < s.size()) {
        if (static_cast<unsigned char>(s[pos]) < 0x80) {
            ++pos;
            continue;
        }
        std::size_t before = pos;
        char32_t c = DecodeUtf8(s, &pos);
        // A properly written U+FFFD takes three bytes, EF BF BD; a malformed sequence advances by
        // one.
        if (c == 0xFFFD && !(pos - before == 3 && s.substr(before, 3) == "\xEF\xBF\xBD"))
            return false;
    }
    return true;
}

// Each malformed byte counts as one character.
std::size_t Utf8Length(std::string_view s) {
    std::size_t n = 0, pos = 0;
    while (pos < s.size()) {
        if (static_cast<unsigned char>(s[pos]) < 0x80)
            ++pos;
        else
            DecodeUtf8(s, &pos);
        ++n;
    }
    return n;
}

std::string Utf8ToMazovia(std::string_view s, char fallback) {
    std::string out;
    // Enough for the whole result, since no character grows: the ellipsis is three bytes in UTF-8
    // and three dots here.
    out.reserve(s.size());
    std::size_t pos = 0;
    while (pos < s.size()) {
        // Plain ASCII is the same in both.
        if (static_cast<unsigned char>(s[pos]) < 0x80) {
            out += s[pos++];
            continue;
        }
        std::size_t before = pos;
        char32_t c = DecodeUtf8(s, &pos);
        bool malformed = c == 0xFFFD && s.substr(before, pos - before) != "\xEF\xBF\xBD";
        int m = malformed ? -1 : UnicodeToMazovia(c);
        if (m >= 0) {
            out += static_cast<char>(m);
        } else if (std::string_view plain = malformed ? "" : PlainPunctuation(c); !plain.empty()) {
            out += plain;
        } else {
            out += fallback;
        }
    }
    return out;
}

std::string_view PlainPunctuation(char32_t c) {
    switch (c) {
        case U'\u201E':  // „
        case U'\u201D':  // ”
        case U'\u201C':  // “
            return "\"";
        case U'\u2018':  // ‘
        case U'\u2019':  // ’
            return "'";
        case U'\u2013':  // –
        case U'\u2014':  // —
            return "-";
        case U'\u2026':  // …
            return "...";
        default:
            return {};
    }
}

// Characters Mazovia lacks turn into '?', so the result is for showing and may no longer name the
// file.
std::string FileNameForMessage(std::string_view name) {
    return IsValidUtf8(name) ? Utf8ToMazovia(name) : std::string(name);
}

}  // namespace mtw
