#!/usr/bin/env bash
# Fetches Debian's zlib source package once, for the browser build's scene links
# (the game compiles its few files itself, web/Web.cmake), through a private apt
# configuration as web/deps.sh does, and prints the folder holding zlib.h.
# Kept apart from deps.sh so that adding it rebuilt none of the other libraries.
#
# Usage: web/zlib.sh FOLDER
set -euo pipefail
work=$1
if [ ! -f "$work/.complete" ]; then
  mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/parts" "$work/src"
  cat > "$work/apt/sources.list" <<'LIST'
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
LIST
  apt_opts=(-o Dir::Etc::SourceList="$work/apt/sources.list"
    -o Dir::Etc::SourceParts="$work/apt/parts"
    -o Dir::State::Lists="$work/apt/lists"
    -o Dir::Cache="$work/apt/cache"
    -o APT::Sandbox::User="$(id -un)")
  if ! ls "$work/src"/zlib_*.dsc >/dev/null 2>&1; then
    apt-get "${apt_opts[@]}" update >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; exit 1; }
    (cd "$work/src" && apt-get "${apt_opts[@]}" source --download-only zlib) >>"$work/apt.log" 2>&1 ||
      { cat "$work/apt.log" >&2; exit 1; }
  fi
  rm -rf "$work/src/zlib"
  dpkg-source --no-copy -x "$(ls "$work/src"/zlib_*.dsc | head -1)" "$work/src/zlib" >"$work/unpack.log" 2>&1 ||
    { cat "$work/unpack.log" >&2; exit 1; }
  touch "$work/.complete"
fi
echo "$work/src/zlib"
