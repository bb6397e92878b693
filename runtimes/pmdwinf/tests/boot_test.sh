#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The free firmware in one build of pmdrun: its title screen, typed keys echoed on the command
# line, the demo started from the ROM module, and ESC ending with exit code 0.
# Usage: boot_test.sh <pmdrun build> window|fullscreen|dos <boot.snp> <rom image> <pmd_screen_text>
set -euo pipefail
runtime=$1 variant=$2 snapshot=$3 rom=$4 screen_text=$5
. "$(dirname "$0")/pmd_e2e.sh"

# expect_row <shot name> <row> <text>: within 10 s, text row <row> reads <text> exactly.
expect_row() {
  local tries=0 row
  while :; do
    picture_shot "$work/$1.ppm"
    "$screen_text" "$work/$1.ppm" "$rom" > "$work/$1.txt"
    row=$(sed -n "$(( $2 + 1 ))p" "$work/$1.txt")
    [ "$row" = "$3" ] && break
    tries=$((tries + 1))
    [ "$tries" -lt 20 ] || fail "$1: row $2 reads '$row', expected '$3'; screen:$(printf '\n'; cat "$work/$1.txt")"
    sleep 0.5
  done
  echo "$1: row $2: $row"
}

start_runtime "$runtime" "$snapshot"
expect_row title 1 "             PMDRUN  FREE  MONITOR"
expect_row title 3 "     OWN FIRMWARE FOR THE PMD-85 ON AN 8080"
expect_row title 10 ">"

send_keys h e l l o
expect_row typed 10 "> HELLO"
send_keys BackSpace BackSpace p
expect_row corrected 10 "> HELP"

send_keys Return
expect_row help 11 "TYPE A LINE AND PRESS ENTER. COMMANDS:"

send_keys d e m o Return
expect_row demo 2 "            DEMO FROM THE ROM MODULE"

quit_runtime
echo "title shown, keys echoed, demo started, ESC quit ($variant)"
