#!/usr/bin/env bash
# Installs what the game needs from Debian's packages (only what is missing),
# then configures and builds it in Release into build/.
# Usage: tools/setup.sh [play|test]
set -euo pipefail
mode=${1:-play}
root=$(cd "$(dirname "$0")/.." && pwd)

packages=(build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libbox2d-dev
  libfontconfig-dev fonts-ipafont-gothic
  libcairo2-dev libpango1.0-dev libmp3lame-dev libjpeg-dev)
if [ "$mode" = test ]; then
  packages+=(googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool imagemagick openbox bc
    dpkg-dev lintian appstream desktop-file-utils man-db file)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

tests=OFF
[ "$mode" = test ] && tests=ON
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DGAME_BUILD_TESTS=$tests -DGAME_BUILD_BENCH=$tests
cmake --build "$root/build" -j"$(nproc)"
