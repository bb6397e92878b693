#!/usr/bin/env bash
# zxrun's refusals: one line on standard error and exit code 1, never a crash.
# Usage: error_test.sh <zxrun> <pattern.sna>
set -uo pipefail
runtime=$1 pattern=$2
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
  grep -q "^zxrun: .*$part" "$work/stderr" || fail "unexpected message for: $*: $(cat "$work/stderr")"
}

head -c 26 "$pattern" > "$work/short.sna"
expect_refusal "no snapshot appended to $(realpath "$runtime")" "$runtime"
expect_refusal "does not open and none is appended" "$runtime" "$work/missing.sna"
expect_refusal "snapshot is 26 bytes, shorter than its 27-byte header" "$runtime" "$work/short.sna"
expect_refusal "cannot start the graphics library" env -u DISPLAY "$runtime" "$pattern"
echo "refusals reported"
