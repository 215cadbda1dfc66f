#!/usr/bin/env python3
"""Refuses an include that goes up the core's layers.

The core is built in layers, lowest first: base; net and protocol; records,
session, system and services; dispatch; windows. A file may include its own
layer and the ones below; what a lower layer needs of a higher one is an
interface in services. Prints each upward include and exits 1 when there is
one; with --stamp FILE it writes FILE when there is none.
"""
import os
import re
import sys

LAYERS = {
    "base": 0,
    "net": 1,
    "protocol": 1,
    "records": 2,
    "session": 2,
    "system": 2,
    "services": 2,
    "dispatch": 3,
    "windows": 4,
}
INCLUDE = re.compile(r'\s*#\s*include\s+"([a-z]+)/[^"]+"')


def upward_includes(core):
    found = []
    for folder, rank in LAYERS.items():
        root = os.path.join(core, folder)
        if not os.path.isdir(root):
            continue
        for name in sorted(os.listdir(root)):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(root, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if m and LAYERS.get(m.group(1), -1) > rank:
                        found.append(f"{folder}/{name}:{number}: includes {m.group(0).strip()}")
    return found


def main(argv):
    core = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "core")
    stamp = argv[argv.index("--stamp") + 1] if "--stamp" in argv else None
    found = upward_includes(core)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) go up the core's layers", file=sys.stderr)
        return 1
    if stamp:
        with open(stamp, "w") as f:
            f.write("layers kept\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
