#!/usr/bin/python3
"""Builds what an update host serves: the version list and its packages.

make_packages.py OUT SCENARIO writes OUT/quibupgrade/ with the version list
"quibver.ini" (its [INTEGRITY] section gives each file's size and SHA-256 as
"|size|sha256|") and the files it names, for a client of version 3.66.

Scenarios:
  three        three newer update packages, one of the current version, an
               empty form, a gap, an entry without package, one avatar
               package, and the extra file "notice.txt" (UPDATECHK=1)
  two          two newer update packages (to try the launcher by hand)
  second-fails three newer packages; the second is named but not served
  bad-hash     one package whose published SHA-256 is wrong
  wrong-size   one package whose published size is wrong
  no-entry     one package without an [INTEGRITY] entry
  traversal    one package named "../evil.zip" (a file "evil.zip" lies
               beside the update folder, so a careless fetch would get it)
  program-name one package named like the updater, "Velupdate"
  zip-slip     one package whose archive holds an entry "../outside.txt"
  installed-name  one update package named "User.ini", like the member's
               settings in the program folder, holding "readme.txt"
  installed-missing  the extra file "User.ini", listed but not served
  chain        two newer update packages, the first with folders, and one
               avatar package, for the whole update chain
"""

import hashlib
import io
import os
import sys
import zipfile


def package(files):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_STORED) as z:
        for name, data in files.items():
            z.writestr(name, data)
    return buffer.getvalue()


def noise(seed, size):
    # Bytes that don't compress, so a package is big enough to show its progress.
    out, block = bytearray(), seed.encode()
    while len(out) < size:
        block = hashlib.sha256(block).digest()
        out += block
    return bytes(out[:size])


def simple(name):
    return package({name.replace(".zip", ".txt"): ("contents of %s\n" % name) * 20,
                    name.replace(".zip", ".bin"): noise(name, 256 * 1024)})


def check(data):
    return "|%d|%s|" % (len(data), hashlib.sha256(data).hexdigest())


def scenario(name):
    """(update entries, avatar entries, extra file, served files, integrity overrides)"""
    updates, avatars, extra, served, integrity = {}, {}, None, {}, {}
    if name == "three":
        for key, version, pkg in ((1, "3.67", "pack1.zip"), (2, "3.66", "same.zip"),
                                  (5, "3.7", "pack2.zip"), (7, "3.68", "pack3.zip")):
            updates[key] = "|%s|%s|0||" % (version, pkg)
            served[pkg] = simple(pkg)
        updates[3] = "|||||"
        updates[8] = "|3.9||0||"
        avatars[1] = "|3.7|avatar1.zip|"
        avatars[2] = "|||"
        served["avatar1.zip"] = package({"image/avatar/101.png": b"\x89PNG not really"})
        extra = "notice.txt"
        served["notice.txt"] = b"The update brings three packages.\r\n"
    elif name == "two":
        for key, pkg in ((1, "pack1.zip"), (2, "pack2.zip")):
            updates[key] = "|3.67|%s|0||" % pkg
            served[pkg] = simple(pkg)
    elif name == "second-fails":
        for key, pkg in ((1, "pack1.zip"), (2, "pack2.zip"), (3, "pack3.zip")):
            updates[key] = "|3.67|%s|0||" % pkg
            served[pkg] = simple(pkg)
        integrity["pack2.zip"] = check(served.pop("pack2.zip"))
    elif name in ("bad-hash", "wrong-size", "no-entry"):
        updates[1] = "|3.67|pack1.zip|0||"
        served["pack1.zip"] = simple("pack1.zip")
        data = served["pack1.zip"]
        if name == "bad-hash":
            integrity["pack1.zip"] = "|%d|%s|" % (len(data), hashlib.sha256(b"other").hexdigest())
        elif name == "wrong-size":
            integrity["pack1.zip"] = "|%d|%s|" % (len(data) + 1, hashlib.sha256(data).hexdigest())
        else:
            integrity["pack1.zip"] = None
    elif name == "traversal":
        updates[1] = "|3.67|../evil.zip|0||"
        integrity["../evil.zip"] = check(simple("evil.zip"))
    elif name == "program-name":
        updates[1] = "|3.67|Velupdate|0||"
        served["Velupdate"] = b"#!/bin/sh\necho replaced\n"
    elif name == "zip-slip":
        updates[1] = "|3.67|slip.zip|0||"
        served["slip.zip"] = package({"../outside.txt": "escaped\n", "inside.txt": "fine\n"})
    elif name == "installed-name":
        updates[1] = "|3.67|User.ini|0||"
        served["User.ini"] = package({"readme.txt": "The new version.\n"})
    elif name == "installed-missing":
        extra = "User.ini"
        integrity["User.ini"] = check(b"[USER]\r\nAddress=elsewhere\r\n")
    elif name == "chain":
        updates[1] = "|3.67|pack1.zip|0||"
        served["pack1.zip"] = package({"readme.txt": "The new version.\n",
                                       "data/sounds.dat": noise("sounds", 64 * 1024)})
        updates[2] = "|3.7|pack2.zip|0||"
        served["pack2.zip"] = package({"engine.dll": noise("engine", 32 * 1024)})
        avatars[1] = "|3.67|avatar1.zip|"
        served["avatar1.zip"] = package({"image/avatar/102.png": b"\x89PNG not really"})
    else:
        raise SystemExit("unknown scenario " + name)
    return updates, avatars, extra, served, integrity


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    out, name = sys.argv[1], sys.argv[2]
    folder = os.path.join(out, "quibupgrade")
    os.makedirs(folder, exist_ok=True)
    updates, avatars, extra, served, integrity = scenario(name)
    if name == "traversal":
        with open(os.path.join(out, "evil.zip"), "wb") as f:
            f.write(simple("evil.zip"))
    lines = ["[DOWNUPFILE]", "UPDATECHK=%d" % (1 if extra else 0), "UPDATEFILE=%s" % (extra or "")]
    lines.append("[UPDATEFILE]")
    lines += ["FILE%d=%s" % (k, v) for k, v in sorted(updates.items())]
    lines.append("[AVATARFILE]")
    lines += ["FILE%d=%s" % (k, v) for k, v in sorted(avatars.items())]
    lines.append("[INTEGRITY]")
    checks = {n: check(d) for n, d in served.items()}
    checks.update(integrity)
    lines += ["%s=%s" % (n, v) for n, v in sorted(checks.items()) if v is not None]
    for file_name, data in served.items():
        with open(os.path.join(folder, file_name), "wb") as f:
            f.write(data.encode() if isinstance(data, str) else data)
    with open(os.path.join(folder, "quibver.ini"), "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode())


if __name__ == "__main__":
    main()
