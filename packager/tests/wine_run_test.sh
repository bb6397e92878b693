#!/usr/bin/env bash
# Packs a snapshot from the command line for a Windows target into an empty folder, which then
# holds only the program and Alleg40.dll, runs the program there under 32-bit Wine and compares
# its picture pixel for pixel with the Linux windowed build of the same runtime; ESC must end
# it with exit code 0. A fullscreen program's screen is read from the top left corner of the
# display, its picture at the mode's offset. Skipped when Wine cannot run 32-bit programs here.
# Usage: wine_run_test.sh <packager> <win-fullscreen|win-windowed> <snapshot> <Linux windowed build>
#                         <wine prefix> <runtime e2e_lib.sh> [<picture x> <picture y>]
set -euo pipefail
packager=$1 target=$2 snapshot=$3 linux_runtime=$4 prefix=$5
. "$6"
picture_x=${7:-0} picture_y=${8:-0}
export WINEPREFIX=$prefix WINEDEBUG=-all
here=$(dirname "$0")

# The first use of the prefix creates it.
if ! timeout 300 wine cmd /c exit 0 > "$work/wine.out" 2>&1; then
  echo "SKIP: 32-bit Wine cannot run a program here: $(head -c 300 "$work/wine.out")"
  exit 77
fi

mkdir "$work/out"
"$packager" --target "$target" "$snapshot" "$work/out/game.exe" > /dev/null
[ "$(cd "$work/out" && ls)" = $'Alleg40.dll\ngame.exe' ] || fail "output folder holds: $(ls "$work/out")"

# client_shot <file>: the client area of the Wine window, cut out of its frame.
client_shot() {
  window_shot "$work/frame.png"
  local width height border
  read -r width height < <(/usr/bin/identify -format '%w %h\n' "$work/frame.png")
  border=$(( (width - $1) / 2 ))
  /usr/bin/convert "$work/frame.png" -crop "$1x$2+$border+$(( height - $2 - border ))" +repage "$3"
}

start_runtime "$linux_runtime" "$snapshot"
sleep 2
window_shot "$work/linux.png"
quit_runtime
read -r width height < <(/usr/bin/identify -format '%w %h\n' "$work/linux.png")

RUNTIME_CLASS=game.exe RUNTIME_WAIT=60 start_runtime "$here/wine_program.sh" "$work/out/game.exe"
sleep 5
if [ "$target" = win-windowed ]; then
  client_shot "$width" "$height" "$work/wine.png"
else
  screen_shot "$work/screen.png"
  /usr/bin/convert "$work/screen.png" -crop "${width}x$height+$picture_x+$picture_y" +repage "$work/wine.png"
fi
quit_runtime
wineserver -k || true

[ "$(/usr/bin/identify -format %k "$work/wine.png")" -gt 2 ] || fail "the Windows program shows no picture"
same_picture "$work/linux.png" "$work/wine.png"
if [ -n "${SHOT_DIR:-}" ]; then cp "$work"/*.png "$SHOT_DIR/"; fi
echo "$target: the Windows program shows what the Linux runtime shows"
