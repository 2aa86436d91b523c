#!/usr/bin/env bash
# What software centres and desktops read: the AppStream metadata and the
# desktop entry validate, and the manual page formats without a warning.
# Args: source folder.
set -uo pipefail
packaging=$1/packaging
fail=0
check() { if "${@:2}"; then echo "ok $1"; else echo "FAIL $1"; fail=1; fi; }

check "appstreamcli validates the metainfo, infos too" \
  appstreamcli validate --no-net --strict "$packaging"/io.github.physics_game_collection.PhysicsGameCollection.metainfo.xml
check "desktop-file-validate accepts the desktop entry" desktop-file-validate "$packaging/physics-game-collection.desktop"
# The metainfo launches the desktop entry the package installs.
check "the metainfo's launchable is the desktop entry" \
  grep -q '<launchable type="desktop-id">physics-game-collection.desktop</launchable>' \
  "$packaging"/io.github.physics_game_collection.PhysicsGameCollection.metainfo.xml

# The scene file type: the MIME type is well-formed XML and the desktop entry
# opens that very type, with the file on its command line.
check "the scene MIME type is well-formed" xmllint --noout "$packaging/physics-game-collection-scene.xml"
mime=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$packaging/physics-game-collection-scene.xml")
check "the desktop entry opens $mime" grep -qx "MimeType=$mime;" "$packaging/physics-game-collection.desktop"
check "the desktop entry takes a file (%f)" grep -q '^Exec=physics-game-collection %f$' "$packaging/physics-game-collection.desktop"

# groff's warnings, as Debian checks manual pages: any line on stderr fails.
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
  "$packaging/physics-game-collection.6" 2>&1 >/dev/null)
check "the manual page formats without warnings${warnings:+: $warnings}" test -z "$warnings"
text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$packaging/physics-game-collection.6" 2>/dev/null)
for section in NAME SYNOPSIS OPTIONS KEYS FILES ENVIRONMENT "EXIT STATUS"; do
  check "the manual page has $section" grep -qx "$section" <<<"$text"
done
exit $fail
