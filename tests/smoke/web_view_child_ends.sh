#!/usr/bin/env bash
# The help page's web view runs in a process of its own, a copy of the program started with
# the framework's child flag. Whichever way the program ends, that process ends with it: the
# program resumes a kept session against the stand-in service, the Help page is opened (which
# starts the web view's process), and then the program is ended by SIGTERM, SIGINT, SIGHUP,
# its window's close (all four: a normal quit, status 0) or SIGKILL (the web view's process
# must notice by itself). Each time the web view's process must be gone within 10 s.
#
#   web_view_child_ends.sh PROGRAM STANDIN [WAY...]     (ways: TERM INT HUP close KILL)
#
# Exits 77 (CTest: skipped) when there is no display, a tool is missing, or the program starts
# no web view here.
set -uo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
program="$1"
standin="$2"
shift 2
ways=("$@")
[ ${#ways[@]} -gt 0 ] || ways=(TERM INT HUP close KILL)

skip() { echo "SKIP: $*"; echo "0 passed, 0 failed"; exit 77; }
fail() {
    echo "FAIL: $*"
    [ -s "$log" ] && { echo "--- program output:"; tail -n 40 "$log"; }
    [ -n "${child:-}" ] && kill -KILL "$child" 2> /dev/null
    echo "$passed passed, 1 failed"
    exit 1
}

passed=0
child=""
. "$here/smoke_steps.sh"
smoke_require xdotool python3 pgrep
log=/dev/null
[ -x "$program" ] || fail "no program at $program"
[ -x "$standin" ] || fail "no stand-in service at $standin"

smoke_prepare
unset DBUS_SESSION_BUS_ADDRESS

smoke_start_standin "$standin"
trap '[ -n "$child" ] && kill -KILL "$child" 2> /dev/null; smoke_cleanup' EXIT

web_view_child() { pgrep -P "$pid" -f -- "--juce-gtkwebkitfork-child" 2> /dev/null | head -n 1; }

for way in "${ways[@]}"; do
    # Each start as the first: a quit stores the window's place and size, which would move the
    # navigation column's entries.
    rm -rf "$HOME"
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"
    smoke_keep_session
    smoke_launch "Mirola Ondara" 90 "$program"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    sleep 3

    # "Help", the seventh entry of the navigation column (from y 165, 60 apart); on a loaded
    # machine the page may come later than the click: it is given again until the web view's
    # process runs.
    child=""
    for _ in $(seq 10); do
        xdotool mousemove --window "$window" 60 $((165 + 6 * 60 + 25)) click 1
        for _ in $(seq 30); do
            child="$(web_view_child)"
            [ -n "$child" ] && break
            sleep 0.2
        done
        [ -n "$child" ] && break
    done

    if [ -z "$child" ]; then
        [ $passed -eq 0 ] && skip "the Help page started no web view process here"
        fail "$way: the Help page started no web view process"
    fi

    sleep 2
    case "$way" in
        close) python3 "$here/close_window.py" "$window" || fail "cannot ask the window to close" ;;
        *) kill "-$way" "$pid" || fail "$way: cannot signal the program" ;;
    esac

    for _ in $(seq 100); do
        kill -0 "$pid" 2> /dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2> /dev/null && fail "$way: the program was still running 10 s later"
    wait "$pid"; status=$?; pid=""

    if [ "$way" != KILL ] && [ $status -ne 0 ]; then
        fail "$way: the program ended with status $status, not as a normal quit"
    fi

    for _ in $(seq 100); do
        kill -0 "$child" 2> /dev/null || break
        sleep 0.1
    done
    if kill -0 "$child" 2> /dev/null; then
        state="$(ps -o ppid=,pcpu=,stat= -p "$child" 2> /dev/null)"
        fail "$way: the web view's process $child outlived the program by 10 s (parent, CPU %, state: $state)"
    fi

    echo "$way: the program ended with status $status and its web view's process with it"
    child=""
    passed=$((passed + 1))
done

echo "$passed passed, 0 failed"
