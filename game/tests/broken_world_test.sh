#!/bin/sh
# A world with a dead end must be refused by world_solver: the way back from the drop through
# lock 1 walled up, so that lock 1 opened before the weapon is taken leads only to defeat.
# usage: broken_world_test.sh WORLD_SOLVER DATA_DIR WORLD_SOURCE
set -eu
solver=$1 data=$2 source=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Solid tiles over the gap high in the west wall of room (6, 8), drawn before its grid.
sed '/^room 6 8 material/a tile 0 7 0 16\ntile 0 7 0 32\ntile 0 7 0 48\ntile 0 7 16 16\ntile 0 7 16 32\ntile 0 7 16 48' \
  "$source" >"$work/broken.lvl"
grep -q '^tile 0 7 16 48$' "$work/broken.lvl"
if "$solver" "$data" --world "$work/broken.lvl" --jump-every 4 --dead-end-replay "$work/dead.replay" \
  >"$work/out.txt" 2>/dev/null; then
  echo "world_solver passed a world with a dead end"; cat "$work/out.txt"; exit 1
fi
cat "$work/out.txt"
grep -q '^DEAD END: .* room (6, 7)\|^DEAD END: .* room (6, 8)\|^DEAD END: .* room (7, 8)' "$work/out.txt"
grep -q '^won: ' "$work/out.txt"  # the broken world can still be won: only the dead-end proof refuses it
test -s "$work/dead.replay"
