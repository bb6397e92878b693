#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The catalogue's tests built with AddressSanitizer and UndefinedBehaviorSanitizer
# (any undefined behaviour ends the test) in build-asan/, and run there. The sources
# are compiled in batches (unity build), which halves the build's time.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSUITE_DEBIAN_BUILDFLAGS=OFF \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" -DCMAKE_C_FLAGS_DEBUG="-g1 -O1" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" -DCMAKE_UNITY_BUILD=ON >/dev/null
# Every program the tests labelled "catalogue" run (cmake/Testing.cmake).
cmake --build build-asan -j"$(nproc)" --target tests-catalogue
# Qt keeps some allocations until exit: leaks are not counted.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-asan -L catalogue --output-on-failure -j"$(nproc)" "$@"
