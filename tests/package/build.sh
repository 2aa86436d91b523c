#!/usr/bin/env bash
# The Debian package: `cpack -G DEB` from the build folder makes
# physics-game-collection_<version>_<arch>.deb with the usual control fields,
# Depends worked out from the program's libraries, and every file under /usr:
# the program, its data, the desktop entry, icons, AppStream metadata, the
# compressed manual page and Debian's copyright and changelog.
# Args: build folder, source folder, version, output folder (the package stays
# there for the tests that unpack it).
set -uo pipefail
build=$1 source=$2 version=$3 out=$4
fail=0
check() { if "${@:2}"; then echo "ok $1"; else echo "FAIL $1"; fail=1; fi; }

rm -rf "$out"
mkdir -p "$out"
(cd "$out" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out") >"$out/cpack.log" 2>&1 ||
  { echo "FAIL cpack: $(tail -20 "$out/cpack.log")"; exit 1; }
arch=$(dpkg --print-architecture)
deb="$out/physics-game-collection_${version}_$arch.deb"
check "cpack made $(basename "$deb") (made: $(cd "$out" && ls ./*.deb | tr '\n' ' '))" test -f "$deb" || exit 1

field() { dpkg-deb -f "$deb" "$1"; }
check "Package, Version and Architecture" \
  test "$(field Package) $(field Version) $(field Architecture)" = "physics-game-collection $version $arch"
check "Section games, Priority optional (got $(field Section), $(field Priority))" \
  test "$(field Section) $(field Priority)" = "games optional"
check "a Maintainer with an address ($(field Maintainer))" eval '[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]]'
check "a one-line synopsis and a longer description" eval '[ -n "$(field Description | head -1)" ] && [ "$(field Description | wc -l)" -gt 3 ]'
# Depends from dpkg-shlibdeps: one package per library the program links, with
# the version it needs; the font is found at run time and named by hand.
depends=$(field Depends)
for package in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libbox2d2 \
  libfontconfig1 libstdc++6 libc6 zlib1g fonts-ipafont-gothic; do
  check "Depends names $package" eval '[[ ", $depends," == *", $package ("* || ", $depends," == *", $package,"* ]]'
done
check "Depends gives library versions (shlibdeps): $depends" eval '[[ "$depends" == *"libc6 (>= "* ]]'

dpkg-deb -c "$deb" | awk '{print $6}' >"$out/contents.txt"
outside=$(grep -v -e '^\./$' -e '^\./usr/' "$out/contents.txt" | head -5)
check "every file under /usr (outside: ${outside:-none})" test -z "$outside"
for file in usr/games/physics-game-collection usr/share/applications/physics-game-collection.desktop \
  usr/share/metainfo/io.github.physics_game_collection.PhysicsGameCollection.metainfo.xml \
  usr/share/man/man6/physics-game-collection.6.gz usr/share/doc/physics-game-collection/copyright \
  usr/share/doc/physics-game-collection/changelog.gz usr/share/icons/hicolor/256x256/apps/physics-game-collection.png \
  usr/share/physics-game-collection/picture/menu/menu_back.bmp usr/share/mime/packages/physics-game-collection.xml \
  usr/share/physics-game-collection/levels/demolition-1.level.json; do
  check "the package holds /$file" grep -qx "\./$file" "$out/contents.txt"
done

# The shipped manual page and changelog are the sources, compressed.
tree="$out/tree"
dpkg-deb -x "$deb" "$tree"
check "the manual page is packaging/physics-game-collection.6 compressed" \
  eval 'zcat "$tree/usr/share/man/man6/physics-game-collection.6.gz" | cmp -s - "$source/packaging/physics-game-collection.6"'
check "the changelog is packaging/changelog compressed" \
  eval 'zcat "$tree/usr/share/doc/physics-game-collection/changelog.gz" | cmp -s - "$source/packaging/changelog"'
check "the program is stripped" eval '! file "$tree/usr/games/physics-game-collection" | grep -q "not stripped"'
rm -rf "$tree"
exit $fail
