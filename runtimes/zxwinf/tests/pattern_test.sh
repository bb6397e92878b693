#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Runs the pattern program in one build of zxrun and compares its picture pixel for pixel
# with the expected one. Usage: pattern_test.sh <runtime> window|fullscreen <pattern.sna> <expected_pattern.awk> [scale [shown]]
# With a scale, the windowed build runs with WINDOW_SCALE set to it and shows the picture enlarged
# `shown` times (the scale itself unless the screen is too small for it).
set -euo pipefail
runtime=$1 mode=$2 snapshot=$3 generator=$4 scale=${5:-1}
shown=${6:-$scale}
. "$(dirname "$0")/../../frame/tests/e2e_lib.sh"

awk -f "$generator" > "$work/expected.ppm"
[ "$shown" = 1 ] || /usr/bin/convert "$work/expected.ppm" -scale "$((shown * 100))%" "$work/expected.ppm"
WINDOW_SCALE=$scale start_runtime "$runtime" "$snapshot"
sleep 2
if [ "$mode" = window ]; then
  window_shot "$work/shot.png"
  same_picture "$work/expected.ppm" "$work/shot.png"
else
  # Fullscreen: a 320 x 240 picture in the middle of the screen, the bottom 40 rows black.
  screen_shot "$work/screen.png"
  read -r width height < <(/usr/bin/identify -format '%w %h\n' "$work/screen.png")
  left=$(( (width - 320) / 2 )) top=$(( (height - 240) / 2 ))
  /usr/bin/convert "$work/screen.png" -crop "320x200+$left+$top" +repage "$work/top.png"
  /usr/bin/convert "$work/screen.png" -crop "320x40+$left+$((top + 200))" +repage "$work/bottom.png"
  /usr/bin/convert -size 320x40 xc:black "$work/black.png"
  same_picture "$work/expected.ppm" "$work/top.png"
  same_picture "$work/black.png" "$work/bottom.png"
fi
quit_runtime
echo "pattern shown as expected ($mode)"
