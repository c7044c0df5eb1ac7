#!/usr/bin/env bash
# The stand-in as the run script uses it: writes its port to the port file, answers on it,
# names the account that signs in, exits with status 0 on SIGTERM and, with --sessions, keeps
# its sign-in sessions across restarts.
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

# The account it names (the run script prints it) is the one it signs in.
read -r email password < <("$program" --print-account)
[[ "$email" == *@* && -n "${password:-}" ]] || fail "--print-account printed '$email ${password:-}'"
grep -qF "sign in as $email, password $password" "$work/out" || fail "the start line names no account: $(cat "$work/out")"
python3 - "$port" "$email" "$password" << 'PY' || fail "the printed account does not sign in"
import base64, json, sys, urllib.parse, urllib.request
port, email, password = sys.argv[1:4]
body = urllib.parse.urlencode({"email": email, "password": base64.b64encode(password.encode()).decode()}).encode()
reply = json.load(urllib.request.urlopen("http://127.0.0.1:%s/api/account/login" % port, body, 10))
sys.exit(0 if reply["user"]["token"]["key"] else 1)
PY

kill -TERM "$pid"
wait "$pid"; status=$?; pid=""
[ $status -eq 0 ] || fail "exit status $status after SIGTERM"

# With --sessions a sign-in outlives the service, as the real one's does; a sign-out too.
start_with_sessions() {
    rm -f "$work/port"
    "$program" --port 0 --port-file "$work/port" --sessions "$work/sessions" > /dev/null 2>&1 &
    pid=$!
    for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.05; done
    port="$(cat "$work/port" 2> /dev/null)"
}
stop_service() { kill -TERM "$pid"; wait "$pid"; pid=""; }
session_step() {
    python3 - "$port" "$email" "$password" "$1" "$work/signed-in" << 'PY'
import base64, json, sys, urllib.error, urllib.parse, urllib.request
port, email, password, step, kept = sys.argv[1:6]
def post(path, fields):
    body = urllib.parse.urlencode(fields).encode()
    try:
        return urllib.request.urlopen("http://127.0.0.1:%s/api/account/%s" % (port, path), body, 10).status
    except urllib.error.HTTPError as e:
        return e.code
if step == "sign-in":
    body = urllib.parse.urlencode({"email": email, "password": base64.b64encode(password.encode()).decode()}).encode()
    user = json.load(urllib.request.urlopen("http://127.0.0.1:%s/api/account/login" % port, body, 10))["user"]
    open(kept, "w").write("%s %s" % (user["id"], user["token"]["key"]))
    sys.exit(0)
user_id, token = open(kept).read().split()
status = post("logout" if step == "sign-out" else "check", {"user_id": user_id, "token": token})
sys.exit(0 if status == {"valid": 200, "sign-out": 200, "expired": 401}[step] else 1)
PY
}
start_with_sessions
session_step sign-in || fail "no sign-in with --sessions"
[ "$(stat -c %a "$work/sessions")" = 600 ] || fail "the session file is readable by others"
stop_service
start_with_sessions
session_step valid || fail "the session did not outlive a restart"
session_step sign-out || fail "no sign-out after a restart"
stop_service
start_with_sessions
session_step expired || fail "a sign-out did not outlive a restart"
stop_service

# A taken port is reported, not silently shared.
"$program" --port "$port" --port-file "$work/port2" > /dev/null 2>&1 &
first=$!
for _ in $(seq 100); do [ -s "$work/port2" ] && break; sleep 0.05; done
"$program" --port "$port" > "$work/second" 2>&1; second_status=$?
kill -TERM "$first"; wait "$first"
[ $second_status -ne 0 ] || fail "a second service started on the taken port $port"

echo "8 passed, 0 failed"
