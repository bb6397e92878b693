#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The packager program's command line without a display: every target writes its carried image,
# the marker and the snapshot, and the right Alleg40.dll or none; --help, wrong usage and a
# missing snapshot give exit codes 0, 2 and 1. A Windows Alleg40.dll of "-": the build carries
# no Windows programs, and their targets are refused with exit code 2.
# Usage: command_line_run_test.sh <packager> <marker> <snapshot> <carried folder> <runtime>
#                                 <Windows Alleg40.dll or -> <Linux Alleg40.dll>
set -euo pipefail
packager=$1 marker=$2 snapshot=$3 carried=$4 runtime=$5 windows_dll=$6 linux_dll=$7
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
unset DISPLAY WAYLAND_DISPLAY

while read -r target image dll; do
  mkdir "$work/$target"
  if [ "$dll" = windows_dll ] && [ "$windows_dll" = - ]; then
    rc=0; "$packager" --target "$target" "$snapshot" "$work/$target/game" 2> "$work/err" || rc=$?
    [ "$rc" = 2 ] && grep -q 'carries no Windows programs' "$work/err" && [ -z "$(ls "$work/$target")" ] \
      || fail "$target in a build without the Windows programs: exit code $rc, $(ls "$work/$target")"
    continue
  fi
  "$packager" --target "$target" "$snapshot" "$work/$target/game" > "$work/$target.out" \
    || fail "$target: exit code $?"
  printf '%s' "$marker" | cat "$carried/$image" - "$snapshot" | cmp -s - "$work/$target/game" \
    || fail "$target: the output is not $image + $marker + snapshot"
  if [ "$dll" = none ]; then
    [ "$(ls "$work/$target")" = game ] || fail "$target wrote: $(ls "$work/$target")"
  else
    cmp -s "${!dll}" "$work/$target/Alleg40.dll" || fail "$target: Alleg40.dll is not the $dll"
    grep -q 'Alleg40.dll must be distributed' "$work/$target.out" || fail "$target: no warning"
  fi
done <<LIST
dos $runtime-dos.stripped none
win-fullscreen $runtime-fullscreen.exe windows_dll
win-windowed $runtime.exe windows_dll
linux-fullscreen $runtime-fullscreen.stripped linux_dll
linux-windowed $runtime.stripped linux_dll
LIST

"$packager" --help > "$work/help" || fail "--help: exit code $?"
grep -q -- '--target TARGET SNAPSHOT OUTPUT' "$work/help" || fail "--help shows no usage"
rc=0; "$packager" --target amiga "$snapshot" "$work/x" 2> "$work/err" || rc=$?
[ "$rc" = 2 ] && grep -q 'unknown target amiga' "$work/err" || fail "unknown target: exit code $rc"
rc=0; "$packager" --target dos "$work/missing" "$work/x" 2> "$work/err" || rc=$?
[ "$rc" = 1 ] && grep -q 'File not found' "$work/err" || fail "missing snapshot: exit code $rc"
[ ! -e "$work/x" ] || fail "an output was written after an error"
echo "command line packs every target"
