#!/usr/bin/env bash
# Quitting ends the program whatever is on screen: for each kind of box or window the desktop
# program puts up, and each way a user ends it (the window manager's close, Ctrl+Q, SIGTERM),
# the program starts on a desktop with a window manager, the box is brought up, the program is
# asked to quit, and it must be gone within a second, with no window of it left.
#
#   quit_with_box_open.sh PROGRAM STANDIN [ROW...]
#
# A row is BOX:WAY, e.g. message:close; with no rows every box is tried every way.
# Exits 77 (CTest: skipped) when there is no display or a tool is missing.
set -uo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
program="$1"
standin="$2"
shift 2

skip() { echo "SKIP: $*"; echo "0 passed, 0 failed"; exit 77; }
fail() { echo "FAIL: $*"; [ -s "$log" ] && { echo "--- program output:"; tail -n 40 "$log"; }; echo "0 passed, 1 failed"; exit 1; }

. "$here/smoke_steps.sh"
smoke_require xdotool python3 openbox
log=/dev/null
[ -x "$program" ] || fail "no program at $program"
[ -x "$standin" ] || fail "no stand-in service at $standin"

smoke_prepare
unset DBUS_SESSION_BUS_ADDRESS
openbox > "$work/openbox.log" 2>&1 &
wm=$!
trap 'kill -TERM $wm 2> /dev/null; wait $wm 2> /dev/null; smoke_cleanup' EXIT
sleep 1

smoke_start_standin "$standin"

# A file the editor refuses, named on the command line: its message shows at the start.
broken="$work/broken.rin"
printf '<?xml version="1.0"?><not-a-rin' > "$broken"

# open_box KIND: starts the program and brings the box up over its main window (sets box).
open_box() {
    box=""
    case "$1" in
        message)
            smoke_launch "Mirola Ondara" 90 "$program" "$broken"
            for _ in $(seq 100); do
                box="$(xdotool search --onlyvisible --name '^Could not open files$' 2> /dev/null | head -n 1)"
                [ -n "$box" ] && break
                sleep 0.1
            done
            ;;
    esac
    [ -n "$box" ] || fail "$1: the box did not show"
}

# quit_by WAY: asks the program to quit that way.
quit_by() {
    case "$1" in
        close) python3 "$here/close_window.py" "$window" || fail "cannot ask the window to close" ;;
        ctrl-q) xdotool key --window "$window" ctrl+q ;;
        sigterm) kill -TERM "$pid" ;;
    esac
}

rows=("$@")
if [ ${#rows[@]} -eq 0 ]; then
    for kind in message; do
        for way in close ctrl-q sigterm; do rows+=("$kind:$way"); done
    done
fi

passed=0
failed=0
for row in "${rows[@]}"; do
    way="${row#*:}"
    open_box "${row%%:*}"
    sleep 0.5
    quit_by "$way"
    started=$(date +%s%N)
    while kill -0 "$pid" 2> /dev/null && [ $(( ($(date +%s%N) - started) / 1000000 )) -lt 1000 ]; do sleep 0.05; done
    elapsed=$(( ($(date +%s%N) - started) / 1000000 ))

    if kill -0 "$pid" 2> /dev/null; then
        windows="$(xdotool search --onlyvisible --pid "$pid" 2> /dev/null | while read -r w; do xdotool getwindowname "$w"; done | paste -sd '|')"
        echo "FAIL $row: still running 1 s after the quit; windows shown: ${windows:-none}"
        failed=$((failed + 1))
        kill -KILL "$pid" 2> /dev/null
        wait "$pid" 2> /dev/null
    else
        wait "$pid"; status=$?
        if [ $status -ne 0 ]; then
            echo "FAIL $row: ended with status $status"
            failed=$((failed + 1))
        else
            echo "ok $row: ended in $elapsed ms"
            passed=$((passed + 1))
        fi
    fi
    pid=""
done

echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
