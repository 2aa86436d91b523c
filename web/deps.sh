#!/usr/bin/env bash
# Builds the libraries the game needs for the browser (SDL2, SDL2_image, SDL2_ttf,
# FreeType, SDL2_mixer, Box2D) from Debian's own source packages with Emscripten,
# into a cache folder that later builds reuse.
#
# The source packages come through a private apt configuration (its own sources
# list, lists and cache folders, passed with -o options), so the machine's apt
# set-up is never changed.
#
# Usage: web/deps.sh PREFIX        (PREFIX receives include/ and lib/)
set -euo pipefail
prefix=$1
work="$prefix.work"
stamp="$prefix/.complete"
[ -f "$stamp" ] && exit 0

mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/parts" "$work/src" "$prefix"
cat > "$work/apt/sources.list" <<'LIST'
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
LIST
apt_opts=(-o Dir::Etc::SourceList="$work/apt/sources.list"
  -o Dir::Etc::SourceParts="$work/apt/parts"
  -o Dir::State::Lists="$work/apt/lists"
  -o Dir::Cache="$work/apt/cache"
  -o APT::Sandbox::User="$(id -un)")

packages=(libsdl2 box2d freetype libsdl2-image libsdl2-ttf libsdl2-mixer)
need_fetch=0
for p in "${packages[@]}"; do
  ls "$work/src/${p}"_*.dsc >/dev/null 2>&1 || need_fetch=1
done
if [ "$need_fetch" = 1 ]; then
  apt-get "${apt_opts[@]}" update
  (cd "$work/src" && apt-get "${apt_opts[@]}" source --download-only "${packages[@]}")
fi

# Unpacks one source package into src/<name> (once).
unpack() {
  local name=$1 dsc
  dsc=$(ls "$work/src/${name}"_*.dsc | head -1)
  if [ ! -d "$work/src/$name" ]; then
    # apt checked the files against the archive's signed index; dpkg-source's own
    # signature warning (no Debian keyring here) goes to the log.
    dpkg-source --no-copy -x "$dsc" "$work/src/$name.tmp" >"$work/$name-unpack.log" 2>&1 ||
      { cat "$work/$name-unpack.log" >&2; exit 1; }
    mv "$work/src/$name.tmp" "$work/src/$name"
  fi
  echo "$work/src/$name"
}

export NODE_PATH=/usr/share/nodejs
# Debian's emcc is a Python program, started for every file and every configure
# check: Debian's own Python starts it three times faster than a version
# manager's shim found first on PATH.
[ -x /usr/bin/python3 ] && export EMSDK_PYTHON=${EMSDK_PYTHON:-/usr/bin/python3}
jobs=${WEB_JOBS:-2}
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
  -DBUILD_SHARED_LIBS=OFF -DCMAKE_FIND_ROOT_PATH="$prefix")

# Configures, builds and installs one CMake project once; a stamp marks it done.
build() {
  local name=$1 src=$2; shift 2
  [ -f "$work/$name.done" ] && return 0
  echo "== building $name for the browser"
  rm -rf "$work/build-$name"
  local start=$SECONDS
  emcmake cmake -S "$src" -B "$work/build-$name" "${common[@]}" "$@" >"$work/$name.log" 2>&1 ||
    { tail -30 "$work/$name.log"; exit 1; }
  local configured=$SECONDS
  cmake --build "$work/build-$name" -j"$jobs" >>"$work/$name.log" 2>&1 || { tail -30 "$work/$name.log"; exit 1; }
  cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1 || { tail -30 "$work/$name.log"; exit 1; }
  echo "   $name: configure $((configured - start)) s, build $((SECONDS - configured)) s"
  touch "$work/$name.done"
}

sdl_cflags="-I$prefix/include/SDL2"
# SDL2 with what the game uses: video, render, events, timers, audio, files and
# the joystick and game controller (for pads); no haptic, sensor, power, locale,
# HIDAPI or URL opening, and none of the drivers that draw or play nowhere.
# Its configure step compiles and links about 160 test programs; for the SDL2
# and Emscripten it was written down for, the answers come from web/checks.
sdl_src=$(unpack libsdl2)
sdl_version=$(basename "$(ls "$work/src"/libsdl2_*.dsc | head -1)" .dsc)
sdl_checks="$(cd "$(dirname "$0")" && pwd)/checks/sdl2_${sdl_version#libsdl2_}_emcc-$(emcc -dumpversion).cmake"
sdl_seed=()
[ -f "$sdl_checks" ] && sdl_seed=(-C "$sdl_checks")
build sdl2 "$sdl_src" "${sdl_seed[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
  -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_HIDAPI=OFF \
  -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF \
  -DSDL2_DISABLE_SDL2MAIN=ON -DSDL2_DISABLE_UNINSTALL=ON
build box2d "$(unpack box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
build freetype "$(unpack freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build sdl2_image "$(unpack libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_BMP=ON \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2_INCLUDE_DIR="$prefix/include/SDL2" -DCMAKE_C_FLAGS="$sdl_cflags"
build sdl2_ttf "$(unpack libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_FREETYPE=ON -DCMAKE_C_FLAGS="$sdl_cflags"
build sdl2_mixer "$(unpack libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_WAVE=ON -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_VORBIS=OFF \
  -DSDL2MIXER_CMD=OFF -DCMAKE_C_FLAGS="$sdl_cflags"
touch "$stamp"
echo "== browser libraries ready in $prefix"
