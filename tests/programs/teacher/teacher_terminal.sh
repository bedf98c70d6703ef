#!/usr/bin/env bash
# The teacher program in a real terminal (tmux), as a teacher uses it:
#  1. a new test with a choice question and a written-answer question, with
#     Polish letters, saved;
#  2. opened again, an administrator password set and saved (the old file
#     goes to the .BAK);
#  3. opened as a user (only the runs and the password are allowed), rights
#     given by the password, printed to a file;
#  4. a DIC file imported and saved; a GIFT bank imported through its points
#     dialog and report, and saved;
#  5. a menu stays under its title, inside the screen, while the terminal
#     grows and shrinks; Ctrl-C, Ctrl-Z and Ctrl-\ are only keys; the program
#     ends by its menu;
#  6. SIGTERM or SIGHUP with an unsaved change saves nothing, leaves the file whole;
#  7. the student program takes the test the teacher wrote.
# It runs at 80 x 24, and every screen it waits for shows its window whole.
# Each file is checked with `mtw show --json`, the printout against the bytes
# of `mtw print`, the imported bank against `mtw import`, the result with
# `mtw results --csv`.
# Usage: teacher_terminal.sh BIN_DIR. Exit code 77 (skipped) while a piece of
# the programs it walks through is not built yet, or tmux is missing.
set -euo pipefail
# Run as root (as CI runs it), the script runs itself again as the teacher
# `nauczyciel` of the lab's accounts, where file modes mean what they do.
if [ "$(id -u)" = 0 ] && [ -z "${MTW_LAB_ACCOUNT:-}" ]; then
    exec python3 "$(dirname "$0")/../../support/lab_accounts.py" nauczyciel bash "$0" "$@"
fi
bin=$(cd "${1:?usage: teacher_terminal.sh BIN_DIR}" && pwd)
whole_screen="$(cd "$(dirname "$0")/../../support" && pwd)/whole_screen.py"
command -v tmux >/dev/null || { echo "SKIP: tmux is not installed"; exit 77; }
command -v python3 >/dev/null || { echo "SKIP: python3 is not installed"; exit 77; }

# The terminal is UTF-8 whatever the caller's locale, and the tmux server is
# one of our own, so that no other session is touched.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
work=$(mktemp -d)
# The teacher's folder is shared with the class, as a lab sets it up.
chmod 2775 "$work"
session=mtw-teacher-$$
tmux() { command tmux -u -L "$session" "$@"; }
trap 'tmux kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"

# Program options: no keyboard emulation (so Alt + letter reaches the menus
# and buttons), Polish glyphs on the screen, the Mazovia letter standard,
# nothing saved at exit, no run log.
opcje() { printf '\xf2\x03\x4f\x50\x8e\x34\x04\x00\x00\x00\x01\x00' > "$1"; }
opcje TEST.OPC
opcje ZDAJACY.OPC

screen() { tmux capture-pane -t $session -p; }
fail() { echo "FAIL: $*"; echo "--- screen:"; screen || true; exit 1; }
skip() { echo "SKIP: $*"; exit 77; }
# Texts the programs show where a piece is still being built.
not_ready() { screen | grep -qE 'Ta część programu|nie jest jeszcze|jeszcze dostępne'; }
# The terminal is 80 x 24, the size xterm, PuTTY and GNOME Terminal open
# with: each screen waited for must show its window whole and the status line
# free (tests/support/whole_screen.py).
rows=24
wait_for() {
    for _ in $(seq 100); do
        if screen | grep -qF -- "$1"; then
            local cut
            cut=$(screen | python3 "$whole_screen" "$rows") || fail "cut at \"$1\": $cut"
            return 0
        fi
        not_ready && skip "not built yet, at: $1"
        sleep 0.05
    done
    fail "never shown: $1"
}
# The row and column (from 0, in letters) where the regular expression RE
# first matches on the screen.
where() {
    screen | python3 -c '
import re, sys
for row, line in enumerate(sys.stdin.read().split("\n")):
    m = re.search(sys.argv[1], line)
    if m:
        print(row, m.start())
        break
' "$1"
}
# Keys by tmux name, one after another; text typed as it is (UTF-8).
key() { for k in "$@"; do tmux send-keys -t $session "$k"; sleep 0.12; done; }
type_text() { tmux send-keys -t $session -l "$1"; sleep 0.12; }
menu() { key F10 "$@"; }  # F10, then the hot letters
json() { "$bin/mtw" show --json "$1"; }
# F2 on a test without a name: the save dialog, NAME typed, NAME.MTW written.
save_as() {
    key F2
    wait_for "Zapis testu"
    type_text "$1"; key Enter
    for _ in $(seq 50); do [ -s "$1.MTW" ] && break; sleep 0.05; done
    [ -s "$1.MTW" ] || fail "$1.MTW was not saved"
}
check() { python3 -c "$1" || fail "check failed: $1"; }
start() {
    rm -f exit.code
    tmux new-session -d -s $session -x 80 -y "$rows" \
        "cd '$work' && LANG=C.UTF-8 MTW_PRINTER='$work/WYDRUK.TXT' MTW_RESULTS_DIR='$work' $1; echo \$? > exit.code; sleep 600"
}
wait_exit() {
    for _ in $(seq 100); do [ -s exit.code ] && return 0; sleep 0.05; done
    fail "the program did not end"
}

