#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Packs under a file-size limit (ulimit -f) that the output or Alleg40.dll reaches exactly at the
# start of a chunk: the packager must live on and show an error, not the warning, and leave the
# previous output and DLL as they were, with no other file in the folder.
# SHOT_DIR, when set, receives the error boxes' screenshots.
# Usage: size_limit_test.sh <packager> <caption> <target 0|1|2> <snapshot> <carried image>
#                           <carried Alleg40.dll> <send-wm-delete> <runtime e2e_lib.sh>
set -euo pipefail
packager=$1 caption=$2 target=$3 snapshot=$4 carried=$5 dll=$6 send_wm_delete=$7
. "$8"
. "$(dirname "$0")/pack_window_lib.sh"

mkdir "$work/out"
cp "$snapshot" "$work/game.snp"
printf 'previous output' > "$work/out/game.exe"
printf 'previous library' > "$work/out/Alleg40.dll"
cp -p "$work/out/game.exe" "$work/previous.exe"
cp -p "$work/out/Alleg40.dll" "$work/previous.dll"

# The image is cut where its last whole chunk ends; the DLL (targets 1 and 2, written after the
# whole image) likewise, when the whole output fits below that.
image_size=$(stat -c %s "$carried")
limits=$(( image_size / 32768 * 32 ))
dll_limit=$(( $(stat -c %s "$dll") / 32768 * 32 ))
if [ "$target" != 0 ] && [ $(( dll_limit * 1024 )) -ge $(( image_size + 4 + $(stat -c %s "$snapshot") )) ]; then
  limits="$limits $dll_limit"
fi
for limit in $limits; do
  start_packager "$packager" "$caption" "$limit"
  pack_in_window "$target" "$work/game.snp" "$work/out/game.exe"
  answer_box "$(basename "$packager")" "$work/error-$limit.png"
  kill -0 "$PACKAGER_PID" 2>/dev/null || fail "limit ${limit} KB: the packager did not survive"
  if xdotool search --name '^Warning:$' > /dev/null; then fail "limit ${limit} KB: the warning was shown"; fi
  close_packager "$send_wm_delete"
  listing=$(cd "$work/out" && ls -A | tr '\n' ' ')
  [ "$listing" = "Alleg40.dll game.exe " ] || fail "limit ${limit} KB: the folder holds: $listing"
  cmp -s "$work/previous.exe" "$work/out/game.exe" || fail "limit ${limit} KB: the previous output changed"
  cmp -s "$work/previous.dll" "$work/out/Alleg40.dll" || fail "limit ${limit} KB: the previous DLL changed"
  if [ -n "${SHOT_DIR:-}" ]; then cp "$work/error-$limit.png" "$SHOT_DIR/"; fi
  echo "limit ${limit} KB: error shown, previous files kept"
done

# Without the limit the same packing succeeds.
start_packager "$packager" "$caption"
pack_in_window "$target" "$work/game.snp" "$work/out/game.exe"
if [ "$target" != 0 ]; then answer_box 'Warning:'; else sleep 1; fi
close_packager "$send_wm_delete"
[ "$(stat -c %s "$work/out/game.exe")" -eq $(( image_size + 4 + $(stat -c %s "$snapshot") )) ] \
  || fail "the output without a limit is incomplete"
echo "target $target: a file-size limit is a write error"
