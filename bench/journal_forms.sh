#!/usr/bin/env bash
# The forms of `mtw results` that judge every run against the answers
# journal (`--csv`, the table, `--summary`, `--html`, `--student` of one
# student with a run of the year's middle) on a year of 10^5,
# 10^6 and 10^7 runs of 5 answers each, labs of 30 answering together, over
# 200 school days (made by bench_arkusze; the page's answer sheets are those
# of the last day), output thrown away: the time and the most resident
# memory of each. The journal is read alongside the results, so the memory
# must stay the same at every size (it held the whole journal's runs before:
# 412 MB at 10^7). TRIES (default 3) runs of each, the best time kept.
# Usage: bench/journal_forms.sh [build dir] [run counts...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
sizes=${*:-100000 1000000 10000000}
tries=${TRIES:-3}
mtw=$build/bin/mtw
[ -x "$mtw" ] && [ -x "$build/bench/bench_arkusze" ] || { echo "build first" >&2; exit 2; }
lab=$(mktemp -d)
trap 'rm -rf "$lab"' EXIT
run() { python3 bench/best_of.py "$tries" /dev/null 0 "$@"; }
printf "%10s %10s %10s %10s %10s %10s %9s %9s %9s %9s %9s\n" runs csv table summary html \
  student "csv kB" "table kB" "sum kB" "html kB" "stud kB"
for n in $sizes; do
  rm -rf "${lab:?}"/*
  MTW_BENCH_RECORDS=$n MTW_BENCH_DAYS=200 MTW_BENCH_DIR=$lab "$build/bench/bench_arkusze" \
    --benchmark_filter=BM_OdczytObu --benchmark_min_time=0.01 >/dev/null 2>&1
  f=$lab/PRS310_T.WYN
  read -r csv csv_kb < <(run "$mtw" results --csv "$f")
  read -r tab tab_kb < <(run "$mtw" results "$f")
  read -r sum sum_kb < <(run "$mtw" results --summary "$f")
  read -r html html_kb < <(run "$mtw" results --html "$lab/out.html" "$f")
  read -r stud stud_kb < <(run "$mtw" results --student "Kowalski$((n / 2))" "$f")
  printf "%10d %8dms %8dms %8dms %8dms %8dms %9d %9d %9d %9d %9d\n" "$n" "$csv" "$tab" "$sum" \
    "$html" "$stud" "$csv_kb" "$tab_kb" "$sum_kb" "$html_kb" "$stud_kb"
done
