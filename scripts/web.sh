#!/usr/bin/env bash
# Builds the page in the browser (web/) with Debian's em++ into build-web/site and serves it on
# http://127.0.0.1:8080/ (another port: scripts/web.sh 8081). With --build-only it stops after
# the build (the tests build it so, in the folder VELMOT_WEB_BUILD names).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export NODE_PATH=/usr/share/nodejs   # Debian's emscripten finds its node modules there
build=${VELMOT_WEB_BUILD:-build-web}
scripts/glibc-source.sh "$build/glibc"
glibc=$(cd "$build"/glibc/glibc-*/ && pwd)
if [ ! -f "$build/build.ninja" ]; then
    emcmake cmake -S . -B "$build" -G Ninja -DVELMOT_WITH_QT=OFF -DVELMOT_BUILD_TESTS=OFF \
        -DCMAKE_BUILD_TYPE=Release -DVELMOT_GLIBC_SOURCE="$glibc"
fi
cmake --build "$build" -j 4
(cd web && npm ci --no-audit --no-fund --loglevel=error)
site="$build/site"
mkdir -p "$site"
cp web/index.html web/page.js web/page.css web/service-worker.js "$build/web/velmot.js" "$build/web/velmot.wasm" "$site/"
cp web/node_modules/uplot/dist/uPlot.iife.min.js web/node_modules/uplot/dist/uPlot.min.css "$site/"
python3 web/translation_json.py translations/velmot_en.ts "$site/en.json"
if [ "${1:-}" = "--build-only" ]; then exit 0; fi
exec python3 -m http.server --bind 127.0.0.1 --directory "$site" "${1:-8080}"
