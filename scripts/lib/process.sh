# Waiting for and stopping the servers the scripts start. Sourced by lib/mariadb.sh and
# lib/service.sh.
#   port_answers PORT                  true when something accepts connections on 127.0.0.1:PORT
#   wait_until_ready PID TRIES CMD...  run CMD every 0.1 s until it succeeds; fail after TRIES
#                                      tries, or at once when process PID has ended
#   stop_process PID                   ask PID to end, wait up to 10 s, then kill it

port_answers() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

wait_until_ready() {
  local pid=$1 tries=$2
  shift 2
  for _ in $(seq 1 "$tries"); do
    "$@" && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

stop_process() {
  local pid=$1
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null || true
}
