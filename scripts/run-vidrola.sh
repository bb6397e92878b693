#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs the dependencies, builds the suite, prepares the sample catalogue
# in build/sample-catalogue (once) and starts the film catalogue there.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
./scripts/build.sh
sample=build/sample-catalogue
if [ ! -f "$sample/vidrolfm.db" ]; then
  ./build/bin/vidrola-sample "$sample"
fi
cd "$sample"
exec ../bin/vidrola "$@"
