#!/usr/bin/env bash
# Installs what is missing, builds, starts a throwaway MariaDB and the local service, runs
# every test with CTest, and stops both servers on every way out.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
build=$(realpath -m "${DESK_BUILD_DIR:-$top/build}")  # the servers start from other directories

bash "$here/setup.sh"
# DESK_CMAKE_ARGS adds configure options, e.g. a sanitizer build (cmake/ProjectOptions.cmake).
# shellcheck disable=SC2086
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${DESK_CMAKE_ARGS:-} >/dev/null
cmake --build "$build"

# shellcheck source=lib/mariadb.sh
. "$here/lib/mariadb.sh"
# shellcheck source=lib/service.sh
. "$here/lib/service.sh"

test_root=$build/test-run
db_dir=$test_root/mariadb
rm -rf "$db_dir"
mkdir -p "$test_root"

cleanup() {
  service_stop "$test_root/service" || true
  mariadb_stop "$db_dir" || true
}
trap cleanup EXIT INT TERM

mariadb_start "$db_dir" --sql-mode=''  # not strict: every desk session makes itself strict
admin_password=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')
# Through standard input: a command line shows in every user's process list.
printf '%s\n' "CREATE USER 'desk_admin'@'127.0.0.1' IDENTIFIED BY '$admin_password';" \
  "GRANT ALL PRIVILEGES ON *.* TO 'desk_admin'@'127.0.0.1' WITH GRANT OPTION;" | mariadb_root "$db_dir"
export DESK_TEST_DB_ADMIN=desk_admin DESK_TEST_DB_ADMIN_PASSWORD=$admin_password
export DESK_TEST_DB_SOCKET=$db_dir/mysqld.sock
export DESK_SOURCE_DIR=$top DESK_BUILD_DIR=$build
# Read only by sanitizer builds: what system libraries do that is none of ours.
export LSAN_OPTIONS=suppressions=$top/tests/sanitizers/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}
# Qt starts helper processes by forking the multi-threaded tests; the children only exec.
export TSAN_OPTIONS=suppressions=$top/tests/sanitizers/tsan.supp:die_after_fork=0${TSAN_OPTIONS:+:$TSAN_OPTIONS}
# Undefined behaviour fails the test that meets it instead of passing with a line in its log.
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}

service_start "$test_root/service" "$build" "$db_dir" "$top"

cd "$build"
# The benchmarks first, one at a time, showing only their ratios; then every test.
bench_rc=0
ctest -L bench --timeout 600 -V >"$test_root/bench.log" 2>&1 || bench_rc=$?
grep -E '^[0-9]+: (RATIO|TIME)|[0-9]+% tests passed|\*\*\*Failed' "$test_root/bench.log" || true
[ "$bench_rc" -eq 0 ] || { echo "benchmarks failed; see $test_root/bench.log" >&2; exit "$bench_rc"; }
ctest -LE bench --output-on-failure -j "$(nproc)" --timeout 600
