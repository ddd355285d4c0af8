#!/usr/bin/env python3
"""Reads an exported run back with Python's csv module, as a spreadsheet user's script would.

Usage: check_csv.py RUN.csv EXPECTED.json
EXPECTED.json: {"columns": [...], "rows": N, "version": "...", "readouts": {column: text},
                "decimal": "."}
Exits 0 when the file holds the comment lines, exactly the columns, N rows of numbers, and a
last row equal to the readouts the window shows; otherwise prints what differs and exits 1.
"""
import csv
import json
import math
import sys


def main(csv_path, expected_path):
    with open(expected_path, encoding="utf-8") as f:
        expected = json.load(f)
    problems = []
    with open(csv_path, encoding="utf-8", newline="") as f:
        text = f.read()
    lines = text.split("\r\n")
    if lines[-1] != "":
        problems.append("the last line does not end in CR LF")
    comments = [line for line in lines if line.startswith("# ")]
    for needed in ("# [Velmot]", "# Velmot " + expected["version"]):
        if needed not in comments:
            problems.append("no comment line %r" % needed)
    for prefix in ("# метод: ", "# дата: ", "# Coordinates=", "# DecimalSeparator="):
        if not any(line.startswith(prefix) for line in comments):
            problems.append("no comment line starting %r" % prefix)

    data = [line + "\r\n" for line in lines[:-1] if not line.startswith("#")]
    rows = list(csv.reader(data))
    header, rows = rows[0], rows[1:]
    if header != expected["columns"]:
        problems.append("columns %r, expected %r" % (header, expected["columns"]))
    if len(rows) != expected["rows"]:
        problems.append("%d rows, expected %d" % (len(rows), expected["rows"]))
    for number, row in enumerate(rows, 1):
        if len(row) != len(header):
            problems.append("row %d has %d fields" % (number, len(row)))
            break
        try:
            values = [float(v) for v in row if v != ""]
        except ValueError as e:
            problems.append("row %d: %s" % (number, e))
            break
        if not all(math.isfinite(v) for v in values):
            problems.append("row %d holds a value that is not finite" % number)
            break

    last = dict(zip(header, rows[-1])) if rows else {}
    for column, shown in expected["readouts"].items():
        value = float(last.get(column, "nan"))
        readout = float(shown.replace(expected["decimal"], "."))
        # The readouts have 15 significant digits, the file 17.
        if not math.isclose(value, readout, rel_tol=1e-14, abs_tol=0.0):
            problems.append("last row %s = %r, the readout shows %r" % (column, value, shown))

    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
