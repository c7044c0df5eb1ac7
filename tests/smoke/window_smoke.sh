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

. "$here/smoke_steps.sh"
smoke_require xdotool import convert python3
[ -x "$1" ] || { log=/dev/null; fail "no program at $1"; }

smoke_prepare
smoke_launch "$name" "$window_timeout" "$@"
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

smoke_close

echo "\"$name\" opened its window, painted it and closed cleanly"
echo "1 passed, 0 failed"
