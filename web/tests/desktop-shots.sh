#!/usr/bin/env bash
# Screenshots of the desktop build at the moments the browser test compares:
# the main menu, and weightlessness level 1 while its block waits at the start. Runs the real program in
# a private Xvfb, with the window tests' shared set-up.
# Usage: desktop-shots.sh GAME_BINARY OUT_DIR   (from the folder holding picture/ and sound/)
source "$(dirname "$0")/../../tests/window/lib/common.sh" "$@"

space_corner=$(picture_colour "picture/game3/宇宙.jpg" 890 590) || exit 1
bar_middle=$(picture_colour "picture/game3/1/壁1.bmp" 100 20) || exit 1

start_at_menu desktop-menu
import -window "$window" "PNG24:$out/menu.png"
click_until_colour 200 470 890 590 "$space_corner" desktop-wait || { echo "no weightlessness screen" >&2; exit 1; }
key_until_colour F1 200 100 "$bar_middle" desktop-wait || { echo "no weightlessness level 1" >&2; exit 1; }
# The browser test shoots the level at the same moment: 1.5 s after it appears.
sleep 1.5
import -window "$window" "PNG24:$out/weightless-level1.png"
rm -f "$out/desktop-wait.png" "$out/desktop-menu.png"
finish_test
