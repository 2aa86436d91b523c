#!/usr/bin/env bash
# The rolling game in a real window: from the opening demo through the main menu
# to the rolling level-select, F1 into level 1, then arrow taps roll the player's
# ball along the platform, seen as its blue picture moving between screenshots.
# Args: game binary, artifacts folder. Runs from the build folder.
set -uo pipefail
game=$1
out=$2
mkdir -p "$out"
source "$(dirname "$0")/lib/common.sh"

# Mean x of the player's blue ball along the rows 420..460 of a screenshot (the
# ball rests on the platform with its centre at y = 440); empty if none is seen.
ball_x() {
  convert "$1" -crop 800x41+50+420 +repage txt:- 2>/dev/null |
    awk -F'[(),: ]+' '/^[0-9]/ {
        x = $1; r = $3; g = $4; b = $5
        if (b > 150 && b > r + 80 && b > g + 30) { sum += x; n++ }
      }
      END { if (n > 200) printf "%d\n", 50 + sum / n }'
}

if ! start_xvfb; then
  echo "FAIL cannot start Xvfb"
  exit 1
fi
SDL_AUDIODRIVER=dummy "$game" 2>"$out/rolling-game.err" &
game_pid=$!
if ! window=$(find_window); then
  echo "FAIL the game's window never appeared"
  exit 1
fi
xdotool windowfocus --sync "$window"
sleep 1

menu_grass=$(pixel "picture/menu/menu_back.bmp" 450 590)
rolling_back=$(pixel "picture/game2/木と一本道.JPG" 450 590)
platform=$(pixel "picture/game2/1/台.bmp" 250 30)
level2_floor=$(pixel "picture/game2/2/台.bmp" 200 20)

# Opening demo -> main menu -> the rolling button -> the level-select.
tap_key Return
check "main menu after the opening demo" wait_for_colour 450 590 "$menu_grass" rolling-menu 20 30 || exit 1
sleep 1
click_at 700 200
check "the rolling button leads to the level-select" \
  wait_for_colour 450 590 "$rolling_back" rolling-select 20 30 || exit 1

tap_key F1
check "F1 opens level 1" wait_for_colour 450 500 "$platform" rolling-level1 20 30 || exit 1
sleep 2   # the player's ball drops onto the platform and comes to rest

import -window "$window" "$out/rolling-start.png"
start_x=$(ball_x "$out/rolling-start.png")
if [ -z "$start_x" ]; then
  echo "FAIL no blue ball on the platform at the start"
  fail=1
else
  echo "ok the ball rests on the platform at x = $start_x"
fi

# Three taps of Right roll it right; then five taps of Left roll it back past its start.
for _ in 1 2 3; do tap_key Right; sleep 0.2; done
sleep 0.6
import -window "$window" "$out/rolling-right.png"
right_x=$(ball_x "$out/rolling-right.png")
for _ in 1 2 3 4 5; do tap_key Left; sleep 0.2; done
sleep 0.6
import -window "$window" "$out/rolling-left.png"
left_x=$(ball_x "$out/rolling-left.png")
echo "ball x: start ${start_x:-none}, after Right ${right_x:-none}, after Left ${left_x:-none}"
if [ -n "$start_x" ] && [ -n "$right_x" ] && [ "$right_x" -gt $((start_x + 20)) ]; then
  echo "ok Right rolls the ball right"
else
  echo "FAIL Right did not roll the ball right"
  fail=1
fi
if [ -n "$right_x" ] && [ -n "$left_x" ] && [ "$left_x" -lt $((right_x - 20)) ]; then
  echo "ok Left rolls the ball left"
else
  echo "FAIL Left did not roll the ball left"
  fail=1
fi

# BackSpace goes back to the level-select, from where F2 opens level 2.
tap_key BackSpace
sleep 0.5
tap_key F2
check "BackSpace returned to the level-select (F2 then opens level 2)" \
  wait_for_colour 680 540 "$level2_floor" rolling-level2 20 10

tap_key Escape
for _ in $(seq 1 100); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$game_pid" 2>/dev/null; then
  echo "FAIL still running after Esc"
  fail=1
else
  wait "$game_pid"
  code=$?
  game_pid=""
  if [ $code -ne 0 ]; then
    echo "FAIL exit code $code"
    fail=1
  else
    echo "ok Esc ends the game with exit code 0"
  fi
fi
exit $fail
