#!/usr/bin/env bash
# Builds one fuzz target with clang (libFuzzer, address and undefined-behaviour sanitizers)
# and runs it briefly from its seeds.
# Usage: run_fuzz.sh SOURCE_DIR WORK_DIR SECONDS SEED_SCRIPT SOURCE... [-- EXTRA_COMPILER_ARGS...]
set -euo pipefail
src=$1 work=$2 seconds=$3 seeds=$4
shift 4
sources=() extra=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do sources+=("$src/$1"); shift; done
[ $# -gt 0 ] && shift && extra=("$@")
name=$(basename "$work")
mkdir -p "$work/corpus"
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  -I "$src" "${sources[@]}" "${extra[@]}" -o "$work/$name"
[ -z "$seeds" ] || bash "$src/tests/fuzz/$seeds" "$work/corpus"
"$work/$name" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 "$work/corpus"
