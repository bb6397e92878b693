#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# zxrun started with a z80test tape: the built-in loader runs the tape, and the window shows the
# test's title and its first result, read back in the ROM's characters; ESC quits.
# Usage: tape_run_test.sh <zxrun> <z80test folder> <rom image> <screen_text tool>
set -euo pipefail
runtime=$1 folder=$2 rom=$3 screen_text=$4
tape=$folder/z80doc.tap
if [ ! -f "$tape" ]; then
  echo "SKIP: $tape not found"
  exit 77
fi
. "$(dirname "$0")/../../frame/tests/e2e_lib.sh"

# expect_text <shot name> <row> <text>: within 10 s, the text shows on that row.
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

start_runtime "$runtime" "$tape"
expect_text title 0 "Z80 doc test"
expect_text first 2 "000 SELF TEST                 OK"
quit_runtime
echo "tape loaded and run, its screen read back"
