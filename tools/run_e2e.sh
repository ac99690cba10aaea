#!/usr/bin/env bash
# Runs the end-to-end tests of one preset side by side, each on an X server of its own.
#   tools/run_e2e.sh PRESET [CTEST-SELECTION...]   (default: --label-regex e2e)
# BEMAZE_E2E_LANES tests run at once (default: one per processor); a test marked ALONE in its
# CMake file (it loads the machine on purpose) runs with none beside it.
# A failure counts at its first try. Only a test that wrote down a cause outside the program
# (e2e::NoteOutsideCause: the private X server did not come up, ...) gets up to two more
# tries, one at a time, so a program fault that shows once in three runs still fails the run.
# Every first-try failure is reported by name, retried or not, and summed up at the end.
set -uo pipefail
cd "$(dirname "$0")/.."
preset=${1:?usage: tools/run_e2e.sh PRESET [CTEST-SELECTION...]}
shift
selection=("$@")
((${#selection[@]})) || selection=(--label-regex e2e)
lanes=${BEMAZE_E2E_LANES:-$(nproc)}
tries=3
# Where ctest keeps the last run's logs: every preset's build folder is build/<preset>.
results=build/$preset/Testing/Temporary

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

# The causes outside the program that the test wrote down in its output.
outside_causes() { grep '^outside cause: ' "$1" | sed 's/^outside cause: //' | tr '\n' ' '; }

# What ctest's log of the last run holds of one test: its output and ctest's verdict.
output_of() {
  awk -v name="$1" '
    $0 ~ /^[0-9]+\/[0-9]+ Testing: / { sub(/^[0-9]+\/[0-9]+ Testing: /, ""); inside = ($0 == name); next }
    inside && /^"/ && / end time: / { inside = 0 }
    inside' "$results/LastTest.log"
}

# One more try of test number $1, alone; its output is shown.
run_again() {
  local number=$1 log=$2
  ctest --preset "$preset" --output-on-failure -I "$number,$number" >"$log" 2>&1
  local status=$?
  cat "$log"
  return $status
}

rm -f "$results/LastTestsFailed.log"
ctest --preset "$preset" --output-on-failure --no-tests=error -j "$lanes" "${selection[@]}"
status=$?

# LastTestsFailed.log: a line "number:name" for each test that failed. Their outputs are kept
# before any try again writes a log of its own.
failed=()
[[ -f $results/LastTestsFailed.log ]] && mapfile -t failed <"$results/LastTestsFailed.log"
if ((status != 0 && ${#failed[@]} == 0)); then
  echo "e2e ($preset): ctest failed (status $status) without naming a failed test"
  exit 1
fi
for index in "${!failed[@]}"; do output_of "${failed[index]#*:}" >"$work/first-try-$index"; done

for index in "${!failed[@]}"; do
  number=${failed[index]%%:*} name=${failed[index]#*:}
  log="$work/first-try-$index"
  echo "e2e first-try failure: $name: $(failure_summary "$log")"
  first_try_failures+=("$name")
  passed=0
  for ((try = 2; try <= tries; ++try)); do
    causes=$(outside_causes "$log")
    if [[ -z $causes ]]; then
      echo "e2e: $name failed for no cause outside the program: not tried again"
      break
    fi
    echo "e2e: $name met a cause outside the program ($causes): try $try of $tries"
    log="$work/try-$try-$index"
    if run_again "$number" "$log"; then
      passed=1
      break
    fi
    echo "e2e failure on try $try: $name: $(failure_summary "$log")"
  done
  ((passed)) || failures+=("$name")
done

echo "e2e ($preset): ${#first_try_failures[@]} first-try failures, ${#failures[@]} failures"
for name in "${first_try_failures[@]}"; do echo "  first-try failure: $name"; done
for name in "${failures[@]}"; do echo "  failed: $name"; done
((${#failures[@]} == 0))
