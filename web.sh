#!/usr/bin/env bash
# Builds the game for the browser and serves it on 127.0.0.1 (the address is printed).
#
#   ./web.sh           build, then serve (WEB_PORT, default 8018)
#   ./web.sh build     build only, into build-web/dist
#   ./web.sh test      build, then play the page in headless Chromium (web/tests)
#   ./web.sh packages  only install what the browser build and its tests need
#   ./web.sh deps      only that and the browser libraries (test.sh builds them
#                      in the background beside the native build)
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
need=(emscripten fonttools dpkg-dev ninja-build cmake python3 gzip fonts-ipafont-gothic fontconfig)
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
[ "$mode" = deps ] && exit 0

# Pictures and sounds come from the native generator, as for the desktop game.
if [ -f "$root/build/CMakeCache.txt" ]; then
  cmake --build "$root/build" --target assets -j2
else
  bash "$root/tools/setup.sh" play
fi

if [ ! -f "$out/game/CMakeCache.txt" ]; then
  emcmake cmake -S "$root" -B "$out/game" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGAME_WEB_DEPS="$deps" >/dev/null
fi
cmake --build "$out/game" -j2

bash "$root/web/stage.sh" "$root/build" "$out"

mkdir -p "$out/dist"
# The page's loading bar counts both downloads against their whole sizes.
sed -e "s/@WASM_BYTES@/$(stat -c %s "$out/game/game.wasm")/" -e "s/@DATA_BYTES@/$(stat -c %s "$out/game.data")/" \
  "$root/web/index.html" >"$out/index.html"
for f in "$out/index.html" "$root/web/page.js" "$out/game/game.js" "$out/game/game.wasm" \
  "$out/data.js" "$out/game.data"; do
  name=$(basename "$f")
  if ! cmp -s "$f" "$out/dist/$name"; then
    cp "$f" "$out/dist/$name"
    gzip -9 -k -f "$out/dist/$name"
  fi
done
raw=$(du -cb "$out"/dist/{index.html,page.js,game.js,game.wasm,data.js,game.data} | tail -1 | cut -f1)
packed=$(du -cb "$out"/dist/*.gz | tail -1 | cut -f1)
echo "Web build ready: $((raw / 1024)) KiB, $((packed / 1024)) KiB sent gzip-compressed"

case "$mode" in
  build) ;;
  test) bash "$root/web/tests/run.sh" "$out/dist" ;;
  serve) exec python3 "$root/web/serve.py" "$out/dist" "${WEB_PORT:-8018}" ;;
  *) echo "usage: ./web.sh [build|test|packages|deps]" >&2; exit 2 ;;
esac
