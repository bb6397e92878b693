#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the Debian package, checks it with lintian (no error, no warning), installs it with
# apt-get and checks what it put on the system: every program answers --help and --version
# without a display and without making anything, every desktop entry validates and starts a
# window of its class (scripts/check-package-entries.sh, under Xvfb), the snapshot types open
# with their runtimes with and without another emulator's MIME rules; then purges it and checks
# that nothing is left. Needs root (or sudo) and a finished build/.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -f build/vidrola-suite_*.deb
(cd build && cpack -G DEB >/dev/null)
deb=$(ls "$PWD"/build/vidrola-suite_*.deb)
echo "Package: $(basename "$deb")"
dpkg-deb --field "$deb" Depends Recommends
lintian --pedantic --fail-on error,warning "$deb" || fail "lintian reports errors or warnings"

work=$(mktemp -d)
installed=
cleanup() {
  [ -n "$installed" ] && $sudo apt-get -o DPkg::Lock::Timeout=900 purge -y -qq vidrola-suite >/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
$sudo apt-get -o DPkg::Lock::Timeout=900 install -y -qq "$deb" >/dev/null
installed=yes
dpkg-query -L vidrola-suite | sort > "$work/files"

export HOME=$work/home XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME"
programs=(/usr/bin/{vidrola,vidrola-start,vidrola-sample,vidrola-new-catalogue,vidrola-print-pdf}
          /usr/bin/{zxrun,zxrun-fullscreen,zxrun-dos,pmdrun,pmdrun-fullscreen,pmdrun-dos,zxpack,pmdpack}
          /usr/games/{nirkw,nirkf})

# --help and --version: exit 0, text on standard output only, no display needed, nothing made.
mkdir "$work/empty"
for program in "${programs[@]}"; do
  for option in --help --version; do
    (cd "$work/empty" && env -u DISPLAY "$program" "$option" >"$work/out" 2>"$work/err") ||
      fail "$program $option: exit $?: $(cat "$work/err")"
    [ -s "$work/out" ] && [ ! -s "$work/err" ] || fail "$program $option: '$(head -2 "$work/out")' / '$(cat "$work/err")'"
  done
  grep -q "GPLv2+" "$work/out" || fail "$program --version names no licence: $(cat "$work/out")"
  made=$(find "$work/empty" "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" -mindepth 1 2>/dev/null | head -3 || true)
  [ -z "$made" ] || fail "$program --help/--version made $made"
done
/usr/bin/vidrola --version | grep -q "Není poskytována" || fail "vidrola --version is not in Czech"
# The runtimes and the game start headless as far as the display and say that there is none.
for program in /usr/bin/{zxrun,zxrun-fullscreen,zxrun-dos,pmdrun,pmdrun-fullscreen,pmdrun-dos} /usr/games/{nirkw,nirkf}; do
  if (cd "$work" && env -u DISPLAY "$program" >"$work/out" 2>&1); then fail "$program ran without a display"; fi
  grep -qi "display\|graphics\|screen" "$work/out" || fail "$program: $(cat "$work/out")"
done
# The launcher makes the user's catalogue and opens it.
timeout -s TERM 5 /usr/bin/vidrola-start >/dev/null 2>&1 || [ $? -eq 124 ] || fail "vidrola-start"
[ -f "$XDG_DATA_HOME/vidrola/vidrolfm.db" ] || fail "vidrola-start made no catalogue"
man -w zxrun-dos >/dev/null && man -w 6 nirkf >/dev/null || fail "man pages not found"

for entry in /usr/share/applications/{vidrola,zxpack,pmdpack,nirk,zxrun,pmdrun}.desktop; do
  desktop-file-validate "$entry" || fail "$entry does not validate"
done
# CHECK_PACKAGE_SHOTS keeps the screenshots of the windows.
cmake/xvfb-test.sh scripts/check-package-entries.sh "$PWD/build" "${CHECK_PACKAGE_SHOTS:-$work/launch}" ||
  fail "desktop entries"

# Snapshot types: on the system's database, and on private copies of it without and with the
# rules of Debian's ZX Spectrum emulator (fuse-emulator-common, only downloaded for its MIME XML),
# which name "*.sna" application/x-spectrum-sna and "*.snp" application/x-spectrum-snp too.
chmod 0755 "$work"
mkdir -m 0777 "$work/download"
(cd "$work/download" && apt-get download -qq fuse-emulator-common >/dev/null) || fail "cannot download fuse-emulator-common"
dpkg-deb -x "$work"/download/fuse-emulator-common_*.deb "$work/fuse"
for db in clean emulator; do
  mkdir -p "$work/$db/mime/packages"
  find /usr/share/mime/packages -name '*.xml' ! -name fuse.xml -exec cp {} "$work/$db/mime/packages/" \;
done
cp "$work/fuse/usr/share/mime/packages/fuse.xml" "$work/emulator/mime/packages/"
for db in clean emulator; do update-mime-database "$work/$db/mime" 2>/dev/null; done
head -c 49664 /dev/zero > "$work/game.snp"
printf 'x' > "$work/game.sna"
for dirs in /usr/share "$work/clean:/usr/share" "$work/emulator:/usr/share"; do
  for case in game.sna:application/x-spectrum-sna:zxrun.desktop game.snp:application/x-pmd85-snapshot:pmdrun.desktop; do
    IFS=: read -r file type entry <<<"$case"
    found=$(XDG_DATA_DIRS=$dirs xdg-mime query filetype "$work/$file")
    desktop=$(XDG_DATA_DIRS=$dirs gio info -a standard::content-type "$work/$file" | sed -n 's/.*content-type: //p')
    [ "$found" = "$type" ] && [ "$desktop" = "$type" ] ||
      fail "$file on $dirs: xdg-mime '$found', gio '$desktop', not $type"
    answer=$(XDG_DATA_DIRS=$dirs xdg-mime query default "$type")
    [ "$answer" = "$entry" ] || fail "$type on $dirs opens with '$answer', not $entry"
  done
done

$sudo apt-get -o DPkg::Lock::Timeout=900 purge -y -qq vidrola-suite >/dev/null
installed=
while read -r path; do
  [ -d "$path" ] && continue
  [ -e "$path" ] || [ -L "$path" ] && fail "$path is left after the purge"
done < "$work/files"
[ -z "$(find /usr/share/mime -name '*pmd85*')" ] || fail "the PMD-85 type is left in the MIME database"
echo "Package checks passed: $(basename "$deb") is lintian-clean, installs, answers, launches, integrates and purges"
