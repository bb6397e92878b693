#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The Windows programs need nothing a Windows system lacks but Alleg40.dll: every image is a
# console program of the folder's kind (32-bit, or 64-bit for the test twin; the DLL likewise)
# importing only system DLLs and Alleg40.dll, and the game's folder holds exactly its two
# programs, Alleg40.dll and nirkz.dat.
# Usage: imports_test.sh <bin/windows folder> [32|64]
set -euo pipefail
dir=$1 bits=${2:-32}
fail() { echo "FAIL: $*" >&2; exit 1; }
system='^(kernel32|user32|gdi32|advapi32|ole32|winmm|msvcrt|ddraw|dsound|dinput|shell32|comdlg32)\.dll$'

if [ "$bits" = 32 ]; then
  magic=010b
  objdump_of() { i686-w64-mingw32-objdump -p "$1"; }
else
  magic=020b
  objdump_of() { x86_64-w64-mingw32-objdump -p "$1"; }
fi

check() {  # check <image> <allow Alleg40.dll: yes|no>
  local info dll
  info=$(objdump_of "$1")
  grep -q "^Magic[[:space:]]*$magic" <<< "$info" || fail "$1 is not a $bits-bit image"
  case $1 in
    *.exe) grep -q 'Windows CUI' <<< "$info" || fail "$1 is not a console program" ;;
  esac
  while read -r dll; do
    if [ "$dll" = Alleg40.dll ] && [ "$2" = yes ]; then continue; fi
    [[ "${dll,,}" =~ $system ]] || fail "$1 imports $dll"
  done < <(sed -n 's/^\tDLL Name: //p' <<< "$info")
  if [ "$2" = yes ]; then
    grep -qx $'\tDLL Name: Alleg40.dll' <<< "$info" || fail "$1 does not import Alleg40.dll"
  fi
}

check "$dir/Alleg40.dll" no
for exe in zxrun zxrun-fullscreen pmdrun pmdrun-fullscreen nirk/nirkw nirk/nirkf; do
  check "$dir/$exe.exe" yes
done
[ "$(cd "$dir/nirk" && ls | tr '\n' ' ')" = "Alleg40.dll nirkf.exe nirkw.exe nirkz.dat " ] \
  || fail "the game's folder holds: $(ls "$dir/nirk")"
cmp -s "$dir/Alleg40.dll" "$dir/nirk/Alleg40.dll" || fail "the game's Alleg40.dll differs"
echo "Windows programs need only Alleg40.dll"
