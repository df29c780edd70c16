#!/usr/bin/env bash
# Seeds for the report engine: the delivery note's own template, as UTF-8 JSON. Usage: SCRIPT DIR
set -euo pipefail
top=$(cd "$(dirname "$0")/../../.." && pwd)
sed -n '/R"json(/,/)json"/p' "$top/report/print_template.cpp" | sed '1d;$d' >"$1/note_template.json"
