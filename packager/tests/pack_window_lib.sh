# SPDX-License-Identifier: GPL-2.0-or-later
# Drives a packager's window under Xvfb: start it (optionally under a file-size limit), pack
# through its controls, answer its boxes, close it. Needs fail and $work from the runtimes'
# e2e_lib.sh; sets PACKAGER_PID and PACKAGER_WINDOW.

PACKAGER_PID=
trap '[ -z "$RUNTIME_PID" ] || kill "$RUNTIME_PID" 2>/dev/null || true
      [ -z "$PACKAGER_PID" ] || kill "$PACKAGER_PID" 2>/dev/null || true
      rm -rf "$work"' EXIT

# start_packager <packager> <caption> [<file-size limit in KB>]: the limit is set by the shell
# (ulimit -f) for the packager alone, which handles the signal as it would for a user.
start_packager() {
  local limit=${3:-unlimited}
  (ulimit -f "$limit" && exec "$1") > "$work/packager.out" 2>&1 &
  PACKAGER_PID=$!
  PACKAGER_WINDOW=$(timeout 15 xdotool search --sync --name "^$2\$" | head -n 1) || fail "no packager window"
}

_click_at() { xdotool mousemove --window "$PACKAGER_WINDOW" "$1" "$2" click 1; sleep 0.2; }

# pack_in_window <target 0|1|2> <snapshot> <output>: clicks the target, types both paths over
# what the fields hold, and presses Enter (COMPILE).
pack_in_window() {
  _click_at $((96 + 14)) $((184 + 14 + 18 * $1 + 9))
  _click_at 60 274
  xdotool key ctrl+a
  xdotool type --delay 20 "$2"
  _click_at 60 298
  xdotool key ctrl+a
  xdotool type --delay 20 "$3"
  xdotool key Return
}

# answer_box <title> [<screenshot>]: waits for the box of that title and closes it with Enter.
answer_box() {
  local box
  box=$(timeout 15 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1) || fail "no box titled '$1'"
  local tries=0
  # A box found but not yet shown cannot be read: retried for a few seconds.
  while [ -n "${2:-}" ] && ! import -window "$box" "$2" 2> /dev/null; do
    tries=$((tries + 1))
    [ "$tries" -lt 20 ] || fail "cannot read the box '$1'"
    sleep 0.25
  done
  xdotool windowfocus --sync "$box" key Return
  sleep 0.5
}

# close_packager <send-wm-delete>: closes the window; the packager must end with code 0.
close_packager() {
  "$1" "$PACKAGER_WINDOW"
  timeout 10 tail --pid="$PACKAGER_PID" -f /dev/null || fail "the packager did not close"
  local rc=0
  wait "$PACKAGER_PID" || rc=$?
  PACKAGER_PID=
  [ "$rc" -eq 0 ] || fail "the packager ended with code $rc: $(cat "$work/packager.out")"
}
