#!/usr/bin/env bash
# Where the run log goes when the program runs as an ordinary user: beside the program where the
# user can write that folder (or the log already in it), otherwise in the user's state folder,
# which is made private to the user; a log that cannot be written anywhere still answers with
# the program's own messages. The probe is a window-less run (Start with "Запись" ticked, 20
# steps) copied into each folder. Run as root, the runs are made as the user nobody; run as
# another user, as that user. Exit status 77 (skipped) when nobody cannot be switched to.
set -euo pipefail
probe=$1

fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
chmod 0755 "$work"

if [ "$(id -u)" -eq 0 ]; then
    if ! command -v setpriv >/dev/null || ! id nobody >/dev/null 2>&1 ||
       ! setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups -- true 2>/dev/null; then
        echo "SKIP: the user nobody cannot be switched to"
        exit 77
    fi
    as_user() { setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups -- "$@"; }
    give() { chown -R nobody "$@"; }
else
    as_user() { "$@"; }
    give() { :; }
fi

# A folder holding a copy of the probe; "locked" ones the user cannot write.
folder() {
    mkdir -p "$work/$1"
    cp "$probe" "$work/$1/probe"
    chmod 0755 "$work/$1/probe"
}
lock() { chmod 0555 "$work/$1"; }
home() { mkdir -p "$work/$1"; give "$work/$1"; }

# Runs the probe in folder $1 with HOME=$2 and no XDG_STATE_HOME; sets log and messages.
run() {
    local out
    out=$(cd "$work" && as_user env -u XDG_STATE_HOME HOME="$2" "$work/$1/probe") ||
        fail "the probe in $1 failed"
    log=$(sed -n 's/^log //p' <<<"$out")
    messages=$(sed -n 's/^message //p' <<<"$out")
}

# A header and two records, every line ending in CR LF.
expect_run_lines() {
    [ -f "$1" ] || fail "no log at $1"
    [ "$(grep -c '^    P0= ' "$1")" -eq 1 ] || fail "$1: not one header"
    [ "$(grep -c '^T2=  ' "$1")" -eq 2 ] || fail "$1: not two records"
    [ "$(grep -c $'\r$' "$1")" -eq "$(wc -l <"$1")" ] || fail "$1: a line without CR LF"
}

# 1. A folder the user cannot write: the state folder, made private, and no message.
folder locked; lock locked; home home1
run locked "$work/home1"
[ "$log" = "$work/home1/.local/state/velmot/Velmot.dat" ] || fail "log at '$log'"
[ -z "$messages" ] || fail "messages: $messages"
expect_run_lines "$log"
for f in .local .local/state .local/state/velmot; do
    [ "$(stat -c %a "$work/home1/$f")" = 700 ] || fail "$f is not private"
done
[ ! -e "$work/locked/Velmot.dat" ] || fail "a log beside the locked program"

# 2. A folder the user can write: beside the program, and nothing made in the home folder.
folder open; give "$work/open"; home home2
run open "$work/home2"
[ "$log" = "$work/open/Velmot.dat" ] || fail "log at '$log'"
[ -z "$messages" ] || fail "messages: $messages"
expect_run_lines "$log"
[ ! -e "$work/home2/.local" ] || fail "a state folder made for a writable program folder"

# 3. A locked folder whose log the user may append to (a shared log in a lab): that log.
folder shared
printf 'earlier run\r\n' >"$work/shared/Velmot.dat"
give "$work/shared/Velmot.dat"; lock shared; home home3
run shared "$work/home3"
[ "$log" = "$work/shared/Velmot.dat" ] || fail "log at '$log'"
[ -z "$messages" ] || fail "messages: $messages"
[ "$(head -n 1 "$log")" = $'earlier run\r' ] || fail "the earlier line is gone"

# 4. No folder that can take the log (a home the user cannot write): the program's own messages.
run locked "$work/locked"
[ "$log" = "$work/locked/.local/state/velmot/Velmot.dat" ] || fail "log at '$log'"
[ "$(head -n 1 <<<"$messages")" = "Введите правильно данные" ] || fail "messages: $messages"
grep -qx "Ошибка записи в файл" <<<"$messages" || fail "messages: $messages"
echo "PASS"
