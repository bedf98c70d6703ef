#!/usr/bin/env bash
# The interface's speed beside its baselines, all in one run on one machine:
#  - idle: CPU time and wake-ups a second of ZDAJACY resting in its first
#    menu and at a question of a learning run, and of TEST in its question
#    browser, all with the clock ticking, measured over the same seconds as
#    bench/plain_curses.c, a plain ncurses clock that sleeps between its
#    seconds;
#  - one character typed into an input line (ZDAJACY's student data dialog):
#    the bytes sent to the terminal, beside the same key in plain_curses's
#    input line;
#  - a move in a student menu: how many writes (screen updates) and bytes it
#    costs, its status hint included;
#  - how often the heap view reads /proc/meminfo while the program rests;
#  - when the bar "Odczytuję ..." of a long load reaches the screen, against
#    the end of the load.
# Wake-ups are the voluntary context switches of /proc/PID/status, CPU time
# the first field of /proc/PID/schedstat, bytes what tmux's pipe-pane saw.
# Usage: bench/interface.sh [build dir] [idle seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
seconds=${2:-30}
for b in ZDAJACY TEST; do
    [ -x "$build/bin/$b" ] || { echo "no $build/bin/$b; build first" >&2; exit 2; }
done
command -v tmux >/dev/null || { echo "tmux is needed" >&2; exit 2; }
export LANG=C.UTF-8 LC_ALL=C.UTF-8
work=$(mktemp -d)
server=mtw-interface-$$
tmux() { command tmux -u -L "$server" "$@"; }
trap 'tmux kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
cc -O2 -o "$work/plain_curses" bench/plain_curses.c -lncursesw
cp samples/GEOGRAF.MTW "$work/"
# Options: no keyboard emulation, Polish glyphs, Mazovia, nothing saved at
# exit, no run log; the screen saver on, counting its idle seconds, with a
# delay of ten minutes, so that it does not come within the measured seconds.
for f in TEST.OPC ZDAJACY.OPC; do printf '\xf2\x03\x4f\x50\x8e\x34\x05\x00\x58\x02\x01\x00' > "$work/$f"; done

screen() { tmux capture-pane -p -t "$1"; }
wait_for() {
    local end=$(( $(date +%s) + 20 ))
    until screen "$1" | grep -qF -- "$2"; do
        [ "$(date +%s)" -lt $end ] || { echo "never saw: $2" >&2; screen "$1" >&2; exit 1; }
        sleep 0.02
    done
}
# Keys, each followed by the text it brings: steps SESSION KEYS TEXT ...
steps() {
    local session=$1
    shift
    while [ $# -ge 2 ]; do
        # shellcheck disable=SC2086  # "Down Enter" are two keys
        tmux send-keys -t "$session" $1
        wait_for "$session" "$2"
        shift 2
    done
}
pid_of() { tmux display-message -p -t "$1" '#{pane_pid}'; }
cpu_ns() { awk '{print $1}' "/proc/$1/schedstat"; }
wakeups() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$1/status"; }
start() {  # session, command
    tmux new-session -d -s "$1" -x 80 -y 25 "cd '$work' && MTW_RESULTS_DIR='$work' exec $2"
}

start plain "'$work/plain_curses'"
start student "'$build/bin/ZDAJACY'"
start question "'$build/bin/ZDAJACY'"
start teacher "'$build/bin/TEST'"
wait_for student "O programie"
steps student Enter Koniec
wait_for question "O programie"
steps question Enter Koniec Enter "Odczyt testu" Enter Powr "Down Enter" " z 6 "
wait_for teacher "O programie"
tmux send-keys -t teacher Enter
sleep 0.3
tmux send-keys -t teacher F3
wait_for teacher "Odczyt testu"
tmux send-keys -t teacher -l GEOGRAF.MTW
tmux send-keys -t teacher Enter
sleep 0.5
tmux send-keys -t teacher F10 p
sleep 0.3
tmux send-keys -t teacher p
wait_for teacher "Przeglądanie pytań"
sleep 1
names=(plain student question teacher)
declare -A pid c0 w0
for n in "${names[@]}"; do pid[$n]=$(pid_of $n); done
t0=$(date +%s.%N)
for n in "${names[@]}"; do c0[$n]=$(cpu_ns ${pid[$n]}); w0[$n]=$(wakeups ${pid[$n]}); done
sleep "$seconds"
t1=$(date +%s.%N)
echo "idle for $seconds s, side by side:"
for n in "${names[@]}"; do
    c=$(( $(cpu_ns ${pid[$n]}) - c0[$n] ))
    w=$(( $(wakeups ${pid[$n]}) - w0[$n] ))
    echo "$n $c $w"
done | awk -v t0="$t0" -v t1="$t1" '
    { name[NR] = $1; cpu[NR] = $2; wake[NR] = $3 }
    END {
        wall = t1 - t0
        label["plain"] = "plain ncurses clock"
        label["student"] = "ZDAJACY, first menu"
        label["question"] = "ZDAJACY, a question"
        label["teacher"] = "TEST, browser"
        for (i = 1; i <= NR; i++) {
            printf "  %-20s %7.2f ms of CPU a minute, %5.2f wake-ups/s", label[name[i]],
                cpu[i] / 1e6 * 60 / wall, wake[i] / wall
            if (i > 1) printf "  (%.2fx CPU, %.2fx wake-ups of the plain clock)",
                cpu[i] / cpu[1], wake[i] / (wake[1] ? wake[1] : 1)
            printf "\n"
        }
    }'

# The heap view's reads of the free memory while a program rests.
if command -v strace >/dev/null; then
    timeout 21 strace -qq -e trace=openat -o "$work/opens" -p "${pid[question]}" || true
    echo "  reads of /proc/meminfo at a question in 21 s: $(grep -c meminfo "$work/opens" || true)"
fi

# Bytes of one key: sent just after the clock's second, read before the next,
# so that no tick is counted. The first key of a second finds the colours of
# the clock on the terminal, the second key those of the input line; the
# smallest of five of each, and the largest of the five first keys (a heap
# view drawn with the key would show there).
bytes_of_keys() {  # session, key -> "first second largest-first"
    local out=$work/bytes-$1 best=(999999 999999) worst=0
    tmux pipe-pane -t "$1" -o "cat >> '$out'"
    for _ in 1 2 3 4 5; do
        until [ "$(date +%N | cut -c1-2)" -lt 20 ]; do sleep 0.01; done
        sleep 0.1
        for i in 0 1; do
            local s0; s0=$(stat -c %s "$out" 2>/dev/null || echo 0)
            tmux send-keys -t "$1" -l "$2"
            sleep 0.3
            local d=$(( $(stat -c %s "$out") - s0 ))
            [ $d -ge "${best[$i]}" ] || best[$i]=$d
            [ "$i" -ne 0 ] || [ $d -le $worst ] || worst=$d
        done
        # The heap view's figure is read again only a second after the user
        # last worked: the next round waits for it.
        sleep 1.2
    done
    tmux pipe-pane -t "$1"
    echo "${best[0]} ${best[1]} $worst"
}

steps student Enter "Odczyt testu" Enter Powr Enter "Dane ucznia"
sleep 0.5
read -r p1 p2 pw <<< "$(bytes_of_keys plain x)"
read -r s1 s2 sw <<< "$(bytes_of_keys student x)"
awk -v p1="$p1" -v p2="$p2" -v s1="$s1" -v s2="$s2" -v pw="$pw" -v sw="$sw" 'BEGIN {
    printf "one character typed into an input line, first in its second: ZDAJACY %d bytes, plain ncurses %d (%.2fx); the largest of five: %d, %d\n",
        s1, p1, s1 / (p1 ? p1 : 1), sw, pw
    printf "one character typed into an input line, the next: ZDAJACY %d bytes, plain ncurses %d (%.2fx)\n",
        s2, p2, s2 / (p2 ? p2 : 1) }'

