#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Runs one test command under a private Xvfb server of 1024x768 in 24-bit colour.
# Xvfb picks a free display number itself (-displayfd), so servers started at the
# same moment by other test runs never race for one.
set -u
dir=$(mktemp -d) || exit 1
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$dir"' EXIT
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
xvfb=$!
read -r number < "$dir/display"
if [ -z "${number:-}" ]; then
  echo "Xvfb did not start:" >&2
  cat "$dir/log" >&2
  exit 1
fi
DISPLAY=":$number" "$@"
