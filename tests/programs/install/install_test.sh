#!/usr/bin/env bash
# `cmake --install` into a scratch prefix, and the programs run from there as
# a user runs them:
#  1. every installed file is where a Linux user looks for it, the
#     documentation and the default results folder too;
#  2. (and) each program names and reads the setting file of its prefix;
#  2. --version and --help of each installed program;
#  3. the installed teacher program takes the shipped options where its
#     folder has none, and finds its help file in ../share/mtw (F1 in tmux
#     shows the help window, not the message about a missing file);
#  4. every manual page renders with `man -l`, without a warning;
#  5. the completion of mtw completes commands, options and test files;
#  6. the setting file: MTW_CONFIG read, the environment above it, a wrong
#     line skipped and told (in a box by a program with a screen);
#  7. an installed student program whose folder an ordinary user cannot
#     write says so at start-up and names the setting;
#  8. the installed mtw results reads, where nothing says otherwise, the
#     results file of the current folder, else of the prefix's results
#     folder, where the installed student program writes.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "${1:?usage: install_test.sh BUILD_DIR SOURCE_DIR}" && pwd)
export LANG=C.UTF-8 LC_ALL=C.UTF-8
work=$(mktemp -d)
chmod 755 "$work"
session=mtw-install-$$
# Each program gets a tmux server of its own: a server just killed may
# still hold its socket when the next one starts.
servers=0
tmux() { command tmux -u -L "$session-$servers" "$@"; }
end_server() { tmux kill-server 2>/dev/null || true; servers=$((servers + 1)); }
trap 'for ((i = 0; i <= servers; i++)); do command tmux -L "$session-$i" kill-server 2>/dev/null || true; done
      rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
prefix=$work/prefix
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

# 1. The files, of an open lab (no set-id program: MTW_INSTALL_GROUP empty).
MTW_INSTALL_GROUP= cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/TEST bin/ZDAJACY bin/WYNIKI bin/mtw share/mtw/TESTPOM.HLP \
         share/mtw/GEOGRAF.MTW share/mtw/MATEMAT.MTW share/mtw/HISTORIA.MTW \
         share/mtw/ZDAJACY.OPC share/man/man1/TEST.1.gz share/man/man1/ZDAJACY.1.gz \
         share/man/man1/WYNIKI.1.gz share/man/man1/mtw.1.gz \
         share/mtw/TEST.OPC share/doc/mtw/copyright share/doc/mtw/changelog.gz \
         share/doc/mtw/pracownia.md.gz \
         share/bash-completion/completions/mtw etc/mtw.conf; do
    [ -f "$prefix/$f" ] || fail "not installed: $f"
done
# The default results folder, the class's only once the lab gives it a group.
[ "$(stat -c %a "$prefix/var/lib/mtw")" = 755 ] || fail "no results folder var/lib/mtw"
zcat "$prefix/share/doc/mtw/pracownia.md.gz" | grep -q "^### Pracownia w sieci" ||
    fail "the lab guide lacks the network lab"
# A closed lab's install: root makes the group when missing and gives it the
# student program (set-group-id) and the results folder; anyone else (or an
# install into DESTDIR) is told the commands instead.
closed=$work/zamkniety
if [ "$(id -u)" = 0 ]; then
    out=$(cmake --install "$build" --prefix "$closed") || fail "closed install: $out"
    getent group mtw >/dev/null || fail "no group mtw after the install"
    [ "$(stat -c '%a %U %G' "$closed/bin/ZDAJACY")" = "2755 root mtw" ] ||
        fail "ZDAJACY is $(stat -c '%a %U %G' "$closed/bin/ZDAJACY")"
    [ "$(stat -c '%a %U %G' "$closed/var/lib/mtw")" = "2770 root mtw" ] ||
        fail "the results folder is $(stat -c '%a %U %G' "$closed/var/lib/mtw")"
    for p in TEST WYNIKI mtw; do
        [ "$(stat -c %a "$closed/bin/$p")" = 755 ] || fail "$p is $(stat -c %a "$closed/bin/$p")"
    done
    grep -q "mtw lab $closed/var/lib/mtw" <<<"$out" || fail "the teacher's step is not told: $out"
fi
out=$(DESTDIR=$work/staged cmake --install "$build" --prefix /usr) || fail "staged install"
[ "$(stat -c %a "$work/staged/usr/bin/ZDAJACY")" = 755 ] || fail "a staged ZDAJACY is set-id"
for line in "groupadd --system mtw" "chmod 2755 /usr/bin/ZDAJACY" "chmod 2770 /var/lib/mtw" \
            "mtw lab /var/lib/mtw"; do
    grep -qF -- "$line" <<<"$out" || fail "a staged install does not tell: $line"
