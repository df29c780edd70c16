# The local HTTPS service: its private CA and certificate, the demo account with its MariaDB
# database, and the service process (its output goes to DIR/service.log). Sourced by run.sh and test.sh (after lib/mariadb.sh).
#   service_ensure_pki TOP                   make TOP/var/pki/{ca,service}.{crt,key} when missing
#   service_start DIR BUILD DB_DIR TOP       set up and start the service; state and log in DIR,
#                                            the demo account's passwords in DIR/demo-account
#   service_stop DIR                         stop it (no-op when it is not running)

# shellcheck source=process.sh
. "$(dirname "${BASH_SOURCE[0]}")/process.sh"

# The CA that the program trusts (the build setting DESK_EXTRA_CA_FILE defaults to
# TOP/var/pki/ca.crt) and a certificate for localhost and 127.0.0.1 signed by it. Keys are
# owner-only. Safe to call from several processes at once.
service_ensure_pki() {
  local top=$1 pki=$1/var/pki
  # The CA here decides which service the program trusts: whatever the umask, no one but the
  # owner may put another in its place (run.sh keeps var/ so as well).
  mkdir -p "$pki"
  chmod 700 "$top/var"
  (
    flock 9
    if [ ! -s "$pki/ca.crt" ] || [ ! -s "$pki/ca.key" ] \
        || ! openssl x509 -in "$pki/ca.crt" -noout -checkend 2592000 >/dev/null 2>&1; then
      rm -f "$pki/service.crt"
      (umask 077 && openssl req -x509 -new -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes \
        -keyout "$pki/ca.key" -out "$pki/ca.crt" -days 3650 -subj "/CN=Delivery-note desk local CA" \
        -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" \
        >/dev/null 2>&1) || { echo "service: cannot make the CA in $pki" >&2; exit 1; }
    fi
    if [ ! -s "$pki/service.crt" ] || [ ! -s "$pki/service.key" ] \
        || ! openssl verify -CAfile "$pki/ca.crt" "$pki/service.crt" >/dev/null 2>&1 \
        || ! openssl x509 -in "$pki/service.crt" -noout -checkend 2592000 >/dev/null 2>&1; then
      local extensions
      extensions=$(mktemp)
      printf '%s\n' "subjectAltName=DNS:localhost,IP:127.0.0.1" "basicConstraints=critical,CA:FALSE" \
        "keyUsage=critical,digitalSignature" "extendedKeyUsage=serverAuth" >"$extensions"
      (umask 077 && openssl req -new -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes \
          -keyout "$pki/service.key" -out "$pki/service.csr" -subj "/CN=localhost" >/dev/null 2>&1 \
        && openssl x509 -req -in "$pki/service.csr" -CA "$pki/ca.crt" -CAkey "$pki/ca.key" \
          -CAcreateserial -out "$pki/service.crt" -days 825 -extfile "$extensions" >/dev/null 2>&1)
      local rc=$?
      rm -f "$extensions" "$pki/service.csr"
      [ $rc -eq 0 ] || { echo "service: cannot make the service certificate in $pki" >&2; exit 1; }
    fi
    chmod 644 "$pki/ca.crt" "$pki/service.crt"
  ) 9>"$pki/.lock"
}

# The port of the build's service host setting (DESK_SERVICE_HOST, "localhost:8443" by default).
service_port() {
  local build=$1 host
  host=$(sed -n 's/^DESK_SERVICE_HOST:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null)
  host=${host:-localhost:8443}
  case $host in
    localhost:* | 127.0.0.1:*) echo "${host##*:}" ;;
    localhost | 127.0.0.1) echo 443 ;;
    *) echo "service: the build's service host is $host, not this machine; serving on 8443" >&2; echo 8443 ;;
  esac
}

