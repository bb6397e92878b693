#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# scripts/fuzz.sh [SECONDS]: builds every libFuzzer target of the suite with clang in
# build-fuzz/ (cmake/Fuzzing.cmake) and runs each for SECONDS (default 600), as many
# at once as there are cores (FUZZ_JOBS to change that), each from its seed corpus
# with its dictionary. Prints runs, coverage and corpus size per target; exits 1 when
# any target found a fault (the input is kept in build-fuzz/fuzz-runs/TARGET/).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
seconds="${1:-600}"
jobs="${FUZZ_JOBS:-$(nproc)}"

./scripts/install-deps.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUITE_FUZZ=ON >/dev/null
cmake --build build-fuzz -j"$jobs" --target fuzz

runs="$PWD/build-fuzz/fuzz-runs"
list="$PWD/build-fuzz/fuzz-targets.txt"
mapfile -t targets < "$list"
rm -rf "$runs"

# Runs one target in its own folder: a fresh working corpus, then the seeds.
run() {
  local name="$1" program="$2" dictionary="$3" options="$4" seeds="$5"
  local dir="$runs/$name"
  mkdir -p "$dir/corpus"
  local args=(-max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$dir/")
  [ "$dictionary" != - ] && args+=(-dict="$dictionary")
  # shellcheck disable=SC2206  # options and seed folders are blank-separated lists
  [ "$options" != - ] && args+=($options)
  args+=("$dir/corpus")
  # shellcheck disable=SC2206
  [ "$seeds" != - ] && args+=($seeds)
  local status=0
  (cd "$dir" && exec "$program" "${args[@]}") >"$dir/log" 2>&1 || status=$?
  echo "$status" >"$dir/status"
}

echo "Fuzzing ${#targets[@]} targets for $seconds s each, $jobs at once"
for line in "${targets[@]}"; do
  IFS=$'\t' read -r name program dictionary options seeds <<<"$line"
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run "$name" "$program" "$dictionary" "$options" "$seeds" &
done
wait

failed=0
printf '%-22s %-6s %12s %8s %8s %16s\n' target result runs cov features corpus
for line in "${targets[@]}"; do
  IFS=$'\t' read -r name _ <<<"$line"
  dir="$runs/$name"
  status="$(cat "$dir/status")"
  total="$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$dir/log" | tail -1)"
  last="$(grep -E '^#[0-9]+.*cov: ' "$dir/log" | tail -1 || true)"
  cov="$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")"
  ft="$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")"
  corp="$(sed -n 's/.* corp: \([^ ]*\).*/\1/p' <<<"$last")"
  result=ok
  if [ "$status" != 0 ]; then
    result=FAULT
    failed=1
  fi
  printf '%-22s %-6s %12s %8s %8s %16s\n' "$name" "$result" "${total:--}" "${cov:--}" "${ft:--}" "${corp:--}"
done
if [ "$failed" != 0 ]; then
  for line in "${targets[@]}"; do
    IFS=$'\t' read -r name _ <<<"$line"
    dir="$runs/$name"
    [ "$(cat "$dir/status")" = 0 ] && continue
    echo "== $name: $dir/log"
    grep -v -e '^#[0-9]' -e 'NEW_FUNC' "$dir/log" | tail -40
  done
fi
exit "$failed"
