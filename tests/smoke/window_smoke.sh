#!/usr/bin/env bash
# Starts a program under the current X display (ctest runs under xvfb-run), waits for its
# window, takes a screenshot and checks it is not blank, closes the window as a user would and
# checks the program exits cleanly.
#
#   window_smoke.sh [--require-content] "WINDOW NAME" SCREENSHOT.png PROGRAM [ARGS...]
#
# With --require-content the window itself must show more than one colour, not only the
# screen around it.
#
# Exits 77 (CTest: skipped) when there is no display or a tool is missing.
set -uo pipefail

require_content=0
if [ "${1:-}" = "--require-content" ]; then require_content=1; shift; fi
name="$1"; screenshot="$2"; shift 2
here="$(cd "$(dirname "$0")" && pwd)"
window_timeout="${BRVN_SMOKE_TIMEOUT:-90}"

skip() { echo "SKIP: $*"; echo "0 passed, 0 failed"; exit 77; }
fail() { echo "FAIL: $*"; [ -s "$log" ] && { echo "--- program output:"; tail -n 40 "$log"; }; echo "0 passed, 1 failed"; exit 1; }

[ -n "${DISPLAY:-}" ] || skip "no X display (run under xvfb-run)"
for tool in xdotool import convert python3; do
    command -v "$tool" > /dev/null || skip "$tool is not installed"
done
[ -x "$1" ] || { log=/dev/null; fail "no program at $1"; }

# The program gets a home of its own: no settings, session or log of the developer's, and
# none left behind.
work="$(mktemp -d)"
log="$work/output.log"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
       XDG_CACHE_HOME="$work/home/.cache"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"

pid=""
holder=""
cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2> /dev/null; then kill -KILL "$pid" 2> /dev/null; fi
    if [ -n "$holder" ]; then kill -TERM "$holder" 2> /dev/null; wait "$holder" 2> /dev/null; fi
    rm -rf "$work"
}
trap cleanup EXIT

# Without a window manager the close request's atoms do not exist: make them, keep them.
python3 "$here/close_window.py" --hold > "$work/holder.out" 2>&1 &
holder=$!
for _ in $(seq 50); do grep -q ready "$work/holder.out" 2> /dev/null && break; sleep 0.1; done
grep -q ready "$work/holder.out" || fail "cannot prepare the display: $(cat "$work/holder.out")"

# A program that allows one instance per user quits at once, without a window, while another
# copy runs on this machine (another checkout's tests, say): wait and try again.
window=""
for attempt in 1 2 3 4 5 6 7 8 9 10; do
    "$@" > "$log" 2>&1 &
    pid=$!
    deadline=$((SECONDS + window_timeout))
    while [ $SECONDS -lt $deadline ]; do
        window="$(timeout 2 xdotool search --sync --onlyvisible --name "^${name}\$" 2> /dev/null | head -n 1)"
        [ -n "$window" ] && break 2
        kill -0 "$pid" 2> /dev/null || break
    done
    if kill -0 "$pid" 2> /dev/null; then
        fail "no window named \"$name\" within ${window_timeout} s"
    fi
    wait "$pid"; status=$?; pid=""
    [ $status -eq 0 ] || fail "the program ended with status $status before showing its window"
    echo "attempt $attempt: the program ended at once (another instance running?); trying again"
    sleep 3
done
[ -n "$window" ] || fail "the program never showed its window"
echo "window \"$name\": id $window"

eval "$(xdotool getwindowgeometry --shell "$window")"
[ "${WIDTH:-0}" -ge 100 ] && [ "${HEIGHT:-0}" -ge 100 ] || fail "the window is only ${WIDTH:-0}x${HEIGHT:-0}"

# Give it a moment to paint, then look at the whole screen: the window over Xvfb's black.
sleep 2
import -window root "$screenshot" || fail "no screenshot"
deviation="$(convert "$screenshot" -format "%[fx:standard_deviation]" info:)"
echo "screenshot $screenshot: standard deviation $deviation"
awk -v d="$deviation" 'BEGIN { exit !(d > 0.01) }' || fail "the screen is blank"

import -window "$window" "${screenshot%.png}.window.png" || fail "no screenshot of the window"
window_deviation="$(convert "${screenshot%.png}.window.png" -format "%[fx:standard_deviation]" info:)"
echo "window alone: ${WIDTH}x${HEIGHT}, standard deviation $window_deviation"
if [ $require_content -eq 1 ]; then
    awk -v d="$window_deviation" 'BEGIN { exit !(d > 0.001) }' || fail "the window shows nothing but one colour"
fi

python3 "$here/close_window.py" "$window" || fail "cannot ask the window to close"
for _ in $(seq 150); do
    kill -0 "$pid" 2> /dev/null || break
    sleep 0.2
done
if kill -0 "$pid" 2> /dev/null; then
    kill -INT "$pid"; sleep 5
    fail "the program was still running 30 s after its window was asked to close"
fi
wait "$pid"; status=$?; pid=""
[ $status -eq 0 ] || fail "the program exited with status $status after its window was closed"

echo "\"$name\" opened its window, painted it and closed cleanly"
echo "1 passed, 0 failed"
