#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Fetches the original source tarballs of Debian's allegro4.4 and libjpeg-turbo packages, which
# the Windows builds compile, into a cache folder, and checks each against its .dsc checksum.
# A tarball already cached with a good checksum is not fetched again.
# The system's apt set-up is not touched: apt-get runs on a private copy of the Debian sources
# with deb-src entries and private state and cache folders.
set -euo pipefail
cache="${SUITE_SOURCE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/suite-sources}"
packages=(allegro4.4 libjpeg-turbo)
mkdir -p "$cache"

# Prints the orig tarball named by <dsc>, or nothing when the .dsc names none.
orig_of() { awk '/^Checksums-Sha256:/{f=1;next} /^[^ ]/{f=0} f && $3 ~ /\.orig\.tar\./{print $3; exit}' "$1"; }

# Succeeds when <dsc>'s orig tarball is in the cache with the checksum the .dsc lists.
checked() {
  local dsc=$1 orig sum
  orig=$(orig_of "$dsc")
  [ -n "$orig" ] && [ -f "$cache/$orig" ] || return 1
  sum=$(awk -v f="$orig" '/^Checksums-Sha256:/{s=1;next} /^[^ ]/{s=0} s && $3==f {print $1}' "$dsc")
  echo "$sum  $cache/$orig" | sha256sum --check --status
}

good() {
  local dsc
  for dsc in "$cache/$1"_*.dsc; do
    [ -f "$dsc" ] && checked "$dsc" && return 0
  done
  return 1
}

wanted=()
for p in "${packages[@]}"; do good "$p" || wanted+=("$p"); done
[ ${#wanted[@]} -eq 0 ] && exit 0

apt_dir="$cache/.apt"
mkdir -p "$apt_dir/sources" "$apt_dir/state/lists/partial" "$apt_dir/cache/archives/partial"
rm -f "$apt_dir/sources/"*
# deb-src twins of the distribution's own entries (deb822 files or one-line sources.list).
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  grep -q 'debian' "$f" || continue
  sed 's/^Types:.*/Types: deb-src/' "$f" > "$apt_dir/sources/$(basename "$f")"
done
if [ -f /etc/apt/sources.list ]; then
  grep -E '^deb\s.*debian' /etc/apt/sources.list | sed 's/^deb\s/deb-src /' > "$apt_dir/sources/debian.list" || true
fi
apt=(apt-get -q -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/sources"
     -o Dir::State="$apt_dir/state" -o Dir::Cache="$apt_dir/cache" -o Debug::NoLocking=1 -o APT::Sandbox::User="$(id -un)")
echo "Fetching the sources of: ${wanted[*]}"
"${apt[@]}" update >"$apt_dir/log" 2>&1 || { cat "$apt_dir/log" >&2; exit 1; }
# apt-get may fail on a Debian patch file while the orig tarball arrived: the checksum decides.
(cd "$cache" && "${apt[@]}" source --download-only "${wanted[@]}" >>"$apt_dir/log" 2>&1) || true
for p in "${wanted[@]}"; do
  if ! good "$p"; then
    cat "$apt_dir/log" >&2
    echo "The source of $p could not be fetched or does not match its .dsc checksum (in $cache)" >&2
    exit 1
  fi
done
