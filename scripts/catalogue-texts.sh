#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# Lists the catalogue's user-visible texts (captions, hints, messages) with
# their places, so that all of them can be read in one pass:
#   scripts/catalogue-texts.sh [catalogue folder]
# A text is a string literal of the program's sources (tests left out) that
# holds a letter and a blank or a Czech letter; format strings show their %1.
set -eu
root=${1:-$(dirname "$0")/../catalogue}
find "$root" -name '*.cpp' -not -path '*/tests/*' -not -path '*/testsupport/*' -not -path '*/bench/*' | sort |
while read -r file; do
    grep -n -o '"\([^"\\]\|\\.\)*"' "$file" |
        grep -E ':"[^"]*([[:alpha:]] [[:alpha:]]|[ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽáčďéěíňóřšťúůýž])' |
        sed "s|^|${file#"$root"/}:|"
done
