#!/usr/bin/env bash
# Seeds for the GBK conversion: GBK text with a pair whose second byte is a backslash, byte 80,
# broken pairs, and UTF-8 with "€", an emoji and a CJK Extension B character. Usage: SCRIPT DIR
set -euo pipefail
printf '\xcb\xcd\xbb\xf5\xb5\xa5\x81\x5c\x27A' >"$1/gbk"
printf '\x80\x31\x81\xff\x81' >"$1/gbk-broken"
printf '\xe2\x82\xac1 \xf0\x9f\x98\x80 \xf0\xa0\x80\x80 \xe9\x80\x81\xe8\xb4\xa7' >"$1/utf8"
printf 'a\xe4b\xc0\xaf\xed\xa0\x80' >"$1/utf8-broken"
