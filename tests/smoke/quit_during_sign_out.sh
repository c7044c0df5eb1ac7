#!/usr/bin/env bash
# Quitting while a sign-out hangs: the desktop program resumes a kept session against the
# stand-in service, the user presses "Log out" while the service holds its answer, and the
# window is closed the way a window manager closes it while the sign-out's "Loading..." box is
# up. The program must exit within 3 s with status 0 (a request thread outliving what it uses
# crashed it here).
#
#   quit_during_sign_out.sh PROGRAM STANDIN
#
# Exits 77 (CTest: skipped) when there is no display or a tool is missing.
set -uo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
program="$1"
standin="$2"

skip() { echo "SKIP: $*"; echo "0 passed, 0 failed"; exit 77; }
fail() { echo "FAIL: $*"; [ -s "$log" ] && { echo "--- program output:"; tail -n 40 "$log"; }; echo "0 passed, 1 failed"; exit 1; }

. "$here/smoke_steps.sh"
smoke_require xdotool python3
log=/dev/null
[ -x "$program" ] || fail "no program at $program"
[ -x "$standin" ] || fail "no stand-in service at $standin"

smoke_prepare
# No session bus: the token goes to the program's own file.
unset DBUS_SESSION_BUS_ADDRESS

smoke_start_standin "$standin" --hold /api/account/logout 60
# A session the user chose to keep, opened with the stand-in's demo account.
smoke_keep_session

smoke_launch "Mirola Ondara" 90 "$program"

# The resumed session shows the header's "Logout" button at the header's right end, left of
# the profile picture, below the menu bar; the window has no frame under Xvfb.
eval "$(xdotool getwindowgeometry --shell "$window")"
sleep 3
# The sign-out then waits on the silent service behind its "Loading..." box. On a loaded
# machine the resumed session may show its header later than that: the click is given again
# until the box shows (a second Logout while one runs is ignored).
loading=""
for _ in $(seq 10); do
    xdotool mousemove --window "$window" $((WIDTH - 90 - 65)) 67 click 1
    for _ in $(seq 20); do
        loading="$(xdotool search --onlyvisible --name '^Loading\.\.\.$' 2> /dev/null | head -n 1)"
        [ -n "$loading" ] && break
        sleep 0.1
    done
    [ -n "$loading" ] && break
done
[ -n "$loading" ] || fail "no \"Loading...\" box after pressing Logout"
sleep 1

python3 "$here/close_window.py" "$window" || fail "cannot ask the window to close"
started=$(date +%s%N)
while kill -0 "$pid" 2> /dev/null; do
    [ $(( ($(date +%s%N) - started) / 1000000 )) -lt 3000 ] || fail "the program was still running 3 s after its window was closed"
    sleep 0.05
done
wait "$pid"; status=$?; pid=""
elapsed=$(( ($(date +%s%N) - started) / 1000000 ))
[ $status -eq 0 ] || fail "the program exited with status $status"
echo "the program quit during the sign-out in $elapsed ms with status 0"
echo "1 passed, 0 failed"
