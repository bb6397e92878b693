#!/usr/bin/env bash
# Runs the pattern program in one build of pmdrun and compares its screen mode pixel for pixel
# with the expected one: the picture at the build's place, black around it.
# Usage: pattern_test.sh <pmdrun build> window|fullscreen|dos <pattern.snp> <expected_pattern.awk> [scale]
# With a scale, the windowed build runs with WINDOW_SCALE set to it and shows the picture enlarged.
set -euo pipefail
runtime=$1 variant=$2 snapshot=$3 generator=$4 scale=${5:-1}
. "$(dirname "$0")/pmd_e2e.sh"

awk -v W="$mode_w" -v H="$mode_h" -v OX="$ofsx" -v OY="$ofsy" -f "$generator" > "$work/expected.ppm"
if [ "$scale" != 1 ]; then
  /usr/bin/convert "$work/expected.ppm" -scale "$((scale * 100))%" "$work/expected.ppm"
fi
WINDOW_SCALE=$scale start_runtime "$runtime" "$snapshot"
sleep 2
mode_shot "$work/shot.png"
read -r width height < <(/usr/bin/identify -format '%w %h\n' "$work/shot.png")
[ "$width $height" = "$((mode_w * scale)) $((mode_h * scale))" ] \
  || fail "screen mode is $width x $height, expected $((mode_w * scale)) x $((mode_h * scale))"
same_picture "$work/expected.ppm" "$work/shot.png"
quit_runtime
echo "pattern shown as expected ($variant, scale $scale)"