done
rm -rf "$work/staged" "$closed"
# Only those: no test, benchmark or example program goes with them.
[ "$(ls "$prefix/bin" | sort | tr '\n' ' ')" = "TEST WYNIKI ZDAJACY mtw " ] ||
    fail "bin holds: $(ls "$prefix/bin")"
# The shipped setting file is all comments: installing it changes nothing.
grep -v '^#' "$prefix/etc/mtw.conf" | grep -q . && fail "mtw.conf sets something"
MTW_CONFIG="$prefix/etc/mtw.conf" "$prefix/bin/mtw" show "$prefix/share/mtw/GEOGRAF.MTW" \
    >/dev/null 2>"$work/err" || fail "the shipped setting file is refused: $(cat "$work/err")"
[ -s "$work/err" ] && fail "the shipped setting file gives: $(cat "$work/err")"

# 2. --version and --help, from an empty folder that stays empty.
mkdir "$work/empty"
cd "$work/empty"
for p in TEST ZDAJACY WYNIKI mtw; do
    out=$("$prefix/bin/$p" --version </dev/null) || fail "$p --version: exit $?"
    [ "$out" = "$p (MTW) $version" ] || fail "$p --version: $out"
    "$prefix/bin/$p" --help </dev/null | grep -q "Użycie: $p" || fail "$p --help"
done
[ -z "$(ls -A)" ] || fail "--help or --version left: $(ls -A)"
# Each names the setting file of its prefix, and reads it.
for p in TEST ZDAJACY WYNIKI mtw; do
    "$prefix/bin/$p" --help | tr -d '\n' | grep -qF "plik $prefix/etc/mtw.conf" ||
        fail "$p --help does not name $prefix/etc/mtw.conf"
done
cp "$prefix/etc/mtw.conf" "$work/mtw.conf.shipped"
printf 'MTW_PRINTER=%s\n' "$work/z_prefiksu.txt" >> "$prefix/etc/mtw.conf"
env -u MTW_CONFIG "$prefix/bin/mtw" print "$prefix/share/mtw/GEOGRAF.MTW" >/dev/null ||
    fail "print by the prefix's setting file"
[ -s "$work/z_prefiksu.txt" ] || fail "the setting file of the prefix is not read"
cp "$work/mtw.conf.shipped" "$prefix/etc/mtw.conf"

# 3. The installed teacher program in a folder without TEST.OPC takes the
# shipped options without a word, and writes none into its share; a
# damaged TEST.OPC is still told.
shipped=$(ls -l --time-style=+%s.%N "$prefix/share/mtw")
mkdir "$work/nowy"
screen() { tmux capture-pane -t "$session" -p; }
wait_for() {
    for _ in $(seq 100); do
        screen | grep -qF -- "$1" && return 0
        sleep 0.05
    done
    echo "--- screen:"; screen; fail "never shown: $1"
}
tmux new-session -d -s "$session" -x 80 -y 25 \
    "cd '$work/nowy' && MTW_RESULTS_DIR='$work/nowy' '$prefix/bin/TEST'; sleep 600"
wait_for "O programie"
screen | grep -q "Błąd odczytu pliku z opcjami" && fail "the missing TEST.OPC is told"
end_server
[ "$(ls -l --time-style=+%s.%N "$prefix/share/mtw")" = "$shipped" ] || fail "share/mtw changed"
printf 'uszkodzony' > "$work/nowy/TEST.OPC"
tmux new-session -d -s "$session" -x 80 -y 25 \
    "cd '$work/nowy' && MTW_RESULTS_DIR='$work/nowy' '$prefix/bin/TEST'; sleep 600"
wait_for "Błąd odczytu pliku z opcjami [TEST.OPC]"
end_server

# The help file beside the installed program's bin, through F1.
mkdir "$work/pokoj"
printf '\xf2\x03\x4f\x50\x8e\x34\x04\x00\x00\x00\x01\x00' > "$work/pokoj/TEST.OPC"
tmux new-session -d -s "$session" -x 80 -y 25 \
    "cd '$work/pokoj' && MTW_CONFIG= MTW_RESULTS_DIR='$work/pokoj' '$prefix/bin/TEST'; sleep 600"
