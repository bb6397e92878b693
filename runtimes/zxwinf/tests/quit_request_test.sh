#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The window's close button, and a termination signal from the system, end a run as ESC
# does: exit code 0 and the one line on standard output.
# Usage: quit_request_test.sh <zxrun> <snapshot> close_button|TERM|INT|HUP <send-wm-delete>
set -euo pipefail
runtime=$1 snapshot=$2 request=$3 send_wm_delete=$4
. "$(dirname "$0")/../../frame/tests/e2e_lib.sh"

start_runtime "$runtime" "$snapshot"
sleep 1
if [ "$request" = close_button ]; then
  "$send_wm_delete" "$RUNTIME_WINDOW"
else
  kill -s "$request" "$RUNTIME_PID"
fi
rc=0
timeout 10 tail --pid="$RUNTIME_PID" -f /dev/null || fail "runtime did not end after the $request request"
wait "$RUNTIME_PID" || rc=$?
[ "$rc" -eq 0 ] || fail "exit code $rc after the $request request; stderr: $(cat "$work/stderr")"
[ "$(cat "$work/stdout")" = "Running process... Press ESC for quit." ] \
  || fail "unexpected standard output: $(cat "$work/stdout")"
echo "$request request ended the run"
