#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds everything twice (plain in build/, with
# AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/) and runs the whole test suite
# in both, with a bounded run of the fuzz targets between them. Window tests run under Qt's
# offscreen platform, so no display is needed. The last lines are the plain suite's summary; the
# exit status is non-zero when any part failed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh clang-14 libclang-rt-14-dev
# The plain build also builds the screenshot tool, so a change that breaks it is seen.
scripts/build.sh build -DVELMOT_BUILD_TOOLS=ON
scripts/build.sh build-asan -DVELMOT_SANITIZE=ON

status=0
echo "== sanitized suite (build-asan)"
(
    cd build-asan
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
) || status=1

echo "== fuzz targets"
scripts/fuzz.sh "${VELMOT_FUZZ_SECONDS:-60}" || status=1

echo "== plain suite (build)"
(
    cd build
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
) || status=1
exit $status
