#!/usr/bin/env bash
# The scene file type, as the installed package registers it: unpacked into a
# scratch folder, its MIME type and desktop entry indexed as Debian's triggers
# index them, a desktop (GIO, what file managers ask) knows a scene by its ending
# and by its format line whatever its name, names the game as the program that
# opens it, and the desktop entry's own command line, run as a file manager runs
# it, starts the game with that file. No real home is touched.
# Args: package folder (tests/package/build.sh left the .deb there), source folder.
set -uo pipefail
out=$1 source=$2
fail=0
check() { if "${@:2}"; then echo "ok $1"; else echo "FAIL $1"; fail=1; fi; }

deb=$(ls "$out"/physics-game-collection_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { echo "FAIL no package in $out"; exit 1; }
for tool in update-mime-database update-desktop-database gio; do
  command -v "$tool" >/dev/null || { echo "SKIP $tool is not installed (shared-mime-info, desktop-file-utils, libglib2.0-bin)"; exit 0; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch/root"
share="$scratch/root/usr/share"
check "the package holds the MIME type" test -f "$share/mime/packages/physics-game-collection.xml"
update-mime-database "$share/mime" >/dev/null 2>&1
update-desktop-database "$share/applications" >/dev/null 2>&1
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/.local/share" XDG_CONFIG_HOME="$scratch/home/.config"
export XDG_DATA_DIRS="$share:/usr/share" PATH="$scratch/root/usr/games:$PATH"
mkdir -p "$HOME"

type="application/x-physics-game-collection-scene"
files="$scratch/files"
mkdir -p "$files"
cp "$source/tests/scenes/v1-car-and-yoyo.json" "$files/car.scene.json"
cp "$source/tests/scenes/v1-car-and-yoyo.json" "$files/scene-1.json"  # a slot's name before the ending
echo '{"bodies": []}' >"$files/other.json"
type_of() { gio info -a standard::content-type "$1" 2>/dev/null | sed -n 's/.*standard::content-type: //p'; }
check "a .scene.json is a scene ($(type_of "$files/car.scene.json"))" test "$(type_of "$files/car.scene.json")" = "$type"
check "a .json holding the format line is a scene ($(type_of "$files/scene-1.json"))" \
  test "$(type_of "$files/scene-1.json")" = "$type"
check "any other .json stays JSON ($(type_of "$files/other.json"))" test "$(type_of "$files/other.json")" = application/json
default=$(gio mime "$type" 2>/dev/null | head -1)
check "the game opens scenes: $default" grep -q 'physics-game-collection.desktop' <<<"$default"

# The entry's command line with %f filled in, as a file manager fills it.
exec_line=$(sed -n 's/^Exec=//p' "$share/applications/physics-game-collection.desktop")
check "the entry passes the file (Exec=$exec_line)" grep -q ' %f$' <<<"$exec_line"
run_opened() {
  # shellcheck disable=SC2086
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 8 ${exec_line/\%f/$1} >"$scratch/out" 2>"$scratch/err"
}
# A file that is no scene says so from the sandbox, on stderr: the file reached it.
run_opened "$files/other.json"
check "the game started with the file opened: $(head -c 200 "$scratch/err")" \
  grep -q '^scene: other.json: not a scene of this game' "$scratch/err"
run_opened "$files/car.scene.json"
check "a scene opened from the file manager loads without a word: $(head -c 200 "$scratch/err")" test ! -s "$scratch/err"
exit $fail
