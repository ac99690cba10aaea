#!/usr/bin/env bash
# One command from a fresh clone to a game on the screen.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh --target bemaze release  # the game alone, none of the tests
exec build/release/app/bemaze
