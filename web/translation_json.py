#!/usr/bin/env python3
"""The interface's translation (a Qt Linguist .ts file) as the page reads it: a JSON object of
contexts, each of source texts and their translations; unfinished ones are left out."""
import json
import sys
import xml.etree.ElementTree as ET


def main(ts_path, json_path):
    table = {}
    for context in ET.parse(ts_path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            if translation is None or translation.get("type") in ("unfinished", "obsolete", "vanished"):
                continue
            if translation.text:
                table.setdefault(name, {})[message.findtext("source")] = translation.text
    with open(json_path, "w", encoding="utf-8") as out:
        json.dump(table, out, ensure_ascii=False, separators=(",", ":"))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
