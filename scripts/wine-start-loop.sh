#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Starts the game's nirkw.exe and a zxrun output packed from the pattern snapshot under Wine,
# COUNT times each (100 unless given), ending every start by ESC once its window shows and has
# the focus, and prints how many starts ended with exit code 0. 32 runs the shipped programs
# under 32-bit Wine, 64 their test twin under 64-bit Wine. Needs a build (scripts/build.sh);
# runs on a private Xvfb server with its own Wine prefix. Exit code 0 when every start ended so.
# Usage: scripts/wine-start-loop.sh [32|64] [COUNT]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [ -z "${WINE_START_LOOP_DISPLAY:-}" ]; then
  WINE_START_LOOP_DISPLAY=1 exec "$root/cmake/xvfb-test.sh" "$0" "$@"
fi
bits=${1:-32} count=${2:-100}
build=$root/build
. "$root/runtimes/frame/tests/e2e_lib.sh"
export SEND_WM_DELETE=$build/bin/send-wm-delete
export WINEPREFIX=$work/prefix
case $bits in
  32) export WINE_LOADER=/usr/lib/wine/wine WINEARCH=win32 programs=$build/bin/windows ;;
  64) export WINE_LOADER=/usr/lib/wine/wine64 WINEARCH=win64 programs=$build/bin/windows-x86_64 ;;
  *) fail "usage: $0 [32|64] [COUNT]" ;;
esac
. "$root/packager/tests/wine_lib.sh"
wine_ready fail

pattern=$build/runtimes/zxwinf/tests/pattern.sna
mkdir "$work/out"
if [ "$bits" = 32 ]; then
  "$build/bin/zxpack" --target win-windowed "$pattern" "$work/out/zxgame.exe" > /dev/null
else
  { cat "$programs/zxrun.exe"; printf SNAB; cat "$pattern"; } > "$work/out/zxgame.exe"
  cp "$programs/Alleg40.dll" "$work/out/"
fi

# loop <program.exe> <width> <height>: the starts, each in a subshell so that a failure is counted;
# a program left hanging is ended with the prefix's server.
loop() {
  local program=$1 good=0 i started
  started=$(date +%s)
  for ((i = 1; i <= count; i++)); do
    if (wine_start "$2" "$3" "$program" && wine_quit esc) > "$work/start.log" 2>&1; then
      good=$((good + 1))
    else
      echo "start $i of $(basename "$program"): $(tail -n 1 "$work/start.log")"
      wineserver -k 2> /dev/null || true
      wine_hold_desktop
    fi
  done
  echo "$(basename "$program"), $bits-bit: $good of $count starts ended by ESC with exit code 0" \
       "($(( $(date +%s) - started )) s)"
  [ "$good" -eq "$count" ]
}

result=0
WINDOW_TITLE=Nirk loop "$programs/nirk/nirkw.exe" 320 240 || result=1
loop "$work/out/zxgame.exe" 320 200 || result=1
exit "$result"
