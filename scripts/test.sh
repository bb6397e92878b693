#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs the dependencies (scripts/install-deps.sh, through build.sh), builds the suite
# and runs every test through ctest. ./scripts/test-catalogue-sanitized.sh runs the
# catalogue's tests once more under the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
./scripts/build.sh
ctest --test-dir build --output-on-failure -j"$(nproc)" "$@"