# The demo account's credentials, kept owner-only in FILE: made at the first start, random,
# and the same at every later start. Sets DEMO_ACCOUNT, DEMO_PASSWORD (what the login window
# takes), DEMO_DATABASE and DEMO_DATABASE_PASSWORD (the MariaDB database and user kept for it).
# Letters only: no quoting trouble in SQL, and never one of the sign-in reply's digit markers.
service_demo_credentials() {
  local file=$1
  if [ ! -s "$file" ]; then
    local random
    random=$(openssl rand -base64 96 | LC_ALL=C tr -dc 'A-Za-z') || return 1
    [ ${#random} -ge 36 ] || { echo "service: cannot make random passwords" >&2; return 1; }
    (umask 077 && printf '%s\n' "# The demo account of the local service, made at its first start." \
      "DEMO_ACCOUNT=demo" "DEMO_PASSWORD=${random:0:12}" "DEMO_DATABASE=desk_demo" \
      "DEMO_DATABASE_PASSWORD=${random:12:24}" >"$file.new" && mv "$file.new" "$file") || return 1
  fi
  chmod 600 "$file"
  DEMO_ACCOUNT="" DEMO_PASSWORD="" DEMO_DATABASE="" DEMO_DATABASE_PASSWORD=""
  # shellcheck disable=SC1090
  . "$file"
  if ! [[ $DEMO_DATABASE =~ ^[A-Za-z0-9_]{1,32}$ && $DEMO_DATABASE_PASSWORD =~ ^[A-Za-z0-9]+$ ]]; then
    echo "service: DEMO_DATABASE and DEMO_DATABASE_PASSWORD in $file must be letters, digits (and _)" >&2
    return 1
  fi
}

# The demo account of DIR/demo-account: its database (with the desk's tables) and a user of
# the same name, recorded in the accounts file. Passwords go through standard input only.
service_provision_demo() {
  local dir=$1 bin=$2 db_dir=$3 top=$4
  service_demo_credentials "$dir/demo-account" || return 1
  printf '%s\n' "CREATE DATABASE IF NOT EXISTS \`$DEMO_DATABASE\` DEFAULT CHARACTER SET gbk;" \
    "CREATE USER IF NOT EXISTS '$DEMO_DATABASE'@'127.0.0.1' IDENTIFIED BY '$DEMO_DATABASE_PASSWORD';" \
    "ALTER USER '$DEMO_DATABASE'@'127.0.0.1' IDENTIFIED BY '$DEMO_DATABASE_PASSWORD';" \
    "GRANT ALL PRIVILEGES ON \`$DEMO_DATABASE\`.* TO '$DEMO_DATABASE'@'127.0.0.1';" \
    | mariadb_root "$db_dir" || return 1
  mariadb_apply_schema "$db_dir" "$DEMO_DATABASE" "$top" || return 1
  printf '%s\n%s\n' "$DEMO_PASSWORD" "$DEMO_DATABASE_PASSWORD" \
    | "$bin" add-account --accounts "$dir/accounts" --name "$DEMO_ACCOUNT" \
        --db-host 127.0.0.1 --db-name "$DEMO_DATABASE"
}

# True when the service of DIR has written its port file and answers on PORT.
service_answers() {
  [ -s "$1/port" ] && port_answers "$2"
}

service_start() {
  local dir=$1 build=$2 db_dir=$3 top=$4
  local bin=$build/service/desk_service pki=$top/var/pki
  [ -x "$bin" ] || { echo "service: $bin is not built" >&2; return 1; }
  service_ensure_pki "$top" || return 1
  mkdir -p "$dir" && chmod 700 "$dir"
  service_provision_demo "$dir" "$bin" "$db_dir" "$top" || return 1

  local port
  port=$(service_port "$build")
  if port_answers "$port"; then
    echo "service: port $port on 127.0.0.1 is already in use; stop the service there first" >&2
    return 1
  fi
  rm -f "$dir/port"
  "$bin" serve --cert "$pki/service.crt" --key "$pki/service.key" --port "$port" \
    --port-file "$dir/port" --accounts "$dir/accounts" >>"$dir/service.log" 2>&1 &
  local pid=$!
  echo "$pid" >"$dir/service.pid"
  wait_until_ready "$pid" 100 service_answers "$dir" "$port" && return 0
  echo "service: the service did not come up; see $dir/service.log" >&2
  tail -20 "$dir/service.log" >&2 || true
  return 1
}

service_stop() {
  local dir=$1
  [ -f "$dir/service.pid" ] || return 0
  local pid
  pid=$(cat "$dir/service.pid" 2>/dev/null) || return 0
  rm -f "$dir/service.pid"
  stop_process "$pid"
}
