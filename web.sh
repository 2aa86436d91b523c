#!/usr/bin/env bash
# Builds the game for the browser and serves it on 127.0.0.1 (the address is printed).
#
#   ./web.sh           build, then serve (WEB_PORT, default 8018)
#   ./web.sh build     build only, into build-web/dist
#   ./web.sh test      build, then play the page in headless Chromium (web/tests)
#   ./web.sh packages  only install what the browser build and its tests need
#   ./web.sh prepare   only that, the browser libraries and the game compiled to
#                      WebAssembly: what needs no native build (test.sh runs it
#                      in the background beside the native build and ctest)
#
# Installs what is missing from Debian (Emscripten, fonttools, …), builds the
# libraries from Debian's source packages once into a cache
# (WEB_DEPS_CACHE, default ~/.cache/game-web), generates the pictures and sounds
# with the native build as ./play.sh does, and compiles the game to WebAssembly.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
mode=${1:-serve}
out="$root/build-web"

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
need=(emscripten fonttools dpkg-dev ninja-build cmake python3 gzip fonts-ipafont-gothic fontconfig pngquant imagemagick zopfli)
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "$mode" = test ] || [ "$mode" = packages ]; then
  # A node that came with its own npm (not Debian's) is kept.
  [ -x /usr/bin/chromium ] || missing+=(chromium)
  command -v npm >/dev/null || missing+=(nodejs npm)
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
[ "$mode" = packages ] && exit 0
export NODE_PATH=/usr/share/nodejs  # Debian's emcc finds its node modules there
# Debian's emcc is a Python program: Debian's own Python starts it three times
# faster than a version manager's shim found first on PATH, and the library build
# starts it thousands of times.
[ -x /usr/bin/python3 ] && export EMSDK_PYTHON=/usr/bin/python3

version=$(emcc -dumpversion)
# HOME may be unset under a bare CI environment: the account's own home then.
home=${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}
# One cache folder per Emscripten and per recipe: a change to how the libraries
# are built builds them afresh.
recipe=$(cat "$root/web/deps.sh" "$root"/web/checks/*.cmake | sha256sum | cut -c1-12)
deps="${WEB_DEPS_CACHE:-$home/.cache/game-web}/deps-$version-$recipe"
bash "$root/web/deps.sh" "$deps"

# zlib's sources, for the scene links (compiled with the game).
zlib=$(bash "$root/web/zlib.sh" "${WEB_DEPS_CACHE:-$home/.cache/game-web}/zlib")

# The game compiled to WebAssembly (against this recipe's libraries).
if ! grep -qxF "GAME_WEB_DEPS:PATH=$deps" "$out/game/CMakeCache.txt" 2>/dev/null ||
  ! grep -qxF "GAME_WEB_ZLIB:PATH=$zlib" "$out/game/CMakeCache.txt" 2>/dev/null; then
  emcmake cmake -S "$root" -B "$out/game" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGAME_WEB_DEPS="$deps" \
    -DGAME_WEB_ZLIB="$zlib" >/dev/null
fi
cmake --build "$out/game" -j2
[ "$mode" = prepare ] && exit 0

# Pictures and sounds come from the native generator, as for the desktop game.
if [ -f "$root/build/CMakeCache.txt" ]; then
  cmake --build "$root/build" --target assets -j2
else
  bash "$root/tools/setup.sh" play
fi

bash "$root/web/stage.sh" "$root/build" "$out"

# The page and its files under names that carry their content's hash, the
# service worker and the icons; the last line gives the download.
python3 "$root/web/dist.py" "$root" "$out" "$out/dist"

case "$mode" in
  build) ;;
  test) bash "$root/web/tests/run.sh" "$out/dist" ;;
  serve) exec python3 "$root/web/serve.py" "$out/dist" "${WEB_PORT:-8018}" ;;
  *) echo "usage: ./web.sh [build|test|packages|prepare]" >&2; exit 2 ;;
esac
