#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# A runtime's refusals: one line on standard error and exit code 1, never a crash.
# Usage: error_test.sh <runtime> <program name> <snapshot> [<short size> <message for a snapshot cut to that size>]
set -uo pipefail
runtime=$1 name=$2 snapshot=$3 short_size=${4:-} short_message=${5:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

expect_refusal() {  # expect_refusal <message part> <command...>
  local part=$1
  shift
  timeout 20 "$@" > "$work/stdout" 2> "$work/stderr" < /dev/null
  local rc=$?
  [ "$rc" -eq 1 ] || fail "exit code $rc for: $*"
  [ "$(wc -l < "$work/stderr")" -eq 1 ] || fail "not one line on stderr for: $*: $(cat "$work/stderr")"
  grep -q "^$name: .*$part" "$work/stderr" || fail "unexpected message for: $*: $(cat "$work/stderr")"
}

expect_refusal "no snapshot appended to $(realpath "$runtime")" "$runtime"
expect_refusal "does not open and none is appended" "$runtime" "$work/missing.snapshot"
if [ -n "$short_size" ]; then
  head -c "$short_size" "$snapshot" > "$work/short.snapshot"
  expect_refusal "$short_message" "$runtime" "$work/short.snapshot"
fi
expect_refusal "cannot start the graphics library" env -u DISPLAY "$runtime" "$snapshot"
echo "refusals reported"
