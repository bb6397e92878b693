# SPDX-License-Identifier: GPL-2.0-or-later
# Shared steps of the runtimes' display tests: start a runtime, find its window, take screenshots, quit with ESC.
# Makes $work (a scratch folder, removed at exit); sets RUNTIME_PID and RUNTIME_WINDOW.

work=$(mktemp -d)
RUNTIME_PID=
trap '[ -z "$RUNTIME_PID" ] || kill "$RUNTIME_PID" 2>/dev/null || true; rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# start_runtime <executable> [args...]: starts it with output captured in $work/stdout and $work/stderr.
start_runtime() {
  "$@" > "$work/stdout" 2> "$work/stderr" &
  RUNTIME_PID=$!
  # Allegro's X11 window carries no process id; one runtime runs at a time, found by its class,
  # the runtime's name, which the desktop entries name too.
  # (In fullscreen modes this named window stays unmapped behind the screen-sized one.)
  # RUNTIME_CLASS names another class (a Windows program under Wine has its file's name) and
  # RUNTIME_WAIT another wait in seconds.
  RUNTIME_WINDOW=$(timeout "${RUNTIME_WAIT:-15}" xdotool search --sync --class "${RUNTIME_CLASS:-^(zxrun|pmdrun)\$}" | head -n 1) \
    || fail "no window appeared for $1"
  [ -n "$RUNTIME_WINDOW" ] || fail "no window appeared for $1"
}

# window_shot <file>: the runtime's window as an image (format from the file name); a window
# found but not yet shown cannot be read, so this retries for a few seconds.
window_shot() {
  local tries=0
  until import -window "$RUNTIME_WINDOW" "$1" 2> "$work/import.err"; do
    tries=$((tries + 1))
    [ "$tries" -lt 20 ] || fail "cannot read the window: $(cat "$work/import.err")"
    sleep 0.25
  done
}

# screen_shot <file>: the whole X screen.
screen_shot() { import -window root "$1"; }

# send_keys <keysym...>: focuses the window and types, holding each key for several slices and
# releasing it as long, so that a slow slice on a loaded machine cannot miss a press.
# A fullscreen runtime's window cannot take the focus; it grabs the keyboard instead.
send_keys() {
  xdotool windowfocus --sync "$RUNTIME_WINDOW" 2>/dev/null || true
  local k
  for k in "$@"; do
    xdotool keydown "$k"
    sleep 0.2
    xdotool keyup "$k"
    sleep 0.2
  done
}

# quit_runtime: ESC, then checks exit code 0 and the one line on standard output.
quit_runtime() {
  send_keys Escape
  local rc=0
  timeout 10 tail --pid="$RUNTIME_PID" -f /dev/null || fail "runtime did not end after ESC"
  wait "$RUNTIME_PID" || rc=$?
  [ "$rc" -eq 0 ] || fail "exit code $rc after ESC; stderr: $(cat "$work/stderr")"
  # A Windows program ends its line with CR LF.
  [ "$(tr -d '\r' < "$work/stdout")" = "Running process... Press ESC for quit." ] \
    || fail "unexpected standard output: $(cat "$work/stdout")"
}

# same_picture <a> <b>: fails unless the two images are equal pixel for pixel.
same_picture() {
  local differing
  differing=$(/usr/bin/compare -metric AE "$1" "$2" null: 2>&1) || true
  [ "$differing" = "0" ] || fail "$1 and $2 differ in $differing pixels"
}
