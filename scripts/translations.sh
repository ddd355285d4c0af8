#!/usr/bin/env bash
# Brings translations/velmot_*.ts up to date with the texts in src/ and python/, the page's own
# in web/page_texts.h, and the titles and notes of examples/*.velmot (velmot_ru.ts: the plural
# forms of the Russian texts with a count, and only
# those): new texts come in marked "unfinished", texts gone from the code go out. Translate the unfinished ones (Qt Linguist:
# `linguist translations/velmot_en.ts`, or by hand in the .ts: write the translation and drop
# type="unfinished"), then run this again; it ends with the count still to translate, which the
# test suite requires to be 0.
#   scripts/translations.sh           update every .ts
#   scripts/translations.sh --check   change nothing; fail when a text lacks its translation
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
check=0
[ "${1:-}" = "--check" ] && check=1

# The titles and notes of the ready-made experiments have their home in examples/*.velmot, in
# Russian: gathered here for lupdate as the window reads and translates them, the comment lines
# before [Velmot] without the mark and one space after it, each line a text of the context
# "Example".
gathered=$(mktemp -d)
trap 'rm -rf "$gathered"' EXIT
for file in examples/*.velmot; do
    name=$(basename "$file")
    what="The title of the ready-made experiment $name (the Examples menu) and its note's first line"
    sed -n '1s/^\xEF\xBB\xBF//; s/\r$//; /^\[Velmot\]$/q; s/^[;#] \{0,1\}//p' "$file" |
        while IFS= read -r line; do
            [ -n "$line" ] || continue
            line=${line//\\/\\\\}
            line=${line//\"/\\\"}
            printf '//: %s.\nQT_TRANSLATE_NOOP("Example", "%s");\n' "$what" "$line"
            what="A line of the note of $name, shown under the chart"
        done
done >"$gathered/examples.cpp"

status=0
for ts in translations/velmot_*.ts; do
    target=$ts
    if [ $check -eq 1 ]; then
        target=$(mktemp --suffix=.ts)
        cp "$ts" "$target"
    fi
    # No source locations: they would change with every edit of a line and clash between
    # branches.
    language=$(basename "$ts" .ts | sed 's/^velmot_//')
    # Russian is the source: its file holds only the texts with a count, for the plural forms
    # a single source text cannot give (1 шаг, 2 шага, 5 шагов).
    only=()
    [ "$language" = ru ] && only=(-pluralonly)
    "$lupdate" -silent -locations none -no-obsolete "${only[@]}" -source-language ru \
        -target-language "$language" src python web/page_texts.h "$gathered/examples.cpp" \
        -ts "$target"
    unfinished=$(grep -c 'type="unfinished"' "$target" || true)
    if [ "$unfinished" -ne 0 ]; then
        echo "$ts: $unfinished text(s) without a translation:" >&2
        # The source text of each unfinished message.
        sed -n 's/^ *<source>\(.*\)<\/source>$/\1/p; /type="unfinished"/p' "$target" |
            grep -B1 'type="unfinished"' | grep -v 'type="unfinished"\|^--$' | sed 's/^/  /' >&2
        if [ $check -eq 1 ]; then
            echo "Run scripts/translations.sh, translate them in $ts and commit it." >&2
        fi
        status=1
    else
        echo "$ts: every text translated"
    fi
    [ $check -eq 1 ] && rm -f "$target"
done
exit $status
