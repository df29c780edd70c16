#!/usr/bin/env bash
# Seeds for the text routines: a real scrambled text and the marker example. Usage: SCRIPT DIR
set -euo pipefail
printf '65O-372519O745038O' >"$1/scrambled"
printf '\xb0\xe6\xb1\xbe\xa1\xbe\xb0\xe6\xb1\xbe\xba\xc5\x31\x2e\x32\xa1\xbf\x00\xa1\xbe\xb0\xe6\xb1\xbe\xba\xc5\x00\xa1\xbf' >"$1/markers"