wait_for "F1"
tmux send-keys -t "$session" Enter
sleep 0.3
tmux send-keys -t "$session" F1
wait_for "Pomoc"
screen | grep -q "Nie mogę otworzyć pliku z pomocą" && fail "the help file is not found"
wait_for "program nauczyciela TEST"
end_server

# 4. The manual pages.
for p in TEST ZDAJACY WYNIKI mtw; do
    page=$prefix/share/man/man1/$p.1.gz
    text=$(MANWIDTH=80 man --warnings -l "$page" 2>"$work/man.err") || fail "man -l $p"
    [ -s "$work/man.err" ] && fail "man $p warns: $(cat "$work/man.err")"
    for section in NAZWA SKŁADNIA OPCJE USTAWIENIA PLIKI PRACOWNIA "KOD WYJŚCIA"; do
        grep -q "^$section" <<<"$text" || fail "man $p has no $section"
    done
    grep -q -- "--version" <<<"$text" || fail "man $p does not tell --version"
    grep -q "$version" <<<"$text" || fail "man $p does not show the version"
done

# 5. The completion: commands, every option of every command as its --help
# lists it, option values, and files, names with spaces too.
mkdir "$work/comp"
cd "$work/comp"
touch GEOGRAF.MTW lista.WYN notatki.txt "moj test.MTW" "wyniki 2a.WYN"
mkdir "stary katalog"
complete_words() {
    bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1));
             _mtw; printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" "|"' \
        _ "$prefix/share/bash-completion/completions/mtw" "$prefix/bin/mtw" "$@"
}
[ "$(complete_words s)" = "samples|show|" ] || fail "commands: $(complete_words s)"
[ "$(complete_words show "")" = "GEOGRAF.MTW|moj test.MTW|stary katalog|" ] ||
    fail "tests: $(complete_words show "")"
[ "$(complete_words show m)" = "moj test.MTW|" ] || fail "a name with a space: $(complete_words show m)"
[ "$(complete_words results "")" = "lista.WYN|stary katalog|wyniki 2a.WYN|" ] ||
    fail "results: $(complete_words results "")"
