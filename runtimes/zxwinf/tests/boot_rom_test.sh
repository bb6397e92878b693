#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Boots the embedded ROM from a snapshot whose stack returns to address 0, checks the start-up
# screen, types a line with xdotool and sees it echoed and run, then quits with ESC.
# Usage: boot_rom_test.sh <zxrun> <boot.sna> <rom image> <screen_text tool>
set -euo pipefail
runtime=$1 snapshot=$2 rom=$3 screen_text=$4
. "$(dirname "$0")/../../frame/tests/e2e_lib.sh"

# expect_text <shot name> <row> <text>: within 10 s, the text, in the ROM's characters, shows on that row.
expect_text() {
  local found tries=0
  while :; do
    window_shot "$work/$1.png"
    /usr/bin/convert "$work/$1.png" "ppm:$work/$1.ppm"
    if found=$("$screen_text" "$work/$1.ppm" "$rom" "$3") && [[ "$found" == *"at row $2,"* ]]; then
      break
    fi
    tries=$((tries + 1))
    [ "$tries" -lt 20 ] || fail "$1: $found, expected on row $2"
    sleep 0.5
  done
  echo "$1: $found"
}

start_runtime "$runtime" "$snapshot"
expect_text startup 23 "1981"

send_keys p r i n t space 1 9 8 2
expect_text typed 23 "print 1982"

send_keys Return
expect_text run 0 "1982"

quit_runtime
echo "ROM booted, keys echoed, ESC quit"
