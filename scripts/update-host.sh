# Sourced by the scripts that serve an update host on this machine.
#
# start_update_host WORK [ARGUMENT...] starts tests/launcher/fixtures.py on
# WORK/served with the further arguments, its requests in WORK/requests.txt
# and its log in WORK/fixtures.log, and sets FIXTURE_PID, FTP_PORT and
# HTTP_PORT once it listens. The fixtures end when file descriptor 3 closes.
start_update_host() {
  local work="$1"
  shift
  mkfifo "$work/input"
  /usr/bin/python3 tests/launcher/fixtures.py --root "$work/served" --lifetime 3600 "$@" \
    < "$work/input" > "$work/requests.txt" 2> "$work/fixtures.log" &
  FIXTURE_PID=$!
  exec 3> "$work/input"
  for _ in $(seq 100); do
    grep -q '^READY' "$work/requests.txt" && break
    sleep 0.1
  done
  read -r FTP_PORT HTTP_PORT < <(sed -n 's/^READY ftp=\([0-9]*\) http=\([0-9]*\)$/\1 \2/p' \
    "$work/requests.txt")
}
