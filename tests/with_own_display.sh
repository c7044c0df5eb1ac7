#!/usr/bin/env bash
# Runs a command on a virtual X display of its own. CTest runs the test categories in
# parallel, and GUI tests that move keyboard focus on one shared display take it from each
# other; a display per category keeps each test's focus its own. Without Xvfb the command
# runs on whatever display there is.
set -u

if ! command -v Xvfb >/dev/null 2>&1; then
    exec "$@"
fi

work="$(mktemp -d)"
# -displayfd picks a free display number atomically and writes it once the server is ready.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!

for _ in $(seq 200); do
    [ -s "$work/display" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
done

if [ ! -s "$work/display" ]; then
    echo "with_own_display: Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    kill "$server" 2>/dev/null
    rm -rf "$work"
    exit 1
fi

DISPLAY=":$(head -n 1 "$work/display")" "$@"
status=$?

kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
rm -rf "$work"
exit $status
