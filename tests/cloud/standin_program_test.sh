#!/usr/bin/env bash
# The stand-in as the run script uses it: writes its port to the port file, answers on it,
# and exits with status 0 on SIGTERM.
#   standin_program_test.sh PATH/TO/mirola_cloud_standin
set -uo pipefail
program="$1"
work="$(mktemp -d)"
pid=""
trap '[ -n "$pid" ] && kill -KILL "$pid" 2> /dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; echo "0 passed, 1 failed"; exit 1; }

"$program" --host 127.0.0.1 --port 0 --port-file "$work/port" > "$work/out" 2>&1 &
pid=$!
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.05; done
port="$(cat "$work/port" 2> /dev/null)"
[[ "$port" =~ ^[0-9]+$ ]] || fail "no port in the port file: '$port'"

exec 3<> "/dev/tcp/127.0.0.1/$port" || fail "nothing listens on port $port"
printf 'GET /standin/health HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n' >&3
answer="$(cat <&3)"
exec 3>&-
[[ "$answer" == "HTTP/1.1 200"* && "$answer" == *'{"status":"ok"}'* ]] || fail "unexpected answer: $answer"

kill -TERM "$pid"
wait "$pid"; status=$?; pid=""
[ $status -eq 0 ] || fail "exit status $status after SIGTERM"

# A taken port is reported, not silently shared.
"$program" --port "$port" --port-file "$work/port2" > /dev/null 2>&1 &
first=$!
for _ in $(seq 100); do [ -s "$work/port2" ] && break; sleep 0.05; done
"$program" --port "$port" > "$work/second" 2>&1; second_status=$?
kill -TERM "$first"; wait "$first"
[ $second_status -ne 0 ] || fail "a second service started on the taken port $port"

echo "3 passed, 0 failed"
