#!/usr/bin/env bash
# Installs what is needed, builds the client and the loopback test server,
# starts the server in hall mode and the client pointed at it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD_DIR="${BUILD_DIR:-build-run}"
PORT="${QUIB_PORT:-9999}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIB_BENCH=OFF
cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target QuibBaduk QuibTestServer Velbaduk
# The launcher's registry key, as an installation writes it.
bash scripts/install-key.sh

# The server keeps the terminal's input as its console (a background job
# would read nothing otherwise); type help there for its commands.
"$BUILD_DIR/tests/server/QuibTestServer" --hall --port "$PORT" \
  --users "${QUIB_USERS:-300}" --rooms "${QUIB_ROOMS:-200}" --records "${QUIB_RECORDS:-10000}" \
  ${QUIB_NOTICE:+--notice} <&0 &
SERVER_PID=$!
trap 'kill $SERVER_PID 2>/dev/null || true' EXIT

# The client reads its server from User.ini next to the program, and logs in
# at once from a login string as the web page gives it: the member "guest"
# with the password "guest" in its stored form.
APP_DIR="$BUILD_DIR/app"
if [ ! -f "$APP_DIR/User.ini" ]; then
  printf '[USER]\r\nAddress=127.0.0.1\r\nPort=%s\r\n' "$PORT" > "$APP_DIR/User.ini"
fi
LOGIN_STRING="quibbaduk://127.0.0.1|guest|QuibId|QuibPs|fsboo|"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  xvfb-run -a "$APP_DIR/QuibBaduk" "$LOGIN_STRING" "$@"
else
  "$APP_DIR/QuibBaduk" "$LOGIN_STRING" "$@"
fi
