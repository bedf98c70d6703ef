#pragma once
// Text of the system is held as byte strings in the Mazovia code page: code
// page 437 with the 18 Polish letters in place of some accented Latin letters.
// These helpers convert between Mazovia bytes and Unicode/UTF-8; nothing else
// in the program should need to know the table.

#include <cstdint>
#include <string>
#include <string_view>

namespace mtw {

// Longest string the system stores: a length byte and up to 255 characters.
constexpr std::size_t kMaxStr = 255;

// Cuts a byte string to at most `max` bytes (the stored form keeps the rest off).
std::string CutStr(std::string_view s, std::size_t max = kMaxStr);

// The Unicode character of one Mazovia byte. Bytes below 0x80 are ASCII
// (control codes stay control codes).
char32_t MazoviaToUnicode(uint8_t b);

// The Mazovia byte of a Unicode character, or -1 when Mazovia lacks it.
int UnicodeToMazovia(char32_t c);

// Mazovia bytes to UTF-8 text.
std::string MazoviaToUtf8(std::string_view s);

// A Mazovia text with its letters in lower case, the Polish ones too ("Ł"
// as "ł"), whatever the locale: names typed by students compare so.
std::string MazoviaLowered(std::string_view s);

// The plain form of a typographic punctuation mark that Mazovia lacks and
// Polish texts are full of: the quotes „ ” “ as ", ‘ ’ as ', the dashes – —
// as -, the ellipsis … as three dots. Empty for any other character.
std::string_view PlainPunctuation(char32_t c);

// UTF-8 text to Mazovia bytes. Typographic punctuation takes its plain form
// (PlainPunctuation); other characters Mazovia lacks, and malformed UTF-8
// sequences, become `fallback`.
std::string Utf8ToMazovia(std::string_view s, char fallback = '?');

// True when `s` is well-formed UTF-8 (ASCII included).
bool IsValidUtf8(std::string_view s);

// A file name as the system gives it (UTF-8) in the form of the program's
// messages (Mazovia); a name that is no valid UTF-8 is taken as its bytes.
std::string FileNameForMessage(std::string_view name);

// Decodes one UTF-8 character from s at *pos, advancing *pos. Returns
// U+FFFD for a malformed sequence (advancing one byte).
char32_t DecodeUtf8(std::string_view s, std::size_t* pos);

// Appends the UTF-8 form of c to out.
void AppendUtf8(std::string& out, char32_t c);

// Number of characters (code points) of a UTF-8 text, for console columns.
std::size_t Utf8Length(std::string_view s);

}  // namespace mtw

// The program's own texts are written in the sources as UTF-8 and converted to
// Mazovia once, on first use, at each place they appear.
#define MZ(lit)                                                                    \
    ([]() -> const std::string& {                                                  \
        static const std::string mz_text_ = ::mtw::Utf8ToMazovia(lit);             \
        return mz_text_;                                                           \
    }())
