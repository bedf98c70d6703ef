/*
 * Passes drawing and input through while the real terminal is large enough; otherwise it shows a
 * centred message and drops events other than resizes. The last grid and cursor the program sent
 * are kept even while they cannot be shown, so that Wait can put them back when a resize makes
 * room. ZaMaly asks the inner terminal afresh at each call, so its answer can change across a
 * Wait.
 */
#include "options/za_maly_terminal.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "platform/base/command_line.h"
#include "platform/base/console.h"
#include "platform/base/mazovia.h"
#include "polish/plstd.h"
#include "records/katalog_wynikow.h"

namespace mtw {

std::optional<int> BezTerminala(const char* program) {
    if (StdioIsTerminal()) return std::nullopt;
    // The warning is held in Mazovia and has to become UTF-8 before it is printed; the line after
    // it is UTF-8 already.
    if (std::optional<std::string> ostrzezenie = OstrzezenieWynikow())
        std::cerr << program << ": " << MazoviaToUtf8(*ostrzezenie) << '\n';
    std::cerr << NoTerminalLine(program) << std::endl;
    return kUsageError;
}

std::string KomunikatZaMaly(int width, int height, int min_width, int min_height) {
    return MZ("Okno terminala jest za małe: ") + std::to_string(width) + "x" +
           std::to_string(height) + MZ(" znaków. Program potrzebuje co najmniej ") +
           std::to_string(min_width) + "x" + std::to_string(min_height) +
           MZ(". Powiększ okno, a program pojawi się znowu.");
}

TerminalMinimum::TerminalMinimum(std::unique_ptr<Terminal> inner, int min_width, int min_height)
    : inner_(std::move(inner)), min_width_(min_width), min_height_(min_height) {}

int TerminalMinimum::Width() const {
    return std::max(inner_->Width(), min_width_);
}

int TerminalMinimum::Height() const {
    return std::max(inner_->Height(), min_height_);
}

bool TerminalMinimum::ZaMaly() const {
    // One short side is enough: with a minimum of 80x25, a terminal of 200x20 is too small.
    return inner_->Width() < min_width_ || inner_->Height() < min_height_;
}

void TerminalMinimum::SetCursor(int x, int y, bool visible, bool block) {
    cursor_x_ = x;
    cursor_y_ = y;
    cursor_visible_ = visible;
    cursor_block_ = block;
    if (!ZaMaly()) inner_->SetCursor(x, y, visible, block);
}

void TerminalMinimum::Flush(const CellGrid& grid) {
    last_ = grid;
    if (ZaMaly()) {
        PokazKomunikat();
    } else {
        inner_->Flush(grid);
    }
}

void TerminalMinimum::PokazProgram() {
    inner_->SetCursor(cursor_x_, cursor_y_, cursor_visible_, cursor_block_);
    inner_->Flush(last_);
}

void TerminalMinimum::PokazKomunikat() {
    const int w = std::max(inner_->Width(), 1);
    const int h = std::max(inner_->Height(), 1);
    const std::string text =
        PS(plMazovia, KomunikatZaMaly(inner_->Width(), inner_->Height(), min_width_, min_height_));
    // Word by word into lines of the width there is.
    std::vector<std::string> lines;
    std::string line;
    std::size_t p = 0;
    while (p < text.size()) {
        std::size_t e = text.find(' ', p);
        if (e == std::string::npos) e = text.size();
        std::string word = text.substr(p, e - p);
        p = e + 1;
        // A word wider than the line is cut: at width 5, a word of 12 bytes gives two full lines,
        // and the remaining 2 bytes go on as an ordinary word. Lengths are in bytes, since each
        // byte fills one cell.
        while (static_cast<int>(word.size()) > w) {
            if (!line.empty()) {
                lines.push_back(line);
                line.clear();
            }
            lines.push_back(word.substr(0, static_cast<std::size_t>(w)));
            word.erase(0, static_cast<std::size_t>(w));
        }
        if (line.empty()) {
            line = word;
        } else if (static_cast<int>(line.size() + 1 + word.size()) <= w) {
            line += ' ' + word;
        } else {
            lines.push_back(line);
            line = word;
        }
    }
    if (!line.empty()) lines.push_back(line);
    CellGrid g(w, h);
    // Four lines on a height of 10 start at row 3. When there are more lines than rows, top is 0
    // and the loop drops those that do not fit.
    const int top = std::max(0, (h - static_cast<int>(lines.size())) / 2);
    for (int i = 0; i < static_cast<int>(lines.size()) && top + i < h; ++i) {
        const std::string& l = lines[static_cast<std::size_t>(i)];
        const int left = std::max(0, (w - static_cast<int>(l.size())) / 2);
        for (int x = 0; x < static_cast<int>(l.size()); ++x)
            g.Put(left + x, top + i,
                  TCell{static_cast<uint8_t>(l[static_cast<std::size_t>(x)]), 0x0F});
    }
    // Goes straight to the inner terminal, because this class's own SetCursor would overwrite the
    // program's saved cursor.
    inner_->SetCursor(0, 0, false, false);
    inner_->Flush(g);
}

std::optional<InputEvent> TerminalMinimum::Wait(int timeout_ms) {
    // Taken before the wait, since the size may change during it and only a step from too small to
    // large enough needs the program's screen restored.
    const bool byl_za_maly = ZaMaly();
    std::optional<InputEvent> e = inner_->Wait(timeout_ms);
    if (!e) return e;
    if (e->kind == InputEvent::Kind::kResize) {
        // The program is told the size that Width and Height report: a real 60x30 arrives as
        // 80x30.
        e->x = std::max(e->x, min_width_);
        e->y = std::max(e->y, min_height_);
        if (ZaMaly()) {
            PokazKomunikat();
        } else if (byl_za_maly && last_.Width() == e->x && last_.Height() == e->y) {
            // The program keeps its size and will not draw again by itself.
            PokazProgram();
        }
        return e;
    }
    // A held-back key looks like a timeout to the caller, and may do so before timeout_ms has
    // passed.
    if (ZaMaly()) return std::nullopt;
    return e;
}

}  // namespace mtw
