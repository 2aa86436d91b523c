#!/usr/bin/env bash
# The weightlessness game in a real window: from the opening demo through the main
# menu to its level-select, F1 into level 1, then Up held flies the block into the
# bar above it: the attempt is out, and the plate says so ("あうと", not "くりあ").
# Enter retries with the block back at its start.
# Args: game binary, artifacts folder. Runs from the build folder.
source "$(dirname "$0")/lib/common.sh" "$@"

space_corner=$(picture_colour "picture/game3/宇宙.jpg" 890 590) || exit 1
space_start=$(picture_colour "picture/game3/宇宙.jpg" 200 200) || exit 1
bar_middle=$(picture_colour "picture/game3/1/壁1.bmp" 100 20) || exit 1
board_frame=$(picture_colour "picture/得点板.bmp" 5 75) || exit 1

# White text pixels in one 80-pixel glyph cell of the plate's line, which starts
# at (340, 210): "あ" is dense, "く" and "と" are a few strokes.
glyph_ink() {
  convert "$1" -crop "80x80+$((340 + 80 * $2))+210" +repage -fill black -fuzz 10% +opaque white \
    -format "%[fx:mean]" info:
}

# Opening demo -> main menu -> the weightlessness button -> the level-select.
start_at_menu weightless-menu
check "the weightlessness button leads to the level-select" click_until_colour 200 470 890 590 "$space_corner" weightless-select || exit 1
check "F1 opens level 1 (its bar above the block)" key_until_colour F1 200 100 "$bar_middle" weightless-level1 || exit 1
check "the block waits at its start" not_close_to "$(pixel "$out/weightless-level1.png" 200 200)" "$space_start" 30

# Up, held, pushes the block 30 pixels up into the bar: a touch, so out.
hold_key Up
plate_shown() { close_to "$(pixel "$out/weightless-out.png" 305 225)" "$board_frame" 30; }
check "the block hits the bar and the plate shows" wait_for_shot weightless-out 60 plate_shown
release_key Up
first=$(glyph_ink "$out/weightless-out.png" 0)
third=$(glyph_ink "$out/weightless-out.png" 2)
check "the plate says out: a dense first glyph, a light third ($first, $third)" above "$first" "$third"

# Enter rebuilds the level: no plate, the block back at its start.
key Return
plate_gone() {
  not_close_to "$(pixel "$out/weightless-retry.png" 305 225)" "$board_frame" 30 &&
    not_close_to "$(pixel "$out/weightless-retry.png" 200 200)" "$space_start" 30
}
check "Enter retries: no plate, the block at its start" wait_for_shot weightless-retry 60 plate_gone

finish_test
