#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The game's Windows programs under Wine, run in their own folder: nirkw.exe and nirkf.exe (a
# window of 320 x 240 once the display refuses the full screen) each end with exit code 0 by
# ESC and by the close button while the window holds the focus. The 32-bit test skips where
# 32-bit Wine cannot run programs; the 64-bit one runs everywhere.
# Usage: wine_game_test.sh <32|64> <game folder> <wine loader> <wine prefix> <send-wm-delete>
#                          <runtime e2e_lib.sh>
set -euo pipefail
bits=$1 folder=$2
export WINE_LOADER=$3 WINEPREFIX=$4 SEND_WM_DELETE=$5
. "$6"
. "$(dirname "$0")/wine_lib.sh"

if [ "$bits" = 32 ]; then
  export WINEARCH=win32
  wine_ready skip
else
  export WINEARCH=win64
  wine_ready fail
fi

# Both builds title their window with the game's name.
export WINDOW_TITLE=Nirk
for program in nirkw nirkf; do
  for end in esc close; do
    wine_start 320 240 "$folder/$program.exe"
    wine_quit "$end"
    echo "$program.exe, $bits-bit: ended by $end"
  done
done
