#!/usr/bin/env bash
# Debian's own checks on the package tests/package/build.sh made: no error and no
# warning. Its notes (informational tags) are shown; docs/install.md says why each
# one stays.
# Args: package folder.
set -uo pipefail
deb=$(ls "$1"/physics-game-collection_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { echo "FAIL no package in $1"; exit 1; }
lintian --fail-on error,warning --display-info --tag-display-limit 0 "$deb"
