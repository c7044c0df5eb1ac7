#!/usr/bin/env bash
# Quitting ends the program whatever is on screen. For each kind of box or window the desktop
# program puts up and each way a user ends it (the window manager's close, Ctrl+Q, SIGTERM),
# the program starts on a desktop with a window manager (openbox), the box is brought up with
# the pointer and the keyboard, the program is asked to quit (and its own unsaved-document
# question answered "Don't Save" where it asks one), and it must be gone within a second, with
# no window and no process of it left (the system's file dialog and the help page's web view
# included).
#
#   quit_with_box_open.sh PROGRAM STANDIN [ROW...]
#
# A row is BOX:WAY (message:close, question:ctrl-q, ...); with none every box is tried every
# way. BRVN_QUIT_SCREENSHOTS names a folder for a screenshot of each box and of each failure.
# Exits 77 (CTest: skipped) when there is no display or a tool is missing.
set -uo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
program="$1"
standin="$2"
shift 2

skip() { echo "SKIP: $*"; echo "0 passed, 0 failed"; exit 77; }
fail() { echo "FAIL: $*"; [ -s "$log" ] && { echo "--- program output:"; tail -n 40 "$log"; }; echo "0 passed, 1 failed"; exit 1; }

. "$here/smoke_steps.sh"
smoke_require xdotool python3 openbox zenity
log=/dev/null
[ -x "$program" ] || fail "no program at $program"
[ -x "$standin" ] || fail "no stand-in service at $standin"

smoke_prepare
# No session bus: the token goes to the program's own file.
unset DBUS_SESSION_BUS_ADDRESS
openbox > "$work/openbox.log" 2>&1 &
wm=$!
trap 'kill -TERM $wm 2> /dev/null; wait $wm 2> /dev/null; smoke_cleanup' EXIT
sleep 1

# The sign-out waits on the silent service behind its "Loading..." box.
smoke_start_standin "$standin" --hold /api/account/logout 60
data="$XDG_CONFIG_HOME/Mirola/Ondara"

# sign_in: a fresh session kept for the next start (a row's sign-out ends the one before).
sign_in() {
    rm -f "$data"/sessiontoken*
    smoke_keep_session
}

song="$work/song.rin"
broken="$work/broken.rin"
printf '<?xml version="1.0"?><not-a-rin' > "$broken"

# wait_for_window TITLE [SECONDS]: sets found to the first visible window of that title.
wait_for_window() {
    local i
    found=""
    for i in $(seq $((${2:-10} * 10))); do
        found="$(xdotool search --onlyvisible --name "^$1\$" 2> /dev/null | head -n 1)"
        [ -n "$found" ] && return 0
        sleep 0.1
    done
    return 1
}

# click X Y: a click at that point of the screen, where the main window opens (centred, at its
# first size, on a 1920x1080 screen).
click() { xdotool mousemove "$1" "$2" click 1; }

# start_signed_in [ARGS...]: the program, signed in with the kept session, on a copy of a full
# RIN file.
start_signed_in() {
    cp "$here/../fuzz/corpus/rin11/full.rin" "$song"
    sign_in
    smoke_launch "Mirola Ondara" 90 "$@" "$song"
    sleep 3
}

# open_box KIND: starts the program and brings the box up over its main window.
open_box() {
    case "$1" in
        message)
            # A file the editor cannot read, named on the command line.
            sign_in
            smoke_launch "Mirola Ondara" 90 "$program" "$broken"
            wait_for_window "Could not open file" ;;
        login)
            # "A problem occurred during login": nobody signed in, the service unreachable.
            rm -f "$data/sessioncfg" "$data"/sessiontoken*
            smoke_launch "Mirola Ondara" 90 env MIROLA_URL="http://127.0.0.1:9/" "$program"
            sleep 3
            xdotool mousemove 960 470 click 1; sleep 0.3
            xdotool type "a@b.test"; xdotool key Tab; xdotool type "secret"; xdotool key Return
            wait_for_window "A problem occurred during login" ;;
        question)
            # An edit, then "Close all": the editor asks before it drops the change.
            start_signed_in "$program"
            click 1174 305; sleep 0.3; xdotool key End; xdotool type "x"; sleep 0.3
            click 526 680; sleep 0.3
            wait_for_window "Save changes" ;;
        system-dialog | own-dialog)
            # Load RIN: the system's dialog (zenity), or the program's own where none is found.
            if [ "$1" = own-dialog ]; then start_signed_in env PATH=/nonexistent "$program"; else start_signed_in "$program"; fi
            xdotool windowactivate --sync "$window" 2> /dev/null; sleep 0.3
            xdotool key ctrl+o
            wait_for_window "Select RIN\\(s\\) to Load" 20 ;;
        progress)
            # Logout while the service holds its answer: the "Loading..." box. A service of its
            # own, which has heard no sign-out before.
            kill -TERM "$service" 2> /dev/null; wait "$service" 2> /dev/null
            rm -f "$work/port"
            smoke_start_standin "$standin" --hold /api/account/logout 60
            start_signed_in "$program"
            click 1656 125; sleep 0.3
            wait_for_window "Loading\\.\\.\\." ;;
        wizard)
            # File > New RIN (Ctrl+N): the new recording's wizard over the editor.
            start_signed_in "$program"
            xdotool windowactivate --sync "$window" 2> /dev/null; sleep 0.3
            xdotool key ctrl+n
            sleep 2
            found="$window" ;;
        help)
            # The help page and its web view's process.
            start_signed_in "$program"
            click 160 632; sleep 0.3
            sleep 4
            found="$window" ;;
    esac
    [ -n "$found" ] || { [ -n "${BRVN_QUIT_SCREENSHOTS:-}" ] && import -window root "$BRVN_QUIT_SCREENSHOTS/quit-$kind.png"; echo "FAIL $row: the box did not show"; return 1; }
    box="$found"
}