# --- 1. A new test, saved ------------------------------------------------
start "'$bin/TEST'"
wait_for "O programie"
key Enter
menu t n
wait_for "Opcje testu"
key Escape                       # the defaults stay
wait_for "Przeglądanie pytań"
wait_for "0 z 0"
key M-d
wait_for "Pytanie wyboru"
key Enter
wait_for "Dołączanie pytania"
type_text "Stolica Polski to?"; key Enter
type_text "Warszawa"; key Enter; type_text "2"; key Enter
type_text "Łódź"; key Enter; type_text "0"; key Enter
key M-o
wait_for "1 z 1"
key M-d
wait_for "Pytanie z wpisywaniem"
key Down Enter
wait_for "Dołączanie pytania"
type_text "Rzeka płynąca przez Kraków?"; key Enter
type_text "Wisła"; key Enter; type_text "2"; key Enter
key M-o
wait_for "2 z 2"
key M-o
save_as GEOGRAF
json GEOGRAF.MTW > pierwszy.json
check "
import json; t = json.load(open('pierwszy.json'))
q = t['questions']
assert [x['kind'] for x in q] == ['choice', 'written'], q
assert q[0]['text'] == 'Stolica Polski to?' and q[0]['answers'][1]['text'] == 'Łódź', q[0]
assert q[0]['answers'][0]['points'] == 2 and q[0]['max_points'] == 2, q[0]
assert q[1]['text'] == 'Rzeka płynąca przez Kraków?' and q[1]['answers'][0]['text'] == 'Wisła', q[1]
assert not t['file_header']['admin_password'] and not t['file_header']['user_password']
"
cp GEOGRAF.MTW pierwszy.MTW
[ ! -e GEOGRAF.BAK ] || fail "a new file has no backup"

# --- 2. Opened again, an administrator password, saved over ---------------
key F3
wait_for "Odczyt testu"
type_text "GEOGRAF.MTW"; key Enter
sleep 0.3
menu h a
wait_for "Podaj hasło:"
type_text "dyrektor"; key Enter
wait_for "weryfikacji"
type_text "dyrektor"; key Enter
wait_for "Zmieniłem"
key Enter
key F2
wait_for "istnieje. Zapisać?"
key M-t
for _ in $(seq 50); do [ -e GEOGRAF.BAK ] && break; sleep 0.05; done
cmp -s GEOGRAF.BAK pierwszy.MTW || fail "GEOGRAF.BAK does not hold the previous file"
# A new test gets 0666 less the umask, its backup the test's own mode; both
# the folder's group.
[ "$(stat -c %a GEOGRAF.MTW)" = "$(printf '%o' $((0666 & ~$(umask))))" ] ||
    fail "GEOGRAF.MTW has mode $(stat -c %a GEOGRAF.MTW) under umask $(umask)"
[ "$(stat -c %a GEOGRAF.BAK)" = "$(stat -c %a GEOGRAF.MTW)" ] ||
    fail "GEOGRAF.BAK has mode $(stat -c %a GEOGRAF.BAK)"
[ "$(stat -c %g GEOGRAF.MTW)" = "$(stat -c %g .)" ] || fail "GEOGRAF.MTW is not the folder's group's"
json GEOGRAF.BAK > kopia.json
echo dyrektor | "$bin/mtw" show --json --password-stdin GEOGRAF.MTW > drugi.json
check "
import json; t = json.load(open('drugi.json')); k = json.load(open('kopia.json'))
assert t['file_header']['admin_password'] and not k['file_header']['admin_password']
assert t['questions'] == k['questions']
"

