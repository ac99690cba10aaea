#!/usr/bin/env bash
# Builds the game as a web page into build/web and serves it on http://127.0.0.1:8000/ (this
# machine only). The page is static files (index.html, the program's bemaze-<version>.js, .wasm
# and .data, the service worker, the manifest and icons, the help pages): any static host serves
# build/web as it is.
#   tools/web.sh [--build-only]
set -euo pipefail
cd "$(dirname "$0")/.."

# Emscripten from Debian's packages, and the font renderer the build runs on this machine (the
# web build cannot run what it compiles), from the default build.
tools/setup.sh --web --target fontgen default
# Debian's emscripten runs its tools under whatever node is on PATH; the node modules they need
# are Debian's.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake --preset web -DBEMAZE_HOST_FONTGEN="$PWD/build/default/tools/fontgen/fontgen" >/dev/null
cmake --build --preset web -j "$(nproc)"

[[ ${1:-} == --build-only ]] && exit 0
echo "Bemazement is on http://127.0.0.1:8000/ (Ctrl+C ends it)"
exec python3 -m http.server 8000 --bind 127.0.0.1 --directory build/web
