#!/usr/bin/env bash
# The share of one core that the client spends in an idle lobby of the hall
# server: QUIB_USERS members and QUIB_ROOMS rooms (3000 each by default) that
# change as the server changes them, read from /proc over SECONDS (30) after
# the lists have loaded. Uses the client and server of BUILD_DIR (a release
# build, e.g. cmake -B build-rel -DCMAKE_BUILD_TYPE=Release) on the offscreen
# platform. It also prints the client's resident memory then, and with
# MEMORY_DETAIL=1 where it lies: the heap, each library and font, the rest.
# With CHAT_ROOM=1 the server opens a chat room for the client first, in the
# editions that have chat rooms (scripts/chat-room-idle.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build-rel}"
PORT="${QUIB_PORT:-9997}"
SPAN="${1:-30}"
USERS="${QUIB_USERS:-3000}"
ROOMS="${QUIB_ROOMS:-3000}"

APP_DIR="$(mktemp -d)"
# The server reads its console commands from a pipe held open here.
mkfifo "$APP_DIR/console"
"$BUILD_DIR/tests/server/QuibTestServer" --hall --port "$PORT" \
  --users "$USERS" --rooms "$ROOMS" < "$APP_DIR/console" > /dev/null &
SERVER_PID=$!
exec 3> "$APP_DIR/console"
cp "$BUILD_DIR/app/QuibBaduk" "$APP_DIR/"
printf '[USER]\r\nAddress=127.0.0.1\r\nPort=%s\r\n' "$PORT" > "$APP_DIR/User.ini"
# Its own temporary folder: a copy running elsewhere holds the usual lock.
QT_QPA_PLATFORM=offscreen QUIB_START_TRACE=1 TMPDIR="$APP_DIR" "$APP_DIR/QuibBaduk" \
  "quibbaduk://127.0.0.1|guest|QuibId|QuibPs|fsboo|" > /dev/null 2> "$APP_DIR/client.txt" &
CLIENT_PID=$!
trap 'kill $CLIENT_PID $SERVER_PID 2>/dev/null || true; rm -rf "$APP_DIR"' EXIT

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
sleep 20
if [ "${CHAT_ROOM:-0}" = 1 ]; then
  echo "@guest open 90001 009000 Talk" >&3
  sleep 5
  grep -q 'room-shown' "$APP_DIR/client.txt" ||
    { echo "no chat room was shown: an edition with chat rooms is needed (scripts/chat-room-idle.sh)" >&2; exit 1; }
  sleep 10
fi
client0=$(ticks $CLIENT_PID)
server0=$(ticks $SERVER_PID)
sleep "$SPAN"
client1=$(ticks $CLIENT_PID)
server1=$(ticks $SERVER_PID)
HZ=$(getconf CLK_TCK)
awk -v a="$client0" -v b="$client1" -v c="$server0" -v d="$server1" -v hz="$HZ" -v s="$SPAN" \
  -v u="$USERS" -v r="$ROOMS" 'BEGIN {
    printf "%d members, %d rooms over %d s: client %.2f%% of a core, server %.2f%%\n",
      u, r, s, 100 * (b - a) / hz / s, 100 * (d - c) / hz / s }'
rss_kb=$(awk '/^VmRSS:/ { print $2 }' "/proc/$CLIENT_PID/status")
echo "client memory: $((rss_kb / 1024)) MB resident ($((rss_kb)) kB)"
if [ "${MEMORY_DETAIL:-0}" = 1 ]; then
  awk '/^[0-9a-f]+-[0-9a-f]+ / { name = (NF >= 6 ? $6 : "[anonymous]") }
    /^Rss:/ { rss[name] += $2 }
    END { for (n in rss) if (rss[n] >= 256) printf "%8d kB  %s\n", rss[n], n }' \
    "/proc/$CLIENT_PID/smaps" | sort -rn | head -40
fi
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
