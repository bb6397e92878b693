#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Packs into the folder of a packed program that is running: the program must keep running and
# drawing. Its Alleg40.dll first differs from the carried one (a byte appended, which the loader
# does not mind), so packing another output there replaces it; packing over the running output
# itself then leaves the now equal DLL as the same file.
# Packs from the command line, which uses the window's writer.
# Usage: running_output_test.sh <packager> <Linux target> <moving snapshot> <its Alleg40.dll>
#                               <runtime e2e_lib.sh>
set -euo pipefail
packager=$1 target=$2 snapshot=$3 dll=$4
. "$5"
unset LD_LIBRARY_PATH WINDOW_SCALE

name=game.${snapshot##*.}
mkdir "$work/out"
cp "$snapshot" "$work/$name"

pack() {  # pack <output name>
  "$packager" --target "$target" "$work/$name" "$work/out/$1" > "$work/packager.out" 2>&1 \
    || fail "packing $1 failed: $(cat "$work/packager.out")"
}

# still_drawing <label>: the program runs and its picture changes within a few seconds. A moving
# picture may stand still for a while (the PMD-85 snapshot's bytes all blink together and vanish
# for a third of a second at a time), so two shots at a fixed distance may match by chance: later
# shots are compared with the first until one differs.
still_drawing() {
  kill -0 "$RUNTIME_PID" 2>/dev/null || fail "$1: the packed program ended ($(cat "$work/stderr"))"
  screen_shot "$work/$1-first.png"
  local shot differing
  for shot in 1 2 3 4 5 6 7 8 9 10 11 12; do
    sleep 0.25
    screen_shot "$work/$1-later.png"
    differing=$(/usr/bin/compare -metric AE "$work/$1-first.png" "$work/$1-later.png" null: 2>&1) || true
    [ "$differing" = 0 ] || break
  done
  kill -0 "$RUNTIME_PID" 2>/dev/null || fail "$1: the packed program ended ($(cat "$work/stderr"))"
  [ "$differing" != 0 ] || fail "$1: the packed program's picture stands still"
}

pack game.exe
printf 'x' >> "$work/out/Alleg40.dll"
cd "$work/out"
start_runtime ./game.exe
sleep 2
still_drawing started
old_dll=$(stat -c %i Alleg40.dll)

pack other.exe
still_drawing "after its DLL was replaced"
cmp -s "$dll" Alleg40.dll || fail "Alleg40.dll is not the carried one after packing"
[ "$(stat -c %i Alleg40.dll)" != "$old_dll" ] || fail "Alleg40.dll was rewritten in place"
same_dll=$(stat -c %i Alleg40.dll)

old_output=$(stat -c %i game.exe)
pack game.exe
still_drawing "after its own output was replaced"
[ "$(stat -c %i game.exe)" != "$old_output" ] || fail "the running output was rewritten in place"
[ "$(stat -c %i Alleg40.dll)" = "$same_dll" ] || fail "an equal Alleg40.dll was replaced"
[ "$(ls -A | tr '\n' ' ')" = "Alleg40.dll game.exe other.exe " ] || fail "the folder holds: $(ls -A)"
quit_runtime
echo "target $target: the running packed program kept running and drawing"
