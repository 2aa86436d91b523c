#!/usr/bin/env bash
# Sets up, builds and starts the game (from the folder that holds picture/ and sound/).
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
bash "$root/tools/setup.sh" play
cd "$root/build"
exec ./game
