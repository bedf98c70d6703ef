#!/usr/bin/env bash
# Measures the student program in tmux on a test of 16380 written-answer
# questions of 255 characters:
#  - CPU used while it rests in its first menu for 10 s, the clock ticking;
#  - the time from choosing the test to the second menu (the whole load), and
#    `mtw show --json` of the same file for comparison;
#  - the time from "Nauka" to the first question of the (shuffled) learning
#    run, once the run window exists;
#  - its resident memory with the test loaded, against the file's size;
#  - the time from an answer to its points window in a test run, with the
#    answers journal and without it.
# Usage: bench/zdajacy.sh [build dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
bin=$build/bin/ZDAJACY
mtw=$build/bin/mtw
[ -x "$bin" ] && [ -x "$mtw" ] || { echo "no $bin or $mtw; build first" >&2; exit 2; }
session=mtw-zdajacy-$$
sala=$(mktemp -d)
trap 'tmux kill-session -t $session 2>/dev/null || true; rm -rf "$sala"' EXIT
cp samples/ZDAJACY.OPC "$sala/"

. bench/duzy_test.sh
duzy_test "$mtw" "$sala"
# Random order, so that the learning run shuffles: the options header follows
# the 30 bytes of the file header (no passwords) as its type number 1002, its
# version, then the random-order byte.
python3 - "$sala/DUZY.MTW" <<'PY'
import sys
p = sys.argv[1]
b = bytearray(open(p, "rb").read())
assert b[30:32] == b"\xea\x03", "unexpected layout"
b[34] = 1
open(p, "wb").write(bytes(b))
PY
[ "$("$mtw" show --json "$sala/DUZY.MTW" | grep -c '"random_order": true')" = 1 ]
size=$(stat -c %s "$sala/DUZY.MTW")

now() { date +%s.%N; }
screen() { tmux capture-pane -p -t $session; }
wait_for() {
    local end=$(( $(date +%s) + 30 ))
    until screen | grep -qF -- "$1"; do
        [ "$(date +%s)" -lt $end ] || { echo "never saw: $1" >&2; screen >&2; exit 1; }
        sleep 0.005
    done
}
cpu_ns() { awk '{print $1}' "/proc/$1/schedstat"; }

tmux new-session -d -s $session -x 80 -y 25 \
    "cd '$sala' && LANG=C.UTF-8 MTW_RESULTS_DIR='$sala' '$bin'"
wait_for "O programie"
pid=$(pgrep -n -f "^$bin$")
tmux send-keys -t $session Enter
wait_for "Koniec"

seconds=10
c0=$(cpu_ns "$pid"); t0=$(now)
sleep $seconds
c1=$(cpu_ns "$pid"); t1=$(now)
awk -v c=$((c1 - c0)) -v t0="$t0" -v t1="$t1" 'BEGIN {
    printf "at rest in the first menu, %.1f s: %.3f %% of a core (%.1f ms)\n",
        t1 - t0, 100 * c / 1e9 / (t1 - t0), c / 1e6 }'

tmux send-keys -t $session Enter
wait_for "Odczyt testu"
t0=$(now)
tmux send-keys -t $session Enter
wait_for "Powr"
t1=$(now)
rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
s0=$(now)
"$mtw" show --json "$sala/DUZY.MTW" >/dev/null
s1=$(now)
awk -v a="$t0" -v b="$t1" -v c="$s0" -v d="$s1" 'BEGIN {
    printf "loading 16380 questions: %.0f ms in the program (Enter to the menu), %.0f ms mtw show --json (%.2fx)\n",
        1000 * (b - a), 1000 * (d - c), (b - a) / (d - c) }'
awk -v r="$rss" -v s="$size" 'BEGIN {
    printf "resident memory with the test loaded: %.1f MiB, file %.1f MiB\n", r / 1024, s / 1048576 }'

tmux send-keys -t $session Down
sleep 0.2
t0=$(now)
tmux send-keys -t $session Enter
until screen | grep -qE "Pytanie [0-9]{5}|Okno przebiegu"; do sleep 0.005; done
t1=$(now)
if screen | grep -q "Okno przebiegu"; then
    echo "first question of the learning run: no run window in this build"
else
    awk -v a="$t0" -v b="$t1" 'BEGIN { printf "first question of the shuffled learning run: %.0f ms\n", 1000 * (b - a) }'
fi

# The time from an answer to the points window that follows it, in a test
# run of 20 written-answer questions, with the answers journal and without
# it (MTW_JOURNAL=0): the journal's one more write per answer must not be
# felt. Median and slowest of the 19 answers that have a points window.
answer_times() {
    local journal=$1 dir
    dir=$(mktemp -d)
    cp samples/ZDAJACY.OPC "$dir/"
    python3 - "$dir/MALY.DIC" <<'PY'
import sys
with open(sys.argv[1], "w") as f:
    for i in range(20):
        f.write("Pytanie %02d\nodp\n\n\n" % i)
PY
    "$mtw" import "$dir/MALY.DIC" "$dir/MALY.MTW" >/dev/null
    rm "$dir/MALY.DIC"
    tmux kill-session -t $session 2>/dev/null || true
    tmux new-session -d -s $session -x 80 -y 25 \
        "cd '$dir' && LANG=C.UTF-8 MTW_JOURNAL=$journal MTW_RESULTS_DIR='$dir' '$bin'"
    wait_for "O programie"
    tmux send-keys -t $session Enter; wait_for "Koniec"
    tmux send-keys -t $session Enter; wait_for "Odczyt testu"
    tmux send-keys -t $session Enter; wait_for "Powr"
    tmux send-keys -t $session Enter; wait_for "Dane ucznia"
    tmux send-keys -t $session Ala Enter Kot Enter 2a Enter 7 Enter " "; wait_for "Tak"
    tmux send-keys -t $session Enter
    local times=() q t0 t1
    for q in $(seq 0 18); do
        wait_for " $((q + 1)) z 20 "
        tmux send-keys -t $session x
        t0=$(now)
        tmux send-keys -t $session Enter
        wait_for "pkt. z"
        t1=$(now)
        times+=("$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.1f", 1000 * (b - a) }')")
        until ! screen | grep -qF "pkt. z"; do sleep 0.005; done
    done
    [ "$journal" = 0 ] || [ -s "$dir/PRS310_T.ODP" ] || { echo "no journal written" >&2; exit 1; }
    [ "$journal" = 1 ] || [ ! -e "$dir/PRS310_T.ODP" ] || { echo "journal written though off" >&2; exit 1; }
    tmux kill-session -t $session 2>/dev/null || true
    rm -rf "$dir"
    printf '%s\n' "${times[@]}" | sort -n | awk -v j="$journal" '{ v[NR] = $1 } END {
        printf "answer to its points window, journal %s: median %.1f ms, slowest %.1f ms (%d answers)\n",
            (j == 1 ? "on " : "off"), v[int((NR + 1) / 2)], v[NR], NR }'
}
answer_times 0
answer_times 1
answer_times 0
answer_times 1
