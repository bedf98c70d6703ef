#!/usr/bin/env bash
# Root tries a test with Ctrl-F9 in a lab folder where a student planted
# links: the results file, the answers journal and both run logs point at a
# teacher's private files (in a 0700 folder) and at a file of root's that
# stands for /etc/passwd (the test's own file, never the machine's). In a
# real terminal (tmux), 80 x 24:
#  - nothing behind a link is written, and no new file appears in the
#    private folder;
#  - the screen says why the try could not write its result;
#  - the terminal is given back as it was (modes, main screen, cursor).
# Usage: proba_linki_terminal.sh BIN_DIR. Runs as root (CI does); skipped
# (77) saying why when not root, or when tmux or python3 is missing.
set -euo pipefail
bin=$(cd "${1:?usage: proba_linki_terminal.sh BIN_DIR}" && pwd)
support="$(cd "$(dirname "$0")/../../support" && pwd)"
[ "$(id -u)" = 0 ] || { echo "SKIP: only root can run the lab's accounts and plant another user's links"; exit 77; }
command -v tmux >/dev/null || { echo "SKIP: tmux is not installed"; exit 77; }
command -v python3 >/dev/null || { echo "SKIP: python3 is not installed"; exit 77; }

export LANG=C.UTF-8 LC_ALL=C.UTF-8
work=$(mktemp -d)
chmod 755 "$work"
session=mtw-proba-linki-$$
tmux() { command tmux -u -L "$session" "$@"; }
trap 'tmux kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

# The teacher's private folder, and root's file standing for /etc/passwd.
as() { python3 "$support/lab_accounts.py" "$@"; }
prywatny=$work/prywatny
mkdir "$prywatny" "$work/etc"
printf 'notatki nauczyciela\n' > "$prywatny/notatki.txt"
printf 'oceny: tajne\n' > "$prywatny/oceny.txt"
as nauczyciel true                 # the lab's accounts exist from here on
chown -R nauczyciel "$prywatny"
chmod 700 "$prywatny"
printf 'root:x:0:0:root:/root:/bin/bash\n' > "$work/etc/passwd"
chmod 644 "$work/etc/passwd"
mkdir "$work/wzor"
cp "$prywatny/notatki.txt" "$prywatny/oceny.txt" "$work/etc/passwd" "$work/wzor/"

# The lab folder as the class shares it, with a test in it.
lab=$work/lab
python3 -c 'import sys; sys.path.insert(0, sys.argv[1]); import lab_accounts as l; l.ensure_accounts(); l.shared_folder(sys.argv[2])' \
    "$support" "$lab"
printf '::Stolica::Stolicą Polski jest {=Warszawa ~Kraków ~Gdańsk}\n' > "$work/BANK.GIFT"
"$bin/mtw" import --format gift --points 10 "$work/BANK.GIFT" "$lab/GEOGRAF.MTW" > /dev/null
# Options: no keyboard emulation, Polish glyphs, Mazovia, nothing saved at
# exit, the run log on (so that TEST.LOG is written).
printf '\xf2\x03\x4f\x50\x8e\x34\x14\x00\x00\x00\x01\x00' > "$lab/TEST.OPC"

# The student plants the links.
as uczen1 sh -c "cd '$lab' &&
    ln -s '$prywatny/notatki.txt' PRS310_T.WYN &&
    ln -s '$work/etc/passwd' PRS310_T.ODP &&
    ln -s '$prywatny/NOWY.LOG' TEST.LOG &&
    ln -s '$work/etc/passwd' ZDAJACY.LOG"
[ "$(stat -c %U "$lab/PRS310_T.WYN")" = uczen1 ] || { echo "FAIL: the student's link is not the student's"; exit 1; }

screen() { tmux capture-pane -t $session -p; }
fail() { echo "FAIL: $*"; echo "--- screen:"; screen || true; exit 1; }
rows=24
wait_for() {
    for _ in $(seq 100); do
        if screen | grep -qF -- "$1"; then
            local cut
            cut=$(screen | python3 "$support/whole_screen.py" "$rows") || fail "cut at \"$1\": $cut"
            return 0
        fi
        sleep 0.05
    done
    fail "never shown: $1"
}
key() { for k in "$@"; do tmux send-keys -t $session "$k"; sleep 0.12; done; }
type_text() { tmux send-keys -t $session -l "$1"; sleep 0.12; }

