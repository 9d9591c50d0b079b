#!/usr/bin/env bash
# Instructions of a whole start, counted by callgrind over every thread: the program starts on its
# own Xvfb, shows its board, stays idle until SECONDS (32 by default, callgrind is slow) after its
# start, and is asked to end (SIGTERM: the game saves and quits). The game is started twice on one
# empty cache folder: the first start after an install, then a later one.
#   bench/start_instructions.sh PROGRAM [SECONDS]
# e.g. bench/start_instructions.sh build/quorvel; bench/start_instructions.sh build/bench/bare_window
set -euo pipefail
program=$(readlink -f "$1")
seconds=${2:-32}
work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
if [ -f "$(dirname "$program")/data0.qvl" ]; then cp -p "$(dirname "$program")/data0.qvl" "$work/"; fi
ln -s "$program" "$work/quorvel"
mkdir "$work/cache"
display=":$((RANDOM % 400 + 100))"
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
for start in first later; do
    DISPLAY=$display SDL_AUDIODRIVER=dummy XDG_CACHE_HOME="$work/cache" \
        valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.$start" "$work/quorvel" --seed 7 \
        >"$work/log.$start" 2>&1 &
    app=$!
    sleep "$seconds"
    kill -TERM "$app"
    wait "$app" || true
    echo "$start start: $(sed -n 's/.*Collected : //p' "$work/log.$start") instructions"
done
