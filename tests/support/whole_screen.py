#!/usr/bin/env python3
"""What a captured screen of the programs shows cut: the active window (the
one with a double frame, which stands in front) must be whole, its four
corners and its sides on the screen above the status line, and the status
line (the last row) must hold no piece of a window.

As a module: problems(text) gives the list of what is wrong (empty when the
screen is whole). As a command: reads the screen on standard input, prints
each problem and exits with 1 when there is any.

Usage: tmux capture-pane -p | whole_screen.py ROWS"""

import sys

FRAME = set("╔╗╚╝║═")
# A window's scroll bar stands on its side instead of the frame.
SIDE = set("║▲▼▒■")


def problems(text, rows):
    lines = text.split("\n")[:rows]
    out = []
    if len(lines) < rows:
        return ["the screen has %d rows, not %d" % (len(lines), rows)]
    status = lines[rows - 1]
    if any(c in FRAME for c in status):
        out.append("a window reaches into the status line: %r" % status)
    body = lines[: rows - 1]
    for top, line in enumerate(body):
        left = line.find("╔")
        while left >= 0:
            right = line.find("╗", left + 1)
            if right < 0:
                out.append("row %d: a frame from column %d has no right corner" % (top, left))
                break
            out.extend(frame_problems(body, top, left, right))
            left = line.find("╔", right + 1)
    return out


def cell(body, row, col):
    line = body[row]
    return line[col] if col < len(line) else " "


def frame_problems(body, top, left, right):
    for row in range(top + 1, len(body)):
        a, b = cell(body, row, left), cell(body, row, right)
        if a == "╚":
            if b != "╝":
                return ["rows %d-%d: the frame's bottom right corner is %r" % (top, row, b)]
            return []
        if a not in SIDE or b not in SIDE:
            return ["row %d: the frame from row %d, columns %d-%d, is broken (%r %r)"
                    % (row, top, left, right, a, b)]
    return ["the frame from row %d, columns %d-%d, has no bottom on the screen"
            % (top, left, right)]


if __name__ == "__main__":
    found = problems(sys.stdin.read(), int(sys.argv[1]))
    for p in found:
        print(p)
    sys.exit(1 if found else 0)
