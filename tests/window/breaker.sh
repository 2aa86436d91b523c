#!/usr/bin/env bash
# The demolition game in a real window: from the opening demo through the main
# menu to the level-select, F1 into level 1, the aim line near the resting
# wrecking ball, a real aimed click, and the score board once everything rests.
# The score is kept: the level-select marks level 1, and still does after the game
# is started again.
# Args: game binary, artifacts folder. Runs from the build folder.
source "$(dirname "$0")/lib/common.sh" "$@"

city_ground=$(picture_colour "picture/game1/T/TBac.bmp" 450 590) || exit 1
level1_base=$(picture_colour "picture/game1/S1/コンクリ台.bmp" 160 30) || exit 1
board_frame=$(picture_colour "picture/得点板.bmp" 5 75) || exit 1
board_right=$(picture_colour "picture/得点板.bmp" 314 75) || exit 1
board_inside=$(picture_colour "picture/得点板.bmp" 160 20) || exit 1
iron_mark=$(picture_colour "picture/game1/mark.bmp" 12 14) || exit 1

# Opening demo -> main menu -> the demolition button -> the level-select.
start_at_menu breaker-menu
check "the demolition button leads to the level-select" click_until_colour 200 200 450 590 "$city_ground" breaker-select || exit 1

check "F1 opens level 1" key_until_colour F1 250 530 "$level1_base" breaker-level1 || exit 1

# The ball drops onto its stand at about (700, 465); with the cursor 140 pixels to
# its left the yellow aim line shows between them once the ball is there.
point 560 465
aim_line() {
  close_to "$(pixel "$out/breaker-aim.png" 630 465)" "rgb(150,150,0)" 40 ||
    close_to "$(pixel "$out/breaker-aim.png" 630 464)" "rgb(150,150,0)" 40
}
check "aim line between cursor and ball" wait_for_shot breaker-aim 60 aim_line

# The throw; the board (320 x 200) appears at (300, 150) once everything rests. Both
# sides of its frame and its inside: a tumbling block's blended edge can pass one
# point in the frame's shade.
board_shown() {
  colour_at 305 225 "$board_frame" breaker-result 30 &&
    close_to "$(pixel "$out/breaker-result.png" 614 225)" "$board_right" 30 &&
    close_to "$(pixel "$out/breaker-result.png" 460 170)" "$board_inside" 30
}
click 560 465
if wait_until 180 board_shown; then
  # The percentage is white text on the dark board.
  white=$(convert "$out/breaker-result.png" -crop 200x80+360+210 -fill black +opaque white \
    -format "%[fx:mean]" info:)
  check "score board with its percentage (white share $white)" above "$white" 0.01
else
  echo "FAIL no score board after the throw"
  fail=1
fi

# Enter retries: the rebuilt level shows no board.
key Return
board_gone() { not_close_to "$(pixel "$out/breaker-retry.png" 305 225)" "$board_frame" 30; }
check "Enter rebuilt the level without the board" wait_for_shot breaker-retry 60 board_gone

# The mark beside F1 on the level-select: the middle of the small iron ball.
marked() { close_to "$(pixel "$out/$1.png" 294 96)" "$iron_mark" 40; }
check "no mark beside level 1 before the throw" eval '! marked breaker-select'
key BackSpace
check "the scored level 1 is marked on the level-select" wait_for_shot breaker-marked 60 marked breaker-marked

finish_game
keep_progress=1
start_game
enter_menu breaker-menu-again
check "the demolition button leads to the level-select again" \
  click_until_colour 200 200 450 590 "$city_ground" breaker-select-again || exit 1
check "the mark is still there after the game started again" \
  wait_for_shot breaker-select-again 30 marked breaker-select-again
check "nothing on stderr: $(head -c 300 "$game_err")" test ! -s "$game_err"

finish_test
