#!/usr/bin/env bash
# The terminal's own charset, in tmux: under an ISO-8859-2 locale (made for
# the test with localedef into a folder of its own) the student program
# draws its Polish letters as ISO-8859-2 bytes, not as UTF-8 and not
# stripped, and mtw writes its text the same way (and in CP1250 under a
# CP1250 locale). tmux itself reads panes as
# UTF-8, so the bytes are taken from the pane's raw output (pipe-pane).
# Usage: charset_tmux.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "${1:?usage: charset_tmux.sh BUILD_DIR SOURCE_DIR}" && pwd)
src=$(cd "${2:?}" && pwd)
bin=$build/bin
command -v tmux >/dev/null || { echo "SKIP: tmux is not installed"; exit 77; }
command -v localedef >/dev/null || { echo "SKIP: localedef is missing"; exit 77; }
work=$(mktemp -d)
session=mtw-charset-$$
tmux() { command tmux -u -L "$session" "$@"; }
trap 'tmux kill-server 2>/dev/null || true; [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; tmux capture-pane -t "$session" -p 2>/dev/null || true; exit 1; }

mkdir "$work/loc"
# localedef exits 1 on mere warnings: what counts is the locale it made.
localedef -i pl_PL -f ISO-8859-2 "$work/loc/pl_PL.ISO-8859-2" 2>/dev/null ||
    [ -d "$work/loc/pl_PL.ISO-8859-2" ] || { echo "SKIP: cannot make pl_PL.ISO-8859-2"; exit 77; }
iso=(env LOCPATH="$work/loc" LANG=pl_PL.ISO-8859-2 LC_ALL= MTW_CONFIG=)
mkdir "$work/sala"
cp "$src"/samples/*.MTW "$src/samples/ZDAJACY.OPC" "$work/sala/"
cd "$work/sala"

# has FILE NEEDLE: whether FILE holds NEEDLE (a Python bytes literal).
has() { python3 -c 'import sys; d=open(sys.argv[1],"rb").read(); sys.exit(0 if eval(sys.argv[2]) in d else 1)' "$@"; }

# mtw: "Stolicą" with ą as ISO-8859-2 B1, nothing in UTF-8.
"${iso[@]}" "$bin/mtw" show GEOGRAF.MTW > show.txt
has show.txt "b'Stolic\xb1 Polski'" || fail "mtw show is not in ISO-8859-2"
has show.txt "b'\xc4\x85'" && fail "mtw show wrote UTF-8"
# CP1250 the same way: ą is B9 there.
if localedef -i pl_PL -f CP1250 "$work/loc/pl_PL.CP1250" 2>/dev/null || [ -d "$work/loc/pl_PL.CP1250" ]; then
    env LOCPATH="$work/loc" LANG=pl_PL.CP1250 LC_ALL= MTW_CONFIG= "$bin/mtw" show GEOGRAF.MTW > cp1250.txt
    has cp1250.txt "b'Stolic\xb9 Polski'" || fail "mtw show is not in CP1250"
fi
"${iso[@]}" "$bin/WYNIKI" --help > wyniki.txt
has wyniki.txt "b'wynik\xf3w'" || fail "WYNIKI --help is not in ISO-8859-2"

# The student program on the screen.
tmux new-session -d -s "$session" -x 80 -y 25 "bash --norc --noprofile"
tmux pipe-pane -o -t "$session" "cat >> '$work/raw.bin'"
tmux send-keys -t "$session" "cd '$work/sala' && ${iso[*]} MTW_RESULTS_DIR='$work/sala' '$bin/ZDAJACY'" Enter
# The about box first; Enter leaves it for the first menu.
for _ in $(seq 100); do
    has "$work/raw.bin" "b'Wyj\xb6cie'" 2>/dev/null && break
    sleep 0.05
done
tmux send-keys -t "$session" Enter
for _ in $(seq 100); do
    has "$work/raw.bin" "b'yb\xf3r testu'" 2>/dev/null && break
    sleep 0.05
done
has "$work/raw.bin" "b'yb\xf3r testu'" || fail "the menu's 'Wybór testu' is not ISO-8859-2"
has "$work/raw.bin" "b'Wyj\xb6cie'" || fail "the status line's 'Wyjście' is not ISO-8859-2"
has "$work/raw.bin" "b'\xc3\xb3'" && fail "the screen has UTF-8 letters"
# Frames the charset lacks are drawn in the terminal's line-drawing set
# (terminfo's acsc, in tmux the VT100 set: tmux keeps its letters), not as
# + - |.
tmux capture-pane -t "$session" -p | grep -q 'lq\{5,\}k' || fail "no frame in the line-drawing set"
tmux capture-pane -t "$session" -p | grep -q '+-\{5,\}+' && fail "a frame of ASCII stand-ins"
# Entered as the terminfo entry says: SO, or ESC ( 0.
has "$work/raw.bin" "b'\x0el'" || has "$work/raw.bin" "b'\x1b(0l'" ||
    fail "the line-drawing set is not entered"
echo "charset: all checks passed"
