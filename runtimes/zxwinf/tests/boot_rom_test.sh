#!/usr/bin/env bash
# Boots the embedded ROM from a snapshot whose stack returns to address 0, checks the start-up
# screen, types a line with xdotool and sees it echoed and run, then quits with ESC.
# Usage: boot_rom_test.sh <zxrun> <boot.sna> <rom image> <screen_text tool>
set -euo pipefail
runtime=$1 snapshot=$2 rom=$3 screen_text=$4
. "$(dirname "$0")/e2e_lib.sh"

# expect_text <shot name> <row> <text>: the text, in the ROM's characters, on that row.
expect_text() {
  /usr/bin/convert "$work/$1.png" "ppm:$work/$1.ppm"
  local found
  found=$("$screen_text" "$work/$1.ppm" "$rom" "$3") || fail "$1: $found"
  [[ "$found" == *"at row $2,"* ]] || fail "$1: $found, expected on row $2"
  echo "$1: $found"
}

start_runtime "$runtime" "$snapshot"
sleep 4
window_shot "$work/startup.png"
expect_text startup 23 "1981"

send_keys p r i n t space 1 9 8 2
sleep 1
window_shot "$work/typed.png"
expect_text typed 23 "print 1982"

send_keys Return
sleep 1
window_shot "$work/run.png"
expect_text run 0 "1982"

quit_runtime
echo "ROM booted, keys echoed, ESC quit"
