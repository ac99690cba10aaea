#!/usr/bin/env bash
# Builds the profile fuzz target with clang (the main build may be g++) and runs it for a
# bounded time.
#   run_fuzz.sh CLANGXX OUTPUT_DIR INCLUDE_DIR SEED_DIR SOURCES...
set -euo pipefail
clangxx=$1 out=$2 include=$3 seeds=$4
shift 4
if ! command -v "$clangxx" >/dev/null 2>&1; then
  echo "clang++ not found: the fuzz target cannot be built (install clang and libclang-rt-14-dev)"
  exit 77
fi
mkdir -p "$out/corpus"
"$clangxx" -std=c++20 -O1 -g -Wall -Wextra -Werror -fsanitize=fuzzer,address,undefined \
  -fno-sanitize-recover=undefined -I"$include" "$@" -o "$out/profile_fuzz"
# libFuzzer reports a finding with 77 unless told otherwise, which ctest would take for a skip.
exec "$out/profile_fuzz" -error_exitcode=1 -runs=200000 -max_total_time=20 -max_len=4096 "$out/corpus" "$seeds"
