#!/usr/bin/env bash
# The weightlessness game in a real window: from the opening demo through the main
# menu to its level-select, F1 into level 1, then held arrow keys fly the block
# away from its start (and, timing allowing, through the corridor and out).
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
SDL_AUDIODRIVER=dummy "$game" 2>"$out/weightless-game.err" &
game_pid=$!
if ! window=$(find_window); then
  echo "FAIL the game's window never appeared"
  exit 1
fi
xdotool windowfocus --sync "$window"
sleep 1

menu_grass=$(pixel "picture/menu/menu_back.bmp" 450 590)
space_corner=$(pixel "picture/game3/宇宙.jpg" 890 590)
space_start=$(pixel "picture/game3/宇宙.jpg" 200 200)
bar_middle=$(pixel "picture/game3/1/壁1.bmp" 100 20)

# Opening demo -> main menu -> the weightlessness button -> the level-select.
tap_key Return
check "main menu after the opening demo" wait_for_colour 450 590 "$menu_grass" weightless-menu 20 30 || exit 1
sleep 1
click_at 200 470
check "the weightlessness button leads to the level-select" \
  wait_for_colour 890 590 "$space_corner" weightless-select 20 30 || exit 1

tap_key F1
check "F1 opens level 1 (its bar above the block)" \
  wait_for_colour 200 100 "$bar_middle" weightless-level1 20 30 || exit 1
import -window "$window" "$out/weightless-start.png"
check "the block waits at its start" not_close_to "$(pixel "$out/weightless-start.png" 200 200)" "$space_start" 30

# Down and right for about 22 frames, then up and right as long: level with the corridor.
xdotool keydown Right keydown Down
sleep 0.37
xdotool keyup Down keydown Up
sleep 0.37
xdotool keyup Up keyup Right
sleep 0.3
import -window "$window" "$out/weightless-flying.png"
check "held arrows flew the block off its start" \
  close_to "$(pixel "$out/weightless-flying.png" 200 200)" "$space_start" 30
sleep 2
import -window "$window" "$out/weightless-outcome.png"
# The outcome plate shows once the attempt is decided: escaped or crashed, both are
# fine here (real-time key timing varies); only that the game went on is checked.
board_frame=$(pixel "picture/得点板.bmp" 5 75)
if close_to "$(pixel "$out/weightless-outcome.png" 305 225)" "$board_frame" 30; then
  echo "info the attempt was decided (plate shown)"
else
  echo "info the attempt is still undecided"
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
