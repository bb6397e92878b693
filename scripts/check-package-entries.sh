#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Part of check-package.sh, run on a display: starts each installed desktop entry as a desktop
# does (gtk-launch, the runtimes with a snapshot), waits for a window of the entry's
# StartupWMClass, prints its class, title and whether it has an icon, and closes it with the
# close button. A runtime started on a file that is not there shows its error in a window.
# Usage: check-package-entries.sh BUILD_DIR SCREENSHOT_DIR
set -euo pipefail
build=$1 shots=$2
mkdir -p "$shots"
fail() { echo "FAIL: $*" >&2; exit 1; }
# A desktop session's PATH (the game lives in /usr/games) and real windows for Qt.
export PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games
unset QT_QPA_PLATFORM

launch() {  # entry, expected title (regex), file...
  local entry=$1 title=$2 class window
  shift 2
  class=$(sed -n 's/^StartupWMClass=//p' "/usr/share/applications/$entry.desktop")
  [ -n "$class" ] || fail "$entry.desktop has no StartupWMClass"
  gtk-launch "$entry" "$@" </dev/null >"$shots/$entry.log" 2>&1 || fail "gtk-launch $entry: $(cat "$shots/$entry.log")"
  window=
  for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --class "^$class\$" 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || fail "$entry: no window of class $class; $(cat "$shots/$entry.log")"
  sleep 1
  props=$(xprop -id "$window" WM_CLASS WM_NAME _NET_WM_ICON | cut -c1-100)
  icon=$(echo "$props" | grep -c '_NET_WM_ICON(CARDINAL)' || true)
  echo "$entry.desktop: $(echo "$props" | head -2 | tr '\n' ' ')icon: $icon"
  [[ "$(xdotool getwindowname "$window")" =~ $title ]] || fail "$entry: window titled '$(xdotool getwindowname "$window")'"
  import -window root "$shots/$entry.png"
  "$build/bin/send-wm-delete" "$window"
  for _ in $(seq 100); do
    xdotool search --onlyvisible --class "^$class\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "$entry: the window did not close"
}

# The Qt windows carry their program's icon.
for qt in "vidrola:^Vidrola$" "zxpack:ZX Spectrum" "pmdpack:PMD-85"; do
  launch "${qt%%:*}" "${qt#*:}"
  [ "$icon" = 1 ] || fail "${qt%%:*}: the window has no icon"
done
launch nirk '^Nirk$'
launch zxrun '^zxrun$' "$build/runtimes/zxwinf/tests/pattern.sna"
launch pmdrun '^pmdrun$' "$build/runtimes/pmdwinf/tests/pattern.snp"
# Without a terminal, a runtime that cannot start says so in a window (xmessage) too.
gtk-launch zxrun /nonexistent.sna </dev/null >"$shots/error.log" 2>&1
for _ in $(seq 100); do
  message=$(xdotool search --onlyvisible --class '^Xmessage$' 2>/dev/null | head -n 1) && [ -n "$message" ] && break
  sleep 0.1
done
[ -n "${message:-}" ] || fail "no message window for a runtime that cannot start"
import -window root "$shots/start-up-error.png"
echo "start-up error: $(xprop -id "$message" WM_NAME)"