# 200 keys that come in one read, as a paste sends them: the writes they make.
if command -v strace >/dev/null; then
    until [ "$(date +%N | cut -c1-2)" -lt 20 ]; do sleep 0.01; done
    sleep 0.05
    strace -qq -e trace=write -e signal=none -o "$work/paste" -p "$(pid_of student)" &
    tracer=$!
    sleep 0.3
    tmux send-keys -t student -l "$(printf 'x%.0s' $(seq 100))$(printf 'y%.0s' $(seq 100))"
    sleep 0.3
    kill $tracer; wait $tracer 2>/dev/null || true
    awk '/^write\(1,/ { n++; split($0, a, "= "); b += a[length(a)] }
         END { printf "200 keys in one read (a paste): %d write(s) to the terminal, %d bytes\n", n, b }' \
        "$work/paste"
fi

# A move in the first menu: the writes it makes and their bytes.
tmux send-keys -t student Escape
sleep 0.3
tmux send-keys -t student Escape
wait_for student "Koniec"
sleep 0.5
if command -v strace >/dev/null; then
    until [ "$(date +%N | cut -c1-2)" -lt 20 ]; do sleep 0.01; done
    sleep 0.1
    strace -qq -e trace=write -e signal=none -o "$work/writes" -p "$(pid_of student)" &
    tracer=$!
    sleep 0.3
    tmux send-keys -t student Down
    sleep 0.4
    kill $tracer; wait $tracer 2>/dev/null || true
    awk '/^write\(1,/ { n++; split($0, a, "= "); b += a[length(a)] }
         END { printf "a move in the student menu: %d write(s) to the terminal, %d bytes\n", n, b }' \
        "$work/writes"
    screen student | tail -1 | grep -q "Zakończenie pracy" ||
        echo "  (the hint of the item moved to is not on the status line)"
else
    echo "a move in the student menu: strace is not installed"
fi

# The bar of a long load: when it reaches the screen, against when the load
# ends (the second menu), for the largest test there is.
[ -x "$build/bin/mtw" ] || { echo "the bar of a load: no $build/bin/mtw"; exit 0; }
. bench/duzy_test.sh
duzy_test "$build/bin/mtw" "$work"
steps student "Up Enter" "Odczyt testu"
# The list starts at the test loaded before; DUZY.MTW is its first line.
tmux send-keys -t student Home
sleep 0.3
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
t0=$(now_ms)
tmux send-keys -t student Enter
bar=
until screen student | grep -qF "Powr"; do
    [ -n "$bar" ] || ! screen student | grep -q "Odczytuję .*DUZY.MTW" || bar=$(( $(now_ms) - t0 ))
    [ $(( $(now_ms) - t0 )) -lt 30000 ] || { echo "the load never ended" >&2; exit 1; }
done
done_ms=$(( $(now_ms) - t0 ))
if [ -n "$bar" ]; then
    echo "the bar of a load of 16380 questions: on the screen after ${bar} ms, the load done after ${done_ms} ms"
else
    echo "the bar of a load of 16380 questions: never seen; the load done after ${done_ms} ms"
fi
