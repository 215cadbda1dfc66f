#!/usr/bin/env bash
# The instructions the client spends in an idle lobby of the hall server per
# second of its changes, counted by callgrind: a figure that a loaded machine
# doesn't change, beside the share of a core that scripts/idle-cpu.sh reads.
# QUIB_USERS members and QUIB_ROOMS rooms (3000 each by default); counting
# starts once both lists are filled and lasts SECONDS (20). Uses the client
# and server of BUILD_DIR (a release build) on the offscreen platform; the
# profile is kept as callgrind.out in OUT_DIR when that is set. With
# CHAT_ROOM=1 the server opens a chat room for the client first (no lines
# arrive in it): the figure less the lobby's alone is what the open room costs.
# Only the editions with chat rooms open one (scripts/chat-room-idle.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build-rel}"
PORT="${QUIB_PORT:-9995}"
SPAN="${1:-20}"
USERS="${QUIB_USERS:-3000}"
ROOMS="${QUIB_ROOMS:-3000}"
command -v valgrind > /dev/null || { echo "valgrind is missing: bash scripts/install-deps.sh" >&2; exit 1; }

WORK="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$WORK" 2>/dev/null || true
}
trap cleanup EXIT

# The server reads its console commands from a pipe held open here.
mkfifo "$WORK/console"
"$BUILD_DIR/tests/server/QuibTestServer" --hall --port "$PORT" \
  --users "$USERS" --rooms "$ROOMS" < "$WORK/console" > /dev/null &
pids+=($!)
exec 3> "$WORK/console"
cp "$BUILD_DIR/app/QuibBaduk" "$WORK/"
printf '[USER]\r\nAddress=127.0.0.1\r\nPort=%s\r\n' "$PORT" > "$WORK/User.ini"
# Its own temporary folder: a copy running elsewhere holds the usual lock.
QT_QPA_PLATFORM=offscreen QUIB_START_TRACE=1 TMPDIR="$WORK" valgrind --tool=callgrind --instr-atstart=no \
  --callgrind-out-file="$WORK/callgrind.out" "$WORK/QuibBaduk" \
  "quibbaduk://127.0.0.1|guest|QuibId|QuibPs|fsboo|" > /dev/null 2> "$WORK/client.txt" &
CLIENT_PID=$!
pids+=($CLIENT_PID)

for _ in $(seq 600); do
  grep -q 'members-filled' "$WORK/client.txt" && grep -q 'rooms-filled' "$WORK/client.txt" && break
  sleep 0.5
done
grep -q 'rooms-filled' "$WORK/client.txt" || { echo "the lists were not filled" >&2; exit 1; }
if [ "${CHAT_ROOM:-0}" = 1 ]; then
  echo "@guest open 90001 009000 Talk" >&3
  for _ in $(seq 120); do
    grep -q 'room-shown' "$WORK/client.txt" && break
    sleep 0.5
  done
  grep -q 'room-shown' "$WORK/client.txt" ||
    { echo "no chat room was shown: an edition with chat rooms is needed (scripts/chat-room-idle.sh)" >&2; exit 1; }
  sleep 15
fi
sleep 5
TMPDIR="$WORK" callgrind_control -i on "$CLIENT_PID" > /dev/null 2>&1
sleep "$SPAN"
TMPDIR="$WORK" callgrind_control -i off "$CLIENT_PID" > /dev/null 2>&1
TMPDIR="$WORK" callgrind_control -d "$CLIENT_PID" > /dev/null 2>&1
sleep 1
total=$(cat "$WORK"/callgrind.out* | awk '/^totals:/ { s += $2 } END { print s + 0 }')
[ "$total" -gt 0 ] || { echo "callgrind counted nothing" >&2; exit 1; }
awk -v t="$total" -v s="$SPAN" -v u="$USERS" -v r="$ROOMS" 'BEGIN {
  printf "%d members, %d rooms: %.1f million instructions per second of changes\n", u, r, t / s / 1e6 }'
if [ -n "${OUT_DIR:-}" ]; then
  mkdir -p "$OUT_DIR"
  cp "$WORK"/callgrind.out* "$OUT_DIR/"
fi
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
