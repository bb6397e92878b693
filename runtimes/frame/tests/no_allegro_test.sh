#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The MS-DOS-target build runs where no Allegro library can be loaded: in a mount namespace
# where every Allegro library file of the system reads as empty, it shows the snapshot's
# picture as the windowed build does and ends with exit code 0 on ESC.
# Usage: no_allegro_test.sh <dos build> <windowed build> <snapshot>
set -euo pipefail
dos=$1 windowed=$2 snapshot=$3
. "$(dirname "$0")/e2e_lib.sh"

if ! unshare --mount true 2>/dev/null; then
  echo "SKIP: hiding the system's Allegro needs a mount namespace (root)"
  exit 77
fi
mapfile -t libraries < <(ldconfig -p | awk '/liballeg/ {print $NF}' | xargs -r realpath | sort -u)
[ ${#libraries[@]} -gt 0 ] || fail "no system Allegro library found to hide"
hide=""
for library in "${libraries[@]}"; do hide+="mount --bind /dev/null '$library' && "; done

start_runtime "$windowed" "$snapshot"
sleep 2
window_shot "$work/windowed.png"
quit_runtime

# The system's Allegro must fail to load in the namespace, so that hiding is known to work.
soname=$(basename "$(ldconfig -p | awk '/liballeg\.so/ {print $NF; exit}')")
if unshare --mount sh -c "$hide exec python3 -c 'import ctypes, sys; ctypes.CDLL(sys.argv[1])' $soname" \
     > /dev/null 2>&1; then
  fail "$soname still loads with the Allegro libraries hidden"
fi
start_runtime unshare --mount sh -c "$hide exec \"\$0\" \"\$@\"" "$dos" "$snapshot"
sleep 2
screen_shot "$work/dos.png"
quit_runtime
# The MS-DOS build's 320 x 240 screen sits in the middle of the display, the picture at its top.
read -r width height < <(/usr/bin/identify -format '%w %h\n' "$work/dos.png")
/usr/bin/convert "$work/dos.png" -crop "320x200+$(( (width - 320) / 2 ))+$(( (height - 240) / 2 ))" +repage \
  "$work/dos_top.png"
[ "$(/usr/bin/identify -format %k "$work/dos_top.png")" -gt 2 ] || fail "the MS-DOS build shows no picture"
same_picture "$work/windowed.png" "$work/dos_top.png"
echo "MS-DOS build runs with no Allegro library"
