#!/usr/bin/env bash
# Packs a snapshot with the packager's window for one target into an empty folder, then starts
# the output there without LD_LIBRARY_PATH and compares its screen with the same runtime build
# started on the snapshot's path; ESC must end it with exit code 0.
# SHOT_DIR, when set, receives the screenshots.
# Usage: packed_run_test.sh <packager> <caption> <marker> <target 0|1|2> <snapshot>
#                           <runtime build of that target> <send-wm-delete> <runtime e2e_lib.sh>
set -euo pipefail
packager=$1 caption=$2 marker=$3 target=$4 snapshot=$5 runtime=$6 send_wm_delete=$7
. "$8"
unset LD_LIBRARY_PATH WINDOW_SCALE

name=game.${snapshot##*.}
mkdir "$work/in" "$work/out"
cp "$snapshot" "$work/in/$name"

# The window: paths typed into Edit1 and Edit2, the target clicked, Enter presses COMPILE.
"$packager" > "$work/packager.out" 2>&1 &
packager_pid=$!
window=$(timeout 15 xdotool search --sync --name "^$caption\$" | head -n 1) || fail "no packager window"
click_at() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.2; }
click_at $((96 + 14)) $((184 + 14 + 18 * target + 9))
click_at 60 274
xdotool type --delay 20 "$work/in/$name"
click_at 60 298
xdotool type --delay 20 "$work/out/game.exe"
xdotool key Return
if [ "$target" != 0 ]; then
  warning=$(timeout 15 xdotool search --sync --name '^Warning:$' | head -n 1) || fail "no warning box"
  import -window "$warning" "$work/warning.png"
  xdotool windowfocus --sync "$warning" key Return
  sleep 0.5
fi
"$send_wm_delete" "$window"
timeout 10 tail --pid="$packager_pid" -f /dev/null || fail "the packager did not close"
wait "$packager_pid" || fail "the packager ended with code $?: $(cat "$work/packager.out")"

# The output folder: the executable, and Alleg40.dll for the Windows targets only.
listing=$(cd "$work/out" && ls)
if [ "$target" = 0 ]; then expected_listing=game.exe; else expected_listing=$'Alleg40.dll\ngame.exe'; fi
[ "$listing" = "$expected_listing" ] || fail "output folder holds: $listing"
[ -x "$work/out/game.exe" ] || fail "the output is not executable"
size=$(stat -c %s "$snapshot")
tail -c "$size" "$work/out/game.exe" | cmp -s - "$snapshot" || fail "the snapshot is not at the output's end"
[ "$(tail -c $((size + 4)) "$work/out/game.exe" | head -c 4)" = "$marker" ] || fail "no $marker before the snapshot"
if [ "$target" != 0 ]; then
  ldd "$work/out/game.exe" > "$work/ldd"
  grep -qF "Alleg40.dll => $work/out/Alleg40.dll" "$work/ldd" \
    || fail "Alleg40.dll not resolved from the output folder: $(cat "$work/ldd")"
fi

cd "$work/out"
start_runtime ./game.exe
sleep 2
screen_shot "$work/packed.png"
quit_runtime
cd "$work"
start_runtime "$runtime" "$snapshot"
sleep 2
screen_shot "$work/direct.png"
quit_runtime

[ "$(/usr/bin/identify -format %k "$work/packed.png")" -gt 2 ] || fail "the packed output shows no picture"
same_picture "$work/direct.png" "$work/packed.png"
# SHOT_DIR, when set, keeps the screenshots for a look.
if [ -n "${SHOT_DIR:-}" ]; then cp "$work"/*.png "$SHOT_DIR/"; fi
echo "target $target: packed output runs the snapshot"
