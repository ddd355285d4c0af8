#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the program and starts it with the arguments given
# (scripts/run.sh examples/free-fall.velmot opens that set-up).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build -DVELMOT_BUILD_TESTS=OFF
exec build/Velmot "$@"
