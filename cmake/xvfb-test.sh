#!/usr/bin/env bash
# Runs one test command under a private Xvfb server of 1024x768 in 24-bit colour.
exec xvfb-run -a -s '-screen 0 1024x768x24' "$@"
