#pragma once
// What a screen shows cut: every window on the desktop (and every view the
// program holds above it: a message box over a menu) must lie on it, and
// every control of a window inside the window. A test of a screen calls
// ViewsOutside on the program and expects nothing. And how a screen of 24
// rows differs from the same screen on 25 (DifferenceFromTwentyFive).

#include <string>
#include <vector>

#include "platform/ui/desktop.h"
#include "platform/ui/program.h"

namespace mtw::testing {

inline std::string DescribeRect(const TRect& r) {
    return "(" + std::to_string(r.a.x) + "," + std::to_string(r.a.y) + ")-(" +
           std::to_string(r.b.x) + "," + std::to_string(r.b.y) + ")";
}

// The views of `group` (one level down) that stick out of it: the windows of
// the desktop, the views of the program, the controls of a window.
inline void AddViewsOutside(const TGroup& group, const std::string& where,
                            std::vector<std::string>& out) {
    const TRect inside = group.GetExtent();
    for (const TView* v : group.SubViews()) {
        if (!(v->state & sfVisible)) continue;
        TRect r = v->GetBounds();
        TRect both = r;
        both.Intersect(inside);
        if (both != r)
            out.push_back(where + ": a view at " + DescribeRect(r) + " sticks out of " +
                          DescribeRect(inside));
    }
}

inline std::vector<std::string> ViewsOutside(const TProgram& program) {
    std::vector<std::string> out;
    AddViewsOutside(program, "the screen", out);
    const TDeskTop* desk = TProgram::deskTop;
    if (!desk) return out;
    AddViewsOutside(*desk, "the desktop", out);
    for (const TView* w : desk->SubViews())
        if (const auto* g = dynamic_cast<const TGroup*>(w); g && (w->state & sfVisible))
            AddViewsOutside(*g, "a window at " + DescribeRect(w->GetBounds()), out);
    for (const TView* w : program.SubViews())
        if (const auto* g = dynamic_cast<const TGroup*>(w); g && w != desk && (w->state & sfVisible))
            AddViewsOutside(*g, "a view of the program at " + DescribeRect(w->GetBounds()), out);
    return out;
}

// The rows of a screen read back as text, the heap view's figure (what the
// system has free, which moves between two runs, "9069M" or "17500M") left
// out of the last.
inline std::vector<std::string> ScreenRows(const std::string& screen) {
    std::vector<std::string> r;
    std::size_t p = 0;
    while (p < screen.size()) {
        const std::size_t e = screen.find('\n', p);
        r.push_back(screen.substr(p, e - p));
        p = e == std::string::npos ? screen.size() : e + 1;
    }
    if (!r.empty()) {
        std::string& status = r.back();
        const std::size_t m = status.find_last_not_of(' ');
        if (m != std::string::npos && status[m] == 'M') {
            std::size_t d = m;
            while (d > 0 && status[d - 1] >= '0' && status[d - 1] <= '9') --d;
            // With the blanks before it: the figure is right-aligned, and
            // its width changes with it.
            while (d > 0 && status[d - 1] == ' ') --d;
            status.erase(d);
        }
    }
    return r;
}

// How a screen of 80 x 24 differs from the same one of 80 x 25: the menu
// bar and the desktop's 22 rows must be the taller screen's first 23 rows
// (the desktop row the shorter lacks is its last) and the status line its
// last. Empty when they agree.
inline std::string DifferenceFromTwentyFive(const std::string& screen24,
                                            const std::string& screen25) {
    const std::vector<std::string> a = ScreenRows(screen24), b = ScreenRows(screen25);
    if (a.size() != 24 || b.size() != 25)
        return "the screens have " + std::to_string(a.size()) + " and " +
               std::to_string(b.size()) + " rows";
    for (std::size_t y = 0; y < 23; ++y)
        if (a[y] != b[y]) return "row " + std::to_string(y) + " differs:\n" + a[y] + "\n" + b[y];
    if (a[23] != b[24]) return "the status line differs:\n" + a[23] + "\n" + b[24];
    return "";
}

}  // namespace mtw::testing
