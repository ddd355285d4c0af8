#!/usr/bin/env bash
# Installs the Debian 12 packages that building and testing need, when any is missing.
set -euo pipefail

# desktop-file-utils, appstream and shared-mime-info check the installed layout; dpkg-dev
# (dpkg-shlibdeps) lets cpack compute the Debian package's dependencies; librsvg2-bin renders
# the icon (data/icons/render.sh); fonts-dejavu-extra holds the condensed face of the default
# font, which keeps the window compact (without it the layout grows until the captions fit);
# qt6-charts-dev draws the charts of the method comparison and of the plots window; qt6-svg-dev
# writes the plots as SVG drawings; qt6-l10n-tools (lupdate, lrelease)
# and qt6-tools-dev (their CMake commands) keep and build the interface's translations, and
# qt6-translations-l10n holds Qt's own (file dialogs, standard buttons) for each language;
# slurm-wlm, munge and parallel run the README's cluster recipes in the suite (a one-node Slurm
# and GNU parallel on this machine); gnuplot-nox draws the README's resonance curve from a
# sweep's table; libfmt-dev and libfast-float-dev (header-only) give the exact conversions of
# number texts in the desktop's and the browser's builds alike; pybind11-dev and python3-dev
# build the Python module velmot against Debian's python3, python3-numpy gives its arrays,
# python3-pandas its tables' to_pandas(), python3-pytest runs its tests, and python3-matplotlib,
# jupyter-nbconvert and python3-ipykernel execute and draw its notebooks in the suite; emscripten
# compiles the plain libraries for the page in the browser (web/), nodejs and npm fetch the
# page's chart library and drive its tests in chromium (headless); npm only where no npm came
# with the node installed (a node of its own packaging brings one, and conflicts with Debian's
# npm).
packages=(g++ cmake ninja-build qt6-base-dev qt6-charts-dev qt6-svg-dev qt6-l10n-tools
          qt6-tools-dev qt6-translations-l10n libgtest-dev libgmock-dev libbenchmark-dev
          libboost-dev desktop-file-utils appstream shared-mime-info dpkg-dev librsvg2-bin
          fonts-dejavu-extra slurm-wlm munge parallel gnuplot-nox libfmt-dev libfast-float-dev
          pybind11-dev python3-dev python3-numpy python3-pandas python3-pytest python3-matplotlib
          jupyter-nbconvert python3-ipykernel emscripten nodejs chromium "$@")
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
fi
