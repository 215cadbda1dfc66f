#!/usr/bin/env bash
# The client's start under Xvfb, in milliseconds from the moment the program
# is started: the first window painted, and the lobby's two lists filled
# (their last pages applied) from the hall server with QUIB_USERS members and
# QUIB_ROOMS rooms (3000 each by default). Uses the client and server of
# BUILD_DIR (a release build, e.g. cmake -B build-rel -DCMAKE_BUILD_TYPE=Release);
# RUNS starts (5 by default) after one start that warms the caches, and
# prints each start and the median. With INSTRUCTIONS=1 it also starts the
# client once under callgrind and counts the instructions up to the first
# window and up to both lists filled: a figure that a loaded machine doesn't
# change.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build-rel}"
PORT="${QUIB_PORT:-9996}"
USERS="${QUIB_USERS:-3000}"
ROOMS="${QUIB_ROOMS:-3000}"
RUNS="${RUNS:-5}"
SCREEN_NUMBER="${QUIB_DISPLAY:-97}"

WORK="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT

Xvfb ":$SCREEN_NUMBER" -screen 0 1366x768x24 -nolisten tcp > /dev/null 2>&1 &
pids+=($!)
"$BUILD_DIR/tests/server/QuibTestServer" --hall --port "$PORT" \
  --users "$USERS" --rooms "$ROOMS" < /dev/null > /dev/null &
pids+=($!)
for _ in $(seq 100); do
  (exec 3<> "/dev/tcp/127.0.0.1/$PORT") 2> /dev/null && break
  sleep 0.1
done

# The client's own temporary folder: a copy running elsewhere on the machine
# holds the single-instance lock of the usual one.
cp "$BUILD_DIR/app/QuibBaduk" "$WORK/"
printf '[USER]\r\nAddress=127.0.0.1\r\nPort=%s\r\n' "$PORT" > "$WORK/User.ini"

# One start: prints "first-window rooms-filled members-filled" in ms.
start_once() {
  local log="$WORK/trace.txt" t0 client
  : > "$log"
  t0=$(date +%s%3N)
  DISPLAY=":$SCREEN_NUMBER" QT_QPA_PLATFORM=xcb QUIB_START_TRACE=1 TMPDIR="$WORK" "$WORK/QuibBaduk" \
    "quibbaduk://127.0.0.1|guest|QuibId|QuibPs|fsboo|" > /dev/null 2> "$log" &
  client=$!
  for _ in $(seq 300); do
    grep -q 'members-filled' "$log" && grep -q 'rooms-filled' "$log" && break
    sleep 0.1
  done
  kill "$client" 2>/dev/null || true
  wait "$client" 2>/dev/null || true
  awk -v t0="$t0" '$1 == "start-trace" { at[$2] = $3 - t0 }
    END {
      if (!("first-window" in at) || !("rooms-filled" in at) || !("members-filled" in at)) {
        print "no trace"; exit 1 }
      print at["first-window"], at["rooms-filled"], at["members-filled"] }' "$log"
}

start_once > /dev/null || { echo "the client gave no start-up trace" >&2; exit 1; }
results="$WORK/results.txt"
for run in $(seq "$RUNS"); do
  start_once | tee -a "$results" | awk -v r="$run" '{
    printf "start %d: first window %d ms, rooms %d ms, members %d ms\n", r, $1, $2, $3 }'
done
sort -n -k1 "$results" | awk -v n="$RUNS" 'NR == int((n + 1) / 2) { w = $1 } END {
  printf "median first window: %d ms\n", w }'
awk '{ print ($2 > $3 ? $2 : $3) }' "$results" | sort -n | awk -v n="$RUNS" -v u="$USERS" \
  -v r="$ROOMS" 'NR == int((n + 1) / 2) {
  printf "median lists filled (%d members, %d rooms): %d ms\n", u, r, $1 }'

if [ "${INSTRUCTIONS:-0}" = 1 ]; then
  command -v valgrind > /dev/null || { echo "valgrind is missing: bash scripts/install-deps.sh" >&2; exit 1; }
  log="$WORK/trace.txt"
  : > "$log"
  DISPLAY=":$SCREEN_NUMBER" QT_QPA_PLATFORM=xcb QUIB_START_TRACE=1 TMPDIR="$WORK" \
    valgrind --tool=callgrind --callgrind-out-file="$WORK/start.out" "$WORK/QuibBaduk" \
    "quibbaduk://127.0.0.1|guest|QuibId|QuibPs|fsboo|" > /dev/null 2> "$log" &
  client=$!
  pids+=($client)
  for mark in first-window lists; do
    for _ in $(seq 1200); do
      if [ "$mark" = lists ]; then
        grep -q 'members-filled' "$log" && grep -q 'rooms-filled' "$log" && break
      else
        grep -q "$mark" "$log" && break
      fi
      sleep 0.05
    done
    TMPDIR="$WORK" callgrind_control -d "$client" > /dev/null 2>&1
  done
  kill "$client" 2>/dev/null || true
  wait "$client" 2>/dev/null || true
  # Each dump holds what ran since the one before it.
  first=$(awk '/^totals:/ { print $2 }' "$WORK/start.out.1")
  rest=$(awk '/^totals:/ { print $2 }' "$WORK/start.out.2")
  awk -v a="$first" -v b="$rest" 'BEGIN {
    printf "instructions to the first window: %.0f million, to the lists filled: %.0f million\n",
      a / 1e6, (a + b) / 1e6 }'
fi
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
