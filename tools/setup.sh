#!/usr/bin/env bash
# Installs what is missing from Debian's packages, then configures and builds the given presets.
#   tools/setup.sh [--test] [--web] [--target TARGET] PRESET...
# With --test the tools the tests drive (Xvfb, xdotool, sox, chromium, the window managers the
# end-to-end scenarios also run under...) are installed too; with --web the compiler of the web
# page (emscripten) and what its tests run on (npm for puppeteer-core, chromium, firefox-esr). With --target only that target
# (and what it needs) is built, not the preset's tests.
set -euo pipefail
cd "$(dirname "$0")/.."

build_packages=(cmake ninja-build g++ pkg-config libsdl2-dev libxcb1-dev libfreetype-dev fonts-liberation2
                libpng-dev libjpeg62-turbo-dev libwebp-dev
                libgtest-dev libgmock-dev libbenchmark-dev xdg-utils libboost-dev libsqlite3-dev libhiredis-dev)
test_packages=(clang libclang-rt-14-dev xvfb xauth xdotool x11-apps x11-utils imagemagick sox chromium
               libxtst-dev openbox metacity xfwm4 dbus-daemon redis-server)
test_packages+=(appstream desktop-file-utils man-db lintian dpkg-dev)  # the package's checks
test_packages+=(iproute2 nftables vde2)  # the room server's poor networks: namespaces, loss and cuts, delay
web_packages=(emscripten chromium firefox-esr)
command -v npm >/dev/null || web_packages+=(npm)  # any node with npm serves the page's tests

want=("${build_packages[@]}")
targets=()
while (($#)); do
  case $1 in
    --test) want+=("${test_packages[@]}"); shift ;;
    --web) want+=("${web_packages[@]}"); shift ;;
    --target) targets=(--target "${2:?--target needs a target}"); shift 2 ;;
    *) break ;;
  esac
done

missing=()
for p in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  if [[ $(id -u) -eq 0 ]]; then sudo=(); else sudo=(sudo); fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

for preset in "$@"; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(nproc)" "${targets[@]}"
done
