#!/bin/bash
# The real program's turn in the record campaign, every run under a time limit: the mutated records
# the campaign kept through --inspect-record; a pipe, a /dev/zero link, a 3 GB file and a folder as
# Record.qvl through --inspect-record and a headless start; a second start beside a running game; a
# game killed with its lock; a quit signal, under umask 000, with a killed save's leftover; a pipe
# and a huge file as Options.ini; a second game through a linked record; and, under Xvfb, the
# window destroyed by another program and the display killed under the game.
# A hang (the time limit) or a crash (a signal) fails the test.
#   record_campaign.sh PROGRAM CONTAINER KEPT_CASES_FOLDER
set -u
program=$1
container=$2
cases=$3
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
game=$work/game
mkdir -p "$game" "$work/home"
cp "$program" "$game/quorvel"
cp "$container" "$game/data0.qvl"
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy HOME=$work/home XDG_DATA_HOME=$work/home/data
failures=0
runs=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# run LIMIT ALLOWED_STATUSES what... : the program under `timeout`, its status one of the allowed.
run() {
    local limit=$1 allowed=$2 what=$3
    shift 3
    runs=$((runs + 1))
    timeout -s KILL "$limit" "$@" >"$work/out" 2>"$work/err"
    local status=$?
    if [ "$status" -eq 137 ]; then
        fail "$what: no answer within $limit s (hang)"
    elif [ "$status" -gt 128 ]; then
        fail "$what: ended by signal $((status - 128)) (crash)"
    elif [[ " $allowed " != *" $status "* ]]; then
        fail "$what: status $status, expected one of $allowed: $(head -c 400 "$work/err")"
    fi
}

