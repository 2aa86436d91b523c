#!/usr/bin/env bash
# The installed game: `cmake --install` into a scratch prefix puts the program,
# its pictures and sounds, a desktop entry and icons in their places, and the
# installed program started from / reaches the main menu with its pictures.
# Args: game binary (in its build folder), artifacts folder.
source "$(dirname "$0")/lib/common.sh" "$@"
build=$(dirname "$game")
prefix=$(mktemp -d)
trap 'cleanup; rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >"$out/install.log" 2>&1 ||
  give_up "cmake --install failed: $(tail -5 "$out/install.log")"
installed="$prefix/bin/physics-game-collection"
data="$prefix/share/physics-game-collection"
check "the program is installed and runs --version" eval '"$installed" --version >/dev/null'
pictures=$(find "$data/picture" -type f | wc -l)
sounds=$(find "$data/sound" -type f | wc -l)
# Every picture the build made, the languages' copies among them, as it made it.
check "every picture is installed as built ($pictures pictures)" \
  eval '[ "$pictures" -gt 0 ] && diff -rq "$build/picture" "$data/picture" >&2'
check "every sound is installed ($sounds sounds)" eval '[ "$sounds" -eq 14 ]'
check "every level file is installed as built" eval 'diff -rq "$build/levels" "$data/levels" >&2'

entry="$prefix/share/applications/physics-game-collection.desktop"
check "a desktop entry with a name, a Japanese name and the Game category" \
  eval 'grep -qx "Name=.*" "$entry" && grep -qx "Name\[ja\]=.*" "$entry" && grep -qx "Categories=Game;" "$entry"'
exec_name=$(sed -n 's/^Exec=//p' "$entry" | cut -d' ' -f1)  # the program, before its %f
icon_name=$(sed -n 's/^Icon=//p' "$entry")
check "its Exec names the installed program ($exec_name)" test -x "$prefix/bin/$exec_name"
for size in 16 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$icon_name.png"
  got=$(identify -format "%m %wx%h" "$icon" 2>/dev/null)
  check "icon $size: a ${size}x${size} PNG (got ${got:-nothing})" test "$got" = "PNG ${size}x${size}"
done
command -v desktop-file-validate >/dev/null &&
  check "desktop-file-validate accepts the entry" desktop-file-validate "$entry"

# Started from /, far from the build: the installed pictures on the screen. Once
# the blind has gone and the buttons have come to rest, the whole screen is the
# menu's pictures: no white strip of the blind across it.
cd /
game=$installed
pictures="$data/picture"
start_at_menu install-menu
white_rows=$(convert "$out/install-menu.png" -crop 1x600+20+0 +repage -fill black +opaque white \
  -format "%[fx:mean]" info:)
check "the menu's pictures cover the screen (white share down the left edge $white_rows)" above 0.02 "$white_rows"
check "nothing on stderr: $(head -c 300 "$game_err")" test ! -s "$game_err"
finish_test
