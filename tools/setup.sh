#!/usr/bin/env bash
# Installs what the game needs from Debian's packages (only what is missing),
# then configures and builds it in Release into build/.
# Usage: tools/setup.sh [play|test] [packages|build]
#   (the second word does only that half; test.sh runs them apart)
set -euo pipefail
mode=${1:-play}
part=${2:-all}
root=$(cd "$(dirname "$0")/.." && pwd)

packages=(build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libbox2d-dev nlohmann-json3-dev zlib1g-dev
  libfontconfig-dev fonts-ipafont-gothic
  libcairo2-dev libpango1.0-dev libmp3lame-dev libjpeg-dev)
if [ "$mode" = test ]; then
  # The package tests: cpack's Depends (dpkg-shlibdeps), lintian, the metadata
  # and desktop entry validators, man for the manual page, and the MIME and
  # desktop indexes and GIO for the scene file type.
  packages+=(googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool imagemagick openbox bc gettext
    dpkg-dev lintian appstream desktop-file-utils man-db file shared-mime-info libglib2.0-bin libxml2-utils)
fi

install_missing() {
  local missing=() p sudo=""
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

[ "$part" = build ] || install_missing
[ "$part" = packages ] && exit 0

tests=OFF
[ "$mode" = test ] && tests=ON
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DGAME_BUILD_TESTS=$tests -DGAME_BUILD_BENCH=$tests
cmake --build "$root/build" -j"$(nproc)"
