#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Packs a snapshot with the packager's window for one target into an empty folder and checks the
# output byte for byte. Target 0 (a Linux program) is then started there without LD_LIBRARY_PATH
# and its screen compared with the same runtime build started on the snapshot's path; ESC must
# end it with exit code 0. Targets 1 and 2 write Windows programs, which must import Alleg40.dll;
# the Wine tests run them.
# SHOT_DIR, when set, receives the screenshots.
# Usage: packed_run_test.sh <packager> <caption> <marker> <target 0|1|2> <snapshot>
#                           <runtime build of that target> <its carried image> <Alleg40.dll>
#                           <send-wm-delete> <runtime e2e_lib.sh>
set -euo pipefail
packager=$1 caption=$2 marker=$3 target=$4 snapshot=$5 runtime=$6 carried=$7 dll=$8 send_wm_delete=$9
. "${10}"
unset LD_LIBRARY_PATH WINDOW_SCALE

name=game.${snapshot##*.}
mkdir "$work/in" "$work/out"
cp "$snapshot" "$work/in/$name"

# The window: paths typed into Edit1 and Edit2, the target clicked, Enter presses COMPILE.
umask 022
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
[ "$(stat -c %a "$work/out/game.exe")" = 755 ] || fail "output mode $(stat -c %a "$work/out/game.exe")"
# The output: the carried image, the marker, the snapshot; the DLL byte for byte.
image_size=$(stat -c %s "$carried")
printf '%s' "$marker" | cat "$carried" - "$snapshot" | cmp -s - "$work/out/game.exe" \
  || fail "the output is not image ($image_size bytes) + $marker + snapshot"
if [ "$target" != 0 ]; then
  cmp -s "$dll" "$work/out/Alleg40.dll" || fail "Alleg40.dll differs from the carried one"
  [ "$(stat -c %a "$work/out/Alleg40.dll")" = 644 ] || fail "Alleg40.dll mode $(stat -c %a "$work/out/Alleg40.dll")"
fi
if [ "$target" != 0 ]; then
  i686-w64-mingw32-objdump -p "$work/out/game.exe" > "$work/imports"
  grep -q 'Windows CUI' "$work/imports" || fail "the output is not a Windows console program"
  grep -qx $'\tDLL Name: Alleg40.dll' "$work/imports" || fail "the output does not import Alleg40.dll"
  echo "target $target: packed output is the Windows program with its snapshot"
  exit 0
fi
# The MS-DOS stand-in needs no Allegro library.
if ldd "$work/out/game.exe" | grep -qi 'alleg'; then fail "the output needs a shared Allegro: $(ldd "$work/out/game.exe")"; fi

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