[ "$(complete_words results --tests s)" = "stary katalog|" ] || fail "--tests: $(complete_words results --tests s)"
[ "$(complete_words print --standard u)" = "utf8|" ] || fail "standards"
[ "$(complete_words results --su)" = "--summary|" ] || fail "options"
commands=$("$prefix/bin/mtw" --help | awk '/^Polecenia:/ { c = 1; next } c && /^  [a-z]/ { print $1 }')
[ -n "$commands" ] || fail "no commands in mtw --help"
for c in $commands; do
    offered=$(complete_words "$c" -)
    for o in $("$prefix/bin/mtw" "$c" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
        grep -qF -- "|$o|" <<<"|$offered" || fail "mtw $c: $o is not offered ($offered)"
    done
done
for o in --items --answers --tests; do
    grep -qF -- "|$o|" <<<"|$(complete_words results -)" || fail "results: no $o"
done

# 6. The setting file, and the environment above it.
cd "$work"
cp "$prefix/share/mtw/GEOGRAF.MTW" .
printf '# wydruk\nMTW_PRINTER = %s\n' "$work/z_pliku.txt" > "$work/mtw.conf"
MTW_CONFIG="$work/mtw.conf" "$prefix/bin/mtw" print GEOGRAF.MTW || fail "print by the setting file"
[ -s "$work/z_pliku.txt" ] || fail "the setting file's printer was not used"
MTW_CONFIG="$work/mtw.conf" MTW_PRINTER="$work/ze_srodowiska.txt" "$prefix/bin/mtw" print GEOGRAF.MTW
[ -s "$work/ze_srodowiska.txt" ] || fail "the environment does not come first"
printf 'MTW_PRINTR=%s\n' "$work/literowka.txt" > "$work/zly.conf"
err=$(MTW_CONFIG="$work/zly.conf" MTW_PRINTER="$work/z.txt" "$prefix/bin/mtw" print GEOGRAF.MTW 2>&1)
grep -qF "$work/zly.conf, wiersz 1: nieznane ustawienie MTW_PRINTR" <<<"$err" ||
    fail "a wrong setting file is not told: $err"
[ -e "$work/literowka.txt" ] && fail "a skipped line was used"
# The program with a screen shows it in a box that stays until a key, and
# the file's other lines hold (the results folder).
mkdir "$work/sala6"
cp "$prefix/share/mtw/GEOGRAF.MTW" "$prefix/share/mtw/ZDAJACY.OPC" "$work/sala6/"
printf 'MTW_RESULTS_DIR="%s"\nMTW_PRINTR=|lp\n' "$work/sala6" > "$work/zly6.conf"
tmux new-session -d -s "$session" -x 80 -y 25 \
    "cd '$work/sala6' && MTW_CONFIG='$work/zly6.conf' '$prefix/bin/ZDAJACY' 2>'$work/sala6.err'; sleep 600"
wait_for "wiersz 2:"
wait_for "MTW_PRINTR"
sleep 0.5
screen | grep -qF "pominięto" || fail "the box did not wait for a key"
tmux send-keys -t "$session" Enter
for _ in $(seq 50); do screen | grep -qF "pominięto" || break; sleep 0.05; done
screen | grep -qF "pominięto" && fail "the box stays after Enter"
screen | grep -q "MTW_RESULTS_DIR" && fail "the results folder of the file was lost: $(screen)"
end_server
[ -s "$work/sala6.err" ] && fail "ZDAJACY wrote under its screen: $(cat "$work/sala6.err")"
# A file that MTW_CONFIG names and that is not there is said.
err=$(MTW_CONFIG="$work/brak.conf" MTW_PRINTER="$work/b.txt" "$prefix/bin/mtw" print GEOGRAF.MTW 2>&1 >/dev/null)
grep -qF "Nie ma pliku ustawień $work/brak.conf, który wskazuje MTW_CONFIG" <<<"$err" ||
    fail "a missing MTW_CONFIG file is not told: $err"

# 8. The installed mtw results finds the results where the installed student
# program puts them: the current folder's file first, else the prefix's.
source_dir=$(cd "${2:?usage: install_test.sh BUILD_DIR SOURCE_DIR}" && pwd)
mkdir "$work/odczyt"
cp "$source_dir/fuzz/corpus/results/three_records" "$prefix/var/lib/mtw/PRS310_T.WYN"
out=$(cd "$work/odczyt" && MTW_CONFIG= "$prefix/bin/mtw" results --csv 2>"$work/err") ||
    fail "mtw results did not read $prefix/var/lib/mtw: $(cat "$work/err")"
[ "$(grep -c Żółtowska <<<"$out")" = 3 ] || fail "not the prefix's results: $out"
grep -qF "plik wyników $prefix/var/lib/mtw/PRS310_T.WYN" "$work/err" ||
    fail "the file read is not named: $(cat "$work/err")"
head -c 95 "$source_dir/fuzz/corpus/results/three_records" >"$work/odczyt/PRS310_T.WYN"
out=$(cd "$work/odczyt" && MTW_CONFIG= "$prefix/bin/mtw" results --csv 2>/dev/null)
[ "$(grep -c Żółtowska <<<"$out")" = 1 ] || fail "not the current folder's results: $out"
rm "$work/odczyt/PRS310_T.WYN" "$prefix/var/lib/mtw/PRS310_T.WYN"
out=$(cd "$work/odczyt" && MTW_CONFIG= "$prefix/bin/mtw" results 2>&1) && fail "no results, yet: $out"
grep -qF "brak pliku PRS310_T.WYN w bieżącym katalogu ani w katalogu $prefix/var/lib/mtw" <<<"$out" ||
    fail "where it looked is not said: $out"

# 7. The results folder of an installed program (its prefix's var/lib/mtw,
# never its own folder) that an ordinary user cannot write (root writes
# anywhere, so the run is a user's).
user=nobody
id "$user" >/dev/null 2>&1 || { echo "SKIP 7: no ordinary user"; exit 0; }
mkdir "$work/sala"
chown "$user" "$work/sala"
chmod 755 "$prefix" "$prefix/bin"
cd "$work/sala"
out=$(setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups \
    env MTW_CONFIG= "$prefix/bin/ZDAJACY" </dev/null 2>&1) && fail "ZDAJACY ran without a terminal"
grep -q "katalog wyników $prefix/var/lib/mtw jest bez prawa zapisu" <<<"$out" ||
    fail "no word of the unwritable results folder: $out"
grep -q "MTW_RESULTS_DIR" <<<"$out" || fail "the setting is not named: $out"
out=$(setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups \
    env MTW_CONFIG= MTW_RESULTS_DIR="$work/sala" "$prefix/bin/ZDAJACY" </dev/null 2>&1) || true
grep -q "bez prawa zapisu" <<<"$out" && fail "warned with a results folder set: $out"
echo "install: all checks passed"
