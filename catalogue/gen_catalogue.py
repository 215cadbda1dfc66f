#!/usr/bin/env python3
"""Turns the catalogue's text files into a C++ source with the compiled-in tables.

Usage: gen_catalogue.py DATA_DIR OUTPUT.cpp

For each table (main, second, errors) DATA_DIR/<table>.txt holds the transcribed
texts and DATA_DIR/<table>.<lang>.txt, when present, the translations. A line is
`<number> <lang> <expr>`; expr is pieces joined by " + ", each a double-quoted
string (escapes \\n \\r \\" \\\\) or a parameter name. A slot given in the
transcription wins; translations fill the slots it leaves missing; a slot still
missing takes the English text and is listed in a warning.
"""

import os
import re
import sys

LANGS = ("ko", "en", "ja", "zh")
TRANSLATED = ("ko", "ja", "zh")
TABLES = ("main", "second", "errors")
# Piece kinds: 0 is fixed text, 1-8 the message parameters, then the two settings.
NAMED_PIECES = {"MsgParam%d" % i: i for i in range(1, 9)}
NAMED_PIECES.update({"RadioChannel": 9, "HomePageAddress": 10})

TOKEN = re.compile(r'"((?:[^"\\]|\\.)*)"|([A-Za-z][A-Za-z0-9]*)')
ESCAPES = {"n": "\n", "r": "\r", '"': '"', "\\": "\\"}


class DataError(Exception):
    pass


def parse_string(body):
    out, i = [], 0
    while i < len(body):
        c = body[i]
        if c == "\\":
            if i + 1 >= len(body) or body[i + 1] not in ESCAPES:
                raise DataError("unknown escape in %r" % body)
            out.append(ESCAPES[body[i + 1]])
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def parse_expr(expr):
    """A list of pieces: (0, text) or (kind, None)."""
    pieces, pos = [], 0
    while True:
        m = TOKEN.match(expr, pos)
        if not m:
            raise DataError("expected a quoted string or a parameter at %r" % expr[pos:])
        if m.group(2) is not None:
            if m.group(2) not in NAMED_PIECES:
                raise DataError("unknown parameter %r" % m.group(2))
            pieces.append((NAMED_PIECES[m.group(2)], None))
        else:
            text = parse_string(m.group(1))
            if text:
                pieces.append((0, text))
        pos = m.end()
        if pos == len(expr):
            return tuple(pieces)
        if not expr.startswith(" + ", pos):
            raise DataError("expected ' + ' at %r" % expr[pos:])
        pos += 3


def read_file(path):
    """Slots of one file as {(number, lang): pieces}."""
    slots = {}
    with open(path, encoding="utf-8") as f:
        for lineno, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            try:
                m = re.match(r"^(\d+) (\w+) (.+)$", line)
                if not m:
                    raise DataError("malformed line")
                number, lang = int(m.group(1)), m.group(2)
                if lang not in LANGS:
                    raise DataError("unknown language %r" % lang)
                if (number, lang) in slots:
                    raise DataError("slot %d %s given twice" % (number, lang))
                slots[(number, lang)] = parse_expr(m.group(3))
            except DataError as e:
                raise DataError("%s:%d: %s" % (path, lineno, e))
    return slots


def ranges_text(gaps, numbers):
    """Gaps as runs of consecutive defined numbers: "1-15, 100"."""
    index = {n: i for i, n in enumerate(numbers)}
    runs = []
    for n in gaps:
        if runs and index[n] == index[runs[-1][1]] + 1:
            runs[-1][1] = n
        else:
            runs.append([n, n])
    return ", ".join("%d" % a if a == b else "%d-%d" % (a, b) for a, b in runs)


def load_table(data_dir, table):
    slots = read_file(os.path.join(data_dir, table + ".txt"))
    numbers = sorted({n for n, _ in slots})
    for n in numbers:
        if (n, "en") not in slots:
            raise DataError("%s.txt: number %d has no English text" % (table, n))
    for lang in TRANSLATED:
        path = os.path.join(data_dir, "%s.%s.txt" % (table, lang))
        if os.path.exists(path):
            for key, pieces in read_file(path).items():
                if key[0] in numbers and key not in slots:
                    slots[key] = pieces
    missing = {lang: [] for lang in TRANSLATED}
    for n in numbers:
        for lang in TRANSLATED:
            if (n, lang) not in slots:
                slots[(n, lang)] = slots[(n, "en")]
                missing[lang].append(n)
    for lang, gaps in missing.items():
        if gaps:
            print("warning: %s: %d %s texts missing, the English text is used: %s"
                  % (table, len(gaps), lang, ranges_text(gaps, numbers)), file=sys.stderr)
    return numbers, slots


def c_string(text):
    out = []
    for c in text:
        out.append({"\\": "\\\\", '"': '\\"', "\n": "\\n", "\r": "\\r"}.get(c, c))
    return '"' + "".join(out) + '"'


def generate(data_dir):
    pieces, ranges = [], {}

    def add(expr):
        if expr not in ranges:
            ranges[expr] = len(pieces)
            pieces.extend(expr)
        return ranges[expr], len(expr)

    tables = []
    for table in TABLES:
        numbers, slots = load_table(data_dir, table)
        rows = []
        for n in numbers:
            spans = ["{%d, %d}" % add(slots[(n, lang)]) for lang in LANGS]
            rows.append("    {%d, {%s}}," % (n, ", ".join(spans)))
        tables.append((table, rows))

    out = ["// Generated by gen_catalogue.py from catalogue/data; do not edit.",
           '#include "CatalogueData.h"', "", "namespace CatalogueData {", "",
           "const Piece Pieces[] = {"]
    for kind, text in pieces:
        if kind:
            out.append("    {nullptr, 0, %d}," % kind)
        else:
            out.append("    {%s, %d, 0}," % (c_string(text), len(text.encode("utf-8"))))
    out += ["};", ""]
    for table, rows in tables:
        name = table.capitalize()
        out += ["const Entry %sEntries[] = {" % name] + rows + ["};",
                "const int %sEntryCount = %d;" % (name, len(rows)), ""]
    out.append("} // namespace CatalogueData")
    return "\n".join(out) + "\n"


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: gen_catalogue.py DATA_DIR OUTPUT.cpp")
    try:
        text = generate(sys.argv[1])
    except DataError as e:
        sys.exit("error: %s" % e)
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
