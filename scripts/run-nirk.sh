#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs the dependencies, builds the suite and starts the game in build/bin, where
# nirkz.dat lands (the game reads it from the working directory).
# Usage: run-nirk.sh [f]   (f: the fullscreen build nirkf; default the windowed nirkw)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
./scripts/build.sh
cd build/bin
if [ "${1:-}" = f ]; then exec ./nirkf; else exec ./nirkw; fi
