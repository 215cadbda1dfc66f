#!/usr/bin/env bash
# Shows how the client looks without playing, on a screen of 1366 x 768.
# For the English, Korean and engine editions it builds the client, starts
# the loopback test server and the client under Xvfb, drives them from the
# server's console and writes PNG pictures of the lobby, the game room with
# the 30-move game, the counting, the result banner and the negotiation
# dialog into build-run/screenshots/. Then the drawn-window tests open every
# other window of the client, the launcher and the updater in the English and
# Korean editions and save a picture of each there too, named after its row
# (EDITION-CLASS.png). Every program runs with a home folder of its own.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" != "--scene" ]; then
  bash scripts/install-deps.sh
  OUT_DIR="$PWD/build-run/screenshots"
  mkdir -p "$OUT_DIR"
  # edition, build folder and the member it logs in as (engine accounts begin with "ai")
  for edition in "quibeng build-run guest" "quibbaduk build-kor guest" "quibaieng build-engine aiguest"; do
    read -r site build member <<<"$edition"
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIB_BENCH=OFF \
      -DQUIB_SITE_NAME="$site" >/dev/null
    cmake --build "$build" --parallel "${QUIB_JOBS:-$(nproc)}" --target QuibBaduk QuibTestServer QuibScreenGrab
    xvfb-run -a -s "-screen 0 1366x768x24" bash "$0" --scene "$site" "$build" "$member" "$OUT_DIR"
  done

  # Every window of the table tests, each made in both editions by the English build.
  tests=(app_tst_drawn_lobby app_tst_drawn_game app_tst_drawn_review app_tst_drawn_community
    launcher_tst_drawnwindows updater_tst_drawnwindows)
  cmake --build build-run --parallel "${QUIB_JOBS:-$(nproc)}" --target "${tests[@]}"
  home="$(mktemp -d)"
  trap 'rm -rf "$home"' EXIT
  for t in "${tests[@]}"; do
    # A failed check is the tests' to report; the pictures are taken all the same.
    HOME="$home" QUIB_SHOTS_DIR="$OUT_DIR" QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="qt.qpa.*=false" \
      "build-run/tests/$t" -silent >/dev/null 2>&1 || echo "$t reported faults; see ctest -R $t"
  done
  echo "Pictures in $OUT_DIR:"
  ls "$OUT_DIR"
  exit 0
fi

# One edition under one X server: --scene SITE BUILD MEMBER OUT_DIR.
site="$2"
build="$3"
member="$4"
out="$5"
port=$((20000 + RANDOM % 20000))
work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# The server's console is a pipe that this script writes commands into.
mkfifo "$work/console"
"$build/tests/server/QuibTestServer" --hall --port "$port" --users 60 --rooms 40 \
  <"$work/console" >"$work/server.log" 2>&1 &
pids+=($!)
exec 3>"$work/console"
console() { echo "$*" >&3; sleep "${PAUSE:-2}"; }

# A client from a program folder, temporary folder and home folder of its
# own, so its single-instance guard, User.ini and settings are its own.
start_client() {
  local who="$1" display="$2" dir="$work/client-$1"
  mkdir -p "$dir/tmp"
  ln -f "$build/app/QuibBaduk" "$dir/QuibBaduk" 2>/dev/null || cp -f "$build/app/QuibBaduk" "$dir/QuibBaduk"
  printf '[USER]\r\nAddress=127.0.0.1\r\nPort=%s\r\n' "$port" >"$dir/User.ini"
  mkdir -p "$dir/home"
  DISPLAY="$display" TMPDIR="$dir/tmp" HOME="$dir/home" QT_QPA_PLATFORM=xcb \
    "$dir/QuibBaduk" "quibbaduk://127.0.0.1|$who|QuibId|QuibPs|fsboo|" >"$dir/client.log" 2>&1 &
  pids+=($!)
}

shot() {
  sleep 1.5
  "$build/tests/server/QuibScreenGrab" "$out/$site-$1.png"
  echo "wrote $out/$site-$1.png"
}

# The opponent plays on an X server of its own, so only this member's windows show.
Xvfb :$((port % 1000 + 500)) -screen 0 1366x768x24 >/dev/null 2>&1 &
pids+=($!)
sleep 1
start_client "$member" "$DISPLAY"
start_client kim ":$((port % 1000 + 500))"
sleep 8

shot lobby
console "@$member seat 30 black"
console "@kim seat 30 white"
console "@$member open 30"
PAUSE=4 console "@kim open 30"
shot room
console "state 30 4"
shot counting
console "state 30 1"
PAUSE=3 console "send 5 41 |1|30|2|"
shot banner

# The negotiation: kim's challenge reaches this member as an offer, whose Ok
# (Enter on its default button) opens the negotiation dialog.
console "challenge kim $member"
offer=""
for _ in $(seq 20); do
  for id in $(xdotool search --onlyvisible --classname QuibBaduk 2>/dev/null); do
    if xdotool getwindowgeometry "$id" | grep -q "Geometry: 396x68"; then offer="$id"; fi
  done
  [ -n "$offer" ] && break
  sleep 0.5
done
if [ -n "$offer" ]; then
  xdotool windowfocus "$offer" key Return || true
  sleep 3
fi
shot negotiation
