#!/usr/bin/env bash
# One command from a fresh clone to every test, in the normal and the sanitizer build, and the
# package and the benchmarks in the optimised one. Exits non-zero if anything fails; ends with
# how long each phase took.
#
# Each preset defines the tests it runs (BEMAZE_TEST_LABELS in CMakePresets.json) and builds
# only those: default unit, fuzz, end-to-end and the web page's, asan unit and end-to-end,
# release the package, the click soaks, the poor networks and the benchmarks. The soaks and the networks mostly wait, so they run
# side by side beside the other builds, the unit tests and the end-to-end tests' lanes
# (tools/run_e2e.sh); the end-to-end tests marked alone and the benchmarks, which measure, run
# last with nothing beside them.
set -uo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

phase_names=() phase_seconds=() phase_results=()
status=0
record_phase() {  # NAME SECONDS EXIT-STATUS
  phase_names+=("$1") phase_seconds+=("$2")
  if (($3 == 0)); then phase_results+=(passed); else phase_results+=(FAILED) status=1; fi
}
# phase NAME COMMAND...: runs the command as one timed phase; a failure fails the run.
phase() {
  local name=$1 start=$SECONDS result=0
  shift
  echo "=== $name"
  "$@" || result=$?
  record_phase "$name" $((SECONDS - start)) $result
  return $result
}
phase_table() {
  echo
  printf '%-40s %7s  %s\n' "Phase" "Seconds" "Result"
  for i in "${!phase_names[@]}"; do
    printf '%-40s %7d  %s\n' "${phase_names[i]}" "${phase_seconds[i]}" "${phase_results[i]}"
  done
  printf '%-40s %7d  %s\n' "total" "$SECONDS" "$( ((status == 0)) && echo passed || echo FAILED)"
}

# Phases in the background: each one's output is kept and shown when it is joined, and its time
# is its own, from its start to its end. start_background_phase KEY NAME COMMAND...; then
# join_background_phase KEY.
background_dir=$(mktemp -d)
trap 'rm -rf "$background_dir"; phase_table' EXIT
declare -A background_names background_starts background_pids
start_background_phase() {
  local key=$1 name=$2
  shift 2
  background_names[$key]=$name background_starts[$key]=$SECONDS
  echo "=== $name (in the background)"
  { "$@"; echo "$? $SECONDS" >"$background_dir/$key.end"; } >"$background_dir/$key.log" 2>&1 &
  background_pids[$key]=$!
}
join_background_phase() {
  local key=$1 result end
  wait "${background_pids[$key]}"
  read -r result end <"$background_dir/$key.end" || { result=1 end=$SECONDS; }
  echo "=== ${background_names[$key]}: its output"
  cat "$background_dir/$key.log"
  record_phase "${background_names[$key]} (in the background)" \
    $((end - background_starts[$key])) "$result"
}

phase "packages" tools/setup.sh --test --web
phase "build release" tools/setup.sh release
((status == 0)) || exit 1
start_background_phase soaks "release: click soaks" ctest --preset release -j 2 --label-regex soak
# Whole games of the room server over poor networks, in namespaces of their own: they mostly
# wait (delay, a cut of 30 s), so they too run beside everything else, all three at once.
start_background_phase networks "release: poor networks" ctest --preset release -j 3 --label-regex network

# The two debug builds side by side: each one's linking and slowest files leave processors
# idle that the other one uses.
for preset in default asan; do
  start_background_phase "build-$preset" "build $preset" tools/setup.sh "$preset"
done
built=1
for preset in default asan; do join_background_phase "build-$preset"; done
((status == 0)) || built=0
if ((built)); then
  for preset in default asan; do
    phase "$preset: all but end-to-end" ctest --preset "$preset" -j "$jobs" --label-exclude 'e2e|web'
  done
fi
((built)) || { join_background_phase soaks; join_background_phase networks; exit 1; }

# Side by side in lanes, each on an X server of its own, while the soaks end; then the tests
# that must have the machine to themselves, one at a time. Only a failure with a cause outside
# the program is tried again, and every first try that fails is reported.
for preset in default asan; do
  phase "$preset: end-to-end in lanes" tools/run_e2e.sh "$preset" --label-regex e2e --label-exclude alone
done
join_background_phase soaks
join_background_phase networks
for preset in default asan; do
  phase "$preset: end-to-end alone" tools/run_e2e.sh "$preset" --label-regex alone
done
# The web page: built once (Emscripten; not beside the unit tests, some of which time a
# sound device's answer), then its tests in one chromium, with nothing beside them (they time
# the flip's frames and the idle tab); the default build defines them (label web), and a
# default build without them fails this phase rather than passing it with nothing run.
web_tests() {
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error) &&
    ctest --preset default --label-regex '^web$' --no-tests=error
}
phase "web: build the page" tools/web.sh --build-only
phase "web: the page in chromium" web_tests
phase "release: package" ctest --preset release --label-regex package
phase "release: benchmarks" ctest --preset release --label-regex bench --label-exclude 'soak|network'
exit $status
