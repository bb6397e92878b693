#!/usr/bin/env bash
# A packed executable (image + "SNAB" + snapshot, Alleg40.dll beside it) started through PATH
# runs the same as the runtime given the snapshot's path; an argument that does not open
# falls back to the appended snapshot, one that opens wins over it.
# Usage: packed_test.sh <zxrun> <Alleg40.dll> <pattern.sna> <boot.sna> <expected_pattern.awk>
set -euo pipefail
runtime=$1 dll=$2 pattern=$3 boot=$4 generator=$5
. "$(dirname "$0")/../../frame/tests/e2e_lib.sh"

awk -f "$generator" > "$work/expected.ppm"
mkdir "$work/out"
cat "$runtime" > "$work/out/game"
printf 'SNAB' >> "$work/out/game"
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
shot bad_argument "$work/out/game" "$work/missing.sna"
shot other_argument "$work/out/game" "$boot"

same_picture "$work/expected.ppm" "$work/by_path.png"
same_picture "$work/by_path.png" "$work/packed.png"
same_picture "$work/by_path.png" "$work/bad_argument.png"
differing=$(/usr/bin/compare -metric AE "$work/expected.ppm" "$work/other_argument.png" null: 2>&1) || true
[ "$differing" != "0" ] || fail "the argument snapshot did not replace the appended one"
echo "packed and path runs agree"
