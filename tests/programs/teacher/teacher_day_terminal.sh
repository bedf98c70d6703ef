#!/usr/bin/env bash
# Faults a teacher met in a day with TEST, each as the teacher meets it in a
# real terminal (tmux), each file checked with `mtw show --json`:
#  1. a question imported with 10 points, corrected and closed with OK, keeps
#     its 10 points;
#  2. the options commands never write over a test (GEOGRAF.MTW stays a test);
#  3. printing through CUPS (MTW_PRINTER='|lp'): lp's words never reach the
#     screen, the job is named after the test, the letters are UTF-8, and a
#     failing lp is told with what it said;
#  4. a message written on the terminal (as wall writes it) stays until
#     Ctrl-L repaints the whole screen: in TEST, ZDAJACY and mtw results
#     --watch.
# Usage: teacher_day_terminal.sh BIN_DIR. Exit code 77 (skipped) while a piece
# of the programs is not built, or tmux is missing.
set -euo pipefail
if [ "$(id -u)" = 0 ] && [ -z "${MTW_LAB_ACCOUNT:-}" ]; then
    exec python3 "$(dirname "$0")/../../support/lab_accounts.py" nauczyciel bash "$0" "$@"
fi
bin=$(cd "${1:?usage: teacher_day_terminal.sh BIN_DIR}" && pwd)
command -v tmux >/dev/null || { echo "SKIP: tmux is not installed"; exit 77; }
command -v python3 >/dev/null || { echo "SKIP: python3 is not installed"; exit 77; }
for p in TEST mtw; do [ -x "$bin/$p" ] || { echo "SKIP: $p is not built"; exit 77; }; done

export LANG=C.UTF-8 LC_ALL=C.UTF-8
work=$(mktemp -d)
session=mtw-teacher-day-$$
# Each program gets a tmux server of its own: a server just killed may
# still hold its socket when the next one starts.
servers=0
tmux() { command tmux -u -L "$session-$servers" "$@"; }
end_server() { tmux kill-server 2>/dev/null || true; servers=$((servers + 1)); }
trap 'for ((i = 0; i <= servers; i++)); do command tmux -L "$session-$i" kill-server 2>/dev/null || true; done
      rm -rf "$work"' EXIT
cd "$work"

# Program options: no keyboard emulation, Polish glyphs, Mazovia, nothing
# saved at exit, no run log.
opcje() { printf '\xf2\x03\x4f\x50\x8e\x34\x04\x00\x00\x00\x01\x00' > "$1"; }

screen() { tmux capture-pane -t $session -p; }
fail() { echo "FAIL: $*"; echo "--- screen:"; screen || true; exit 1; }
wait_for() {
    for _ in $(seq 100); do
        screen | grep -qF -- "$1" && return 0
        sleep 0.05
    done
    fail "never shown: $1"
}
key() { for k in "$@"; do tmux send-keys -t $session "$k"; sleep 0.12; done; }
type_text() { tmux send-keys -t $session -l "$1"; sleep 0.12; }
menu() { key F10 "$@"; }
json() { "$bin/mtw" show --json "$1"; }
check() { python3 -c "$1" || fail "check failed: $1"; }
printer="$work/WYDRUK.TXT"
start() {
    rm -f exit.code
    tmux new-session -d -s $session -x 80 -y 25 \
        "cd '$work' && LANG=C.UTF-8 MTW_PRINTER='$printer' MTW_RESULTS_DIR='$work' $1; echo \$? > exit.code; sleep 600"
}
wait_exit() {
    for _ in $(seq 100); do [ -s exit.code ] && return 0; sleep 0.05; done
    fail "the program did not end"
}
# Opens NAME with F3 (a test without passwords).
open_test() {
    key F3
    wait_for "Odczyt testu"
    type_text "$1"; key Enter
    sleep 0.3
}
quit() {
    key M-q
    wait_exit
    end_server
}

# --- 1. Points of an imported question survive a correction ---------------
opcje TEST.OPC
printf '::Stolica::Stolicą Polski jest {=Warszawa ~Kraków ~Gdańsk}\n' > BANK.GIFT
"$bin/mtw" import --format gift --points 10 BANK.GIFT PUNKTY.MTW > /dev/null
start "'$bin/TEST'"
wait_for "O programie"
key Enter
open_test PUNKTY.MTW
menu p p
wait_for "Przeglądanie pytań"
key M-e
wait_for "Poprawianie pytania wyboru numer 1"
screen | grep -qF "Warszawa" || fail "the answer is not in the dialog"
# The whole number of points shows in the line.
screen | grep -qE "Warszawa.* 10 " || fail "the points line does not show 10"
key M-o                           # OK with nothing changed
sleep 0.3
key Escape
key F2
wait_for "istnieje. Zapisać?"
key M-t
sleep 0.5
json PUNKTY.MTW > punkty.json || fail "mtw show cannot read PUNKTY.MTW"
check "
import json; q = json.load(open('punkty.json'))['questions']
assert [a['points'] for a in q[0]['answers']][:3] == [10, 0, 0], q[0]
assert q[0]['max_points'] == 10, q[0]
"
# Points a bank gave can be typed as well: 12 into the first answer.
menu p p
wait_for "Przeglądanie pytań"
key M-e
wait_for "Poprawianie pytania wyboru numer 1"
key Tab Tab
type_text "12"
key M-o
sleep 0.3
key Escape
key F2
wait_for "istnieje. Zapisać?"
key M-t
sleep 0.5
json PUNKTY.MTW > punkty.json || fail "mtw show cannot read PUNKTY.MTW"
check "
import json; q = json.load(open('punkty.json'))['questions']
assert q[0]['answers'][0]['points'] == 12 and q[0]['max_points'] == 12, q[0]
"
quit

