#!/usr/bin/env bash
# Seeds for ini.ini: the program's own file and one with odd lines. Usage: SCRIPT DIR
set -euo pipefail
printf '[\xca\xc7\xb7\xf1\xd7\xa2\xb2\xe1\xbf\xd8\xbc\xfe]\r\n\xd7\xb4\xcc\xac=1\r\n[s]\r\nk=v\r\n' >"$1/program"
printf 'sk\n[ S ]\n K = old \n\n[s]\nk=second\n[unclosed\n=\nk\0x=y\n' >"$1/odd"
