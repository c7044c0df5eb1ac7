#!/usr/bin/env bash
# scripts/forget-moved-cache on build folders made for this checkout, for another one (a copied
# or moved checkout), in another folder (a copied build folder), and with none: only a cache
# made elsewhere goes, with one line saying so; a real configure of a copied checkout then
# passes where CMake refused it before.
set -uo pipefail
root="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
check() { if eval "$2"; then echo "ok: $1"; else echo "FAIL: $1"; failures=$((failures + 1)); fi; }

# cache SOURCE BUILD: a build folder whose cache names these folders.
cache() {
    mkdir -p "$2/CMakeFiles/some_target.dir"
    printf 'CMAKE_CACHEFILE_DIR:INTERNAL=%s\nCMAKE_HOME_DIRECTORY:INTERNAL=%s\n' "$2" "$1" > "$2/CMakeCache.txt"
    touch "$2/CMakeFiles/some_target.dir/object.o" "$2/kept-artefact"
}

mkdir -p "$work/here/src"
cache "$work/here/src" "$work/here/build"
out="$("$root/scripts/forget-moved-cache" "$work/here/src" "$work/here/build")"
check "a cache made for these folders stays" '[ -f "$work/here/build/CMakeCache.txt" ] && [ -z "$out" ]'
out="$("$root/scripts/forget-moved-cache" "$work/here/src/" "$work/here/./build")"
check "the same folders spelt otherwise count as these" '[ -f "$work/here/build/CMakeCache.txt" ] && [ -z "$out" ]'

mkdir -p "$work/copy/src"
cache "$work/here/src" "$work/copy/build"
out="$("$root/scripts/forget-moved-cache" "$work/copy/src" "$work/copy/build")"
check "a copied checkout's cache goes" '[ ! -e "$work/copy/build/CMakeCache.txt" ] && [ ! -e "$work/copy/build/CMakeFiles" ]'
check "the rest of the folder stays" '[ -f "$work/copy/build/kept-artefact" ]'
check "one line says so" '[ "$(printf "%s\n" "$out" | wc -l)" -eq 1 ] && [[ "$out" == *"configuring it afresh"* ]]'

cache "$work/here/src" "$work/elsewhere"
"$root/scripts/forget-moved-cache" "$work/here/src" "$work/other-build" > /dev/null
check "no cache in the folder asked about: nothing happens" '[ -f "$work/elsewhere/CMakeCache.txt" ]'
cp -a "$work/elsewhere" "$work/other-build"
out="$("$root/scripts/forget-moved-cache" "$work/here/src" "$work/other-build")"
check "a build folder copied for the same checkout goes too" '[ ! -e "$work/other-build/CMakeCache.txt" ] && [ -n "$out" ]'

# A real configure: a tiny project built, copied with its build folder, configured again.
if command -v cmake > /dev/null; then
    mkdir -p "$work/real/project"
    printf 'cmake_minimum_required(VERSION 3.16)\nproject(moved NONE)\n' > "$work/real/project/CMakeLists.txt"
    cmake -S "$work/real/project" -B "$work/real/project/build" > /dev/null 2>&1
    cp -a "$work/real/project" "$work/real/copied"
    refused="$(cmake -S "$work/real/copied" -B "$work/real/copied/build" 2>&1 > /dev/null)"
    check "CMake alone refuses the copy" '[[ "$refused" == *"is different"* ]]'
    "$root/scripts/forget-moved-cache" "$work/real/copied" "$work/real/copied/build" > /dev/null
    check "after it, the copy configures" 'cmake -S "$work/real/copied" -B "$work/real/copied/build" > /dev/null 2>&1'
fi

[ $failures -eq 0 ] && echo "all passed" || echo "$failures failed"
exit $((failures > 0))
