/*
 * Breaks a text into lines that fit a width and shows them in a view. The layout is a free
 * function that walks the text once, taking one output line per round, and Draw runs it afresh
 * each time with the view's current size, so no layout is kept between calls.
 */
#include "platform/ui/static_text.h"

namespace mtw {

std::vector<TextLine> LayOutText(std::string_view s, int width, int max_lines) {
    std::vector<TextLine> lines;
    // With no width the scan below could not advance, and the loop would only add empty lines.
    if (width <= 0) return lines;
    std::size_t p = 0, len = s.size();
    bool centred = false;
    while (p < len && static_cast<int>(lines.size()) < max_lines) {
        if (s[p] == 3) {
            centred = true;
            ++p;
        }
        std::size_t start = p, end = p;
        std::size_t last_space = std::string_view::npos;
        std::size_t last_slash = std::string_view::npos;
        while (end < len && s[end] != '\r' && static_cast<int>(end - start) < width) {
            if (s[end] == ' ') last_space = end;
            if (s[end] == '/') last_slash = end;
            ++end;
        }
        // True when the width, not a CR or the end of the text, stopped the scan.
        bool wrapped = end < len && s[end] != '\r';
        // In width 5, "ab cdef" stops the scan at the "e"; the line is cut back to "ab" and "cdef"
        // starts the next one. A space at the very start is no use as a break, as the line would
        // be empty.
        if (wrapped && s[end] != ' ' && last_space != std::string_view::npos &&
            last_space > start) {
            // Keep the word that does not fit whole for the next line.
            end = last_space;
        } else if (wrapped && s[end] != ' ' && s[end] != '/' &&
                   last_slash != std::string_view::npos && last_slash > start) {
            // A path longer than a line goes on after one of its slashes,
            // so that no name in it is cut in two.
            end = last_slash + 1;
        }
        std::string line(s.substr(start, end - start));
        if (wrapped) {
            while (!line.empty() && line.back() == ' ') line.pop_back();
        }
        int x = 0;
        if (centred) {
            std::string trimmed = line;
            while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
            // Three characters in width 10 start at column (10 - 3) / 2 = 3; a text that fills the
            // width starts at 0.
            x = std::max(0, (width - static_cast<int>(trimmed.size())) / 2);
        }
        lines.push_back({x, std::move(line)});
        p = end;
        if (wrapped) {
            while (p < len && s[p] == ' ') ++p;
        }
        // Checked after the spaces are skipped, so a CR just behind a wrapped line ends that line
        // and adds no blank one.
        if (p < len && s[p] == '\r') {
            centred = false;
            ++p;
            if (p < len && s[p] == '\n') ++p;
        }
    }
    return lines;
}

TStaticText::TStaticText(const TRect& bounds, std::string_view t) : TView(bounds), text(t) {
    growMode |= gfGrowHiX;
}

void TStaticText::SetText(std::string_view t) {
    text = std::string(t);
    DrawView();
}

void TStaticText::Draw() {
    uint8_t color = static_cast<uint8_t>(GetColor(1));
    std::vector<TextLine> lines = LayOutText(GetText(), size.x, size.y);
    // Rows below the last line are written too, as blanks, which wipes what a longer text left
    // there.
    for (int y = 0; y < size.y; ++y) {
        TDrawBuffer b;
        b.MoveChar(0, ' ', color, size.x);
        if (y < static_cast<int>(lines.size()))
            b.MoveStr(lines[y].x, lines[y].text, color, size.x - lines[y].x);
        WriteLine(0, y, size.x, 1, b);
    }
}

}  // namespace mtw
