#!/usr/bin/env bash
# Seeds for the sign-in reply: fields as the demo account has them (host, name and password
# between zero bytes), fields next to the markers, and a page that is no reply. Usage: SCRIPT DIR
set -euo pipefail
printf '127.0.0.1\0desk_demo\0AbCdEfGhIjKl' >"$1/demo"
printf 'h4568932\0n_456893\0p523' >"$1/near_markers"
printf '\xca\xfd\xbe\xdd\xbf\xe2\0\xc3\xdc\0' >"$1/marker_halves"
printf '<html><body>maintenance</body></html>' >"$1/html"
