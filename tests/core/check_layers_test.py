#!/usr/bin/env python3
"""The layer check refuses an upward include and an include circle, and lets the others pass."""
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

# (files and their includes, the units of the circle, or None when there is none)
CIRCLES = [
    # A source file that includes its own header, and a header included one way.
    ({"records/ChatText.h": "", "records/ChatText.cpp": '#include "records/ChatText.h"',
      "records/Emoticons.h": "", "records/Emoticons.cpp": '#include "records/ChatText.h"'},
     None),
    # Two source files that include each other's header.
    ({"records/ChatText.h": "", "records/ChatText.cpp": '#include "records/Emoticons.h"',
      "records/Emoticons.h": "", "records/Emoticons.cpp": '#include "records/ChatText.h"'},
     "records/ChatText, records/Emoticons"),
    # Three units round, one of them named bare beside it.
    ({"system/Sounds.h": '#include "system/Sink.h"', "system/Sink.h": '#include "Source.h"',
      "system/Source.h": "", "system/Source.cpp": '#include "system/Sounds.h"'},
     "system/Sink, system/Sounds, system/Source"),
    # Two folders of one layer may include each other's units one way ...
    ({"records/Rank.cpp": '#include "session/TMyInfo.h"', "records/Rank.h": "",
      "session/TMyInfo.cpp": "", "session/TMyInfo.h": '#include "records/Fields.h"',
      "records/Fields.h": ""},
     None),
    # ... but not round.
    ({"records/Rank.cpp": '#include "session/TMyInfo.h"',
      "session/TMyInfo.cpp": '#include "records/Rank.h"', "records/Rank.h": "",
      "session/TMyInfo.h": ""},
     "records/Rank, session/TMyInfo"),
    # A bare name that is not beside the file is base's.
    ({"base/Codec.h": "", "base/Codec.cpp": '#include "Codec.h"',
      "records/Fields.h": '#include "Codec.h"', "records/Fields.cpp": '#include "Fields.h"'},
     None),
]


def check(files):
    with tempfile.TemporaryDirectory() as core:
        for path, line in files.items():
            os.makedirs(os.path.join(core, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(core, path), "w") as f:
                f.write("#include <QString>\n" + line + "\n")
        stamp = os.path.join(core, "stamp")
        done = subprocess.run([sys.executable, CHECK, core, "--stamp", stamp],
                              capture_output=True, text=True)
        return done.returncode, os.path.exists(stamp), done.stdout


def main():
    failed = 0
    for path, line, refused in CASES:
        code, stamped, out = check({path: line})
        if (code != 0) != refused or stamped == refused or (refused and path not in out):
            print(f"FAIL {path}: {line!r} gave {code}, stamp {stamped}: {out.strip()}")
            failed += 1
    for files, circle in CIRCLES:
        code, stamped, out = check(files)
        refused = circle is not None
        if (code != 0) != refused or stamped == refused or (
                refused and f"include circle: {circle}\n" not in out):
            print(f"FAIL {sorted(files)} gave {code}, stamp {stamped}: {out.strip()}")
            failed += 1
    total = len(CASES) + len(CIRCLES)
    print(f"{total - failed} of {total} cases as expected")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
