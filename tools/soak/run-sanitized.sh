#!/usr/bin/env bash
# Builds the soak with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ and plays it from the normal build folder (where picture/ and
# sound/ are). Usage: tools/soak/run-sanitized.sh BUILD_DIR FRAMES [SEED]
# (FRAMES "build" only builds it.)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
assets_dir=$1
frames=${2:-30000}
seed=${3:-20261215}
asan_dir="$root/build-asan"
mkdir -p "$asan_dir"
cmake -S "$root" -B "$asan_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_SANITIZE=ON \
  -DGAME_BUILD_TESTS=OFF -DGAME_BUILD_BENCH=OFF > "$asan_dir/configure.log" 2>&1 \
  || { cat "$asan_dir/configure.log"; exit 1; }
cmake --build "$asan_dir" -j"$(nproc)" --target soak replay_fuzz scene_fuzz text_fuzz level_fuzz progress_fuzz
[ "$frames" = build ] && exit 0
cd "$assets_dir"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions="$root/tools/soak/lsan.supp"
# Thousands of damaged recordings against the reader, from each kept recording.
for good in "$root"/tests/replays/*.replay; do
  "$asan_dir/replay_fuzz" "$good" 5000 "$seed"
done
# Thousands of damaged language files against their reader, from each language's file.
for good in "$root"/language/*.po; do
  "$asan_dir/text_fuzz" "$good" 5000 "$seed"
done
# And damaged and hostile progress files against the progress reader.
"$asan_dir/progress_fuzz" 20000 "$seed"
# And damaged and hostile scene files against the scene reader.
for good in "$root"/tests/scenes/*.json; do
  "$asan_dir/scene_fuzz" "$good" 5000 "$seed"
done
# And damaged and hostile level files against the level reader: every shipped level
# and every worked example, each accepted copy played a few frames.
for good in "$root"/data/levels/*.level.json "$root"/tests/levels/*.level.json; do
  "$asan_dir/level_fuzz" "$good" 2000 "$seed"
done
# The sanitizer's quarantine holds freed memory back for a while, so resident
# memory is allowed to grow more before it counts as a leak.
exec "$asan_dir/soak" --frames "$frames" --seed "$seed" --rss-slack-mib 320
