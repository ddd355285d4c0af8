#!/usr/bin/env bash
# The soak test: 10^6 steps of a two-coordinate run on the real window (offscreen), or the number
# of steps given (a multiple of 100, at least 10^4). Builds into build/ like the test command.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja -DVELMOT_BUILD_SOAK=ON >/dev/null
cmake --build build --target window_soak
QT_QPA_PLATFORM=offscreen build/tests/soak/window_soak "${1:-1000000}"
