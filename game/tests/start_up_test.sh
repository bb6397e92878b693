#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Starts the real game (under Xvfb): a clear message and exit code 1 without the data file,
# its pictures or a display; with a data file, Esc held through the intro ends it with code 0,
# and so does the window's close button. WINDOW_SCALE=2 doubles the window. A replay plays
# its frames without a key and ends the program; a missing one is named, and so is a
# recording that cannot be written.
# Usage: start_up_test.sh GAME MAKE_TEST_DATAFILE SEND_WM_DELETE
set -uo pipefail
game=$1
make_data=$2
send_wm_delete=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failed=0
# A copy of the game, so that no data file beside the program stands in for a missing one.
cp "$game" "$work/" && game="$work/$(basename "$game")"

expect_failure() {  # name, expected message part, command...
  local name=$1 message=$2
  shift 2
  "$@" >/dev/null 2>err.txt
  local rc=$?
  if [ $rc -ne 1 ] || ! grep -q "$message" err.txt; then
    echo "FAIL $name: exit $rc, stderr: $(grep -v ALSA err.txt | head -3)"
    failed=1
  else
    echo "ok   $name: $(grep nirk: err.txt)"
  fi
}

expect_failure "no data file" "cannot load .*nirkz.dat" timeout -k 5 20 "$game"
"$make_data" "$work" no-strip
expect_failure "no strip picture" "NK_GR_JPG" timeout -k 5 20 "$game"
expect_failure "no display" "cannot start the display" env -u DISPLAY timeout -k 5 20 "$game"

"$make_data" "$work"
expect_failure "missing replay" "cannot read none.replay" timeout -k 5 20 "$game" --replay none.replay
# Refused before the intro, which would otherwise wait for a key until the timeout.
expect_failure "unwritable recording" "cannot write the recording /nonexistent/x.replay" \
  timeout -k 5 20 "$game" --record /nonexistent/x.replay
printf 'seed 7\n60 R\n30 UR\n' >short.replay
if timeout -k 5 30 "$game" --replay short.replay >/dev/null 2>err.txt; then
  echo "ok   a replay of 90 frames plays and ends the program"
else
  echo "FAIL replay of 90 frames: exit $?, stderr: $(grep -v ALSA err.txt | head -3)"
  failed=1
fi

timeout -k 5 30 "$game" >/dev/null 2>err.txt &
pid=$!
name=$(basename "$game")
# Esc held from the first moment: the intro ends and the first frame of play quits.
# A fullscreen window grabs the keyboard and refuses the focus request: press anyway.
xdotool search --sync --class '^nirk$' >/dev/null 2>&1
for _ in $(seq 20); do
  xdotool search --onlyvisible --class '^nirk$' >/dev/null 2>&1 && break
  sleep 0.1
done
xdotool search --class '^nirk$' windowfocus >/dev/null 2>&1
sleep 0.5
xdotool keydown Escape >/dev/null 2>&1
wait $pid
rc=$?
xdotool keyup Escape >/dev/null 2>&1
if [ $rc -ne 0 ]; then
  echo "FAIL Esc held through the intro: exit $rc"
  failed=1
else
  echo "ok   Esc held through the intro ends the game"
fi

# The close button, clicked during the intro: the game ends with code 0.
timeout -k 5 30 "$game" >/dev/null 2>err.txt &
pid=$!
window=$(xdotool search --sync --class '^nirk$' 2>/dev/null | head -n 1)
title=$(xdotool getwindowname "$window" 2>/dev/null)
if [ "$title" != Nirk ]; then
  echo "FAIL the window of class nirk is titled '$title', not Nirk"
  failed=1
fi
sleep 1
"$send_wm_delete" "$window"
wait $pid
rc=$?
if [ $rc -ne 0 ]; then
  echo "FAIL close button: exit $rc"
  failed=1
else
  echo "ok   the close button ends the game"
fi

# WINDOW_SCALE=2 gives the windowed build a window of 640 x 480; the fullscreen one ignores it.
if [ "$name" = nirkw ]; then
  WINDOW_SCALE=2 timeout -k 5 30 "$game" >/dev/null 2>err.txt &
  pid=$!
  window=$(xdotool search --sync --class '^nirk$' 2>/dev/null | head -n 1)
  # The window may first show at its default size and be resized once the mode is set.
  size=
  for _ in $(seq 50); do
    size=$(xdotool getwindowgeometry "$window" 2>/dev/null | sed -n 's/.*Geometry: //p')
    [ "$size" = "640x480" ] && break
    sleep 0.1
  done
  "$send_wm_delete" "$window"
  wait $pid
  if [ "$size" != "640x480" ]; then
    echo "FAIL WINDOW_SCALE=2: window $size"
    failed=1
  else
    echo "ok   WINDOW_SCALE=2 opens a 640 x 480 window"
  fi
fi

exit $failed
