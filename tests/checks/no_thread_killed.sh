#!/usr/bin/env bash
# Run by CTest after every test of the runners (a cleanup fixture): the log of this run holds
# no thread killed by force. The runners fail a run themselves when it happens; this looks at
# everything the run printed, the programs they start included.
#   no_thread_killed.sh BUILD_DIR
set -uo pipefail
log="$1/Testing/Temporary/LastTest.log.tmp"
[ -f "$log" ] || log="$1/Testing/Temporary/LastTest.log"
[ -f "$log" ] || { echo "no test log yet"; echo "1 passed, 0 failed"; exit 0; }
# The pattern is written so that this script's own command line in the log does not match.
if grep -n -E 'killing thread by forc[e]' "$log"; then
    echo "FAIL: a thread was killed by force during the run"
    echo "0 passed, 1 failed"
    exit 1
fi
echo "1 passed, 0 failed"
