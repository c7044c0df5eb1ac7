#!/usr/bin/env bash
# Starts the desktop program with "--enable-tests" in a home of its own that holds a user's
# session file and local profiles, waits until its background test run (the "Unit Tests"
# thread) has come and gone, and checks that the user's files are exactly as they were: the
# tests run inside the program must never touch them. Then closes the window as a user would.
#
#   enable_tests_smoke.sh PROGRAM
#
# Exits 77 (CTest: skipped) when there is no display or a tool is missing.
set -uo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
program="$1"
run_timeout="${BRVN_TEST_RUN_TIMEOUT:-800}"

skip() { echo "SKIP: $*"; echo "0 passed, 0 failed"; exit 77; }
fail() { echo "FAIL: $*"; [ -s "$log" ] && { echo "--- program output:"; tail -n 40 "$log"; }; echo "0 passed, 1 failed"; exit 1; }

[ -n "${DISPLAY:-}" ] || skip "no X display (run under xvfb-run)"
for tool in xdotool python3 sha256sum; do
    command -v "$tool" > /dev/null || skip "$tool is not installed"
done
log=/dev/null
[ -x "$program" ] || fail "no program at $program"

work="$(mktemp -d)"
log="$work/output.log"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
       XDG_CACHE_HOME="$work/home/.cache" XDG_STATE_HOME="$work/home/.local/state"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"

# Nothing listens here: the program's own checks fail at once and reach nobody.
export MIROLA_URL="http://127.0.0.1:9/" MIROLA_FILE_STORE_URL="http://127.0.0.1:9/files/" \
       MIROLA_SPLIT_SHEET_URL="http://127.0.0.1:9/split/"

# The user's things: a session (signed in, not to be resumed) and two saved profiles.
data="$XDG_CONFIG_HOME/Mirola"
mkdir -p "$data/Ondara" "$data/Ondara/profile"
cat > "$data/Ondara/sessioncfg" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<QuillonConfig><Session><Id>777</Id><ShouldPersist>false</ShouldPersist></Session><Preferences><RinDirectory>/srv/rins</RinDirectory></Preferences></QuillonConfig>
XML
cat > "$data/LocalProfiles.brv" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<LOCAL_PROFILE_LIST><LOCAL_PROFILE profile_name="Alma"><PARTICIPANT name="Alma Person"/></LOCAL_PROFILE><LOCAL_PROFILE profile_name="Ben"><PARTICIPANT name="Ben Person"/></LOCAL_PROFILE></LOCAL_PROFILE_LIST>
XML
printf 'picture' > "$data/Ondara/profile/me.png"

snapshot() { (cd "$HOME" && find .config .local/share -type f -print0 | sort -z | xargs -0 sha256sum); }

pid=""
holder=""
cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2> /dev/null; then kill -KILL "$pid" 2> /dev/null; fi
    if [ -n "$holder" ]; then kill -TERM "$holder" 2> /dev/null; wait "$holder" 2> /dev/null; fi
    rm -rf "$work"
}
trap cleanup EXIT

python3 "$here/close_window.py" --hold > "$work/holder.out" 2>&1 &
holder=$!
for _ in $(seq 50); do grep -q ready "$work/holder.out" 2> /dev/null && break; sleep 0.1; done
grep -q ready "$work/holder.out" || fail "cannot prepare the display: $(cat "$work/holder.out")"

tests_running() { grep -qx "Unit Tests" /proc/"$pid"/task/*/comm 2> /dev/null; }

# A program that allows one instance per user quits at once while another copy runs: retry.
window=""
for attempt in 1 2 3 4 5 6 7 8 9 10; do
    "$program" --enable-tests > "$log" 2>&1 &
    pid=$!
    deadline=$((SECONDS + 90))
    while [ $SECONDS -lt $deadline ]; do
        window="$(timeout 2 xdotool search --sync --onlyvisible --name "^Mirola Ondara\$" 2> /dev/null | head -n 1)"
        [ -n "$window" ] && break 2
        kill -0 "$pid" 2> /dev/null || break
    done
    kill -0 "$pid" 2> /dev/null && fail "no window within 90 s"
    wait "$pid"; pid=""
    echo "attempt $attempt: the program ended at once (another instance running?); trying again"
    sleep 3
done
[ -n "$window" ] || fail "the program never showed its window"

before="$(snapshot)"
tests_running || sleep 1
tests_running || fail "no \"Unit Tests\" thread runs after starting with --enable-tests"
echo "the background test run has started"

deadline=$((SECONDS + run_timeout))
while tests_running; do
    [ $SECONDS -lt $deadline ] || fail "the test run had not ended after $run_timeout s"
    kill -0 "$pid" 2> /dev/null || fail "the program ended during the test run"
    sleep 1
done
kill -0 "$pid" 2> /dev/null || fail "the program ended during the test run"
echo "the background test run has ended"

after="$(snapshot)"
if [ "$before" != "$after" ]; then
    diff <(echo "$before") <(echo "$after")
    fail "the test run changed the user's files"
fi
grep -q "<Id>777</Id>" "$data/Ondara/sessioncfg" || fail "the session file lost the user"

python3 "$here/close_window.py" "$window" || fail "cannot ask the window to close"
for _ in $(seq 150); do
    kill -0 "$pid" 2> /dev/null || break
    sleep 0.2
done
kill -0 "$pid" 2> /dev/null && fail "the program was still running 30 s after its window was asked to close"
wait "$pid"; status=$?; pid=""
[ $status -eq 0 ] || fail "the program exited with status $status after its window was closed"

echo "the tests ran inside the program and left the user's files alone"
echo "1 passed, 0 failed"
