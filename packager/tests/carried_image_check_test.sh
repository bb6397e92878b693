#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The build's check of carried images: a clean image passes and stays; one holding the marker
# or a forbidden path fails and is removed. Usage: carried_image_check_test.sh <carried_image_check>
set -euo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

printf 'SNA\0SN\0AB SNPB' > "$work/clean"
"$check" "$work/clean" SNAB /build/tree || fail "a clean image was refused"
[ -f "$work/clean" ] || fail "a clean image was removed"

for content in 'xxSNABxx' 'SNAB' 'x/build/tree/file.c'; do
  printf '%s' "$content" > "$work/image"
  if "$check" "$work/image" SNAB /build/tree 2> "$work/err"; then fail "accepted: $content"; fi
  [ ! -e "$work/image" ] || fail "left in place: $content"
  grep -q 'cannot be carried' "$work/err" || fail "no message for: $content"
done
echo "carried image check refuses markers and build paths"
