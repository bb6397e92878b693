#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The windowed and fullscreen builds load Allegro as "Alleg40.dll" from their own folder (a run
# path of $ORIGIN, padded with colons so that installing can rewrite it in place);
# the MS-DOS-target build carries Allegro in itself and needs no Allegro library.
# Usage: linkage_test.sh <windowed> <fullscreen> <dos> <Alleg40.dll>
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
dynamic() { readelf -d "$1"; }

for exe in "$1" "$2"; do
  dynamic "$exe" | grep -q 'NEEDED.*\[Alleg40.dll\]' || fail "$exe does not need Alleg40.dll"
  dynamic "$exe" | grep -q 'liballeg' && fail "$exe needs the system Allegro"
  dynamic "$exe" | grep -q 'RUNPATH.*\[\$ORIGIN:*\]' || fail "$exe has no RUNPATH \$ORIGIN"
done
dynamic "$3" | grep -qi 'NEEDED.*alleg' && fail "$3 needs an Allegro library"
nm -D "$3" | grep -q ' U install_allegro' && fail "$3 leaves install_allegro to a library"
dynamic "$3" | grep -q 'Alleg40.dll' && fail "$3 needs Alleg40.dll"
dynamic "$4" | grep -q 'SONAME.*\[Alleg40.dll\]' || fail "$4 has not the soname Alleg40.dll"
echo "linkage as expected"
