#!/usr/bin/env bash
# Screenshots of the desktop build at the moments the browser test compares:
# the main menu, and weightlessness level 1 while its block waits at the start. Runs the real program in
# a private Xvfb, with the window tests' shared set-up.
# Usage: desktop-shots.sh GAME_BINARY OUT_DIR   (from the folder holding picture/ and sound/)
set -uo pipefail
game=$1
out=$2
mkdir -p "$out"
source "$(dirname "$0")/../../tests/window/lib/common.sh"

start_xvfb || { echo "cannot start Xvfb" >&2; exit 1; }
SDL_AUDIODRIVER=dummy "$game" 2>"$out/desktop-game.err" &
game_pid=$!
window=$(find_window) || { echo "no game window" >&2; exit 1; }
xdotool windowfocus --sync "$window" 2>/dev/null
menu_grass=$(pixel "picture/menu/menu_back.bmp" 450 590)
space_corner=$(pixel "picture/game3/宇宙.jpg" 890 590)
bar_middle=$(pixel "picture/game3/1/壁1.bmp" 100 20)

sleep 1.5
tap_key Return
wait_for_colour 450 590 "$menu_grass" desktop-wait 20 30 || { echo "no menu" >&2; exit 1; }
sleep 1.5
import -window "$window" "PNG24:$out/menu.png"
click_at 200 470
wait_for_colour 890 590 "$space_corner" desktop-wait 20 30 || { echo "no weightlessness screen" >&2; exit 1; }
tap_key F1
wait_for_colour 200 100 "$bar_middle" desktop-wait 20 30 || { echo "no weightlessness level 1" >&2; exit 1; }
sleep 1.5
import -window "$window" "PNG24:$out/weightless-level1.png"
rm -f "$out/desktop-wait.png"
tap_key Escape
exit 0
