#!/usr/bin/env bash
# The title screens in a real window: the opening demo rains blocks onto a white
# screen, Enter brings the main menu, a click on the demolition button knocks it
# apart and about 1.3 s later the demolition screen takes over; Esc ends with 0.
# Args: game binary, artifacts folder. Runs from the build folder.
source "$(dirname "$0")/lib/common.sh" "$@"

open_window

# --- The demo: pictures falling on white, nothing drawn below the invisible floor.
demo_with_bodies() {
  local share
  share=$(white_share "$out/titles-demo.png")
  above "$share" 0.5 && above 0.995 "$share"
}
check "demo is mostly white with bodies on it" wait_for_shot titles-demo 60 demo_with_bodies
below=$(pixel "$out/titles-demo.png" 450 560)
check "nothing below the demo's floor ($below at 450,560)" is_white "$below"

# --- Enter: the blind, then the main menu over its picture, at rest once two
# shots in a row agree (the blind's last strips land after the grass shows).
enter_menu titles-menu
menu_white=$(white_share "$out/titles-menu.png")
check "menu background covers the screen (white share $menu_white)" above 0.05 "$menu_white"
changed=$(differing "$out/titles-demo.png" "$out/titles-menu.png" 900x600+0+0)
check "menu differs from the demo ($changed pixels)" above "$changed" 200000

# --- The demolition button: knocked apart at once, the game's screen ~1.3 s later.
click 200 200
pieces_moved() {
  above "$(differing "$out/titles-menu.png" "$out/titles-clicked.png" 100x100+150+150)" 1000
}
check "after the click the button's pieces move" wait_for_shot titles-clicked 30 pieces_moved
right_same=$(differing "$out/titles-menu.png" "$out/titles-clicked.png" 400x600+500+0)
check "while they fall the rest of the menu is unchanged ($right_same pixels)" above 500 "$right_same"
next_screen() {
  above "$(differing "$out/titles-menu.png" "$out/titles-after.png" 400x600+500+0)" 20000
}
check "then another screen shows" wait_for_shot titles-after 60 next_screen

finish_test