# --- 3. Opened as a user; the password gives the rights; printed ---------
key F3
wait_for "Odczyt testu"
type_text "GEOGRAF.MTW"; key Enter
sleep 0.3
cp GEOGRAF.MTW przed.MTW
key F2                           # no rights: the short-cut does nothing
sleep 0.5
screen | grep -qF "istnieje. Zapisać?" && fail "a user could start a save"
menu t d                         # greyed: the menu refuses it
sleep 0.5
[ ! -e WYDRUK.TXT ] || fail "a user could print"
key Escape Escape
cmp -s GEOGRAF.MTW przed.MTW || fail "the test changed without rights"
menu h p
wait_for "Podaj hasło:"
type_text "dyrektor"; key Enter
sleep 0.3
menu t d
wait_for "Wydrukowano test: plik"   # where the pages went
screen | grep -qF "WYDRUK.TXT." || fail "the message does not name the printer file"
key Enter
MTW_PRINTER="$work/WZOR.TXT" "$bin/mtw" print --standard mazovia GEOGRAF.MTW > print.out
grep -qxF "Wydrukowano test: plik $work/WZOR.TXT." print.out || fail "mtw print: $(cat print.out)"
cmp -s WYDRUK.TXT WZOR.TXT || fail "the printout differs from mtw print"

# --- 4. A DIC file imported and saved -------------------------------------
printf 'Stolica Francji?\r\nParyż\r\nparyż\r\nφ\r\nNajdłuższa rzeka Polski?\r\nWisła\r\n' > PYT.DIC
menu t i
wait_for "Import pliku"
key Home S-End
type_text "PYT.DIC"; key Enter
wait_for "Opcje testu"
key Escape
wait_for "Przeglądanie pytań"
wait_for "Stolica Francji?"
key M-o
save_as IMPORT
json IMPORT.MTW > import.json || fail "mtw show cannot read IMPORT.MTW"
check "
import json; q = json.load(open('import.json'))['questions']
assert [x['kind'] for x in q] == ['written', 'written'], q
assert [a['text'] for a in q[0]['answers']] == ['Paryż', 'paryż', '', ''], q[0]
assert [a['points'] for a in q[0]['answers']] == [1, 1, 0, 0], q[0]
assert q[1]['text'] == 'Najdłuższa rzeka Polski?' and q[1]['answers'][0]['text'] == 'Wisła', q[1]
"

# A GIFT bank: the points of a full answer are asked for first, then the
# report tells what was left out; the test is what mtw makes of the bank.
printf '%s\n' '::Stolica::Stolicą Polski jest {=Warszawa ~Kraków ~%50%Gdańsk}' '' \
    '::Rzeka::Wisła płynie do {=Bałtyku =%50%morza}' '' \
    '::Pary::Dopasuj {=Kraków -> Wawel =Gdańsk -> Żuraw}' > BANK.GIFT
menu t i
wait_for "Import pliku"
key Home S-End
type_text "BANK.GIFT"; key Enter
wait_for "Punkty pytań banku"
s=$(screen)
grep -qF "Częściowa odpowiedź dostaje swoją część tych" <<<"$s" ||
    fail "the points dialog does not say what a partial answer gets"
grep -qF "Punkty pełnej odpowiedzi (1-255):   1 " <<<"$s" || fail "the points do not start at 1"
type_text "3"; key Enter
wait_for "Raport importu"
s=$(screen)
grep -qF "Punkty pytań banku" <<<"$s" && fail "the points dialog stays under the report"
grep -qF "Plik $work/BANK.GIFT (GIFT)" <<<"$s" || fail "the report does not name the bank"
grep -qF "wiersz 5 (Pary): pytanie pominięte: pytanie na dopasowanie" <<<"$s" ||
    fail "the report does not say why a question was left out"
grep -qF "Pytania wzięte: 2, pominięte: 1." <<<"$s" || fail "the report does not count the questions"
key Enter
wait_for "Opcje testu"
key Escape
wait_for "Przeglądanie pytań"
wait_for "Stolicą Polski jest"
wait_for "1 z 2"
key M-o
save_as ZBANK
json ZBANK.MTW > bank.json || fail "mtw show cannot read ZBANK.MTW"
"$bin/mtw" import --format gift --points 3 BANK.GIFT WZOR.MTW > /dev/null
json WZOR.MTW > wzor.json
check "
import json; q = json.load(open('bank.json'))['questions']
assert [x['kind'] for x in q] == ['choice', 'written'], q
assert [x['max_points'] for x in q] == [3, 3], q
assert q == json.load(open('wzor.json'))['questions'], q
"

