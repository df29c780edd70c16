#!/usr/bin/env bash
# Installs what is missing, builds what it runs, starts the desk's MariaDB (its data kept in
# var/mariadb between runs) and the local sign-in service with the demo account, and starts
# the program. Both servers stop when the program ends. Without a display it starts a virtual
# one (Xvfb). The build's and the servers' output goes to their logs under var/; the console
# shows where things are and how to sign in.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
build=$(realpath -m "${DESK_BUILD_DIR:-$top/build}")  # the servers start from other directories
var=$top/var

bash "$here/setup.sh"
mkdir -p "$var" && chmod 700 "$var"
echo "run: building the program (log: $var/build.log)"
{
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    && cmake --build "$build" --target desk regsvr32 gregn6 desk_service
} >"$var/build.log" 2>&1 || { tail -30 "$var/build.log" >&2; echo "run: the build failed; see $var/build.log" >&2; exit 1; }

# shellcheck source=lib/mariadb.sh
. "$here/lib/mariadb.sh"
# shellcheck source=lib/service.sh
. "$here/lib/service.sh"

xvfb_pid=""
cleanup() {
  service_stop "$var/service" || true
  mariadb_stop "$var/mariadb" || true
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

desk=$build/bin/desk
if [ ! -x "$desk" ]; then
  desk=$(find "$build" -type f -name desk -perm -u+x -print -quit)
fi
if [ -z "$desk" ] || [ ! -x "$desk" ]; then
  echo "run: the program 'desk' was not built in $build" >&2
  exit 1
fi

# The firm's records live here: a buffer pool that holds its tables (lib/mariadb.sh).
mariadb_start "$var/mariadb" --innodb-buffer-pool-size="$(mariadb_firm_buffer_pool)"
service_start "$var/service" "$build" "$var/mariadb" "$top"

if [ -z "${DISPLAY:-}" ]; then
  display=99
  while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
  Xvfb ":$display" -screen 0 1600x1000x24 -nolisten tcp >"$var/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 100); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "run: Xvfb did not start; see $var/xvfb.log" >&2; exit 1; }
    sleep 0.1
  done
  export DISPLAY=":$display"
  echo "run: no display was set, so the program runs on a virtual one (Xvfb $DISPLAY): its windows"
  echo "     are not on your screen. A screenshot: DISPLAY=$DISPLAY import -window root shot.png"
fi

# service_start has set DEMO_ACCOUNT and DEMO_PASSWORD from the owner-only file it keeps them in.
echo "run: the local service is at https://localhost:$(cat "$var/service/port"); the database keeps its data in $var/mariadb"
echo "run: sign in with account \"$DEMO_ACCOUNT\" and password \"$DEMO_PASSWORD\" (kept in $var/service/demo-account)"

status=0
"$desk" || status=$?
exit "$status"
