#!/usr/bin/env bash
# The live view at work: `mtw results --watch` on a results file of 100 000
# records while students' programs append 100 records a second for 30 s,
# side by side with the baseline, a Python loop that follows the file and
# deciphers what is added (bench/results_lab.py). Prints the CPU each used
# (% of one core) and how long after the last append the view showed it.
# Usage: bench/watch.sh [build dir] [seconds] [records a second]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seconds=${2:-30}
rate=${3:-100}
mtw=$(realpath "$build/bin/mtw")
[ -x "$mtw" ] && [ -x "$build/bench/bench_summary" ] || { echo "build first" >&2; exit 2; }
command -v tmux >/dev/null || { echo "tmux needed" >&2; exit 2; }
export MTW_RESULTS_KEY=6B3A91C5 LANG=C.UTF-8
lab=$(mktemp -d)
session=mtw-watch-bench-$$
trap 'tmux kill-session -t "$session" 2>/dev/null || true; rm -rf "$lab"' EXIT
MTW_BENCH_RECORDS=100000 MTW_BENCH_DIR=$lab "$build/bench/bench_summary" \
  --benchmark_filter=BM_Csv --benchmark_min_time=0.01 >/dev/null 2>&1
file=$lab/PRS310_T.WYN
count=$(python3 -c "print(int($seconds * $rate))")

cpu() {  # utime + stime of a process, in clock ticks
  awk '{ print $14 + $15 }' "/proc/$1/stat"
}

tmux new-session -d -s "$session" -x 120 -y 40 \
  "cd '$lab' && exec env MTW_RESULTS_KEY=$MTW_RESULTS_KEY LANG=C.UTF-8 '$mtw' results --watch PRS310_T.WYN"
sleep 1
view=$(tmux list-panes -t "$session" -F '#{pane_pid}')
python3 bench/results_lab.py follow "$file" "$((seconds + 2))" >"$lab/baseline.out" &
base=$!
sleep 0.5
v0=$(cpu "$view"); b0=$(cpu "$base"); t0=$(date +%s%N)
python3 bench/results_lab.py append "$file" "$count" "$rate"
t1=$(date +%s%N)
last="Nr$((count - 1)) "
shown=
for _ in $(seq 1 300); do
  if tmux capture-pane -p -t "$session" | grep -q "W toku: $count"; then
    shown=$(date +%s%N); break
  fi
  sleep 0.01
done
v1=$(cpu "$view"); b1=$(cpu "$base"); t2=$(date +%s%N)
wait "$base"
hz=$(getconf CLK_TCK)
awk -v v="$((v1 - v0))" -v b="$((b1 - b0))" -v hz="$hz" -v t="$((t2 - t0))" \
    -v lag="${shown:+$(( (shown - t1) / 1000000 ))}" -v n="$count" -v s="$seconds" -v r="$rate" 'BEGIN {
  wall = t / 1e9
  vc = 100 * v / hz / wall; bc = 100 * b / hz / wall
  printf "100000 records, %d appends (%g a second for %g s):\n", n, r, s
  printf "  mtw results --watch: %.1f %% of a core", vc
  if (lag != "") printf ", last record shown %d ms after the last append\n", lag
  else printf ", last record NOT shown within 3 s\n"
  printf "  baseline (Python, deciphers only the new records): %.1f %% of a core\n", bc
  if (bc > 0) printf "  ratio: %.2f\n", vc / bc
}'
tmux capture-pane -p -t "$session" | head -4 >&2
