#!/usr/bin/env bash
# One command from a fresh clone to every test, in the normal and the sanitizer build.
# Exits non-zero if anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh --test default asan release
status=0
ctest --preset default -j "$(nproc)" --label-exclude bench || status=1
ctest --preset asan -j "$(nproc)" --label-exclude bench || status=1
ctest --preset release --label-regex bench || status=1
exit $status
