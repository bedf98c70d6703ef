#!/usr/bin/env bash
# Ends the gallery in tmux in each way a user can (Esc on the desktop,
# kill -TERM, Ctrl-C) and checks that the terminal settings afterwards are
# those from before it started. Usage: bench/gallery_restore.sh [build dir]
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build}/bin/gallery
[ -x "$bin" ] || { echo "no $bin; build first" >&2; exit 2; }
session=mtw-restore-$$
out=$(mktemp -d)
trap 'tmux kill-session -t $session 2>/dev/null || true; rm -rf "$out"' EXIT

check() {
    local how=$1
    tmux kill-session -t $session 2>/dev/null || true
    tmux new-session -d -s $session -x 80 -y 25 \
        "trap : INT; stty -g > $out/before; LANG=C.UTF-8 $bin; echo EXIT=\$? > $out/exit; stty -g > $out/after; sleep 30"
    sleep 0.8
    case $how in
        esc) tmux send-keys -t $session Escape; sleep 0.3; tmux send-keys -t $session Escape ;;
        term) kill -TERM "$(pgrep -n -f "^$bin$")" ;;
        ctrl-c) tmux send-keys -t $session C-c ;;
    esac
    for _ in $(seq 50); do [ -s "$out/after" ] && break; sleep 0.1; done
    local screen
    screen=$(tmux capture-pane -t $session -p)
    if [ "$(cat "$out/before")" = "$(cat "$out/after")" ] && ! grep -q '░' <<<"$screen"; then
        echo "$how: terminal restored ($(cat "$out/exit"))"
    else
        echo "$how: NOT restored" >&2
        return 1
    fi
    rm -f "$out"/*
}

check esc
check term
check ctrl-c
