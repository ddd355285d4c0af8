#!/usr/bin/env bash
# The formatter soak: FormatReal against the formatter it replaced on 10^8 random bit patterns,
# or the number given, with an optional seed. Builds into build/ like the test command.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja -DVELMOT_BUILD_SOAK=ON >/dev/null
cmake --build build --target format_soak
build/tests/soak/format_soak "${1:-100000000}" "${2:-1}"
