#!/usr/bin/env bash
# The demolition game in a real window: from the opening demo through the main
# menu to the level-select, F1 into level 1, the aim line near the resting
# wrecking ball, a real aimed click, and the score board once everything rests.
# Args: game binary, artifacts folder. Runs from the build folder.
set -uo pipefail
game=$1
out=$2
mkdir -p "$out"
source "$(dirname "$0")/lib/common.sh"

if ! start_xvfb; then
  echo "FAIL cannot start Xvfb"
  exit 1
fi
SDL_AUDIODRIVER=dummy "$game" 2>"$out/breaker-game.err" &
game_pid=$!
if ! window=$(find_window); then
  echo "FAIL the game's window never appeared"
  exit 1
fi
xdotool windowfocus --sync "$window"
sleep 1

menu_grass=$(pixel "picture/menu/menu_back.bmp" 450 590)
city_ground=$(pixel "picture/game1/T/TBac.bmp" 450 590)
level1_base=$(pixel "picture/game1/S1/コンクリ台.bmp" 200 30)
board_frame=$(pixel "picture/得点板.bmp" 5 75)

# Opening demo -> main menu -> the demolition button -> the level-select.
tap_key Return
check "main menu after the opening demo" wait_for_colour 450 590 "$menu_grass" breaker-menu 20 30 || exit 1
sleep 1
click_at 200 200
check "the demolition button leads to the level-select" \
  wait_for_colour 450 590 "$city_ground" breaker-select 20 30 || exit 1

tap_key F1
check "F1 opens level 1" wait_for_colour 250 530 "$level1_base" breaker-level1 20 30 || exit 1
sleep 4   # the pyramid settles and the ball drops onto its stand

# The ball rests at about (700, 465): a cursor 140 pixels to its left shows the line.
xdotool mousemove --window "$window" 560 465
aim_line() {
  wait_for_colour 630 465 "rgb(150,150,0)" breaker-aim 40 10 ||
    wait_for_colour 630 464 "rgb(150,150,0)" breaker-aim 40 2
}
check "aim line between cursor and ball" aim_line

# The throw; the board appears at (300, 150) once everything rests.
click_at 560 465
if wait_for_colour 305 225 "$board_frame" breaker-result 30 90; then
  # The percentage is white text on the dark board.
  white=$(convert "$out/breaker-result.png" -crop 200x80+360+210 -fill black +opaque white \
    -format "%[fx:mean]" info:)
  if [ "$(echo "$white > 0.01" | bc)" = 1 ]; then
    echo "ok score board with its percentage (white share $white)"
  else
    echo "FAIL score board without a percentage (white share $white)"
    fail=1
  fi
else
  echo "FAIL no score board after the throw"
  fail=1
fi

# Enter retries: the rebuilt level shows no board.
tap_key Return
sleep 2
import -window "$window" "$out/breaker-retry.png"
d=$(distance "$(pixel "$out/breaker-retry.png" 305 225)" "$board_frame")
if [ "$(echo "$d < 30" | bc)" = 1 ]; then
  echo "FAIL the score board stayed after Enter"
  fail=1
else
  echo "ok Enter rebuilt the level without the board"
fi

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
