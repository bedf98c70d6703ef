#!/usr/bin/env bash
# The end-to-end tests (ctest's label e2e) once more on a machine set up as a
# lab: a setting file with a results folder that does not exist, the lab's
# own cipher keys, another code page and printer, no answers journal, and
# the same settings in the environment, as an administrator's profile may
# give them. The tests pass as they do on a bare machine: each runs with its
# own settings only.
# Usage: lab_settings.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: lab_settings.sh BUILD_DIR}" && pwd)
work=$(mktemp -d)
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cat > "$work/mtw.conf" <<END
# The lab of the README, and more.
MTW_RESULTS_DIR=/nonexistent/wyniki
MTW_PRINTER=|false
MTW_PRINT_STANDARD=utf8
MTW_CODEPAGE=852
MTW_PASSWORD_KEY=01234567
MTW_RESULTS_KEY=89ABCDEF
MTW_PROGRAM_KEY=13579BDF
MTW_ANSWERS_KEY=2468ACE0
MTW_JOURNAL=0
END
export MTW_CONFIG="$work/mtw.conf" MTW_RESULTS_DIR=/nonexistent/wyniki MTW_JOURNAL=0 \
    MTW_CODEPAGE=852 MTW_RESULTS_KEY=89ABCDEF NO_COLOR=1
# The settings do reach a program started here...
mkdir "$work/pusty"
err=$(cd "$work/pusty" && "$build/bin/mtw" results 2>&1) && fail "mtw results ran: $err"
grep -qF /nonexistent/wyniki <<<"$err" || fail "the lab's results folder is not used: $err"
# ...and none reaches the tests.
ctest --test-dir "$build" -L e2e -j 4 --output-on-failure
