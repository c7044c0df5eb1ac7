# The steps the window smoke scripts share; sourced, after they have defined fail() and set
# $here (this folder).

# smoke_require TOOL...: skips the test (exit 77) without an X display or one of the tools.
smoke_require() {
    local tool
    [ -n "${DISPLAY:-}" ] || skip "no X display (run under xvfb-run)"
    for tool in "$@"; do
        command -v "$tool" > /dev/null || skip "$tool is not installed"
    done
}

# The program gets a home of its own: no settings, session or log of the developer's, and
# none left behind. Sets work, log, pid, holder and the EXIT trap; keeps the display ready for
# close requests.
smoke_prepare() {
    work="$(mktemp -d)"
    log="$work/output.log"
    export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
           XDG_CACHE_HOME="$work/home/.cache" XDG_STATE_HOME="$work/home/.local/state"
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"

    pid=""
    holder=""
    trap smoke_cleanup EXIT

    # Without a window manager the close request's atoms do not exist: make them, keep them.
    python3 "$here/close_window.py" --hold > "$work/holder.out" 2>&1 &
    holder=$!
    for _ in $(seq 50); do grep -q ready "$work/holder.out" 2> /dev/null && break; sleep 0.1; done
    grep -q ready "$work/holder.out" || fail "cannot prepare the display: $(cat "$work/holder.out")"
}

smoke_cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2> /dev/null; then kill -KILL "$pid" 2> /dev/null; fi
    if [ -n "${service:-}" ]; then kill -TERM "$service" 2> /dev/null; wait "$service" 2> /dev/null; fi
    if [ -n "$holder" ]; then kill -TERM "$holder" 2> /dev/null; wait "$holder" 2> /dev/null; fi
    rm -rf "$work"
}

# smoke_start_standin STANDIN [ARGS...]: starts the stand-in service on a free port of this
# computer (its extra arguments go to it) and points the program at it; smoke_cleanup stops it.
# Sets service and port.
smoke_start_standin() {
    local standin="$1"
    shift
    "$standin" --port 0 --port-file "$work/port" "$@" > "$work/standin.out" 2>&1 &
    service=$!
    for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.05; done
    port="$(cat "$work/port" 2> /dev/null)"
    [[ "$port" =~ ^[0-9]+$ ]] || fail "the stand-in service wrote no port"
    export MIROLA_URL="http://127.0.0.1:$port/" MIROLA_FILE_STORE_URL="http://127.0.0.1:$port/files/" \
           MIROLA_SPLIT_SHEET_URL="http://127.0.0.1:$port/splitsheet/"
}

# smoke_keep_session: signs the stand-in's demo account in and stores its session in the
# program's session file as one the user chose to keep, so that the program opens signed in.
smoke_keep_session() {
    local user token data
    read -r user token < <(python3 - "$port" << 'PY'
import base64, json, sys, urllib.parse, urllib.request
body = urllib.parse.urlencode({"email": "demo@mirola.test",
                               "password": base64.b64encode(b"demo-password").decode()}).encode()
reply = json.load(urllib.request.urlopen("http://127.0.0.1:%s/api/account/login" % sys.argv[1], body, 10))
print(reply["user"]["id"], reply["user"]["token"]["key"])
PY
    )
    [ -n "${token:-}" ] || fail "no session from the stand-in service"
    data="$XDG_CONFIG_HOME/Mirola/Ondara"
    mkdir -p "$data"
    cat > "$data/sessioncfg" << XML
<?xml version="1.0" encoding="UTF-8"?>
<QuillonConfig><Session><Id>$user</Id><ShouldPersist>true</ShouldPersist><Token>$token</Token></Session></QuillonConfig>
XML
}

# smoke_launch NAME TIMEOUT PROGRAM [ARGS...]: starts the program and waits for its window
# (sets pid and window). A program that allows one instance per user quits at once, without a
# window, while another copy runs on this machine (another checkout's tests, say): wait and
# try again.
smoke_launch() {
    local name="$1" window_timeout="$2" attempt deadline status
    shift 2
    window=""
    for attempt in 1 2 3 4 5 6 7 8 9 10; do
        "$@" > "$log" 2>&1 &
        pid=$!
        deadline=$((SECONDS + window_timeout))
        while [ $SECONDS -lt $deadline ]; do
            window="$(timeout 2 xdotool search --sync --onlyvisible --name "^${name}\$" 2> /dev/null | head -n 1)"
            [ -n "$window" ] && return 0
            kill -0 "$pid" 2> /dev/null || break
        done
        if kill -0 "$pid" 2> /dev/null; then
            fail "no window named \"$name\" within ${window_timeout} s"
        fi
        wait "$pid"; status=$?; pid=""
        [ $status -eq 0 ] || fail "the program ended with status $status before showing its window"
        echo "attempt $attempt: the program ended at once (another instance running?); trying again"
        sleep 3
    done
    fail "the program never showed its window"
}

# Closes the window as a user would and expects a clean exit within 30 s.
smoke_close() {
    local status
    python3 "$here/close_window.py" "$window" || fail "cannot ask the window to close"
    for _ in $(seq 150); do
        kill -0 "$pid" 2> /dev/null || break
        sleep 0.2
    done
    if kill -0 "$pid" 2> /dev/null; then
        # Where it hangs, for the log.
        if command -v gdb > /dev/null; then
            timeout 60 gdb -p "$pid" -batch -ex "thread apply all bt" 2>&1 | grep -E "^(Thread|#)" | head -n 200
        fi
        kill -INT "$pid"; sleep 5
        fail "the program was still running 30 s after its window was asked to close"
    fi
    wait "$pid"; status=$?; pid=""
    [ $status -eq 0 ] || fail "the program exited with status $status after its window was closed"
}