# --- 2. The options commands never write over a test ---------------------
# The options are saved at exit (Zapisu: on), as a teacher may set them.
printf '\xf2\x03\x4f\x50\x8e\x34\x0c\x00\x00\x00\x01\x00' > TEST.OPC
cp PUNKTY.MTW GEOGRAF.MTW
cp PUNKTY.MTW KOPIA.MTW
start "'$bin/TEST'"
wait_for "O programie"
key Enter
key F10 Enter p o                 # ≡ › Opcje › Odczytaj…
wait_for "Odczyt opcji"
type_text "GEOGRAF.MTW"; key Enter
wait_for "Błąd odczytu pliku z opcjami"
key Enter
key F10 Enter p z                 # ≡ › Opcje › Zapisz…
wait_for "Zapis opcji"
type_text "KOPIA.MTW"; key Enter
wait_for "jest plikiem z opcjami"
key Enter
cmp -s KOPIA.MTW PUNKTY.MTW || fail "the options save wrote over KOPIA.MTW"
quit
cmp -s GEOGRAF.MTW PUNKTY.MTW || fail "the save at exit wrote over GEOGRAF.MTW"
json GEOGRAF.MTW > /dev/null || fail "GEOGRAF.MTW is no longer a test"
[ "$(stat -c %s TEST.OPC)" = 12 ] || fail "the options did not go back to TEST.OPC at exit"

# --- 3. Printing through CUPS ---------------------------------------------
# A stand-in for lp: it says what lp says, keeps its arguments and input, and
# fails with lp's complaint while lp.fail exists.
cat > lp <<'LP'
#!/bin/sh
for a in "$@"; do echo "$a"; done > "$0.args"
cat > "$0.in"
if [ -e "$0.fail" ]; then echo "lp: The printer or class does not exist." >&2; exit 1; fi
echo "request id is sala-12 (1 file(s))"
echo "lp: uwaga na stderr" >&2
LP
chmod +x lp
printer="|$work/lp"
start "'$bin/TEST'"
wait_for "O programie"
key Enter
open_test PUNKTY.MTW
menu t d
wait_for "Wydrukowano test: polecenie"
s=$(screen)
grep -qF "request id" <<<"$s" && fail "lp's output is on the screen"
grep -qF "uwaga na stderr" <<<"$s" && fail "lp's error output is on the screen"
head -1 <<<"$s" | grep -qF "≡  Test  Pytania  Hasło" || fail "the menu bar is gone"
key Enter
grep -qxF "PUNKTY.MTW" lp.args || fail "the job is not named after the test: $(cat lp.args)"
grep -qxF -- "-t" lp.args || fail "no -t for lp: $(cat lp.args)"
grep -qF "Kraków" lp.in || fail "the printout is not in UTF-8"
touch lp.fail
menu t d
wait_for "Błąd drukarki"
wait_for "kodem 1"
screen | grep -qF "does not exist" || fail "the box does not tell what lp said"
key Enter
quit

# --- 4. Ctrl-L repaints the screen ----------------------------------------
# Writes a message on the program's terminal behind its back, as wall does,
# and checks that Ctrl-L brings back the screen as it was.
repaint() {
    local before tty
    before=$(screen)
    tty=$(tmux display -p -t $session '#{pane_tty}')
    printf '\r\nBroadcast message from root: serwer za 5 minut\r\n' > "$tty"
    sleep 0.3
    screen | grep -qF "Broadcast message" || fail "$1: the message did not show"
    key C-l
    sleep 0.4
    screen | grep -qF "Broadcast message" && fail "$1: Ctrl-L left the message on the screen"
    # The clock and the memory view may have moved on meanwhile: the rest of
    # the screen is back as it was.
    local mask='s/[0-9][0-9]:[0-9][0-9]:[0-9][0-9]//; s/[0-9]*M$//'
    local after
    after=$(screen)
    diff <(sed "$mask" <<<"$before") <(sed "$mask" <<<"$after") ||
        fail "$1: the screen is not as it was"
}
printer="$work/WYDRUK.TXT"
start "'$bin/TEST'"
wait_for "O programie"
key Enter
sleep 0.3
repaint TEST
quit
if [ -x "$bin/ZDAJACY" ]; then
    opcje ZDAJACY.OPC
    start "'$bin/ZDAJACY'"
    wait_for "O programie"
    sleep 0.3
    repaint ZDAJACY
    end_server
fi
start "'$bin/mtw' results --watch"
wait_for "q"
sleep 0.5
repaint "mtw results --watch"
key q
wait_exit
end_server

echo "PASS"
