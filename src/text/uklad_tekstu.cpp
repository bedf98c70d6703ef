/*
 * Wraps text into lines of limited width, breaking at blanks where it can. The line functions take
 * a line off the front of the caller's string and leave the rest there, so repeated calls walk
 * through the text; DoLini runs that loop on a copy and puts the joined lines into the caller's
 * string. Szer counts the lines cut and is reset only by DoLini.
 */
#include "text/uklad_tekstu.h"

#include <algorithm>

#include "platform/base/mazovia.h"

namespace mtw {

uint8_t Szer = 0;

namespace {

constexpr char kCR = '\r';

// One line cut off `Lancuch`, without its line end; `ostatnia` tells whether
// it was the last.
std::string NastepnaLinia(uint8_t Margines, std::string& Lancuch, uint8_t DlLini, bool* ostatnia) {
    const std::size_t width = DlLini == 0 ? 1 : DlLini;
    // A margin must leave room for text, or the rest would never get shorter.
    const std::size_t margin = std::min<std::size_t>(Margines, width - 1);
    std::string t = CutStr(std::string(margin, ' ') + Lancuch);
    ++Szer;
    if (t.size() <= width) {
        Lancuch.clear();
        *ostatnia = true;
        return t;
    }
    std::size_t p = width;  // 1-based position of the last character kept
    while (p > 0 && t[p - 1] != ' ') --p;
    // With no blank, or blanks only in the margin, the word itself is cut at the width; otherwise
    // the line would carry no text. Margin 2, width 10 and "abcdefghijkl" give two spaces with
    // "abcdefgh" and leave "ijkl".
    if (p == 0 || CzyZnaki(' ', t, static_cast<uint8_t>(p))) p = width;
    Lancuch = t.substr(p);
    *ostatnia = false;
    return t.substr(0, p);
}

}  // namespace

bool CzyZnaki(char Znak, const std::string& Lancuch, uint8_t Ile) {
    if (Lancuch.size() < Ile) return false;
    for (std::size_t i = 0; i < Ile; ++i)
        if (Lancuch[i] != Znak) return false;
    return true;
}

std::string FormatujLinie(uint8_t Margines, std::string& Lancuch, uint8_t DlLini) {
    bool ostatnia = false;
    std::string line = NastepnaLinia(Margines, Lancuch, DlLini, &ostatnia);
    if (!ostatnia) line += kCR;
    return line;
}

std::string FormatujLinie2(uint8_t Margines, std::string& Lancuch, uint8_t DlLini) {
    bool ostatnia = false;
    return NastepnaLinia(Margines, Lancuch, DlLini, &ostatnia);
}

uint8_t DoLini(uint8_t Linia1, uint8_t Linia2, std::string& Lancuch, uint8_t DlLini) {
    Szer = 0;
    std::string t = Lancuch;
    // Margins of at most 5 and a width of at least 10 leave five or more columns for text.
    if (Linia1 > 5) Linia1 = 5;
    if (Linia2 > 5) Linia2 = 5;
    if (DlLini < 10) DlLini = 10;
    Lancuch = FormatujLinie(Linia1, t, DlLini);
    while (!t.empty()) {
        std::string l = FormatujLinie(Linia2, t, DlLini);
        if (Lancuch.size() + l.size() > kMaxStr) break;
        Lancuch += l;
    }
    return Szer;
}

std::string Wypeln(const std::string& Co, uint8_t Ile) {
    std::string s;
    for (int i = 0; i < Ile && s.size() < kMaxStr; ++i) s += Co;
    return CutStr(s);
}

std::string PStr2Str(const std::string* Pstr) {
    return Pstr ? *Pstr : std::string();
}

}  // namespace mtw
