#!/usr/bin/env bash
# The whole update chain on this machine: the hall server tells the client
# of a newer version at its first login; the client starts the launcher and
# ends; the launcher fetches two update packages and an avatar package from
# FTP and HTTP fixtures on 127.0.0.1 and starts the updater; the updater
# installs them and starts the client again, which logs in to the hall.
#
#   bash scripts/update-chain.sh
#
# Everything runs from a program folder of its own in a temporary folder,
# with a registry key and a temporary folder of its own, so nothing of
# build-run/app changes. The script ends when the restarted client is closed
# (without a display, all three run offscreen and the script ends the client
# a few seconds after it is back), and lists what was installed.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/update-host.sh
bash scripts/install-deps.sh
BUILD_DIR="${BUILD_DIR:-build-run}"
PORT="${QUIB_PORT:-9998}"
PYTHON=/usr/bin/python3
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIB_BENCH=OFF
# An older launcher-fixtures.sh left the tests' stand-in in the updater's place.
if [ -f "$BUILD_DIR/app/Velupdate" ] && grep -q 'updater-fake' "$BUILD_DIR/app/Velupdate"; then
  rm "$BUILD_DIR/app/Velupdate"
fi
cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target QuibBaduk QuibTestServer Velbaduk Velupdate

WORK="$(mktemp -d)"
PROGRAM="$WORK/program"
mkdir -p "$PROGRAM" "$WORK/config" "$WORK/tmp"
export XDG_CONFIG_HOME="$WORK/config" TMPDIR="$WORK/tmp"
cp "$BUILD_DIR/app/QuibBaduk" "$BUILD_DIR/app/Velbaduk" "$BUILD_DIR/app/Velupdate" "$PROGRAM/"
bash scripts/install-key.sh quibeng 1

"$PYTHON" tests/launcher/make_packages.py "$WORK/served" chain
# The first package comes slowly, so that the launcher's progress can be watched.
start_update_host "$WORK" --fault ftp:throttle:pack1.zip

"$BUILD_DIR/tests/server/QuibTestServer" --hall --port "$PORT" --newer-once 3.7 \
  < /dev/null > "$WORK/server.log" 2>&1 &
SERVER_PID=$!
finish() {
  kill "$SERVER_PID" 2>/dev/null || true
  exec 3>&-
  wait "$FIXTURE_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap finish EXIT

printf '[UPDATE]\r\nDefaultHost=127.0.0.1\r\nFtpPort=%s\r\nHttpPort=%s\r\n' \
  "$FTP_PORT" "$HTTP_PORT" > "$PROGRAM/Server.ini"
printf '[USER]\r\nAddress=127.0.0.1\r\nPort=%s\r\n' "$PORT" > "$PROGRAM/User.ini"
echo "Hall server on 127.0.0.1:$PORT, update host FTP $FTP_PORT and HTTP $HTTP_PORT;"
echo "program folder $PROGRAM"

# Three programs follow one another here, so without a display they all run
# offscreen, and the restarted client is ended once it is back.
HEADLESS=
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  export QT_QPA_PLATFORM=offscreen
  HEADLESS=1
fi

# The member "guest" logs in from a login string as the updater gives it:
# the stored password "fsboo" on standard input, not on the command line.
echo fsboo | "$PROGRAM/QuibBaduk" "quibbaduk://127.0.0.1|guest|QuibId|QuibPs||"

# The client that the updater started holds its single-instance locks in our
# temporary folder until it ends; they name its process id.
client_pid() {
  local lock pid
  for lock in "$WORK/tmp"/*.lock; do
    [ -f "$lock" ] || continue
    case "$(basename "$lock")" in Velbaduk*) continue ;; esac
    pid="$(head -n 1 "$lock")"
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
      echo "$pid"
      return 0
    fi
  done
  return 1
}
for _ in $(seq 600); do
  client_pid > /dev/null && break
  sleep 0.1
done
if CLIENT_PID="$(client_pid)"; then
  if [ -n "$HEADLESS" ]; then
    sleep 5
    echo "The client is back; the hall server's log:"
    cat "$WORK/server.log"
    kill "$CLIENT_PID"
  else
    echo "The client is back, updated and logged in; close it to end."
  fi
  while kill -0 "$CLIENT_PID" 2>/dev/null; do sleep 1; done
else
  echo "The client did not come back; the hall server's log:"
  cat "$WORK/server.log"
fi
echo "Requests the update host saw:"
grep -v '^READY' "$WORK/requests.txt" || true
echo "The program folder now:"
ls -lR "$PROGRAM" | grep -v '\.lock$'
