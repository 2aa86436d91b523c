#!/usr/bin/env bash
# The Debian package unpacked anywhere: `dpkg-deb -x` into a scratch folder, the
# program there started from /, and it reaches the main menu with the package's
# own pictures (found through the path from its bin/ folder, not the build's or an
# installed copy's).
# Args: game binary (in its build folder), artifacts folder. The package comes
# from tests/package/build.sh (ctest runs that first).
source "$(dirname "$0")/lib/common.sh" "$@"
build=$(dirname "$game")
deb=$(ls "$build"/package-test/physics-game-collection_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || give_up "no package in $build/package-test (tests/package/build.sh makes it)"
root=$(mktemp -d)
trap 'cleanup; rm -rf "$root"' EXIT

dpkg-deb -x "$deb" "$root" || give_up "dpkg-deb -x $deb failed"
unpacked="$root/usr/games/physics-game-collection"
data="$root/usr/share/physics-game-collection"
help=$("$unpacked" --help)
check "--help names the unpacked data folder ($data)" grep -qF "in $data " <<<"$help"

cd /
game=$unpacked
pictures="$data/picture"
start_at_menu package-menu
# The game runs from inside the data folder it chose.
check "the game plays from the unpacked data folder (it runs in $(readlink "/proc/$game_pid/cwd"))" \
  test "$(readlink "/proc/$game_pid/cwd")" = "$data"
check "nothing on stderr: $(head -c 300 "$game_err")" test ! -s "$game_err"
finish_test
