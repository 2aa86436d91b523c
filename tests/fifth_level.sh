#!/usr/bin/env bash
# A fifth demolition level is one more file: the level-select tests, the tour of every
# level and the texts' fit run again in a data folder whose levels/ holds the shipped files and
# tests/levels/fifth-demolition.level.json. The level-select then offers F5 with the
# level's title, and the tour reaches it with F5 and plays it.
#   tests/fifth_level.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
scratch="$build/fifth-level"
rm -rf "$scratch"
mkdir -p "$scratch"
for folder in picture sound language; do ln -s "$build/$folder" "$scratch/$folder"; done
cp -r "$build/levels" "$scratch/levels"
cp "$source/tests/levels/fifth-demolition.level.json" "$scratch/levels/demolition-5.level.json"
cd "$scratch"
GAME_EXPECT_FIFTH_LEVEL=1 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$build/tests/game_tests" \
  --gtest_filter='LevelSelect.*:Tour*:Assist.*:KeptProgress.EveryLevelSelect*:TextsFit.*'
