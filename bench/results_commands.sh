#!/usr/bin/env bash
# Times `mtw results --csv`, `--summary` and `--html` as a teacher runs them,
# on one results file of 100 000 records of four tests found beside it (made
# by bench_summary), best of 5 runs each, output to /dev/null.
# Usage: bench/results_commands.sh [build dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
mtw=$build/bin/mtw
[ -x "$mtw" ] && [ -x "$build/bench/bench_summary" ] || { echo "build first" >&2; exit 2; }
lab=$(mktemp -d)
trap 'rm -rf "$lab"' EXIT
MTW_BENCH_DIR=$lab "$build/bench/bench_summary" --benchmark_filter=BM_Csv \
  --benchmark_min_time=0.01 >/dev/null 2>&1
best() {
  local b=
  for _ in 1 2 3 4 5; do
    local t0 t1
    t0=$(date +%s%N)
    "$@" >/dev/null
    t1=$(date +%s%N)
    local ms=$(( (t1 - t0) / 1000000 ))
    if [ -z "$b" ] || [ "$ms" -lt "$b" ]; then b=$ms; fi
  done
  echo "$b"
}
csv=$(best "$mtw" results --csv "$lab/PRS310_T.WYN")
sum=$(best "$mtw" results --summary "$lab/PRS310_T.WYN")
html=$(best "$mtw" results --html "$lab/out.html" "$lab/PRS310_T.WYN")
echo "100000 records: --csv ${csv} ms, --summary ${sum} ms, --html ${html} ms"
awk -v c="$csv" -v s="$sum" -v h="$html" 'BEGIN {
  printf "--summary / --csv = %.2f, --html / --csv = %.2f\n", s / c, h / c }'
