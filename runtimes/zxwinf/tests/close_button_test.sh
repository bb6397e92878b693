#!/usr/bin/env bash
# The window's close button ends a run as ESC does: exit code 0 and the one line on standard output.
# Usage: close_button_test.sh <zxrun> <snapshot> <send-wm-delete>
set -euo pipefail
runtime=$1 snapshot=$2 send_wm_delete=$3
. "$(dirname "$0")/../../frame/tests/e2e_lib.sh"

start_runtime "$runtime" "$snapshot"
sleep 1
"$send_wm_delete" "$RUNTIME_WINDOW"
rc=0
timeout 10 tail --pid="$RUNTIME_PID" -f /dev/null || fail "runtime did not end after the close request"
wait "$RUNTIME_PID" || rc=$?
[ "$rc" -eq 0 ] || fail "exit code $rc after the close request; stderr: $(cat "$work/stderr")"
[ "$(cat "$work/stdout")" = "Running process... Press ESC for quit." ] \
  || fail "unexpected standard output: $(cat "$work/stdout")"
echo "close button ended the run"
