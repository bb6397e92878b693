#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# zxpack converts what it is given: a .z80 of every version and a .szx, written from a .SNA,
# are packed as that very .SNA; a .tap is packed as the .SNA of its loaded program; a file that
# cannot be converted is refused with its name and reason, exit code 1, and nothing written.
# Usage: conversion_test.sh <zxpack> <snapshot.sna> <zx_snapshot_forms> <carried folder>
set -euo pipefail
packager=$1 snapshot=$2 forms=$3 carried=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
unset DISPLAY WAYLAND_DISPLAY

"$forms" "$work/forms" "$snapshot"
image=$carried/zxrun-dos.stripped
for input in "$work"/forms/z80/*.z80 "$work"/forms/szx/*.szx; do
  "$packager" --target dos "$input" "$work/out" > /dev/null || fail "$(basename "$input"): exit code $?"
  printf 'SNAB' | cat "$image" - "$snapshot" | cmp -s - "$work/out" \
    || fail "$(basename "$input") is not packed as $(basename "$snapshot")"
done

tape=$(ls "$work"/forms/tap/*.tap)
"$packager" --target dos "$tape" "$work/tape-out" > /dev/null || fail "tape: exit code $?"
[ "$(( $(stat -c %s "$work/tape-out") - $(stat -c %s "$image") ))" = $((4 + 49179)) ] \
  || fail "the tape is not packed as a .SNA"

printf 'not a snapshot' > "$work/bad.z80"
rc=0; "$packager" --target dos "$work/bad.z80" "$work/bad-out" 2> "$work/err" || rc=$?
[ "$rc" = 1 ] || fail "bad .z80: exit code $rc"
grep -qx "$(basename "$packager"): $work/bad.z80 is 14 bytes, shorter than a .z80 header" "$work/err" \
  || fail "bad .z80: $(cat "$work/err")"
[ ! -e "$work/bad-out" ] || fail "an output was written for a file that cannot be converted"
echo "zxpack packs every form as its .SNA"