inspected=0
for file in "$cases"/*.qvl; do
    [ -e "$file" ] || continue
    run 20 "0 1" "--inspect-record $(basename "$file")" "$game/quorvel" --inspect-record "$file"
    inspected=$((inspected + 1))
done

# What may lie under the record's name: each refused at once, the start going on or ending cleanly.
odd=0
for kind in pipe zero huge folder; do
    rm -rf "$game/Record.qvl"
    case $kind in
    pipe) mkfifo "$game/Record.qvl" ;;
    zero) ln -s /dev/zero "$game/Record.qvl" ;;
    huge) truncate -s 3G "$game/Record.qvl" ;;
    folder) mkdir "$game/Record.qvl" ;;
    esac
    run 20 "1" "$kind: --inspect-record" "$game/quorvel" --inspect-record
    run 90 "0 1" "$kind: headless start" "$game/quorvel" --screenshot "$work/shot.png"
    odd=$((odd + 1))
done
rm -rf "$game/Record.qvl"

# wait_for CONDITION SECONDS
wait_for() {
    local i
    for ((i = 0; i < $2 * 10; i++)); do
        eval "$1" && return 0
        sleep 0.1
    done
    return 1
}

# A running game, a second start beside it, then a quit signal; all under umask 000.
: >"$game/.Record.qvl.0123abcd.tmp"
(
    umask 000
    exec "$game/quorvel" >"$work/first.out" 2>&1
) &
first=$!
pids+=("$first")
# The leftover goes once the game holds the record's lock; a loaded machine may take a while.
if wait_for '[ ! -e "$game/.Record.qvl.0123abcd.tmp" ]' 150; then
    run 90 "1" "second start beside a running game" "$game/quorvel"
    grep -q "already running" "$work/err" || fail "the second start did not say why it ended: $(head -c 400 "$work/err")"
else
    fail "the killed save's leftover was not removed at start-up"
fi
sleep 2
kill -TERM "$first"
wait "$first"
status=$?
[ "$status" -eq 0 ] || fail "SIGTERM: status $status, expected 0: $(head -c 400 "$work/first.out")"
[ -f "$game/Record.qvl" ] || fail "SIGTERM: no record written"
mode=$(stat -c %a "$game/Record.qvl" 2>/dev/null)
[ "$mode" = "600" ] || fail "the new record is $mode under umask 000, expected 600"
ls -a "$game" | grep -q '\.tmp$' && fail "a temporary file was left: $(ls -a "$game")"
runs=$((runs + 2))

# A game killed with its lock held: the next start is not blocked.
"$game/quorvel" >"$work/killed.out" 2>&1 &
killed=$!
pids+=("$killed")
sleep 4
kill -9 "$killed"
wait "$killed" 2>/dev/null
"$game/quorvel" >"$work/after.out" 2>&1 &
after=$!
pids+=("$after")
sleep 4
if kill -0 "$after" 2>/dev/null; then
    kill -TERM "$after"
    wait "$after" || fail "the start after a killed game did not end cleanly on SIGTERM"
else
    fail "the start after a killed game ended at once: $(head -c 400 "$work/after.out")"
fi
runs=$((runs + 2))

# Options.ini as a pipe and far too large: refused at once and said, the file left as it was.
for kind in pipe huge; do
    rm -rf "$game/Options.ini"
    case $kind in
    pipe) mkfifo "$game/Options.ini" ;;
    huge) truncate -s 200M "$game/Options.ini" ;;
    esac
    run 90 "0" "Options.ini as a $kind: headless start" "$game/quorvel" --screenshot "$work/shot.png"
    grep -q "options file cannot be read" "$work/err" || fail "Options.ini as a $kind was not said: $(head -c 400 "$work/err")"
    case $kind in
    pipe) [ -p "$game/Options.ini" ] || fail "the pipe named Options.ini was replaced" ;;
    huge) [ "$(stat -c %s "$game/Options.ini")" -eq $((200 * 1024 * 1024)) ] || fail "the large Options.ini was changed" ;;
    esac
done
rm -rf "$game/Options.ini"

# A second game folder whose Record.qvl is a link to the first one's: one game at a time.
linked=$work/linked
mkdir -p "$linked"
cp "$program" "$linked/quorvel"
cp "$container" "$linked/data0.qvl"
ln -s "$game/Record.qvl" "$linked/Record.qvl"
: >"$game/.Record.qvl.0123abcd.tmp"
"$game/quorvel" >"$work/owner.out" 2>&1 &
owner=$!
pids+=("$owner")
# The leftover goes once the game holds the record's lock.
if wait_for '[ ! -e "$game/.Record.qvl.0123abcd.tmp" ]' 150; then
    run 90 "1" "a second game through a linked record" "$linked/quorvel"
    grep -q "already running" "$work/err" || fail "the game through the link did not say why it ended: $(head -c 400 "$work/err")"
else
    fail "the game on the linked record did not start"
fi
kill -TERM "$owner"
wait "$owner" || fail "the game on the linked record did not end cleanly on SIGTERM"
runs=$((runs + 1))

# With an X server of its own: the game's window destroyed by another program, and the display
# killed under a running game. Either way the game saves, says why, and ends.
xcases=0
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
    start_x() {
        rm -f "$work/xdisplay"
        Xvfb -displayfd 5 -screen 0 1366x768x24 -nolisten tcp 5>"$work/xdisplay" >/dev/null 2>&1 &
        xserver=$!
        pids+=("$xserver")
        wait_for '[ -s "$work/xdisplay" ]' 20 || fail "Xvfb did not start"
        display=:$(head -n 1 "$work/xdisplay")
    }
    # x_game OUT [ASAN_OPTION]: the game on that display; its window id in $window once it is mapped.
    x_game() {
        rm -f "$game/Record.qvl"
        ASAN_OPTIONS="${ASAN_OPTIONS:-}${2:+:$2}" DISPLAY=$display QT_QPA_PLATFORM=xcb "$game/quorvel" \
            >"$work/$1.out" 2>"$work/$1.err" &
        xgame=$!
        pids+=("$xgame")
        window=$(DISPLAY=$display timeout 90 xdotool search --sync --onlyvisible --pid "$xgame" 2>/dev/null | head -n 1)
        [ -n "$window" ] || fail "$1: no window within 90 s"
        sleep 2
    }
    # ended OUT REASON: the game ended within 20 s with status 0 or 1, saved, and said REASON.
    ended() {
        if ! wait_for '! kill -0 "$xgame" 2>/dev/null' 20; then
            fail "$1: the game ran on for 20 s"
            kill -9 "$xgame" 2>/dev/null
        fi
        wait "$xgame" 2>/dev/null
        local status=$?
        [ "$status" -le 1 ] || fail "$1: status $status: $(head -c 400 "$work/$1.err")"
        [ -f "$game/Record.qvl" ] || fail "$1: no record written on the way out"
        grep -q "Quorvel ends: $2" "$work/$1.err" || fail "$1: did not say why it ended: $(head -c 400 "$work/$1.err")"
        runs=$((runs + 1))
        xcases=$((xcases + 1))
    }

    start_x
    x_game destroyed
    [ -n "$window" ] && DISPLAY=$display xdotool windowclose "$window"
    ended destroyed "another program destroyed the game's window"
    kill "$xserver" 2>/dev/null
    wait "$xserver" 2>/dev/null

    start_x
    # A lost display ends the game by Qt's exit(1) from inside its X11 code, with nothing torn
    # down: a sanitizer build is told not to count what was still alive as leaked.
    x_game display-lost detect_leaks=0
    kill -9 "$xserver"
    wait "$xserver" 2>/dev/null
    ended display-lost "the connection to the display was lost"
else
    echo "no Xvfb or xdotool: the window and display cases were not run"
fi

echo "real program: $runs runs ($inspected kept cases through --inspect-record, $odd odd files through" \
    "--inspect-record and a headless start, a second start, SIGTERM, a killed game, Options.ini as a pipe" \
    "and oversized, a second game through a linked record, $xcases under an X server), $failures failures"
[ "$failures" -eq 0 ]
