#!/usr/bin/env bash
# The bank commands of mtw on the largest test (16380 written-answer
# questions of 255 characters, bench/duzy_test.sh), each beside its floor in
# the same run: bench/bank_floor.c reading the same input, converting every
# byte through a table and writing as many bytes as the command wrote (to a
# file flushed to the disk where the command saves one). Best of 5, with the
# most resident memory of each command.
# Usage: bench/bank_commands.sh [build dir]
set -euo pipefail
cd "$(dirname "$0")/.."
timer=$PWD/bench/best_of.py
build=${1:-build}
mtw=$(realpath "$build/bin/mtw")
[ -x "$mtw" ] || { echo "build first" >&2; exit 2; }
lab=$(mktemp -d)
trap 'rm -rf "$lab"' EXIT
cc -O2 -o "$lab/bank_floor" bench/bank_floor.c
. bench/duzy_test.sh
duzy_test "$mtw" "$lab"
python3 - "$lab/DUZY.DIC" <<'PY'
import sys
with open(sys.argv[1], "w") as f:
    for i in range(16380):
        q = ("Pytanie %05d " % i).ljust(255, "x")
        f.write(q + "\n" + ("Odpowiedz %05d " % i).ljust(255, "y") + "\n" +
                ("Druga %05d " % i).ljust(255, "z") + "\n" + ("Trzecia %05d " % i).ljust(255, "w") + "\n")
PY
cd "$lab"
export MTW_PRINTER=$lab/druk.prn
# Best of 5 of a command: elapsed ms and the most resident memory in kB;
# standard output into the file $1.
run() {
  local out=$1
  shift
  python3 "$timer" 5 "$out" 1 "$@"
}
# The floor of a command that read $1 and wrote $2 (bytes) to $3 ($4: sync).
floor() {
  python3 - "$lab/bank_floor" "$@" <<'PY'
import os, subprocess, sys, time
best = None
for _ in range(5):
    t = time.monotonic()
    subprocess.run(sys.argv[1:], check=True)
    ms = (time.monotonic() - t) * 1000
    best = ms if best is None else min(best, ms)
print("%.1f" % best)
PY
}
size() { stat -c %s "$1"; }
printf "%-34s %9s %9s %7s %8s\n" command mtw floor ratio "max kB"
row() {  # name, ms and kB of the command, the floor's ms
  awk -v n="$1" -v t="$2" -v k="$3" -v f="$4" 'BEGIN {
    printf "%-34s %7.1fms %7.1fms %7.2f %8d\n", n, t, f, t / f, k }'
}
read -r t k < <(run show.txt "$mtw" show DUZY.MTW)
row "show" "$t" "$k" "$(floor DUZY.MTW "$(size show.txt)" /dev/null)"
read -r t k < <(run show.json "$mtw" show --json DUZY.MTW)
row "show --json" "$t" "$k" "$(floor DUZY.MTW "$(size show.json)" /dev/null)"
read -r t k < <(run /dev/null "$mtw" export --format gift DUZY.MTW out.gift)
row "export --format gift (to a file)" "$t" "$k" "$(floor DUZY.MTW "$(size out.gift)" floor.out sync)"
read -r t k < <(run /dev/null "$mtw" import --force DUZY.DIC out.MTW)
row "import of a DIC file" "$t" "$k" "$(floor DUZY.DIC "$(size out.MTW)" floor.out sync)"
read -r t k < <(run /dev/null "$mtw" print DUZY.MTW)
row "print (to a printer file)" "$t" "$k" "$(floor DUZY.MTW "$(size druk.prn)" floor.out)"
