#!/usr/bin/env bash
# The sandbox in a real window: from the main menu's sandbox button to the panel,
# Space closes it, clicks place boxes that land on the floor, a right click changes
# the action's name, an explosion scatters the boxes; Esc ends with 0.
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
SDL_AUDIODRIVER=dummy "$game" 2>"$out/freespace.err" &
game_pid=$!
window=$(find_window)
if [ -z "$window" ]; then
  echo "FAIL no window titled $title"
  exit 1
fi
xdotool windowfocus --sync "$window" 2>/dev/null

# --- Demo, main menu, the sandbox button.
sleep 1.5
key Return
sleep 2.5
shot freespace-menu
click 700 470
# About 1.3 s later; a busy machine may run the game slower than real time.
sleep 1.5
for _ in $(seq 1 20); do
  shot freespace-panel
  changed=$(differing "$out/freespace-menu.png" "$out/freespace-panel.png" 900x600+0+0)
  above "$changed" 200000 && break
  sleep 0.5
done
sleep 0.5
shot freespace-panel
check "the sandbox follows the menu ($changed pixels changed)" above "$changed" 200000

# --- Space closes the panel.
key space
sleep 0.5
xdotool mousemove --window "$window" 450 150
sleep 0.3
shot freespace-open
panel_gone=$(differing "$out/freespace-panel.png" "$out/freespace-open.png" 800x500+50+50)
check "Space closes the panel ($panel_gone pixels changed)" above "$panel_gone" 50000

# --- Five small boxes, dropped onto the floor.
for x in 300 380 460 540 620; do click "$x" 300; done
xdotool mousemove --window "$window" 450 150
sleep 2
shot freespace-placed
on_floor=$(differing "$out/freespace-open.png" "$out/freespace-placed.png" 400x60+260+500)
check "the boxes lie on the floor ($on_floor pixels changed)" above "$on_floor" 4000

# --- A right click names the next action on the board.
board_before=$(differing "$out/freespace-open.png" "$out/freespace-placed.png" 360x40+540+60)
click 450 150 3
xdotool mousemove --window "$window" 450 150
sleep 0.3
shot freespace-action1
board=$(differing "$out/freespace-placed.png" "$out/freespace-action1.png" 360x40+540+60)
check "the right click changes the action's name ($board pixels, $board_before before)" \
  eval 'above "$board" 100 && above 20 "$board_before"'

# --- Six more right clicks reach the explosion; it scatters the boxes.
for _ in 1 2 3 4 5 6; do click 450 150 3; done
click 460 555
sleep 1.5
shot freespace-exploded
scattered=$(differing "$out/freespace-placed.png" "$out/freespace-exploded.png" 400x60+260+500)
check "the explosion scatters the boxes ($scattered pixels changed)" above "$scattered" 4000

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
