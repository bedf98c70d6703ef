#!/usr/bin/env bash
# Measures the gallery in tmux: CPU used while it sits idle for 10 s, beside
# an idle `sleep` of the same time started together with it, and the bytes
# written to the terminal for one key typed into an input line.
# Usage: bench/gallery_idle.sh [build dir]
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build}/bin/gallery
[ -x "$bin" ] || { echo "no $bin; build first" >&2; exit 2; }
session=mtw-idle-$$
out=$(mktemp -d)
trap 'tmux kill-session -t $session 2>/dev/null || true; rm -rf "$out"' EXIT
seconds=10
# Time on the CPU in nanoseconds, finer than the tick counts of /proc/PID/stat.
cpu_ns() { awk '{print $1}' "/proc/$1/schedstat"; }

tmux new-session -d -s $session -x 80 -y 25 "LANG=C.UTF-8 $bin"
sleep 1
gallery=$(pgrep -n -f "^$bin$")
sleep $((seconds + 5)) &
sleeper=$!
g0=$(cpu_ns "$gallery"); s0=$(cpu_ns "$sleeper"); t0=$(date +%s.%N)
sleep $seconds
g1=$(cpu_ns "$gallery"); s1=$(cpu_ns "$sleeper"); t1=$(date +%s.%N)
kill $sleeper 2>/dev/null || true
awk -v g=$((g1 - g0)) -v s=$((s1 - s0)) -v t0="$t0" -v t1="$t1" 'BEGIN {
    wall = t1 - t0
    printf "idle %.1f s: gallery %.3f %% of a core (%.1f ms), sleep %.3f %% (%.1f ms)\n",
        wall, 100 * g / 1e9 / wall, g / 1e6, 100 * s / 1e9 / wall, s / 1e6
}'

# Bytes for one key: everything the gallery writes goes through the pane.
tmux pipe-pane -t $session -o "cat > $out/bytes"
sleep 0.5
before=$(stat -c %s "$out/bytes")
tmux send-keys -t $session x
sleep 0.7
after=$(stat -c %s "$out/bytes")
echo "one key typed into the input line: $((after - before)) bytes written"
tmux pipe-pane -t $session
