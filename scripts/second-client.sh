#!/usr/bin/env bash
# Starts one more client against the server that scripts/run.sh started (run
# that first, in another terminal), logged in as another member.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build-run}"
MEMBER="${1:-guest2}"
APP_DIR="$BUILD_DIR/app"
if [ ! -x "$APP_DIR/QuibBaduk" ]; then
  echo "Build and start the server first: bash scripts/run.sh" >&2
  exit 1
fi
# The single-instance guard lives in the temporary folder, so the second copy
# gets a folder of its own.
TMPDIR="$(mktemp -d)"
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT
LOGIN_STRING="quibbaduk://127.0.0.1|$MEMBER|QuibId|QuibPs|fsboo|"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  xvfb-run -a "$APP_DIR/QuibBaduk" "$LOGIN_STRING" "$@"
else
  "$APP_DIR/QuibBaduk" "$LOGIN_STRING" "$@"
fi
