#!/usr/bin/env bash
# Starts the desktop program with "--enable-tests" in a home of its own that holds a user's
# session file and local profiles. The registered tests must run in a second process of the
# program ("--run-built-in-tests"), never in the one the user works with:
#   1. a whole run ends, the program prints the test process's summary ("N passed, 0 failed"),
#      the program itself had no test thread, and the user's files are exactly as they were;
#   2. closing the window while the test process runs ends both, at once and cleanly.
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

. "$here/smoke_steps.sh"
smoke_require xdotool python3 sha256sum
log=/dev/null
[ -x "$program" ] || fail "no program at $program"

smoke_prepare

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

# The program's test process: its child started with the flag of its own.
test_process() { pgrep -P "$pid" -f -- "--run-built-in-tests" | head -n 1; }

wait_for_test_process() {
    for _ in $(seq 150); do
        child="$(test_process)"
        [ -n "$child" ] && return 0
        kill -0 "$pid" 2> /dev/null || fail "the program ended before starting its test process"
        sleep 0.2
    done
    fail "no test process (--run-built-in-tests) within 30 s of starting with --enable-tests"
}

# 1. A whole run.
smoke_launch "Mirola Ondara" 90 "$program" --enable-tests
before="$(snapshot)"
wait_for_test_process
started=$SECONDS
deadline=$((SECONDS + run_timeout))
while kill -0 "$child" 2> /dev/null && [ "$(ps -o ppid= -p "$child" 2> /dev/null | tr -d ' ')" = "$pid" ]; do
    [ $SECONDS -lt $deadline ] || fail "the test process had not ended after $run_timeout s"
    kill -0 "$pid" 2> /dev/null || fail "the program ended during the test run"
    if grep -qx "Unit Tests" /proc/"$pid"/task/*/comm 2> /dev/null; then
        fail "the program itself runs a test thread"
    fi
    sleep 1
done
kill -0 "$pid" 2> /dev/null || fail "the program ended during the test run"
for _ in $(seq 50); do grep -q "in a separate process" "$log" && break; sleep 0.2; done
summary="$(grep -E "^[[:space:]]+[0-9]+ tests run, [0-9]+ passed, [0-9]+ failed in a separate process" "$log")"
[ -n "$summary" ] || fail "the program printed no summary of the test process"
echo "the test process ended after $((SECONDS - started)) s:$summary"
echo "$summary" | grep -q " passed, 0 failed in " || { grep -A 200 "in a separate process" "$log"; fail "tests failed"; }

after="$(snapshot)"
if [ "$before" != "$after" ]; then
    diff <(echo "$before") <(echo "$after")
    fail "the test run changed the user's files"
fi
grep -q "<Id>777</Id>" "$data/Ondara/sessioncfg" || fail "the session file lost the user"

smoke_close

# 2. A quit while the tests run.
smoke_launch "Mirola Ondara" 90 "$program" --enable-tests
wait_for_test_process
echo "the test process $child runs"
smoke_close
kill -0 "$child" 2> /dev/null && fail "the test process $child was still running after the program had ended"
grep -q "Stopped at quit after" "$log" || fail "the program did not say that it stopped its test process"
echo "closing the window ended the test process too"

echo "the tests ran in a process of their own and left the program and the user's files alone"
echo "1 passed, 0 failed"
