#!/usr/bin/env bash
# Builds a libFuzzer target with clang (the main build may be g++), its sources side by side,
# and runs it from its seeds.
#   run_fuzz.sh CLANGXX OUTPUT_DIR NAME INCLUDE_DIRS(:-separated) SEED_DIR "OPTIONS" SOURCES...
set -euo pipefail
clangxx=$1 out=$2 name=$3 includes=$4 seeds=$5 options=$6
shift 6
if ! command -v "$clangxx" >/dev/null 2>&1; then
  echo "clang++ not found: the fuzz target cannot be built (install clang and libclang-rt-14-dev)"
  exit 77
fi
include_flags=()
IFS=: read -ra include_dirs <<<"$includes"
for dir in "${include_dirs[@]}"; do include_flags+=("-I$dir"); done
mkdir -p "$out/corpus" "$out/$name.objects"
flags=(-std=c++20 -O1 -g -Wall -Wextra -Werror -fsanitize=fuzzer,address,undefined
       -fno-sanitize-recover=undefined)
# Each source on a processor of its own, then one link: the test's time is the fuzzing's.
objects=() compiles=()
for source in "$@"; do
  object="$out/$name.objects/${#objects[@]}.o"
  objects+=("$object")
  "$clangxx" "${flags[@]}" "${include_flags[@]}" -c "$source" -o "$object" &
  compiles+=($!)
done
for compile in "${compiles[@]}"; do wait "$compile"; done
"$clangxx" "${flags[@]}" "${objects[@]}" -o "$out/$name"
# libFuzzer reports a finding with 77 unless told otherwise, which ctest would take for a skip.
# shellcheck disable=SC2086  # the options are separate words
exec "$out/$name" -error_exitcode=1 $options "$out/corpus" "$seeds"
