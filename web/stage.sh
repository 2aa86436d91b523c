#!/usr/bin/env bash
# Gathers what the page downloads: the generated pictures (BMP rewritten as PNG
# data under the same names), the sounds (all MP3, at the browser's lower bit
# rates, under the desktop's names), the language files, the level files, and the
# Japanese font cut down to the characters the game draws; then packs them into
# game.data + data.js.
# Usage: web/stage.sh ASSETS_DIR OUT_DIR   (ASSETS_DIR holds picture/ and tools/make_assets)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
assets=$1
out=$2
stage="$out/stage"
tools="$out/tools"
mkdir -p "$tools"

if [ ! -x "$tools/topng" ] || [ "$root/web/topng.c" -nt "$tools/topng" ]; then
  # shellcheck disable=SC2046
  cc -O2 -o "$tools/topng" "$root/web/topng.c" $(pkg-config --cflags --libs sdl2 SDL2_image)
fi

rm -rf "$stage.new"
mkdir -p "$stage.new"
cp -r "$assets/picture" "$root/language" "$root/data/levels" "$stage.new/"
"$assets/tools/make_assets" "$stage.new" --web-sounds
find "$stage.new/picture" -type f -iname '*.bmp' -print0 | xargs -0 -r "$tools/topng"
# Each PNG in a palette of up to 256 colours and alphas (dithered) where that keeps
# the picture's look (pngquant's quality 90 of 100 or better; otherwise it stays as
# it was): a third of the bytes. A JPEG becomes such a PNG where that is smaller
# (flat generated art is). The desktop keeps its full-colour files.
quantize() {
  pngquant --quality 90-100 --speed 3 --strip --skip-if-larger --force --output "$1.q" -- "$1" && mv "$1.q" "$1"
  rm -f "$1.q"
  return 0
}
from_jpeg() {
  convert "$1" "png24:$1.png" && pngquant --quality 90-100 --speed 3 --strip --force --output "$1.q" -- "$1.png" &&
    [ "$(stat -c %s "$1.q")" -lt "$(stat -c %s "$1")" ] && mv "$1.q" "$1"
  rm -f "$1.q" "$1.png"
  return 0
}
export -f quantize from_jpeg
find "$stage.new/picture" -type f -iname '*.bmp' -print0 | xargs -0 -r -n 8 -P 2 bash -c 'for f; do quantize "$f"; done' _
find "$stage.new/picture" -type f \( -iname '*.jpg' -o -iname '*.jpeg' \) -print0 |
  xargs -0 -r -n 4 -P 2 bash -c 'for f; do from_jpeg "$f"; done' _

# Every character of the game's texts: printable ASCII (numbers and formats) and
# whatever else its sources, its language files and its level files spell out, all
# of them UTF-8.
python3 - "$root" "$out/characters.txt" <<'PY'
import pathlib, sys
root = pathlib.Path(sys.argv[1])
chars = {chr(c) for c in range(0x20, 0x7F)}
for folder in ("app", "kit", "screens", "games"):
    for path in (root / folder).rglob("*"):
        if path.suffix in (".cpp", ".h"):
            chars.update(ch for ch in path.read_text(encoding="utf-8") if ord(ch) > 0x7F)
for path in (root / "language").glob("*.po"):
    chars.update(ch for ch in path.read_text(encoding="utf-8") if ord(ch) > 0x7F)
# The shipped levels' own texts (a level's title on its level-select).
for path in (root / "data" / "levels").glob("*.level.json"):
    chars.update(ch for ch in path.read_text(encoding="utf-8") if ord(ch) > 0x7F)
pathlib.Path(sys.argv[2]).write_text("".join(sorted(chars)), encoding="utf-8")
PY
font=$(readlink -f "$(fc-match -f '%{file}' ':lang=ja')")
pyftsubset "$font" --text-file="$out/characters.txt" --output-file="$stage.new/font.ttf"  --layout-features='*' --no-hinting

# Repack only when something changed, so a second build leaves the download alone.
if [ -f "$out/game.data" ] && [ -d "$stage" ] && diff -r -q "$stage" "$stage.new" >/dev/null; then
  rm -rf "$stage.new"
  exit 0
fi
rm -rf "$stage"
mv "$stage.new" "$stage"
packager=$(dirname "$(readlink -f "$(command -v emcc)")")/tools/file_packager.py
[ -f "$packager" ] || packager=/usr/share/emscripten/tools/file_packager.py
(cd "$out" && python3 "$packager" game.data --preload "stage@/" --js-output=data.js >/dev/null)
