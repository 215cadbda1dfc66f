#!/usr/bin/env bash
# An update host on this machine for trying the launcher by hand: FTP and
# HTTP on free ports of 127.0.0.1 serve a version list and two packages, and
# take uploads into a folder of the FTP user "guest".
#
#   bash scripts/launcher-fixtures.sh          the launcher fetches both packages, showing its
#                                              progress, and starts the stand-in updater
#   bash scripts/launcher-fixtures.sh report   the client and the hall server as run.sh starts
#                                              them; a report from the lobby reaches the FTP user
#
# While it runs, the launcher's deployment settings ([UPDATE] of Server.ini in the program folder)
# point at the fixtures; they are put back when it ends.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/update-host.sh
bash scripts/install-deps.sh
MODE="${1:-update}"
BUILD_DIR="${BUILD_DIR:-build-run}"
APP_DIR="$BUILD_DIR/app"
PYTHON=/usr/bin/python3
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIB_BENCH=OFF
cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target Velbaduk UpdaterFake
bash scripts/install-key.sh quibeng

WORK="$(mktemp -d)"
"$PYTHON" tests/launcher/make_packages.py "$WORK/served" two
mkdir -p "$WORK/guest/data" "$APP_DIR"
# Slowed down, so that the progress can be watched.
start_update_host "$WORK" --user "guest:guest:$WORK/guest" \
  --fault ftp:throttle:pack1.zip --fault ftp:throttle:pack2.zip

SERVER_INI="$APP_DIR/Server.ini"
SAVED_INI="$WORK/Server.ini.saved"
[ -f "$SERVER_INI" ] && cp "$SERVER_INI" "$SAVED_INI"
restore() {
  exec 3>&-
  wait "$FIXTURE_PID" 2>/dev/null || true
  if [ -f "$SAVED_INI" ]; then cp "$SAVED_INI" "$SERVER_INI"; else rm -f "$SERVER_INI"; fi
  if [ -f "$WORK/Velupdate.saved" ]; then cp -p "$WORK/Velupdate.saved" "$APP_DIR/Velupdate"; fi
  echo "Requests the fixtures saw:"
  grep -v '^READY' "$WORK/requests.txt" || true
  echo "Files that reached the FTP user's folder $WORK/guest/data:"
  ls -l "$WORK/guest/data"
}
trap restore EXIT

{
  # Every other section of the deployment settings stays as it was.
  [ -f "$SAVED_INI" ] && awk '/^\[/{skip = ($0 == "[UPDATE]" || $0 == "[UPDATE]\r")} !skip' \
    "$SAVED_INI"
  printf '[UPDATE]\r\nDefaultHost=127.0.0.1\r\nFtpPort=%s\r\nHttpPort=%s\r\n' \
    "$FTP_PORT" "$HTTP_PORT"
} > "$SERVER_INI"
echo "FTP on 127.0.0.1:$FTP_PORT, HTTP on 127.0.0.1:$HTTP_PORT, serving $WORK/served"

run_shown() {
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    xvfb-run -a "$@"
  else
    "$@"
  fi
}

if [ "$MODE" = report ]; then
  bash scripts/run.sh
else
  # The stand-in records what it was given and installs nothing; the real
  # updater is put back when the script ends.
  if [ -x "$APP_DIR/Velupdate" ] && ! grep -q 'updater-fake' "$APP_DIR/Velupdate"; then
    cp -p "$APP_DIR/Velupdate" "$WORK/Velupdate.saved"
  fi
  cp "$BUILD_DIR/tests/launcher/Velupdate" "$APP_DIR/Velupdate"
  rm -f "$APP_DIR/updater-fake.txt"
  # The member's stored password on the launcher's input, never on its command line.
  echo fsboo | run_shown "$APP_DIR/Velbaduk" "|1|3.66||/quibupgrade/|quibeng|guest||"
  for _ in $(seq 50); do
    [ -f "$APP_DIR/updater-fake.txt" ] && break
    sleep 0.1
  done
  echo "The updater was started with:"
  cat "$APP_DIR/updater-fake.txt"
  ls -l "$APP_DIR"/.quib-update-download/pack*.zip
fi
