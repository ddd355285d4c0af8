#!/usr/bin/env bash
# Measures, for each maths function of the step (sin, cos, atan, pow), how many of its results
# over N arguments (default 10^8) of the ranges that occur differ between the browser's libm,
# glibc's sources as the page builds them, and the machine's glibc with and without its FMA code
# paths (docs/browser-maths.md gives the figures).
set -euo pipefail
cd "$(dirname "$0")/.."
n=${1:-100000000}
export NODE_PATH=/usr/share/nodejs
out=build-web/maths
mkdir -p "$out"
scripts/glibc-source.sh build-web/glibc
dbl64=$(ls -d "$PWD"/build-web/glibc/glibc-*/sysdeps/ieee754/dbl-64 | head -n 1)
flags=(-O2 -ffp-contract=off -fno-builtin)
gcc "${flags[@]}" web/maths/measure.c -o "$out/native" -lm
node_flags=(-sENVIRONMENT=node -sSINGLE_FILE=1 -sNODERAWFS=1)
emcc "${flags[@]}" web/maths/measure.c -o "$out/browser.js" "${node_flags[@]}"
glibc=()
for f in s_sin.c s_atan.c e_pow.c branred.c sincostab.c e_pow_log_data.c e_exp_data.c math_err.c; do
    emcc "${flags[@]}" -w -include web/glibc/glibc_shim.h -Iweb/glibc/include -I"$dbl64" \
        -D__sin=sin -D__cos=cos -D__atan=atan -D__pow=pow -c "$dbl64/$f" -o "$out/$f.o"
    glibc+=("$out/$f.o")
done
emcc "${flags[@]}" web/maths/measure.c "${glibc[@]}" -o "$out/glibc.js" "${node_flags[@]}"
nofma=glibc.cpu.hwcaps=-AVX2,-FMA
compare() {  # what, producer, GLIBC_TUNABLES of the machine's glibc
    echo "== $1"
    node "$out/$2.js" write "$n" | GLIBC_TUNABLES=$3 "$out/native" compare "$n" 2>/dev/null
}
compare "the browser's libm against this machine's glibc" browser ""
compare "the browser's libm against glibc without FMA" browser "$nofma"
compare "glibc's sources in the page against this machine's glibc" glibc ""
compare "glibc's sources in the page against glibc without FMA" glibc "$nofma"
