#!/usr/bin/env bash
# How soon `mtw results --watch` shows a lab at work on a long results file:
# files of 10^5, 10^6 and 10^7 records of past days (made by bench_summary)
# with today's 200 runs at the end (bench/results_lab.py), each timed from
# the start of the view to the screen that shows the 200 runs in progress.
# In the same run the floor: the view on a file that holds only today's 200
# runs. Then how long the view takes to end on SIGTERM, SIGHUP and SIGINT.
# Usage: bench/watch_start.sh [build dir] [record counts...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
sizes=${*:-100000 1000000 10000000}
mtw=$(realpath "$build/bin/mtw")
[ -x "$mtw" ] && [ -x "$build/bench/bench_summary" ] || { echo "build first" >&2; exit 2; }
command -v tmux >/dev/null || { echo "tmux needed" >&2; exit 2; }
export MTW_RESULTS_KEY=6B3A91C5 LANG=C.UTF-8
lab=$(mktemp -d)
socket=mtw-watch-start-$$
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$lab"' EXIT
mkdir "$lab/dzis"
python3 bench/results_lab.py append "$lab/dzis/PRS310_T.WYN" 200 100000

# Milliseconds from the start of the view on $1 to the screen with today's
# runs; best of 3.
start_ms() {
  python3 - "$socket" "$mtw" "$1" <<'PY'
import subprocess, sys, time
sock, mtw, path = sys.argv[1:]
best = None
for n in range(3):
    s = "w%d" % n
    t = time.monotonic()
    subprocess.run(["tmux", "-L", sock, "new-session", "-d", "-s", s, "-x", "120", "-y", "40",
                    "%s results --watch %s" % (mtw, path)], check=True)
    while True:
        out = subprocess.run(["tmux", "-L", sock, "capture-pane", "-p", "-t", s],
                             capture_output=True, text=True).stdout
        if "W toku: 200" in out:
            break
        if time.monotonic() - t > 120:
            sys.exit("no screen")
    ms = (time.monotonic() - t) * 1000
    subprocess.run(["tmux", "-L", sock, "kill-session", "-t", s])
    best = ms if best is None else min(best, ms)
print("%.0f" % best)
PY
}

printf "%10s %10s %10s %7s\n" records floor view ratio
for n in $sizes; do
  rm -rf "$lab/duzy"
  MTW_BENCH_RECORDS=$n MTW_BENCH_DIR=$lab/duzy "$build/bench/bench_summary" \
    --benchmark_filter=BM_Csv --benchmark_min_time=0.01 >/dev/null 2>&1
  cat "$lab/dzis/PRS310_T.WYN" >>"$lab/duzy/PRS310_T.WYN"
  floor=$(start_ms "$lab/dzis/PRS310_T.WYN")
  view=$(start_ms "$lab/duzy/PRS310_T.WYN")
  awk -v n="$n" -v f="$floor" -v v="$view" 'BEGIN { printf "%10d %8dms %8dms %7.2f\n", n, f, v, v / f }'
done

for sig in TERM HUP INT; do
  tmux -L "$socket" new-session -d -s end -x 120 -y 40 "exec $mtw results --watch $lab/duzy/PRS310_T.WYN"
  sleep 2
  pid=$(tmux -L "$socket" list-panes -t end -F '#{pane_pid}')
  python3 - "$pid" "$sig" <<'PY'
import os, signal, sys, time
pid, sig = int(sys.argv[1]), getattr(signal, "SIG" + sys.argv[2])
t = time.monotonic()
os.kill(pid, sig)
while True:
    try:
        with open("/proc/%d/stat" % pid) as f:
            if f.read().split(") ")[1][0] in "ZX":
                break
    except FileNotFoundError:
        break
    time.sleep(0.001)
print("SIG%s: the view ended %.0f ms after the signal" % (sys.argv[2], (time.monotonic() - t) * 1000))
PY
  tmux -L "$socket" kill-session -t end 2>/dev/null || true
done
