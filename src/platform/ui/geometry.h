#pragma once
// Points and rectangles of the screen. A rectangle is given as the framework
// gives it: top-left corner `a` and bottom-right corner `b`, with b's column
// and row excluded.

#include <algorithm>

namespace mtw {

struct TPoint {
    int x = 0;
    int y = 0;
    TPoint operator+(TPoint o) const { return {x + o.x, y + o.y}; }
    TPoint operator-(TPoint o) const { return {x - o.x, y - o.y}; }
    TPoint& operator+=(TPoint o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    TPoint& operator-=(TPoint o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    bool operator==(const TPoint&) const = default;
};

struct TRect {
    TPoint a, b;

    TRect() = default;
    TRect(int ax, int ay, int bx, int by) : a{ax, ay}, b{bx, by} {}
    TRect(TPoint p1, TPoint p2) : a(p1), b(p2) {}

    int Width() const { return b.x - a.x; }
    int Height() const { return b.y - a.y; }

    TRect& Move(int dx, int dy) {
        a.x += dx;
        a.y += dy;
        b.x += dx;
        b.y += dy;
        return *this;
    }
    // Widens (or with negative values narrows) the rectangle on every side.
    TRect& Grow(int dx, int dy) {
        a.x -= dx;
        a.y -= dy;
        b.x += dx;
        b.y += dy;
        return *this;
    }
    // The common part of both (empty if they do not meet).
    TRect& Intersect(const TRect& r) {
        a.x = std::max(a.x, r.a.x);
        a.y = std::max(a.y, r.a.y);
        b.x = std::min(b.x, r.b.x);
        b.y = std::min(b.y, r.b.y);
        return *this;
    }
    bool Contains(TPoint p) const { return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y; }
    bool Empty() const { return a.x >= b.x || a.y >= b.y; }
    bool operator==(const TRect&) const = default;
};

}  // namespace mtw
