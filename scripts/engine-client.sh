#!/usr/bin/env bash
# Starts the engine edition against the server that scripts/run.sh started (run
# that first, in another terminal): a client whose games GNU Go plays, logged
# in as an engine account (the test server puts ids beginning with "ai" in the
# engine group).
set -euo pipefail
cd "$(dirname "$0")/.."
ENGINE_BUILD_DIR="${ENGINE_BUILD_DIR:-build-engine}"
MEMBER="${1:-aibot}"
PORT="${QUIB_PORT:-9999}"
cmake -S . -B "$ENGINE_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIB_BENCH=OFF \
  -DQUIB_SITE_NAME="${QUIB_ENGINE_SITE:-quibaieng}"
cmake --build "$ENGINE_BUILD_DIR" --parallel "$(nproc)" --target QuibBaduk
if [ ! -f "$ENGINE_BUILD_DIR/app/User.ini" ]; then
  printf '[USER]\r\nAddress=127.0.0.1\r\nPort=%s\r\n' "$PORT" > "$ENGINE_BUILD_DIR/app/User.ini"
fi
BUILD_DIR="$ENGINE_BUILD_DIR" exec bash scripts/second-client.sh "$MEMBER" "$@"
