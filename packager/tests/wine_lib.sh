# SPDX-License-Identifier: GPL-2.0-or-later
# Shared steps of the Wine tests, on top of the runtimes' e2e_lib.sh (source that first): one
# Wine (32-bit or 64-bit) with its own prefix, a Windows program started under it, its window
# once it shows the mode's size, and its end by ESC or by the close button while the window
# holds the X focus. Needs WINE_LOADER (that Wine's loader), WINEPREFIX, WINEARCH and
# SEND_WM_DELETE (the close-button tool).
export WINEDEBUG=-all
wine_here=$(dirname "${BASH_SOURCE[0]}")
trap '[ -z "$RUNTIME_PID" ] || kill "$RUNTIME_PID" 2>/dev/null || true; wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT

# wine_ready <skip|fail>: creates the prefix on first use. When this Wine cannot start a program
# here, the test skips (exit 77) or fails, as asked.
wine_ready() {
  local why=
  if [ ! -x "$WINE_LOADER" ]; then
    why="$WINE_LOADER is not installed"
  elif ! timeout 300 "$WINE_LOADER" cmd /c exit 0 > "$work/wine.out" 2>&1; then
    why="$WINE_LOADER cannot run a program here: $(head -c 300 "$work/wine.out")"
  fi
  if [ -z "$why" ]; then
    wine_hold_desktop
    return 0
  fi
  if [ "$1" = skip ]; then
    echo "SKIP: $why"
    exit 77
  fi
  fail "$why"
}

# wine_hold_desktop: keeps one Wine desktop for all the programs the caller starts. Wine ends
# the prefix's desktop (explorer.exe) about a second after the last program on it ends, and the
# next program starts another; now and then that one cannot read the display settings ("The
# explorer process failed to start.") and the program finds no window driver. A console program
# waiting for a line on a pipe the caller holds open stays on the desktop meanwhile.
wine_hold_desktop() {
  [ -p "$work/desktop-hold" ] || mkfifo "$work/desktop-hold"
  "$WINE_LOADER" cmd.exe /c "set /p line=" < "$work/desktop-hold" > /dev/null 2>&1 &
  exec 9> "$work/desktop-hold"
}

# wine_start <width> <height> <program.exe> [Linux path of a snapshot]: starts the program from
# its folder (the path handed over as its Windows path) and waits for its visible window of
# width x height, which it then focuses. A fullscreen program first shows Wine's screen-sized
# popup while its modes are refused; the window of its size comes after that. The window is
# looked up by the title WINDOW_TITLE, or else by the program's name.
wine_start() {
  local width=$1 height=$2 program=$3
  shift 3
  local name title
  name=$(basename "$program" .exe)
  title=${WINDOW_TITLE:-$name}
  if [ $# -gt 0 ]; then set -- "$("$WINE_LOADER" winepath.exe -w "$1" 2> /dev/null | tr -d '\r')"; fi
  (cd "$(dirname "$program")" && exec "$WINE_LOADER" "./$name.exe" "$@") > "$work/stdout" 2> "$work/stderr" &
  RUNTIME_PID=$!
  RUNTIME_WINDOW=
  local tries=0 id
  until [ -n "$RUNTIME_WINDOW" ]; do
    for id in $(xdotool search --onlyvisible --name "^$title\$" 2> /dev/null); do
      if [ "$(xdotool getwindowgeometry --shell "$id" 2> /dev/null | grep -E '^(WIDTH|HEIGHT)=' | tr '\n' ' ')" \
           = "WIDTH=$width HEIGHT=$height " ]; then
        RUNTIME_WINDOW=$id
      fi
    done
    kill -0 "$RUNTIME_PID" 2> /dev/null || fail "$name ended before its window appeared: $(cat "$work/stderr")"
    tries=$((tries + 1))
    [ "$tries" -lt 900 ] || fail "no visible $width x $height window of $name within 90 s"
    sleep 0.1
  done
  xdotool windowfocus --sync "$RUNTIME_WINDOW"
}

# wine_quit <esc|close> [start-up line]: with the window focused, ESC or the close button must end
# the program with exit code 0 (and, when given, that one line on standard output).
wine_quit() {
  xdotool windowfocus --sync "$RUNTIME_WINDOW"
  [ "$(xdotool getwindowfocus)" = "$RUNTIME_WINDOW" ] || fail "the window does not hold the focus"
  # ESC is held until the program ends: the game's intro takes it, then its first frame of play.
  case $1 in
    esc) xdotool keydown Escape ;;
    close) "$SEND_WM_DELETE" "$RUNTIME_WINDOW" ;;
  esac
  local ended=yes
  timeout 60 tail --pid="$RUNTIME_PID" -f /dev/null || ended=no
  [ "$1" = close ] || xdotool keyup Escape
  [ "$ended" = yes ] || fail "the program did not end after $1"
  local rc=0
  wait "$RUNTIME_PID" || rc=$?
  RUNTIME_PID=
  [ "$rc" -eq 0 ] || fail "exit code $rc after $1; stderr: $(cat "$work/stderr")"
  if [ $# -gt 1 ]; then
    # A Windows program ends its line with CR LF.
    [ "$(tr -d '\r' < "$work/stdout")" = "$2" ] || fail "unexpected standard output: $(cat "$work/stdout")"
  fi
}
