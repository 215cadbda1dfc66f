#!/usr/bin/env bash
# Starts one more client against the server that scripts/run.sh started (run
# that first, in another terminal), logged in as another member.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build-run}"
MEMBER="${1:-guest2}"
APP_DIR="$BUILD_DIR/app"
if [ ! -x "$APP_DIR/QuibBaduk" ] || [ ! -f "$APP_DIR/User.ini" ]; then
  echo "Build and start the server first: bash scripts/run.sh" >&2
  exit 1
fi
# The client keeps its files (User.ini, the members' files, the saved records,
# in data/ when there is one) in its program folder, so this member's copy runs from a folder
# of its own, made once beside the first client's.
OWN_DIR="$BUILD_DIR/client-$MEMBER"
mkdir -p "$OWN_DIR"
ln -f "$APP_DIR/QuibBaduk" "$OWN_DIR/QuibBaduk" 2>/dev/null || cp -f "$APP_DIR/QuibBaduk" "$OWN_DIR/QuibBaduk"
[ -f "$OWN_DIR/User.ini" ] || cp "$APP_DIR/User.ini" "$OWN_DIR/User.ini"
# The single-instance guard lives in the temporary folder, so the second copy
# gets a folder of its own.
TMPDIR="$(mktemp -d)"
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT
LOGIN_STRING="quibbaduk://127.0.0.1|$MEMBER|QuibId|QuibPs|fsboo|"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  xvfb-run -a "$OWN_DIR/QuibBaduk" "$LOGIN_STRING" "$@"
else
  "$OWN_DIR/QuibBaduk" "$LOGIN_STRING" "$@"
fi
