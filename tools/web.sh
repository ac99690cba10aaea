#!/usr/bin/env bash
# Builds the game as a web page into build/web and serves it with the room server, bemaze-rooms:
# the page's files and the rooms' WebSocket on one address and port, http://127.0.0.1:8000/ (this
# machine only) unless --listen names another; --origin adds a page address whose browsers may
# join rooms (by default the listening address's own). The page alone is static files
# (index.html, the program's bemaze-<version>.js, .wasm and .data, the service worker, the
# manifest and icons, the help pages): any static host serves build/web as it is for playing at
# one screen. The rooms are kept in build/web-rooms/rooms.sqlite, so a server started again
# resumes them.
#   tools/web.sh [--build-only] [--listen ADDRESS:PORT] [--origin ORIGIN]...
set -euo pipefail
cd "$(dirname "$0")/.."

build_only=false
listen=127.0.0.1:8000
origins=()
while (($#)); do
  case $1 in
    --build-only) build_only=true; shift ;;
    --listen) listen=${2:?--listen needs ADDRESS:PORT}; shift 2 ;;
    --origin) origins+=(--origin "${2:?--origin needs an address such as http://host:8000}"); shift 2 ;;
    *) echo "usage: tools/web.sh [--build-only] [--listen ADDRESS:PORT] [--origin ORIGIN]..." >&2; exit 2 ;;
  esac
done

# Emscripten from Debian's packages, and the font renderer the build runs on this machine (the
# web build cannot run what it compiles), from the default build.
tools/setup.sh --web --target fontgen default
# Debian's emscripten runs its tools under whatever node is on PATH; the node modules they need
# are Debian's.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake --preset web -DBEMAZE_HOST_FONTGEN="$PWD/build/default/tools/fontgen/fontgen" >/dev/null
cmake --build --preset web -j "$(nproc)"

$build_only && exit 0
# The room server from the same default build as the font renderer: configured already, a few
# files more to compile, where the release build would be a whole build of its own.
cmake --build --preset default -j "$(nproc)" --target bemaze_rooms_server
echo "Bemazement is on http://$listen/ (Ctrl+C ends it)"
exec build/default/server/bemaze-rooms --listen "$listen" --root build/web --store build/web-rooms/rooms.sqlite \
  "${origins[@]}"
