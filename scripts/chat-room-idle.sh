#!/usr/bin/env bash
# What an open chat room with no lines arriving costs above the idle lobby
# behind it. The default edition has no chat rooms, so this builds the
# release client of an edition that has them (QUIB_EDITION, "quibbaduk" by
# default) in BUILD_DIR (build-rel-quibbaduk), then counts the instructions
# of the idle lobby alone and with a chat room open (scripts/idle-instructions.sh,
# a figure that a loaded machine doesn't change) and reads the shares of a
# core of both (scripts/idle-cpu.sh, trustworthy on a quiet machine only).
# QUIB_USERS members and QUIB_ROOMS rooms, 3000 each by default.
set -euo pipefail
cd "$(dirname "$0")/.."
EDITION="${QUIB_EDITION:-quibbaduk}"
export BUILD_DIR="${BUILD_DIR:-build-rel-$EDITION}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUIB_BENCH=OFF \
  -DQUIB_SITE_NAME="$EDITION" > /dev/null
cmake --build "$BUILD_DIR" --parallel 6 --target QuibBaduk QuibTestServer > /dev/null

figure() { sed -n 's/.*: \([0-9.]*\) million instructions.*/\1/p; s/.*client \([0-9.]*\)% of a core.*/\1/p'; }
# Runs a measurement, shows its lines and gives its figure.
measure() {
  local out
  out=$("$@")
  echo "$out" >&2
  echo "$out" | figure
}
lobby_ir=$(QUIB_PORT=9993 measure bash scripts/idle-instructions.sh)
room_ir=$(QUIB_PORT=9992 CHAT_ROOM=1 measure bash scripts/idle-instructions.sh)
lobby_cpu=$(QUIB_PORT=9991 measure bash scripts/idle-cpu.sh)
room_cpu=$(QUIB_PORT=9990 CHAT_ROOM=1 measure bash scripts/idle-cpu.sh)
for v in "$lobby_ir" "$room_ir" "$lobby_cpu" "$room_cpu"; do
  [ -n "$v" ] || { echo "a measurement found no data" >&2; exit 1; }
done
awk -v li="$lobby_ir" -v ri="$room_ir" -v lc="$lobby_cpu" -v rc="$room_cpu" 'BEGIN {
  printf "open chat room: %+.1f million instructions a second above the lobby (%.1f against %.1f), %+.2f%% of a core (%.2f%% against %.2f%%)\n",
    ri - li, ri, li, rc - lc, rc, lc }'
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
