#!/usr/bin/env bash
# Times the journal's forms of `mtw results` on an exam day (every run on one
# day, labs of 30 answering together: made by bench_arkusze) of 10^5, 10^6
# and 10^7 runs of 5 answers each, output thrown away, with the most memory
# each held: `--html` (the question table and every sheet of the day),
# `--answers Ala` (a common first name: a sheet for every seventh run) and
# `--items` (every figure of the questions and of the test as a whole, the
# journal read three times and the results twice, in bounded room), beside
# `--csv` of the same results file. In the same run the floor: bench_arkusze's
# BM_OdczytObu, which reads and deciphers the results file and the journal and
# nothing more.
# Usage: bench/answers.sh [build dir] [run counts...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
sizes=${*:-100000 1000000 10000000}
mtw=$build/bin/mtw
[ -x "$mtw" ] && [ -x "$build/bench/bench_arkusze" ] || { echo "build first" >&2; exit 2; }
lab=$(mktemp -d)
trap 'rm -rf "$lab"' EXIT
# Best of 3: elapsed ms and the most resident memory in kB.
run() { python3 bench/best_of.py 3 /dev/null 0 "$@"; }
printf "%10s %9s %9s %9s %9s %9s %8s %8s %8s %9s %8s\n" runs floor csv html answers items \
  html/flr ans/flr items/flr items/csv "max kB"
for n in $sizes; do
  rm -rf "${lab:?}"/*
  floor=$(MTW_BENCH_RECORDS=$n MTW_BENCH_DIR=$lab "$build/bench/bench_arkusze" \
    --benchmark_filter=BM_OdczytObu --benchmark_repetitions=3 \
    --benchmark_format=csv 2>/dev/null | awk -F, '/_min"?,|BM_OdczytObu"?,/ { print $3 }' | sort -n | head -1)
  f=$lab/PRS310_T.WYN
  read -r html html_kb < <(run "$mtw" results --html "$lab/out.html" "$f")
  read -r ans ans_kb < <(run "$mtw" results --answers Ala "$f")
  read -r items items_kb < <(run "$mtw" results --items "$f")
  read -r csv csv_kb < <(run "$mtw" results --csv "$f")
  awk -v n="$n" -v f="$floor" -v c="$csv" -v h="$html" -v a="$ans" -v i="$items" \
      -v k1="$html_kb" -v k2="$ans_kb" -v k3="$items_kb" -v k4="$csv_kb" 'BEGIN {
    kb = k1; if (k2 > kb) kb = k2; if (k3 > kb) kb = k3; if (k4 > kb) kb = k4
    printf "%10d %7.0fms %7.0fms %7.0fms %7.0fms %7.0fms %8.1f %8.1f %8.1f %9.1f %8d\n",
      n, f, c, h, a, i, h / f, a / f, i / f, i / c, kb }'
done
