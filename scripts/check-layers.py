#!/usr/bin/env python3
"""Refuses an include that goes up the core's layers, and include circles.

The core is built in layers, lowest first: base; net and protocol; records,
session, system and services; dispatch; windows. A file may include its own
layer and the ones below; what a lower layer needs of a higher one is an
interface in services. The units (a header and its source file) include
each other one way only, within a folder and across folders of one layer: a
circle, however long, is refused too, so that every unit can be read on top
of the ones it includes. Prints
each upward include and each circle and exits 1 when there is one; with
--stamp FILE it writes FILE when there is none.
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
ANY_INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')


def core_files(core):
    for folder in LAYERS:
        root = os.path.join(core, folder)
        if not os.path.isdir(root):
            continue
        for name in sorted(os.listdir(root)):
            if name.endswith((".h", ".cpp")):
                yield folder, name, os.path.join(root, name)


def upward_includes(core):
    found = []
    for folder, name, path in core_files(core):
        rank = LAYERS[folder]
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if m and LAYERS.get(m.group(1), -1) > rank:
                    found.append(f"{folder}/{name}:{number}: includes {m.group(0).strip()}")
    return found


def unit_includes(core):
    """Each unit ("records/ChatText" for its .h and .cpp) and the units it includes."""
    files = {f"{folder}/{name}": path for folder, name, path in core_files(core)}
    units = {}
    for rel, path in files.items():
        unit = os.path.splitext(rel)[0]
        included = units.setdefault(unit, set())
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                m = ANY_INCLUDE.match(line)
                if not m:
                    continue
                name = m.group(1)
                # A bare name is looked for beside the file first, then in base.
                for candidate in (name, f"{rel.split('/')[0]}/{name}", f"base/{name}"):
                    if candidate in files:
                        target = os.path.splitext(candidate)[0]
                        if target != unit:
                            included.add(target)
                        break
    return units


def include_circles(core):
    """The groups of units that reach each other through includes, each sorted."""
    units = unit_includes(core)
    order = {}
    lowest = {}
    stack = []
    circles = []

    def visit(unit):
        order[unit] = lowest[unit] = len(order)
        stack.append(unit)
        for other in sorted(units.get(unit, ())):
            if other not in order:
                visit(other)
                lowest[unit] = min(lowest[unit], lowest[other])
            elif other in stack:
                lowest[unit] = min(lowest[unit], order[other])
        if lowest[unit] == order[unit]:
            group = []
            while True:
                other = stack.pop()
                group.append(other)
                if other == unit:
                    break
            if len(group) > 1:
                circles.append(sorted(group))

    for unit in sorted(units):
        if unit not in order:
            visit(unit)
    return sorted(circles)


def main(argv):
    core = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "core")
    stamp = argv[argv.index("--stamp") + 1] if "--stamp" in argv else None
    found = upward_includes(core)
    for line in found:
        print(line)
    circles = include_circles(core)
    for circle in circles:
        print("include circle: " + ", ".join(circle))
    if found:
        print(f"{len(found)} include(s) go up the core's layers", file=sys.stderr)
    if circles:
        print(f"{len(circles)} include circle(s) in the core", file=sys.stderr)
    if found or circles:
        return 1
    if stamp:
        with open(stamp, "w") as f:
            f.write("layers kept\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
