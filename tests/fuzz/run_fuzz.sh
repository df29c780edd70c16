#!/usr/bin/env bash
# Builds the text-routine fuzz target with clang (libFuzzer, address and undefined-behaviour
# sanitizers) and runs it briefly. Usage: run_fuzz.sh SOURCE_DIR WORK_DIR SECONDS
set -euo pipefail
src=$1 work=$2 seconds=${3:-20}
mkdir -p "$work/corpus"
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  -I "$src" "$src/tests/fuzz/text_routines_fuzz.cpp" "$src/app/login/scrambler.cpp" "$src/app/login/markers.cpp" \
  -o "$work/text_routines_fuzz"
# Seeds: a real scrambled text and the marker example.
printf '65O-372519O745038O' >"$work/corpus/scrambled"
printf '\xb0\xe6\xb1\xbe\xa1\xbe\xb0\xe6\xb1\xbe\xba\xc5\x31\x2e\x32\xa1\xbf\x00\xa1\xbe\xb0\xe6\xb1\xbe\xba\xc5\x00\xa1\xbf' >"$work/corpus/markers"
"$work/text_routines_fuzz" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 "$work/corpus"
