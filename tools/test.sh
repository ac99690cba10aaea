#!/usr/bin/env bash
# One command from a fresh clone to every test, in the normal and the sanitizer build, and the
# package and the benchmarks in the optimised one. Exits non-zero if anything fails; ends with
# how long each phase took.
set -uo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

phase_names=() phase_seconds=() phase_results=()
status=0
# phase NAME COMMAND...: runs the command as one timed phase; a failure fails the run.
phase() {
  local name=$1 start=$SECONDS result=passed
  shift
  echo "=== $name"
  "$@" || { result=FAILED; status=1; }
  phase_names+=("$name") phase_seconds+=($((SECONDS - start))) phase_results+=("$result")
}
phase_table() {
  echo
  echo "Phase                          Seconds  Result"
  for i in "${!phase_names[@]}"; do
    printf '%-30s %7d  %s\n' "${phase_names[i]}" "${phase_seconds[i]}" "${phase_results[i]}"
  done
  printf '%-30s %7d  %s\n' "total" "$SECONDS" "$( ((status == 0)) && echo passed || echo FAILED)"
}
trap phase_table EXIT

# Each preset defines the tests it runs (BEMAZE_TEST_LABELS in CMakePresets.json) and builds
# only those: default unit, fuzz and end-to-end, asan unit and end-to-end, release the package
# and the benchmarks.
phase "packages" tools/setup.sh --test
for preset in default asan release; do
  phase "build $preset" tools/setup.sh "$preset"
done
((status == 0)) || exit 1

for preset in default asan; do
  phase "$preset: unit and fuzz" ctest --preset "$preset" -j "$jobs" --label-exclude e2e
  # Side by side in lanes, each on an X server of its own; only a failure with a cause outside
  # the program is tried again, and every first try that fails is reported.
  phase "$preset: end-to-end" tools/run_e2e.sh "$preset"
done
phase "release: package" ctest --preset release --label-regex package
phase "release: benchmarks" ctest --preset release --label-regex bench
exit $status
