#!/usr/bin/env bash
# Times every form of `mtw results` as a teacher runs it, output thrown
# away, on results files of 10^5, 10^6 and 10^7 records of four tests found
# beside them (made by bench_summary), with the most memory each held. In
# the same run the floor of `--csv`: reading the file (cat) plus deciphering
# its records, at the speed the project's cipher benchmark measures.
# Usage: bench/results_commands.sh [build dir] [record counts...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
sizes=${*:-100000 1000000 10000000}
mtw=$build/bin/mtw
[ -x "$mtw" ] && [ -x "$build/bench/bench_summary" ] && [ -x "$build/bench/bench_cipher" ] ||
  { echo "build first" >&2; exit 2; }
lab=$(mktemp -d)
trap 'rm -rf "$lab"' EXIT
decipher_ns=$("$build/bench/bench_cipher" --benchmark_filter='^OdszyfrR/95$' \
  --benchmark_format=csv 2>/dev/null | awk -F, '/OdszyfrR\/95/ { print $3 }')
echo "OdszyfrR of one record: ${decipher_ns} ns"
# Best of 3: elapsed ms and the most resident memory in kB.
run() { python3 bench/best_of.py 3 /dev/null 0 "$@"; }
printf "%10s %9s %9s %9s %9s %9s %7s %9s %8s\n" records floor csv summary html table \
  csv/flr sum/csv "max kB"
for n in $sizes; do
  rm -rf "$lab"/*
  MTW_BENCH_RECORDS=$n MTW_BENCH_DIR=$lab "$build/bench/bench_summary" --benchmark_filter=BM_Csv \
    --benchmark_min_time=0.01 >/dev/null 2>&1
  f=$lab/PRS310_T.WYN
  read -r cat_ms _ < <(run cat "$f")
  read -r csv csv_kb < <(run "$mtw" results --csv "$f")
  read -r sum sum_kb < <(run "$mtw" results --summary "$f")
  read -r html html_kb < <(run "$mtw" results --html "$lab/out.html" "$f")
  read -r tab tab_kb < <(run "$mtw" results "$f")
  awk -v n="$n" -v cat="$cat_ms" -v d="$decipher_ns" -v c="$csv" -v s="$sum" -v h="$html" \
      -v t="$tab" -v k1="$csv_kb" -v k2="$sum_kb" -v k3="$html_kb" -v k4="$tab_kb" 'BEGIN {
    floor = cat + n * d / 1e6
    kb = k1; if (k2 > kb) kb = k2; if (k3 > kb) kb = k3; if (k4 > kb) kb = k4
    printf "%10d %7.0fms %7.0fms %7.0fms %7.0fms %7.0fms %7.2f %9.2f %8d\n",
      n, floor, c, s, h, t, c / floor, s / c, kb }'
done