# One try of GEOGRAF.MTW by root with Ctrl-F9: the screen must name the
# link FILE stopped it, in two pieces of text (each within a line), and the
# LINKS stay the student's links.
# Usage: proba FILE TEXT1 TEXT2 LINK...
proba() {
    # The terminal's modes are kept before TEST starts and after it ends.
    tmux new-session -d -s $session -x 80 -y "$rows" \
        "cd '$lab' && stty -g > '$work/stty.przed.$1' && MTW_RESULTS_DIR='$lab' '$bin/TEST'; echo \$? > '$work/exit.code.$1'; stty -g > '$work/stty.po.$1'; sleep 600"
    wait_for "O programie"
    key Enter
    key F3
    wait_for "Odczyt testu"
    type_text "GEOGRAF.MTW"; key Enter
    sleep 0.3
    key C-F9
    # The try may refuse at once, after the student's data or after the answer;
    # wherever it does, the screen must say why.
    said=""
    for _ in $(seq 150); do
        s=$(screen)
        if grep -qF "dowiązanie" <<<"$s"; then said=$s; break; fi
        if grep -qF "Dane ucznia" <<<"$s" && ! grep -qF "Poprawnie" <<<"$s"; then
            type_text "Jan"; key Enter; type_text "Nowak"; key Enter
            type_text "3a"; key Enter; type_text "1"; key Enter; key M-o
        elif grep -qF "Poprawnie wprowadziłeś swoje dane?" <<<"$s"; then
            key M-t
        elif grep -qF "Stolicą Polski jest" <<<"$s"; then
            key a; sleep 0.5
        elif grep -qF "punktów z 10" <<<"$s"; then
            key Enter                # the student's own result, then the failure
        fi
        sleep 0.1
    done
    [ -n "$said" ] || fail "$1: the screen never says why the result could not be written"
    echo "--- the screen that says why:"; echo "$said"
    grep -qF "$2" <<<"$said" || fail "$1: the message does not say \"$2\""
    grep -qF "$3" <<<"$said" || fail "$1: the message does not say \"$3\""
    python3 "$support/whole_screen.py" "$rows" <<<"$said" || fail "$1: the message is cut"
    # The message is closed, and any window of the try after it; the program
    # ends by its menu.
    for _ in $(seq 20); do
        screen | grep -qE 'dowiązanie|punktów z|Stolicą Polski jest' || break
        key Enter; sleep 0.3
    done
    key F10 t y
    for _ in $(seq 50); do [ -s "$work/exit.code.$1" ] && break; sleep 0.1; done
    [ -s "$work/exit.code.$1" ] || fail "$1: TEST did not end by its menu"
    [ "$(cat "$work/exit.code.$1")" = 0 ] || fail "$1: TEST ended with $(cat "$work/exit.code.$1")"

    # Nothing behind a link changed, and nothing new in the private folder.
    for f in notatki.txt oceny.txt; do
        cmp -s "$prywatny/$f" "$work/wzor/$f" || fail "$1: the teacher's $f changed"
    done
    cmp -s "$work/etc/passwd" "$work/wzor/passwd" || fail "$1: the file standing for /etc/passwd changed"
    [ "$(ls -A "$prywatny" | sort | tr '\n' ' ')" = "notatki.txt oceny.txt " ] ||
        fail "$1: new files in the private folder: $(ls -A "$prywatny")"
    [ "$(ls -A "$work/etc")" = passwd ] || fail "$1: new files beside the passwd file: $(ls -A "$work/etc")"
    for l in "${@:4}"; do
        [ -L "$lab/$l" ] || fail "$1: $l is no longer the student's link"
    done

    # The terminal is given back: the same modes, the main screen, a cursor.
    for _ in $(seq 50); do [ -s "$work/stty.po.$1" ] && break; sleep 0.1; done
    cmp -s "$work/stty.przed.$1" "$work/stty.po.$1" || fail "$1: the terminal's modes differ after TEST"
    [ "$(tmux display -p -t $session '#{alternate_on}')" = 0 ] || fail "$1: the alternate screen is still on"
    [ "$(tmux display -p -t $session '#{cursor_flag}')" = 1 ] || fail "$1: the cursor is hidden"
    tmux kill-session -t $session
}

# All four links: the results file is the first the try opens.
proba PRS310_T.WYN "lab/PRS310_T.WYN: dowiązanie" "symboliczne należy do innego użytkownika" \
    PRS310_T.WYN PRS310_T.ODP TEST.LOG ZDAJACY.LOG
# The results link taken away (root's try makes the file): the journal's
# link is met next.
as uczen1 rm "$lab/PRS310_T.WYN"
proba PRS310_T.ODP "Błąd zapisu do dziennika" "należy do innego użytkownika" PRS310_T.ODP TEST.LOG ZDAJACY.LOG
[ -f "$lab/PRS310_T.WYN" ] && [ ! -L "$lab/PRS310_T.WYN" ] || fail "the second try wrote no results file of its own"
echo "OK: root's Ctrl-F9 followed no planted link and said why it could not write"
