#!/usr/bin/env bash
# How often an idle game wakes up and how much processor time it takes, with a board shown and
# nothing changing: starts the program under its own Xvfb, waits for the board, then reads the
# process's voluntary context switches and CPU time from /proc over SECONDS (60 by default).
# QUORVEL_ENV adds environment settings, e.g. QUORVEL_ENV="env QT_XCB_NO_MITSHM=0".
#   bench/idle_wakeups.sh PROGRAM [SECONDS]
set -euo pipefail
program=$(readlink -f "$1")
seconds=${2:-60}
work=$(mktemp -d)
trap 'kill "$app" "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
# The game needs its container beside it; the bare window (bench/bare_window.cpp) does not.
if [ -f "$(dirname "$program")/data0.qvl" ]; then cp "$(dirname "$program")/data0.qvl" "$work/"; fi
ln -s "$program" "$work/quorvel"
display=":$((RANDOM % 400 + 100))"
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
DISPLAY=$display SDL_AUDIODRIVER=dummy ${QUORVEL_ENV:-} "$work/quorvel" --seed 7 >/dev/null 2>&1 &
app=$!
sleep "${IDLE_START:-5}"  # start-up and first paint; IDLE_START=28 measures between the first blinks
# Voluntary context switches (the thread slept and was woken) and CPU nanoseconds
# (/proc/.../schedstat), summed over every thread; preemptions by a busy machine are not wakeups.
read_counts() {
    local switches=0 nanoseconds=0 task
    for task in /proc/$app/task/*; do
        switches=$((switches + $(awk '/^voluntary_ctxt_switches/ {print $2}' "$task/status")))
        nanoseconds=$((nanoseconds + $(awk '{print $1}' "$task/schedstat")))
    done
    echo "$switches $nanoseconds"
}
per_thread() {
    local task
    for task in /proc/$app/task/*; do
        echo "$(cat "$task/comm") $(awk '/^voluntary_ctxt_switches/ {print $2}' "$task/status")"
    done
}
read -r switches0 cpu0 < <(read_counts)
per_thread > "$work/before"
sleep "$seconds"
read -r switches1 cpu1 < <(read_counts)
per_thread > "$work/after"
paste "$work/before" "$work/after" | awk '{printf "  thread %s: %d switches\n", $1, $4 - $2}'
echo "wakeups per minute: $(( (switches1 - switches0) * 60 / seconds ))"
echo "cpu ms per minute: $(( (cpu1 - cpu0) * 60 / seconds / 1000000 ))"
