#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The build's check of a runtime image: an image holding "SNAB" or "SNPB" fails and is removed,
# one without either passes and stays.
# Usage: marker_check_test.sh <cmake> <check_no_marker.cmake>
set -uo pipefail
cmake=$1 check=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

printf '\177ELF image SNPB tail' > "$work/pmd"
printf 'image\0SNAB' > "$work/zx"
printf 'SNA B SNP SNPA NSPB snpb' > "$work/clean"
for image in pmd zx; do
  "$cmake" -DIMAGE="$work/$image" -P "$check" > /dev/null 2>&1 && fail "$image passed the check"
  [ ! -e "$work/$image" ] || fail "$image was not removed"
done
"$cmake" -DIMAGE="$work/clean" -P "$check" > /dev/null 2>&1 || fail "an image without a marker failed"
[ -e "$work/clean" ] || fail "an image without a marker was removed"
echo "marker check as expected"
