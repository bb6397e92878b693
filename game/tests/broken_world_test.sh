#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# world_solver must refuse a broken world, name the rule it breaks and write the game that
# leads to the first breaking state:
#   dead-end         the way back from the drop through lock 1 walled up, so that lock 1 opened
#                    before the weapon is taken leads only to defeat;
#   climbable-walls  the real world under the earlier falling rule, in which holding Up and a
#                    direction climbs any wall, past lock 1 without its key.
# usage: broken_world_test.sh WORLD_SOLVER DATA_DIR WORLD_SOURCE dead-end|climbable-walls BREACH_REPLAY
set -eu
solver=$1 data=$2 source=$3 kind=$4 replay=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -f "$replay"
case $kind in
dead-end)
  # Solid tiles over the gap high in the west wall of room (6, 8), drawn before its grid.
  sed '/^room 6 8 material/a tile 0 7 0 16\ntile 0 7 0 32\ntile 0 7 0 48\ntile 0 7 16 16\ntile 0 7 16 32\ntile 0 7 16 48' \
    "$source" >"$work/broken.lvl"
  grep -q '^tile 0 7 16 48$' "$work/broken.lvl"
  set -- --world "$work/broken.lvl"
  expected='^BROKEN: victory lost, .* room (6, [78])\|^BROKEN: victory lost, .* room (7, 8)'
  ;;
climbable-walls)
  set -- --blocked-drift-is-ground
  expected='^BROKEN: lock 1 passed while closed, .* room ([678], 8) .* holding \(nothing\|[^,]*weapon\)'
  ;;
*) echo "unknown kind $kind"; exit 2 ;;
esac
if "$solver" "$data" "$@" --jump-every 4 --breach-replay "$replay" >"$work/out.txt" 2>/dev/null; then
  echo "world_solver passed a broken world ($kind)"; cat "$work/out.txt"; exit 1
fi
cat "$work/out.txt"
grep -q "$expected" "$work/out.txt"
grep -q '^won: ' "$work/out.txt"  # both can still be won: only the proof of the rules refuses them
test -s "$replay"
