#!/usr/bin/env bash
# How often an idle game wakes up and how much processor time it takes, with a board shown and
# nothing changing: starts the program under its own Xvfb, waits for the board, then reads the
# process's context switches and CPU time from /proc over SECONDS (60 by default).
#   bench/idle_wakeups.sh PROGRAM [SECONDS]
set -euo pipefail
program=$(readlink -f "$1")
seconds=${2:-60}
work=$(mktemp -d)
trap 'kill "$app" "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$(dirname "$program")/data0.qvl" "$work/"
ln -s "$program" "$work/quorvel"
display=":$((RANDOM % 400 + 100))"
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
DISPLAY=$display SDL_AUDIODRIVER=dummy "$work/quorvel" --seed 7 >/dev/null 2>&1 &
app=$!
sleep 5  # start-up, first paint, the deal's first blink
# Context switches and CPU ticks summed over every thread, and one line per thread.
read_counts() {
    local switches=0 ticks=0 task
    for task in /proc/$app/task/*; do
        switches=$((switches + $(awk '/^voluntary_ctxt_switches|^nonvoluntary_ctxt_switches/ {s += $2} END {print s}' "$task/status")))
        ticks=$((ticks + $(awk '{print $14 + $15}' "$task/stat")))
    done
    echo "$switches $ticks"
}
per_thread() {
    local task
    for task in /proc/$app/task/*; do
        echo "$(cat "$task/comm") $(awk '/^voluntary_ctxt_switches|^nonvoluntary_ctxt_switches/ {s += $2} END {print s}' "$task/status")"
    done
}
read -r switches0 ticks0 < <(read_counts)
per_thread > "$work/before"
sleep "$seconds"
read -r switches1 ticks1 < <(read_counts)
per_thread > "$work/after"
paste "$work/before" "$work/after" | awk '{printf "  thread %s: %d switches\n", $1, $4 - $2}'
hz=$(getconf CLK_TCK)
echo "wakeups per minute: $(( (switches1 - switches0) * 60 / seconds ))"
echo "cpu ms per minute: $(( (ticks1 - ticks0) * 1000 / hz * 60 / seconds ))"
