#!/usr/bin/env bash
# Sets up, builds and runs every test: unit and headless tests, then the
# whole program in a real window under Xvfb (the tests start Xvfb themselves),
# then the browser build played in headless Chromium (GAME_WEB_TESTS=0 skips it).
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
bash "$root/tools/setup.sh" test
cd "$root/build"
ctest --output-on-failure -j"$(nproc)" --timeout 900
# Outside ctest: its first run builds the browser libraries (half an hour on two
# busy cores), which would starve the timed window tests running beside it.
[ "${GAME_WEB_TESTS:-1}" = 0 ] || "$root/web.sh" test
