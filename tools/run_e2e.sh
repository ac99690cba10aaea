#!/usr/bin/env bash
# Runs the end-to-end tests of one preset, one at a time.
#   tools/run_e2e.sh PRESET [CTEST-SELECTION...]   (default: --label-regex e2e)
# A failure counts at its first try. Only a test that wrote down a cause outside the program
# (e2e::NoteOutsideCause: the private X server did not come up, ...) gets up to two more
# tries, so a program fault that shows once in three runs still fails the run. Every
# first-try failure is reported by name, retried or not, and summed up at the end.
set -uo pipefail
cd "$(dirname "$0")/.."
preset=${1:?usage: tools/run_e2e.sh PRESET [CTEST-SELECTION...]}
shift
selection=("$@")
((${#selection[@]})) || selection=(--label-regex e2e)
tries=3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

first_try_failures=()
failures=()

# The test's first failure message: gtest's "file:line: Failure" and the lines after it, or a
# timeout or crash as ctest words it.
failure_summary() {
  local log=$1 line
  line=$(grep -m1 -A3 -E ': Failure$|Failure in test|\*\*\*(Timeout|Exception)|Subprocess aborted' "$log" \
         | tr '\n' ' ' | tr -s ' ' | cut -c1-400)
  echo "${line:-see its output above}"
}

# One try of test number $1; its output is shown, the cause file left for the caller.
run_once() {
  local number=$1 log=$2 cause=$3
  : >"$cause"
  BEMAZE_E2E_OUTSIDE_CAUSE="$cause" ctest --preset "$preset" -I "$number,$number" >"$log" 2>&1
  local status=$?
  cat "$log"
  return $status
}

while read -r number name; do
  log="$work/log" cause="$work/cause"
  run_once "$number" "$log" "$cause" && continue
  echo "e2e first-try failure: $name: $(failure_summary "$log")"
  first_try_failures+=("$name")
  passed=0
  for ((try = 2; try <= tries; ++try)); do
    if [[ ! -s "$cause" ]]; then
      echo "e2e: $name failed for no cause outside the program: not tried again"
      break
    fi
    echo "e2e: $name met a cause outside the program ($(tr '\n' ' ' <"$cause")): try $try of $tries"
    if run_once "$number" "$log" "$cause"; then
      passed=1
      break
    fi
    echo "e2e failure on try $try: $name: $(failure_summary "$log")"
  done
  ((passed)) || failures+=("$name")
done < <(ctest --preset "$preset" -N "${selection[@]}" |
         sed -n 's/^ *Test *#\([0-9]*\): \(.*\)$/\1 \2/p')

echo "e2e ($preset): ${#first_try_failures[@]} first-try failures, ${#failures[@]} failures"
for name in "${first_try_failures[@]}"; do echo "  first-try failure: $name"; done
for name in "${failures[@]}"; do echo "  failed: $name"; done
((${#failures[@]} == 0))
