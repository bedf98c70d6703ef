#pragma once
// The import file: plain text, four lines per question (the question and up
// to three accepted answers of a written-answer question).
//
// A line ends at CR, at CR LF, or at a lone LF (files from Linux editors); a
// Ctrl-Z or the physical end ends the file. Only the first 255 characters of
// a line count. A line holding just the empty-field mark (byte ED, the
// character φ) is an empty field worth 0 points; any other line, empty or
// not, is the text, and as an answer it is worth 1 point. Lines missing at
// the end of the last record count as empty lines.
//
// Files are taken byte for byte in the Mazovia code page, except a file that
// is valid UTF-8 and holds at least one non-ASCII character: that one is
// converted to Mazovia line by line (characters Mazovia lacks become "?"),
// and its mark is φ written in UTF-8.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mtw {

// The empty-field mark in Mazovia (φ).
inline constexpr char kZnakPustegoPola = '\xED';

struct RekordDic {
    std::string Pytanie;             // Mazovia, at most 255 bytes
    std::array<std::string, 3> Odp;  // accepted answers 1 to 3
    std::array<uint8_t, 3> Pkt{};    // their points: 1, or 0 for the mark
};

// The records of an import file's bytes, in file order.
std::vector<RekordDic> CzytajDic(std::string_view bytes);

// True when the import file's bytes are read as UTF-8.
bool DicWUtf8(std::string_view bytes);

// A line of an import file read as UTF-8 that holds characters Mazovia
// lacks, which the import turns into "?": the line's number in the file
// (from 1) and those characters (UTF-8, each once, in the order met).
struct ZnakiBezMazovii {
    int wiersz = 0;
    std::vector<std::string> znaki;
};

// Every such line of the import file's bytes, in file order; none for a file
// taken byte for byte in Mazovia.
std::vector<ZnakiBezMazovii> ZnakiSpozaMazovii(std::string_view bytes);

}  // namespace mtw