# quit_by WAY: asks the program to quit that way.
quit_by() {
    case "$1" in
        close) python3 "$here/close_window.py" "$window" || fail "cannot ask the window to close" ;;
        # The keys go where the user is: the box in front, or the main window beside a system
        # dialog (another program's window, whose keys are its own).
        ctrl-q)
            if [ "$kind" = system-dialog ] || [ "$kind" = help ] || [ "$kind" = wizard ]; then
                xdotool windowactivate --sync "$window" 2> /dev/null; sleep 0.2
            else
                # The box in front, as the user sees it (the window manager may not have given
                # it the keys yet).
                xdotool windowactivate --sync "$box" 2> /dev/null; sleep 0.2
            fi
            xdotool key ctrl+q ;;
        sigterm) kill -TERM "$pid" ;;
    esac
}

rows=("$@")
if [ ${#rows[@]} -eq 0 ]; then
    for kind in message login question system-dialog own-dialog progress wizard help; do
        for way in close ctrl-q sigterm; do rows+=("$kind:$way"); done
    done
fi

passed=0
failed=0
for row in "${rows[@]}"; do
    kind="${row%%:*}"
    way="${row#*:}"
    if ! open_box "$kind"; then
        failed=$((failed + 1))
        [ -n "$pid" ] && { kill -KILL "$pid" 2> /dev/null; wait "$pid" 2> /dev/null; pid=""; }
        continue
    fi
    sleep 0.5
    [ -n "${BRVN_QUIT_SCREENSHOTS:-}" ] && import -window root "$BRVN_QUIT_SCREENSHOTS/open-$kind-$way.png"
    children="$(pgrep -P "$pid" | paste -sd ' ')"
    quit_by "$way"
    started=$(date +%s%N)

    # The quit's own question where a change is unsaved: "Don't Save".
    if [ "$kind" = question ] && [ "$way" != sigterm ]; then
        sleep 0.5
        for _ in $(seq 30); do
            asked="$(xdotool search --onlyvisible --name '^Save changes$' 2> /dev/null | grep -vx "$box" | head -n 1)"
            [ -n "$asked" ] && break
            sleep 0.1
        done
        # "Don't Save", in the middle of the box's three buttons; a click that comes before the
        # box takes clicks is given again.
        for _ in $(seq 10); do
            [ -n "$asked" ] && xdotool search --onlyvisible --name '^Save changes$' 2> /dev/null | grep -qx "$asked" || break
            started=$(date +%s%N)
            click 997 620
            for _ in 1 2 3 4 5 6; do
                kill -0 "$pid" 2> /dev/null && xdotool search --onlyvisible --name '^Save changes$' 2> /dev/null | grep -qx "$asked" || break
                sleep 0.05
            done
        done
    fi

    while kill -0 "$pid" 2> /dev/null && [ $(( ($(date +%s%N) - started) / 1000000 )) -lt 1000 ]; do sleep 0.05; done
    elapsed=$(( ($(date +%s%N) - started) / 1000000 ))

    problem=""
    if kill -0 "$pid" 2> /dev/null; then
        shown="$(xdotool search --onlyvisible --pid "$pid" 2> /dev/null | while read -r w; do xdotool getwindowname "$w"; done | paste -sd '|')"
        problem="still running 1 s after the quit; windows shown: ${shown:-none}"
        [ -n "${BRVN_QUIT_SCREENSHOTS:-}" ] && import -window root "$BRVN_QUIT_SCREENSHOTS/quit-$kind-$way.png"
        kill -KILL "$pid" 2> /dev/null
        wait "$pid" 2> /dev/null
    else
        wait "$pid"; status=$?
        [ $status -eq 0 ] || problem="ended with status $status"
    fi
    sleep 0.3
    for child in $children; do
        if kill -0 "$child" 2> /dev/null; then
            problem="${problem:+$problem; }its process $child ($(cat /proc/$child/comm 2> /dev/null)) was left"
            kill -KILL "$child" 2> /dev/null
        fi
    done
    pid=""

    if [ -n "$problem" ]; then
        echo "FAIL $row: $problem"
        failed=$((failed + 1))
    else
        echo "ok $row: ended in $elapsed ms"
        passed=$((passed + 1))
    fi
done

echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
