#!/usr/bin/env bash
# Starts the engine edition against the server that scripts/run.sh started (run
# that first, in another terminal): a client whose games GNU Go plays, logged
# in as an engine account (the test server puts ids beginning with "ai" in the
# engine group).
set -euo pipefail
cd "$(dirname "$0")/.."
MEMBER="${1:-aibot}"
shift || true
QUIB_EDITION="${QUIB_ENGINE_SITE:-quibaieng}" EDITION_BUILD_DIR="${ENGINE_BUILD_DIR:-build-engine}" \
  exec bash scripts/edition-client.sh "$MEMBER" "$@"
