#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs the build into a temporary prefix and uses the installed programs from
# elsewhere: the launcher makes the user's catalogue on the first start and reuses it,
# the print tool finds report.rav, the game (in games/) finds nirkz.dat, the runtimes find
# Alleg40.dll.
set -euo pipefail
build=$1
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
fail() { echo "FAIL: $*" >&2; exit 1; }

# The launcher with an empty data folder: it makes the catalogue and the program opens it.
export HOME=$work/home XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" "$XDG_DATA_HOME"
catalogue=$XDG_DATA_HOME/vidrola
start_and_wait_until_open() {
  (cd / && exec "$prefix/bin/vidrola-start") &
  pid=$!
  for _ in $(seq 100); do
    if ! kill -0 "$pid" 2>/dev/null; then wait "$pid" || true; fail "vidrola ended at start"; fi
    if ls -l /proc/"$pid"/fd 2>/dev/null | grep -q "$catalogue/vidrolfm.db"; then
      kill "$pid"; wait "$pid" 2>/dev/null || true; pid=
      return 0
    fi
    sleep 0.2
  done
  fail "vidrola did not open $catalogue/vidrolfm.db"
}
start_and_wait_until_open
for f in vidrolfm.db pujcovna.db quality.db zanr.db lang.lst; do
  [ -f "$catalogue/$f" ] || fail "the launcher did not make $f"
done
[ "$(sqlite3 "$catalogue/zanr.db" 'select count(*) from zanr')" -gt 0 ] || fail "no starting genres"

# A second start reuses the catalogue: a film added meanwhile is still there.
sqlite3 "$catalogue/vidrolfm.db" "insert into vidrolfm (CisloCD, TitulCZ) values (7, 'Kept')"
inode=$(stat -c %i "$catalogue/vidrolfm.db")
start_and_wait_until_open
[ "$(stat -c %i "$catalogue/vidrolfm.db")" = "$inode" ] || fail "the catalogue was made again"
[ "$(sqlite3 "$catalogue/vidrolfm.db" "select TitulCZ from vidrolfm where CisloCD = 7")" = Kept ] ||
  fail "the second start lost the film added after the first"

# The print tool, run from the catalogue's folder, finds the installed report.rav.
"$prefix/bin/vidrola-sample" "$work/sample" >/dev/null
(cd "$work/sample" && "$prefix/bin/vidrola-print-pdf" "$work/pdf" >/dev/null 2>"$work/print.err") ||
  fail "vidrola-print-pdf: $(cat "$work/print.err")"
[ -s "$work/pdf/SeznamFilmu.pdf" ] || fail "no film list printed: $(ls "$work/pdf")"

# The game, started from another folder without a display, gets past its data check.
if (cd "$work" && env -u DISPLAY "$prefix/games/nirkw" 2>"$work/game.err"); then fail "nirkw started without a display"; fi
grep -q "display" "$work/game.err" || fail "nirkw did not find its data: $(cat "$work/game.err")"

# The runtimes load the installed Alleg40.dll.
for runtime in zxrun zxrun-fullscreen pmdrun pmdrun-fullscreen; do
  found=$(ldd "$prefix/bin/$runtime" | sed -n 's/^\s*Alleg40.dll => \(\S*\).*/\1/p')
  [ -n "$found" ] && [ "$(realpath "$found")" = "$(realpath "$(find "$prefix" -path '*/vidrola-suite/Alleg40.dll')")" ] ||
    fail "$runtime does not find the installed Alleg40.dll: $(ldd "$prefix/bin/$runtime" | grep -i alleg)"
done
echo "installed tree: launcher, report.rav, nirkz.dat and Alleg40.dll found"
