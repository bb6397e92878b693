#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# A Windows runtime under Wine, packed with a snapshot into an empty folder that then holds only
# the program and Alleg40.dll. The 32-bit programs are packed by the packager; their 64-bit twin,
# which no packager carries, in the same layout (image, marker, snapshot). The window of the
# mode's size must show the Linux windowed runtime's picture pixel for pixel at the mode's offset
# on black, and ESC must end the program. Started again with the boot snapshot named on its
# command line, it must take typed keys (the BASIC or monitor echoes them), and the close button
# must end it. Both ends come while the window holds the focus, each with exit code 0.
# The 32-bit test skips where 32-bit Wine cannot run programs; the 64-bit one runs everywhere.
# Usage: wine_run_test.sh <zx|pmd> <windowed|fullscreen> <32|64> <packager (32) | twin folder (64)>
#            <wine loader> <wine prefix> <Linux windowed runtime> <pattern snapshot>
#            <pattern's picture generator (awk)> <boot snapshot | -> <ROM image> <screen text tool>
#            <send-wm-delete> <runtime e2e_lib.sh>
set -euo pipefail
machine=$1 variant=$2 bits=$3 source=$4
export WINE_LOADER=$5 WINEPREFIX=$6
linux_runtime=$7 pattern=$8 generator=$9 boot=${10} rom=${11} screen_text=${12}
export SEND_WM_DELETE=${13}
. "${14}"
. "$(dirname "$0")/wine_lib.sh"

case $machine in
  zx) runtime=zxrun marker=SNAB ;;
  pmd) runtime=pmdrun marker=SNPB ;;
  *) fail "unknown machine $machine" ;;
esac
# The mode's size and the picture's place in it; a fullscreen mode that the display refuses
# becomes a window of the same size.
case $machine-$variant in
  zx-windowed) mode="320 200" at="0 0" ;;
  zx-fullscreen) mode="320 240" at="0 0" ;;
  pmd-windowed) mode="288 256" at="0 0" ;;
  pmd-fullscreen) mode="640 400" at="176 72" ;;
  *) fail "unknown variant $variant" ;;
esac
read -r mode_w mode_h <<< "$mode"
read -r at_x at_y <<< "$at"

if [ "$bits" = 32 ]; then
  export WINEARCH=win32
  wine_ready skip
else
  export WINEARCH=win64
  wine_ready fail
fi

# The picture expected in the window: the Linux runtime's on a black mode, taken once the
# pattern program has drawn all of it.
awk -f "$generator" > "$work/pattern.ppm"
start_runtime "$linux_runtime" "$pattern"
tries=0
until window_shot "$work/linux.png" &&
      [ "$(/usr/bin/compare -metric AE "$work/pattern.ppm" "$work/linux.png" null: 2>&1)" = 0 ]; do
  tries=$((tries + 1))
  [ "$tries" -lt 40 ] || fail "the Linux runtime does not show the pattern"
  sleep 0.5
done
quit_runtime
/usr/bin/convert -size "${mode_w}x$mode_h" xc:black "$work/linux.png" -geometry "+$at_x+$at_y" -composite \
  "$work/expected.png"

mkdir "$work/out"
program=$work/out/game.exe
if [ "$bits" = 32 ]; then
  target=win-$variant
  "$source" --target "$target" "$pattern" "$program" > /dev/null
else
  image=$runtime.exe
  [ "$variant" = windowed ] || image=$runtime-fullscreen.exe
  { cat "$source/$image"; printf %s "$marker"; cat "$pattern"; } > "$program"
  cp "$source/Alleg40.dll" "$work/out/"
fi
[ "$(cd "$work/out" && ls)" = $'Alleg40.dll\ngame.exe' ] || fail "output folder holds: $(ls "$work/out")"

# expect_picture: within 20 s the window shows the expected picture (a stale one never does).
expect_picture() {
  local tries=0 differing
  while :; do
    window_shot "$work/wine.png"
    differing=$(/usr/bin/compare -metric AE "$work/expected.png" "$work/wine.png" null: 2>&1) || true
    [ "$differing" = 0 ] && return 0
    tries=$((tries + 1))
    [ "$tries" -lt 40 ] || fail "the window differs from the Linux picture in $differing pixels"
    sleep 0.5
  done
}

line="Running process... Press ESC for quit."
wine_start "$mode_w" "$mode_h" "$program"
expect_picture
wine_quit esc "$line"
echo "$variant, $bits-bit: the Linux runtime's picture, ended by ESC"

# picture_ppm <file>: the machine's picture out of the window, as a binary PPM.
picture_ppm() {
  window_shot "$work/window.png"
  local size=320x200
  [ "$machine" = zx ] || size=288x256
  /usr/bin/convert "$work/window.png" -crop "$size+$at_x+$at_y" +repage "ppm:$1"
}

# expect_typed <shot> <row> <text>: within 10 s the text shows on that row of the picture.
expect_typed() {
  local tries=0 found
  while :; do
    picture_ppm "$work/$1.ppm"
    if [ "$machine" = zx ]; then
      found=$("$screen_text" "$work/$1.ppm" "$rom" "$3") && [[ "$found" == *"at row $2,"* ]] && break
    else
      found=$("$screen_text" "$work/$1.ppm" "$rom" | sed -n "$(($2 + 1))p")
      [ "$found" = "$3" ] && break
    fi
    tries=$((tries + 1))
    [ "$tries" -lt 20 ] || fail "$1: $found; expected '$3' on row $2"
    sleep 0.5
  done
  echo "$1: $found"
}

if [ "$boot" != - ]; then
  wine_start "$mode_w" "$mode_h" "$program" "$boot"
  if [ "$machine" = zx ]; then
    expect_typed startup 23 "1981"
    send_keys p r i n t space 1 9 8 2 Return
    expect_typed run 0 "1982"
  else
    expect_typed title 10 ">"
    send_keys h e l l o
    expect_typed typed 10 "> HELLO"
  fi
  wine_quit close "$line"
  echo "$variant, $bits-bit: typed keys echoed, ended by the close button"
fi
if [ -n "${SHOT_DIR:-}" ]; then cp "$work"/*.png "$SHOT_DIR/"; fi
