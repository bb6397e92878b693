#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Runs the pattern program in one build of pmdrun and compares its screen mode pixel for pixel
# with the expected one: the picture at the build's place, black around it.
# Usage: pattern_test.sh <pmdrun build> window|fullscreen|dos <pattern.snp> <expected_pattern.awk> [scale [shown]]
# With a scale, the windowed build runs with WINDOW_SCALE set to it and shows the picture enlarged
# `shown` times (the scale itself unless the screen is too small for it).
set -euo pipefail
runtime=$1 variant=$2 snapshot=$3 generator=$4 scale=${5:-1}
shown=${6:-$scale}
. "$(dirname "$0")/pmd_e2e.sh"

awk -v W="$mode_w" -v H="$mode_h" -v OX="$ofsx" -v OY="$ofsy" -f "$generator" > "$work/expected.ppm"
if [ "$shown" != 1 ]; then
  /usr/bin/convert "$work/expected.ppm" -scale "$((shown * 100))%" "$work/expected.ppm"
fi
WINDOW_SCALE=$scale start_runtime "$runtime" "$snapshot"
sleep 2
mode_shot "$work/shot.png"
read -r width height < <(/usr/bin/identify -format '%w %h\n' "$work/shot.png")
[ "$width $height" = "$((mode_w * shown)) $((mode_h * shown))" ] \
  || fail "screen mode is $width x $height, expected $((mode_w * shown)) x $((mode_h * shown))"
same_picture "$work/expected.ppm" "$work/shot.png"
quit_runtime
echo "pattern shown as expected ($variant, scale $scale shown as $shown)"
