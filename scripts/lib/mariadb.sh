# A MariaDB server of the desk's own, on 127.0.0.1:3306 with its own data directory and socket.
# Sourced by run.sh and test.sh.
#   mariadb_start DIR [ARG...]   set up DIR on first use, start the server (ARGs go to mariadbd),
#                                wait until it answers
#   mariadb_stop DIR    stop it (no-op when it is not running)
#   mariadb_root DIR    the client as the server's root, over the socket

# shellcheck source=process.sh
. "$(dirname "${BASH_SOURCE[0]}")/process.sh"

mariadb_root() {
  local dir=$1; shift
  mariadb --no-defaults --socket="$dir/mysqld.sock" -uroot --default-character-set=gbk "$@"
}

# True when the server of DIR answers over its socket.
mariadb_answers() {
  mariadb-admin --no-defaults --socket="$1/mysqld.sock" -uroot ping >/dev/null 2>&1
}

mariadb_start() {
  local dir=$1
  shift
  mkdir -p "$dir"
  if [ ! -d "$dir/data/mysql" ]; then
    mariadb-install-db --no-defaults --datadir="$dir/data" --user="$(id -un)" \
      --auth-root-authentication-method=normal --skip-test-db >"$dir/install.log" 2>&1 \
      || { cat "$dir/install.log" >&2; return 1; }
  fi
  if port_answers 3306; then
    echo "mariadb: port 3306 on 127.0.0.1 is already in use; stop the server there first" >&2
    return 1
  fi
  local run_as=()
  [ "$(id -u)" -eq 0 ] && run_as=(--user=root)
  mariadbd --no-defaults "${run_as[@]}" --datadir="$dir/data" --socket="$dir/mysqld.sock" \
    --pid-file="$dir/mysqld.pid" --log-error="$dir/error.log" --port=3306 --bind-address=127.0.0.1 \
    --character-set-server=gbk --collation-server=gbk_chinese_ci --skip-log-bin \
    --innodb-buffer-pool-size=128M --max-connections=500 "$@" &
  wait_until_ready $! 300 mariadb_answers "$dir" && return 0
  echo "mariadb: the server did not come up; see $dir/error.log" >&2
  tail -20 "$dir/error.log" >&2 || true
  return 1
}

mariadb_stop() {
  local dir=$1
  [ -f "$dir/mysqld.pid" ] || return 0
  local pid
  pid=$(cat "$dir/mysqld.pid" 2>/dev/null) || return 0
  stop_process "$pid"
}

# Applies db/schema.sql, converted to GBK, to a database.
mariadb_apply_schema() {
  local dir=$1 database=$2 source_dir=$3
  iconv -f UTF-8 -t GBK "$source_dir/db/schema.sql" | mariadb_root "$dir" "$database"
}
