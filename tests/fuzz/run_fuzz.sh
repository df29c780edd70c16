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
# AddressSanitizer keeps freed memory and its shadow mapped instead of handing pages back to
# the system every few seconds: the checks are the same, and fuzzers running side by side no
# longer stall each other on page-table work (several times more runs a second on eight cores).
export ASAN_OPTIONS=allocator_release_to_os_interval_ms=-1:clear_shadow_mmap_threshold=1099511627776${ASAN_OPTIONS:+:$ASAN_OPTIONS}
"$work/$name" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 "$work/corpus"
