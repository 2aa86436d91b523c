#!/usr/bin/env bash
# The title screens in a real window: the opening demo rains blocks onto a white
# screen, Enter brings the main menu, a click on the demolition button knocks it
# apart and about 1.3 s later the demolition screen takes over; Esc ends with 0.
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
SDL_AUDIODRIVER=dummy "$game" 2>"$out/titles.err" &
game_pid=$!
window=$(find_window)
if [ -z "$window" ]; then
  echo "FAIL no window titled $title"
  exit 1
fi
xdotool windowfocus --sync "$window" 2>/dev/null

# --- The demo: pictures falling on white, nothing drawn below the invisible floor.
sleep 4
shot titles-demo
share=$(white_share "$out/titles-demo.png")
check "demo is mostly white with bodies on it (white share $share)" \
  eval 'above "$share" 0.5 && above 0.995 "$share"'
below=$(pixel "$out/titles-demo.png" 450 560)
check "nothing below the demo's floor ($below at 450,560)" is_white "$below"

# --- Enter: the blind, then the main menu over its picture.
key Return
sleep 2.5
shot titles-menu
menu_white=$(white_share "$out/titles-menu.png")
check "menu background covers the screen (white share $menu_white)" above 0.05 "$menu_white"
changed=$(differing "$out/titles-demo.png" "$out/titles-menu.png" 900x600+0+0)
check "menu differs from the demo ($changed pixels)" above "$changed" 200000

# --- The demolition button: knocked apart at once, the game's screen ~1.3 s later.
click 200 200
sleep 0.4
shot titles-clicked
right_same=$(differing "$out/titles-menu.png" "$out/titles-clicked.png" 400x600+500+0)
left_moved=$(differing "$out/titles-menu.png" "$out/titles-clicked.png" 100x100+150+150)
check "0.5 s after the click the rest of the menu is unchanged ($right_same pixels)" \
  above 500 "$right_same"
check "0.5 s after the click the button's pieces have moved ($left_moved pixels)" \
  above "$left_moved" 1000
sleep 2.5
shot titles-after
right_changed=$(differing "$out/titles-menu.png" "$out/titles-after.png" 400x600+500+0)
check "3 s after the click another screen shows ($right_changed pixels changed)" \
  above "$right_changed" 20000

# --- Esc ends the game with exit code 0.
key Escape
for _ in $(seq 1 100); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$game_pid" 2>/dev/null; then
  echo "FAIL still running 10 s after Esc"
  fail=1
else
  wait "$game_pid"
  code=$?
  game_pid=""
  check "exit code 0 after Esc (got $code)" test "$code" -eq 0
fi
rm -f "$out/.a.png" "$out/.b.png"
exit $fail
