#!/usr/bin/env bash
# Builds the Hall of Fame fuzz target with clang (the main build may be g++) and runs it for a
# bounded time.
#   run_hof_fuzz.sh CLANGXX OUTPUT_DIR INCLUDE_DIRS(:-separated) SEED_DIR "OPTIONS" SOURCES...
set -euo pipefail
clangxx=$1 out=$2 includes=$3 seeds=$4 options=$5
shift 5
if ! command -v "$clangxx" >/dev/null 2>&1; then
  echo "clang++ not found: the fuzz target cannot be built (install clang and libclang-rt-14-dev)"
  exit 77
fi
include_flags=()
IFS=: read -ra include_dirs <<<"$includes"
for dir in "${include_dirs[@]}"; do include_flags+=("-I$dir"); done
mkdir -p "$out/corpus"
"$clangxx" -std=c++20 -O1 -g -Wall -Wextra -Werror -fsanitize=fuzzer,address,undefined \
  -fno-sanitize-recover=undefined "${include_flags[@]}" "$@" -o "$out/hof_fuzz"
# shellcheck disable=SC2086  # the options are separate words
# libFuzzer reports a finding with 77 unless told otherwise, which ctest would take for a skip.
exec "$out/hof_fuzz" -error_exitcode=1 $options "$out/corpus" "$seeds"
