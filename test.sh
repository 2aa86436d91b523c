#!/usr/bin/env bash
# Sets up, builds and runs every test: unit and headless tests, then the
# whole program in a real window under Xvfb (the tests start Xvfb themselves).
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
bash "$root/tools/setup.sh" test
cd "$root/build"
ctest --output-on-failure -j"$(nproc)" --timeout 900
