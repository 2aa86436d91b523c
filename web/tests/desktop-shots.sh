#!/usr/bin/env bash
# Screenshots of the desktop build at the moments the browser test compares:
# the main menu, and rolling level 1 once its ball rests. Runs the real program in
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
platform=$(pixel "picture/game2/1/台.bmp" 250 30)

sleep 1.5
tap_key Return
wait_for_colour 450 590 "$menu_grass" desktop-wait 20 30 || { echo "no menu" >&2; exit 1; }
sleep 1.5
import -window "$window" "PNG24:$out/menu.png"
click_at 700 200
sleep 3
tap_key F1
wait_for_colour 450 500 "$platform" desktop-wait 20 30 || { echo "no rolling level 1" >&2; exit 1; }
sleep 3
import -window "$window" "PNG24:$out/rolling-level1.png"
rm -f "$out/desktop-wait.png"
tap_key Escape
exit 0
