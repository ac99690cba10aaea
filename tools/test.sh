#!/usr/bin/env bash
# One command from a fresh clone to every test, in the normal and the sanitizer build.
# Exits non-zero if anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh --test default asan release
status=0
for preset in default asan; do
  ctest --preset "$preset" -j "$(nproc)" --label-exclude 'bench|e2e' || status=1
  # The end-to-end tests drive real windows with real input and watch the clock: one at a
  # time, so that a loaded machine cannot make them miss a frame or a key. Only a failure
  # with a cause outside the program is tried again; every first try that fails is reported.
  tools/run_e2e.sh "$preset" || status=1
done
ctest --preset release --label-regex package || status=1
ctest --preset release --label-regex bench || status=1
exit $status
