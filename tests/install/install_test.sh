#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop finds there: the command,
# a desktop entry and an AppStream description that pass their validators and agree with each
# other, the icon at every size, the set-up file type, the examples, the documentation; and the
# installed command answering --help and --version without a display.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR VERSION APP_ID
set -euo pipefail
build=$1 source=$2 version=$3 id=$4

fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in desktop-file-validate appstreamcli update-mime-database; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh installs it)"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
share=$prefix/share

[ -x "$prefix/bin/velmot" ] || fail "no bin/velmot"

# The desktop entry: valid (hints allowed), and every name in it found in the install.
desktop=$share/applications/$id.desktop
[ -f "$desktop" ] || fail "no desktop entry $id.desktop"
report=$(desktop-file-validate "$desktop") || fail "desktop-file-validate: $report"
if grep -v ': hint: ' <<<"$report" | grep -q .; then fail "desktop-file-validate: $report"; fi
key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(key Exec)" = "velmot %f" ] || fail "Exec=$(key Exec)"
[ "$(key Categories)" = "Education;Science;Physics;" ] || fail "Categories=$(key Categories)"
for k in Name GenericName Comment; do
    [ -n "$(key "$k")" ] && [ -n "$(key "$k\[ru\]")" ] || fail "$k without English and Russian"
done
icon=$(key Icon)
[ -f "$share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon"
for size in 48 128 256; do
    png=$share/icons/hicolor/${size}x$size/apps/$icon.png
    [ -f "$png" ] || fail "no $size px icon"
    # Width and height, big-endian, at bytes 16 to 23 of a PNG.
    read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$png")
    [ $(((w1 << 24) + (w2 << 16) + (w3 << 8) + w4)) -eq "$size" ] &&
        [ $(((h1 << 24) + (h2 << 16) + (h3 << 8) + h4)) -eq "$size" ] ||
        fail "$png is not $size x $size"
done

# The set-up file type, as the desktop's MIME database reads it.
mime=$(key MimeType)
[ "$mime" = "application/x-velmot-setup;" ] || fail "MimeType=$mime"
cp -r "$share/mime" "$work/mime"
XDG_DATA_DIRS=$work XDG_DATA_HOME=$work update-mime-database "$work/mime" 2>&1 | grep . &&
    fail "update-mime-database complained"
grep -qx "50:application/x-velmot-setup:\*.velmot" "$work/mime/globs2" ||
    fail "*.velmot is not application/x-velmot-setup"

# The AppStream description: valid, pedantic hints included, and naming this release, this
# desktop entry and screenshots that are in docs/.
metainfo=$share/metainfo/$id.metainfo.xml
[ -f "$metainfo" ] || fail "no $id.metainfo.xml"
report=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) || fail "appstreamcli: $report"
if grep -q '^[EWIP]: ' <<<"$report"; then fail "appstreamcli: $report"; fi
grep -q "<release version=\"$version\" date=\"" "$metainfo" || fail "no release $version"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "launchable is not $id.desktop"
shots=$(sed -n 's|.*<image>.*/\([^/<]*\)</image>.*|\1|p' "$metainfo")
[ -n "$shots" ] || fail "no screenshots"
for shot in $shots; do [ -f "$source/docs/$shot" ] || fail "screenshot $shot is not in docs/"; done

# Examples, whatever the folder holds, and the documents.
[ -d "$share/velmot/examples" ] || fail "no examples folder"
if [ -d "$source/examples" ]; then
    diff -r "$source/examples" "$share/velmot/examples" >/dev/null || fail "examples differ"
    # The build tree's program finds them beside itself.
    diff -r "$source/examples" "$build/examples" >/dev/null || fail "no examples beside build/Velmot"
fi
doc=$share/doc/velmot
cmp -s "$source/LICENSE" "$doc/LICENSE" || fail "LICENSE is not the project's"
cmp -s "$source/README.md" "$doc/README.md" || fail "README.md is not the project's"
[ -f "$doc/copyright" ] || fail "no copyright file"
grep -q "^          Данная программа позволяет" "$doc/help.txt" || fail "help.txt lacks the help"
if grep -q $'\r' "$doc/help.txt"; then fail "help.txt has CR line ends"; fi

# The installed command answers without a display.
nodisplay() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/velmot" "$@"; }
out=$(nodisplay --version 2>"$work/err") || fail "--version failed"
[ "$out" = "Velmot $version" ] && [ ! -s "$work/err" ] || fail "--version said '$out'"
out=$(nodisplay --lang en --help 2>"$work/err") || fail "--help failed"
grep -q "^Usage: velmot " <<<"$out" && [ ! -s "$work/err" ] || fail "--help said '$out'"
grep -q "Velmot.dat" <<<"$out" || fail "--help does not say where the log is"

# The installed program logs into the user's state folder, never into the prefix's bin, though
# the user (root here, often) may write that folder: a run of an installed example leaves its
# log there and nothing beside the program.
home=$work/home
mkdir "$home"
installed() { nodisplay "$@" </dev/null >"$work/out" 2>"$work/err"; }
HOME=$home XDG_STATE_HOME='' installed --help || fail "--help failed"
grep -qx "  $home/.local/state/velmot/Velmot.dat" "$work/out" ||
    fail "--help: the log is not in the state folder: $(grep -A1 'run log is' "$work/out")"
HOME=$home XDG_STATE_HOME='' installed --batch "$share/velmot/examples/free-fall.velmot" \
    --steps 10 || fail "--batch failed: $(cat "$work/err")"
[ -s "$home/.local/state/velmot/Velmot.dat" ] || fail "no log in the state folder"
[ "$(stat -c %a "$home/.local/state/velmot")" = 700 ] || fail "the state folder is not private"
[ ! -e "$prefix/bin/Velmot.dat" ] || fail "a log beside the installed program"
echo "PASS"
