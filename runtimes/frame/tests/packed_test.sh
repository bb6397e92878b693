#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# A packed executable (image + marker + snapshot, Alleg40.dll beside it) started through PATH
# runs the same as the runtime given the snapshot's path; an argument that does not open
# falls back to the appended snapshot, one that opens wins over it.
# Usage: packed_test.sh <windowed runtime> <marker> <Alleg40.dll> <pattern snapshot> <other snapshot>
#                       <expected pattern awk>
set -euo pipefail
runtime=$1 marker=$2 dll=$3 pattern=$4 other=$5 generator=$6
. "$(dirname "$0")/e2e_lib.sh"

awk -f "$generator" > "$work/expected.ppm"
mkdir "$work/out"
cat "$runtime" > "$work/out/game"
printf '%s' "$marker" >> "$work/out/game"
cat "$pattern" >> "$work/out/game"
chmod +x "$work/out/game"
cp "$dll" "$work/out/Alleg40.dll"

shot() {  # shot <name> <command...>
  local name=$1
  shift
  start_runtime "$@"
  sleep 2
  window_shot "$work/$name.png"
  quit_runtime
}

shot by_path "$runtime" "$pattern"
PATH="$work/out:$PATH" shot packed game
shot bad_argument "$work/out/game" "$work/missing.snapshot"
shot other_argument "$work/out/game" "$other"

same_picture "$work/expected.ppm" "$work/by_path.png"
same_picture "$work/by_path.png" "$work/packed.png"
same_picture "$work/by_path.png" "$work/bad_argument.png"
differing=$(/usr/bin/compare -metric AE "$work/expected.ppm" "$work/other_argument.png" null: 2>&1) || true
[ "$differing" != "0" ] || fail "the argument snapshot did not replace the appended one"
echo "packed and path runs agree"
