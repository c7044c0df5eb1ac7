#!/usr/bin/env bash
# The scripts as people start them: from a folder whose path holds blanks, quotes and letters
# outside ASCII; with arguments ctest would pass over, a file that is missing or no RIN file,
# no display; scripts/run stopped by SIGTERM and started a second time while it runs. Each
# gives its message and exit status, and leaves no process behind.
#   scripts_as_used.sh SOURCE_FOLDER BUILD_FOLDER
set -uo pipefail
source_root="$1"
build="$2"
work="$(mktemp -d)"
chmod 755 "$work"
started=()
cleanup() {
    for pid in "${started[@]}"; do kill -KILL "$pid" 2> /dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
passed=0
failures=0
check() {
    if eval "$2"; then
        echo "ok: $1"
        passed=$((passed + 1))
    else
        echo "FAIL: $1"
        failures=$((failures + 1))
    fi
}
# status OUTPUT_FILE COMMAND...: runs it with no input, keeping what it printed.
status() {
    local out="$1"
    shift
    "$@" < /dev/null > "$out" 2>&1
    echo $?
}

# The checkout reached through a folder named as people name theirs.
odd="$work/My \"odd\" folder's ünïcode ñame"
mkdir -p "$odd"
ln -s "$source_root" "$odd/repo"
repo="$odd/repo"
printf 'not a RIN file\n' > "$work/notes.txt"
mkdir -p "$work/folder.rin"
rin="$work/song with blanks.rin"
cp "$(find "$source_root/tests/fixtures/rin/own" -name '*.rin' | sort | head -n 1)" "$rin"

s="$(status "$work/out" "$repo/scripts/test" --bogus)"
check "scripts/test --bogus: refused by name, exit 2 ($s)" '[ "$s" = 2 ] && grep -q -- "--bogus" "$work/out"'
s="$(status "$work/out" "$repo/scripts/test" stray)"
check "scripts/test with a bare word: refused, exit 2 ($s)" '[ "$s" = 2 ] && grep -q "stray" "$work/out"'
s="$(status "$work/out" "$repo/scripts/test" -R)"
check "scripts/test -R without its value: refused ($s)" '[ "$s" = 2 ] && grep -q "needs a value" "$work/out"'

s="$(status "$work/out" "$repo/scripts/run" "$work/missing.rin")"
check "scripts/run with a missing file says so, exit 1 ($s)" '[ "$s" = 1 ] && grep -q "there is no file" "$work/out"'
for file in "$work/notes.txt" "$work/folder.rin"; do
    s="$(status "$work/out" "$repo/scripts/run" "$file")"
    check "scripts/run $(basename "$file"): not a .rin file, exit 1 ($s)" \
        '[ "$s" = 1 ] && grep -q "is not a .rin file" "$work/out"'
done
s="$(status "$work/out" env -u DISPLAY "$repo/scripts/run")"
check "scripts/run without DISPLAY: one line, exit 1 ($s)" \
    '[ "$s" = 1 ] && grep -q "needs a display, and DISPLAY is not set" "$work/out" && [ "$(wc -l < "$work/out")" = 1 ]'
# A display number nobody serves here (JUCE itself opens ":0" when DISPLAY is unset).
silent=90
while [ -e "/tmp/.X11-unix/X$silent" ]; do silent=$((silent + 1)); done
s="$(status "$work/out" env DISPLAY=":$silent" "$repo/scripts/run")"
check "scripts/run on a display nobody serves: exit 1 ($s)" '[ "$s" = 1 ] && grep -q "the display \":$silent\" does not answer" "$work/out"'

# The sanitizer options name the suppressions in the odd folder.
fuzzbuild="$build/fuzz"
if [ -x "$fuzzbuild/tests/fuzz/fuzz_rin10" ]; then
    s="$(status "$work/out" env BRVN_FUZZ_BUILD_DIR="$fuzzbuild" "$repo/scripts/fuzz" run rin10 3)"
    check "a fuzz run from the odd folder passes ($s)" '[ "$s" = 0 ] && ! grep -q "expected .=. in" "$work/out"'
else
    echo "skip: no fuzz build in $fuzzbuild (scripts/fuzz build)"
fi

# Without root and without sudo, setup names what to install instead of "sudo: command not
# found" (a dpkg-query that finds nothing installed stands for a fresh machine).
if [ "$(id -u)" = 0 ] && command -v setpriv > /dev/null; then
    mkdir -p "$work/bin"
    for tool in bash grep id env sed cat dirname; do
        [ -x "$(command -v "$tool")" ] && ln -sf "$(command -v "$tool")" "$work/bin/$tool"
    done
    printf '#!/bin/sh\nexit 1\n' > "$work/bin/dpkg-query"
    chmod 755 "$work/bin/dpkg-query"
    s="$(status "$work/out" setpriv --reuid=65534 --regid=65534 --clear-groups env PATH="$work/bin" "$repo/scripts/setup")"
    check "setup without root or sudo names the packages and how, exit 1 ($s)" \
        '[ "$s" = 1 ] && grep -q "run scripts/setup as root" "$work/out" && grep -q "apt-get install .*ca-certificates" "$work/out"'
fi

# scripts/run with what is built, in a home of its own.
program="$build/MirolaOndara_artefacts/Release/MirolaOndara"
if [ -z "${DISPLAY:-}" ] || [ ! -x "$program" ] || [ ! -x "$build/tests/cloud/mirola_cloud_standin" ]; then
    echo "skip: scripts/run itself (no display, or the program or the stand-in is not built)"
else
    home="$work/home"
    mkdir -p "$home/runtime"
    chmod 700 "$home/runtime"
    as_user=(env HOME="$home" XDG_RUNTIME_DIR="$home/runtime" XDG_CONFIG_HOME="$home/.config"
        XDG_STATE_HOME="$home/.local/state" XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache"
        DBUS_SESSION_BUS_ADDRESS="unix:path=$home/no-bus" BRVN_RUN_BUILT=1 BRVN_BUILD_DIR="$build")

    standalone="$build/CorvinaPlusPlugin_artefacts/Release/Standalone/CorvinaPlus"
    for shown in "$program" "$standalone"; do
        [ -x "$shown" ] || continue
        s="$(status "$work/out" timeout 60 "${as_user[@]}" DISPLAY=":$silent" "$shown")"
        check "$(basename "$shown") on a display nobody serves: says so, exit 1, no crash ($s)" \
            '[ "$s" = 1 ] && grep -q "needs a display, and the display \":$silent\" does not answer" "$work/out" && ! grep -qi "segmentation" "$work/out"'
    done

    "${as_user[@]}" "$source_root/scripts/run" < /dev/null > "$work/first" 2>&1 &
    run=$!
    started+=("$run")
    children=""
    for _ in $(seq 300); do
        children="$(ps --ppid "$run" -o pid= 2> /dev/null | tr -s ' \n' ' ')"
        if [ "$(wc -w <<< "$children")" -ge 2 ] && ! flock -n "$home/runtime/MirolaOndara/instance.lock" true 2> /dev/null; then
            break
        fi
        sleep 0.1
    done
    for pid in $children; do started+=("$pid"); done
    check "scripts/run starts the service and the program" '[ "$(wc -w <<< "$children")" -ge 2 ] && grep -q "sign in as" "$work/first"'

    s="$(status "$work/second" "${as_user[@]}" "$source_root/scripts/run" "$rin")"
    check "a second scripts/run hands its file over and says so ($s)" \
        '[ "$s" = 0 ] && grep -q "the file went to its window" "$work/second" && ! grep -q "sign in as" "$work/second"'

    kill -TERM "$run"
    # Bounded: a script that leaves its program running would otherwise keep this one waiting.
    for _ in $(seq 150); do kill -0 "$run" 2> /dev/null || break; sleep 0.1; done
    if kill -0 "$run" 2> /dev/null; then
        s="still running after 15 s"
    else
        wait "$run"
        s=$?
    fi
    left=""
    for _ in $(seq 100); do
        left=""
        for pid in $children; do kill -0 "$pid" 2> /dev/null && left+="$pid "; done
        [ -z "$left" ] && break
        sleep 0.1
    done
    check "scripts/run stopped by SIGTERM ends with 143 ($s)" '[ "$s" = 143 ]'
    check "and takes the program and the service with it (left: ${left:-none})" '[ -z "$left" ]'
fi

echo "$passed passed, $failures failed"
[ "$failures" = 0 ]
