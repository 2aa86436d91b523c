#!/usr/bin/env bash
# The sandbox in a real window: from the main menu's sandbox button to the panel,
# Space closes it, clicks place boxes that land on the floor, a right click changes
# the action's name, an explosion scatters the boxes; Esc ends with 0.
# Args: game binary, artifacts folder. Runs from the build folder.
source "$(dirname "$0")/lib/common.sh" "$@"

# --- Demo, main menu (steady once two shots agree), the sandbox button.
start_at_menu freespace-menu
click 700 470
panel_shown() { above "$(differing "$out/freespace-menu.png" "$out/freespace-panel.png" 900x600+0+0)" 200000; }
check "the sandbox follows the menu" wait_for_shot freespace-panel 60 panel_shown || exit 1
wait_until 60 steady freespace-panel 900x600+0+0

# --- Space closes the panel.
key space
point 450 150
panel_gone() { above "$(differing "$out/freespace-panel.png" "$out/freespace-open.png" 800x500+50+50)" 50000; }
check "Space closes the panel" wait_for_shot freespace-open 30 panel_gone || exit 1
wait_until 30 steady freespace-open 900x600+0+0

# --- Five small boxes, dropped onto the floor.
for x in 300 380 460 540 620; do click "$x" 300; done
point 450 150
on_floor() { above "$(differing "$out/freespace-open.png" "$out/freespace-placed.png" 400x60+260+500)" 4000; }
check "the boxes lie on the floor" wait_for_shot freespace-placed 30 on_floor
wait_until 30 steady freespace-placed 400x100+260+460

# --- A right click names the next action on the board: each quick click once.
board_before=$(differing "$out/freespace-open.png" "$out/freespace-placed.png" 360x40+540+60)
board_changed() {
  shot freespace-board-now
  above "$(differing "$out/freespace-board.png" "$out/freespace-board-now.png" 360x40+540+60)" 100
}
next_action() {
  shot freespace-board
  once_until 60 "click 450 150 3" board_changed
}
check "the board's action name is steady ($board_before pixels changed while boxes fell)" above 20 "$board_before"
check "a right click changes the action's name" next_action

# --- Six more right clicks reach the explosion; it scatters the boxes.
for n in 2 3 4 5 6 7; do
  next_action || { echo "FAIL right click $n changed nothing"; fail=1; }
done
scattered() { above "$(differing "$out/freespace-placed.png" "$out/freespace-exploded.png" 400x60+260+500)" 4000; }
check "the explosion scatters the boxes" once_until 60 "click 460 555" eval 'shot freespace-exploded && scattered'

finish_test
