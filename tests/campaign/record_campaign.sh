#!/bin/bash
# The real program's turn in the record campaign, every run under a time limit: the mutated records
# the campaign kept through --inspect-record; a pipe, a /dev/zero link, a 3 GB file and a folder as
# Record.qvl through --inspect-record and a headless start; a second start beside a running game; a
# game killed with its lock; a quit signal, under umask 000, with a killed save's leftover.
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

echo "real program: $runs runs ($inspected kept cases through --inspect-record, $odd odd files through" \
    "--inspect-record and a headless start, a second start, SIGTERM, a killed game), $failures failures"
[ "$failures" -eq 0 ]
