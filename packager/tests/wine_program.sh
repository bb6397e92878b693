#!/usr/bin/env bash
# Starts a Windows program under Wine as a Linux program would be started: the optional
# argument, a Linux path, is handed over as its Windows path. WINEPREFIX names the prefix.
# Usage: wine_program.sh <program.exe> [snapshot]
set -euo pipefail
export WINEDEBUG=-all
program=$1
shift
if [ $# -gt 0 ]; then set -- "$(winepath -w "$1")"; fi
cd "$(dirname "$program")"
exec wine "./$(basename "$program")" "$@"