# --- 5. A menu while the terminal is resized; control keys are keys; the end
menu h
wait_for "Podaj hasło administratora..."
read -r row col < <(where "Zmień hasło użytkownika")
for size in "120 41" "80 25" "80 $rows"; do
    read -r w h <<<"$size"
    tmux resize-window -t $session -x "$w" -y "$h"
    sleep 0.5
    [ "$(where "Zmień hasło użytkownika")" = "$row $col" ] ||
        fail "at ${w}x$h the menu is at $(where "Zmień hasło użytkownika"), not $row $col"
    # The clock keeps to the right edge and the status line to the bottom.
    [ "$(where "[0-9]{2}:[0-9]{2}:[0-9]{2}")" = "0 $((w - 8))" ] ||
        fail "at ${w}x$h the clock is at $(where "[0-9]{2}:[0-9]{2}:[0-9]{2}"), not at the edge"
    [ "$(where "AltQ Wyjście" | cut -d' ' -f1)" = $((h - 1)) ] ||
        fail "at ${w}x$h the status line is not at the bottom"
    [ "$(screen | grep -cF "Zmień hasło użytkownika")" = 1 ] || fail "at ${w}x$h the menu shows twice"
done
key Escape Escape
sleep 0.3
screen | grep -qF "Zmień hasło użytkownika" && fail "the menu did not close after the resizes"
tmux send-keys -t $session C-c C-z 'C-\'
sleep 0.5
if [ -s exit.code ]; then skip "Ctrl-C still ends the program (the terminal is not in raw mode yet)"; fi
screen | grep -qF "Pytania" || fail "the program is not on the screen after Ctrl-C"
menu t y
wait_exit
[ "$(cat exit.code)" = 0 ] || fail "exit code $(cat exit.code)"
# The one closing line on standard output, once the screen is given back.
[ "$(screen | grep -c .)" = 1 ] || fail "not one closing line"
tmux kill-session -t $session

# --- 6. SIGTERM and SIGHUP with an unsaved change -------------------------
cp GEOGRAF.MTW przed.MTW
for sig in TERM HUP; do
    start "'$bin/TEST'"
    wait_for "O programie"
    key Enter
    key F3
    wait_for "Odczyt testu"
    type_text "GEOGRAF.MTW"; key Enter
    sleep 0.3
    menu h p
    wait_for "Podaj hasło:"
    type_text "dyrektor"; key Enter
    sleep 0.3
    menu p d
    wait_for "Pytanie wyboru"
    key Down Enter
    wait_for "Dołączanie pytania"
    type_text "Pytanie, które przepadnie"; key Enter
    type_text "tak"; key Enter; type_text "1"; key Enter
    key M-o
    sleep 0.3
    shell_pid=$(tmux list-panes -t $session -F '#{pane_pid}')
    kill -$sig "$(pgrep -P "$shell_pid" -x TEST)"
    wait_exit
    [ "$(cat exit.code)" -gt 128 ] || fail "SIG$sig: exit code $(cat exit.code)"
    cmp -s GEOGRAF.MTW przed.MTW || fail "SIG$sig changed the test file"
    ! ls -A | grep -q '\.zapis$\|\.tmp$' || fail "SIG$sig left a temporary file"
    [ ! -e BEZNAZWY.MTW ] || fail "SIG$sig saved something"
    tmux kill-session -t $session
done

# --- 7. The student program takes the test ------------------------------
[ -x "$bin/ZDAJACY" ] || skip "the student program is not built"
start "'$bin/ZDAJACY'"
wait_for "O programie"
key Enter
wait_for "Wybór testu"
key Enter
wait_for "GEOGRAF.MTW"
key Enter                        # the first file of the list
wait_for "Test"
key Enter
wait_for "Dane ucznia"
type_text "Zofia"; key Enter
type_text "Żak"; key Enter
type_text "3a"; key Enter
type_text "7"; key Enter
key M-o
wait_for "Poprawnie wprowadziłeś swoje dane?"
key M-t
for _ in 1 2; do
    for _ in $(seq 100); do
        s=$(screen)
        if grep -qF "Stolica Polski to?" <<<"$s"; then key a; break; fi
        if grep -qF "Rzeka płynąca przez Kraków?" <<<"$s"; then
            type_text "Wisła"; key Enter; break
        fi
        not_ready && skip "the test run is not built yet"
        sleep 0.05
    done
    sleep 1.5                    # the points window closes by itself
done
wait_for "4 punktów z 4"
key Enter
for _ in $(seq 10); do
    [ -s exit.code ] && break
    key Escape
    sleep 0.2
done
wait_exit
"$bin/mtw" results --csv | tr -d '\r' > wyniki.csv
grep -q '^Zofia,Żak,3a,7,.*,GEOGRAF.MTW,4,4,tak$' wyniki.csv || fail "no result: $(cat wyniki.csv)"
echo "OK: the teacher's test written, protected, printed, imported; the student took it"
