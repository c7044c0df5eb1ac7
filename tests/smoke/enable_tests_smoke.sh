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

. "$here/smoke_steps.sh"
smoke_prepare
export XDG_STATE_HOME="$work/home/.local/state"
mkdir -p "$XDG_STATE_HOME"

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

tests_running() { grep -qx "Unit Tests" /proc/"$pid"/task/*/comm 2> /dev/null; }

smoke_launch "Mirola Ondara" 90 "$program" --enable-tests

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

smoke_close

echo "the tests ran inside the program and left the user's files alone"
echo "1 passed, 0 failed"
