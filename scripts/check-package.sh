#!/usr/bin/env bash
# Builds the Debian package, installs it with apt-get, checks what it put on the system
# (each program answers from /usr/bin, desktop entries validate, the snapshot types open
# with their runtimes) and removes it again. Needs root (or sudo) and a finished build/.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

rm -f build/vidrola-suite_*.deb
(cd build && cpack -G DEB >/dev/null)
deb=$(ls "$PWD"/build/vidrola-suite_*.deb)
echo "Package: $(basename "$deb")"
dpkg-deb --field "$deb" Depends
$sudo apt-get -o DPkg::Lock::Timeout=900 install -y -qq "$deb" >/dev/null
trap '$sudo apt-get -o DPkg::Lock::Timeout=900 purge -y -qq vidrola-suite >/dev/null' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
export HOME=$work QT_QPA_PLATFORM=offscreen XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config

# Programs with a command line answer --help.
for program in vidrola vidrola-sample vidrola-new-catalogue vidrola-print-pdf; do
  /usr/bin/$program --help >/dev/null || fail "$program --help"
done
# The runtimes and the game start headless as far as the display: they find their data
# and libraries and then say that there is no display.
for program in zxrun zxrun-fullscreen zxrun-dos pmdrun pmdrun-fullscreen pmdrun-dos nirkw nirkf; do
  if (cd "$work" && env -u DISPLAY /usr/bin/$program >"$work/out" 2>&1); then fail "$program ran without a display"; fi
  grep -qi "display\|graphics\|screen" "$work/out" || fail "$program: $(cat "$work/out")"
done
# The packagers are windows only: they start offscreen and are closed.
for program in zxpack pmdpack; do
  timeout -s TERM 3 /usr/bin/$program >/dev/null 2>&1 && fail "$program ended by itself"
  [ $? -eq 124 ] || fail "$program did not start"
done
# The launcher makes the user's catalogue and opens it.
timeout -s TERM 5 /usr/bin/vidrola-start >/dev/null 2>&1 || [ $? -eq 124 ] || fail "vidrola-start"
[ -f "$XDG_DATA_HOME/vidrola/vidrolfm.db" ] || fail "vidrola-start made no catalogue"

for entry in /usr/share/applications/{vidrola,zxpack,pmdpack,nirk,zxrun,pmdrun}.desktop; do
  desktop-file-validate "$entry" || fail "$entry does not validate"
done
for pair in application/x-zx-spectrum-snapshot:zxrun.desktop application/x-pmd85-snapshot:pmdrun.desktop; do
  type=${pair%%:*} entry=${pair#*:}
  answer=$(xdg-mime query default "$type")
  [ "$answer" = "$entry" ] || fail "xdg-mime query default $type gave '$answer', not $entry"
done
printf 'x' > "$work/game.sna"
[ "$(xdg-mime query filetype "$work/game.sna")" = application/x-zx-spectrum-snapshot ] || fail ".sna type"
printf 'x' > "$work/game.snp"
[ "$(xdg-mime query filetype "$work/game.snp")" = application/x-pmd85-snapshot ] || fail ".snp type"
man -w zxrun-dos >/dev/null || fail "no man page for zxrun-dos"
rm -rf "$work"
echo "Package checks passed: $(basename "$deb") installs, runs, integrates and is removed"
