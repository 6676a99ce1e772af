#!/usr/bin/env python3
"""Reads CSVs the program wrote, in its documented dialect, and prints what
a spreadsheet would see as one JSON list, a file an entry:
{"bom": bool, "rows": [[cell, ...], ...]}, or {"error": reason} for a file
it cannot read (bad quoting, bytes that are not UTF-8).

The dialect: UTF-8 with a BOM, ';' between cells (or the one a first
argument --delimiter=X names: ',' for the English files), '"' quoting with
quotes doubled inside a quoted cell, CR LF after each row. Several files in
one run: the interpreter starts once."""

import csv
import json
import sys


def read(path, delimiter):
    with open(path, "rb") as f:
        data = f.read()
    bom = data.startswith(b"\xef\xbb\xbf")
    try:
        text = data[3:].decode("utf-8") if bom else data.decode("utf-8")
    except UnicodeDecodeError as e:
        return {"error": f"not UTF-8: {e}"}
    reader = csv.reader(text.splitlines(keepends=True), delimiter=delimiter, quotechar='"',
                        doublequote=True, strict=True)
    try:
        return {"bom": bom, "rows": list(reader)}
    except csv.Error as e:
        return {"error": f"line {reader.line_num}: {e}"}


paths = sys.argv[1:]
delimiter = ";"
if paths and paths[0].startswith("--delimiter="):
    delimiter = paths.pop(0)[len("--delimiter="):]
json.dump([read(p, delimiter) for p in paths], sys.stdout, ensure_ascii=False)
