#!/usr/bin/env bash
# Fetches the source of the machine's glibc (Debian 12: 2.36) into the folder given, through a
# deb-src list and package lists of its own there, leaving the machine's apt sources as they
# are. The page's build compiles the maths functions of the step (sin, cos, atan, pow) from its
# libm, so that the browser computes what the desktop does (see docs/browser-maths.md).
set -euo pipefail
dest=${1:?usage: scripts/glibc-source.sh FOLDER}
mkdir -p "$dest/lists/partial"
dest=$(cd "$dest" && pwd)
if ls -d "$dest"/glibc-*/sysdeps/ieee754/dbl-64 >/dev/null 2>&1; then exit 0; fi
cat > "$dest/sources.list" <<'LIST'
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
LIST
options=(-o Dir::Etc::SourceList="$dest/sources.list" -o Dir::Etc::SourceParts=/dev/null
         -o Dir::State::Lists="$dest/lists" -o Dir::Cache="$dest/cache"
         -o APT::Sandbox::User=root)
apt-get "${options[@]}" update -qq
cd "$dest"
# The version the machine runs, whose libm gives the desktop's numbers.
version=$(dpkg-query -W -f='${source:Version}' libc6)
apt-get "${options[@]}" source -qq --only-source "glibc=$version"
