#!/usr/bin/env bash
# Starts another edition of the client against the server that scripts/run.sh
# started (run that first, in another terminal): the edition of site name
# QUIB_EDITION (default "quibbaduk", the Korean edition, which has the lobby's
# multi-view button and the teaching and lecture classes), logged in as MEMBER.
set -euo pipefail
cd "$(dirname "$0")/.."
EDITION="${QUIB_EDITION:-quibbaduk}"
EDITION_BUILD_DIR="${EDITION_BUILD_DIR:-build-$EDITION}"
MEMBER="${1:-lee}"
shift || true
PORT="${QUIB_PORT:-9999}"
cmake -S . -B "$EDITION_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIB_BENCH=OFF \
  -DQUIB_SITE_NAME="$EDITION"
cmake --build "$EDITION_BUILD_DIR" --parallel "$(nproc)" --target QuibBaduk
if [ ! -f "$EDITION_BUILD_DIR/app/User.ini" ]; then
  printf '[USER]\r\nAddress=127.0.0.1\r\nPort=%s\r\n' "$PORT" > "$EDITION_BUILD_DIR/app/User.ini"
fi
BUILD_DIR="$EDITION_BUILD_DIR" exec bash scripts/second-client.sh "$MEMBER" "$@"
