# A MariaDB server of the desk's own, on 127.0.0.1:3306 with its own data directory and socket.
# Sourced by run.sh and test.sh.
#   mariadb_start DIR [ARG...]   set up DIR on first use, start the server (ARGs go to mariadbd),
#                                wait until it answers, and close every door but the owner's
#   mariadb_stop DIR    stop it (no-op when it is not running)
#   mariadb_root DIR    the client as the server's administrator, over the socket
#   mariadb_firm_buffer_pool     the buffer pool size for a firm's server (run.sh)
#
# Who gets in: the administrator is the operating-system user that started the server, and
# only through the socket (unix_socket authentication: no password exists to steal); DIR, which
# holds the data and the socket, is owner-only. No account without a password is left, so
# nothing reaches the server over TCP without one. Statements that carry a password go
# through standard input, never the command line that every user's process list shows.

# shellcheck source=process.sh
. "$(dirname "${BASH_SOURCE[0]}")/process.sh"

mariadb_admin_user() {
  id -un
}

mariadb_root() {
  local dir=$1; shift
  mariadb --no-defaults --socket="$dir/mysqld.sock" -u"$(mariadb_admin_user)" --default-character-set=gbk "$@"
}

# True when the server of DIR answers over its socket (a refused login is an answer too).
mariadb_answers() {
  mariadb-admin --no-defaults --socket="$1/mysqld.sock" -u"$(mariadb_admin_user)" ping >/dev/null 2>&1
}

# The buffer pool for a firm's tables: a quarter of the machine's memory, at least 256 MiB and
# at most 1 GiB. A million delivery-note lines and their customers take about 300 MB, so a
# firm's working set stays in memory without starving the desk beside it. The test server
# keeps 128 MiB: its tables are small.
mariadb_firm_buffer_pool() {
  local kib
  kib=$(awk '/^MemTotal:/ { print $2 }' /proc/meminfo 2>/dev/null) || kib=0
  local mib=$(( ${kib:-0} / 4096 ))
  [ "$mib" -lt 256 ] && mib=256
  [ "$mib" -gt 1024 ] && mib=1024
  echo "${mib}M"
}

# Makes the accounts of DIR's server what the header says. Idempotent; also mends a data
# directory made by earlier versions of this script (root without a password on every host).
mariadb_close_doors() {
  local dir=$1 admin
  admin=$(mariadb_admin_user)
  local client=(mariadb --no-defaults --socket="$dir/mysqld.sock" --batch --skip-column-names)
  # The administrator's own socket login; an older directory has only a root without password.
  local first_login=-u"$admin"
  "${client[@]}" "$first_login" -e 'SELECT 1' >/dev/null 2>&1 || first_login=-uroot
  {
    if [ "$admin" != root ]; then
      echo "CREATE USER IF NOT EXISTS '$admin'@'localhost' IDENTIFIED VIA unix_socket;"
      echo "GRANT ALL PRIVILEGES ON *.* TO '$admin'@'localhost' WITH GRANT OPTION;"
    fi
    echo "ALTER USER 'root'@'localhost' IDENTIFIED VIA unix_socket;"
  } | "${client[@]}" "$first_login" || return 1
  local connect=("${client[@]}" -u"$admin")
  # Every other account without a password (anonymous ones, root on 127.0.0.1, ::1 or the
  # host name), except locked system accounts and roles.
  "${connect[@]}" -e "SELECT CONCAT('DROP USER ', QUOTE(User), '@', QUOTE(Host), ';') FROM mysql.global_priv
      WHERE IFNULL(JSON_VALUE(Priv, '\$.authentication_string'), '') = ''
        AND IFNULL(JSON_VALUE(Priv, '\$.plugin'), 'mysql_native_password')
            IN ('mysql_native_password', 'mysql_old_password', '')
        AND IFNULL(JSON_EXTRACT(Priv, '\$.account_locked'), 'false') <> 'true'
        AND IFNULL(JSON_EXTRACT(Priv, '\$.is_role'), 'false') <> 'true'" \
    | "${connect[@]}"
}

mariadb_start() {
  local dir=$1
  shift
  mkdir -p "$dir"
  chmod 700 "$dir"
  if [ ! -d "$dir/data/mysql" ]; then
    mariadb-install-db --no-defaults --datadir="$dir/data" --user="$(id -un)" \
      --auth-root-authentication-method=socket --skip-test-db >"$dir/install.log" 2>&1 \
      || { cat "$dir/install.log" >&2; return 1; }
  fi
  chmod 700 "$dir/data"
  if port_answers 3306; then
    echo "mariadb: port 3306 on 127.0.0.1 is already in use; stop the server there first" >&2
    return 1
  fi
  local run_as=()
  [ "$(id -u)" -eq 0 ] && run_as=(--user=root)
  # Its start-up chatter goes to the log beside the error log, not to the console.
  mariadbd --no-defaults "${run_as[@]}" --datadir="$dir/data" --socket="$dir/mysqld.sock" \
    --pid-file="$dir/mysqld.pid" --log-error="$dir/error.log" --port=3306 --bind-address=127.0.0.1 \
    --character-set-server=gbk --collation-server=gbk_chinese_ci --skip-log-bin \
    --innodb-buffer-pool-size=128M --max-connections=500 "$@" >>"$dir/console.log" 2>&1 &
  if ! wait_until_ready $! 300 mariadb_answers "$dir"; then
    echo "mariadb: the server did not come up; see $dir/error.log" >&2
    tail -20 "$dir/error.log" >&2 || true
    return 1
  fi
  mariadb_close_doors "$dir" >>"$dir/console.log" 2>&1 \
    || { echo "mariadb: cannot set up its accounts; see $dir/console.log" >&2; return 1; }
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
