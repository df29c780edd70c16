#!/usr/bin/env bash
# Seeds for the service's query reading: a sign-in query with GBK bytes. Usage: SCRIPT DIR
set -euo pipefail
printf 'name=%%D5%%C5%%C8%%FD&pass=a%%26b%%3Dc+d%%' >"$1/sign_in"
printf '&&name&name=%%zz&pass=%%4' >"$1/odd"
