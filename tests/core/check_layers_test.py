#!/usr/bin/env python3
"""The layer check refuses an upward include and lets the others pass."""
import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "check-layers.py")

CASES = [
    # (file, its include, refused)
    ("net/Frame.cpp", '#include "protocol/Protocol.h"', False),
    ("dispatch/Notices.cpp", '#include "services/DialogService.h"', False),
    ("windows/TfrmMain.cpp", '#include "dispatch/Dispatcher.h"', False),
    ("dispatch/Notices.cpp", '#include "windows/TfrmMain.h"', True),
    ("records/ChatText.cpp", '  #  include "dispatch/Halls.h"', True),
    ("net/Frame.h", '#include "session/TMyInfo.h"', True),
    ("services/RoomWindow.h", '#include "dispatch/WindowRegistry.h"', True),
]


def run(path, line):
    with tempfile.TemporaryDirectory() as core:
        os.makedirs(os.path.join(core, os.path.dirname(path)))
        with open(os.path.join(core, path), "w") as f:
            f.write("#include <QString>\n" + line + "\n")
        stamp = os.path.join(core, "stamp")
        done = subprocess.run([sys.executable, CHECK, core, "--stamp", stamp],
                              capture_output=True, text=True)
        return done.returncode, os.path.exists(stamp), done.stdout


def main():
    failed = 0
    for path, line, refused in CASES:
        code, stamped, out = run(path, line)
        if (code != 0) != refused or stamped == refused or (refused and path not in out):
            print(f"FAIL {path}: {line!r} gave {code}, stamp {stamped}: {out.strip()}")
            failed += 1
    print(f"{len(CASES) - failed} of {len(CASES)} cases as expected")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
