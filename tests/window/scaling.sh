#!/usr/bin/env bash
# The game in a resized window: the screen is letterboxed, a click in the scaled
# window still lands on the button under the cursor, and F11 toggles fullscreen
# and back; the game started again comes back fullscreen when it was left so.
# Args: game binary, artifacts folder. Runs from the build folder.
source "$(dirname "$0")/lib/common.sh" "$@"

size_of() {
  xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p'
}

# Pixels that differ between two whole screenshots of the same size.
whole_differing() {
  compare -metric AE -fuzz 10% "$1" "$2" null: 2>&1 | cut -d' ' -f1
}

start_xvfb
start_window_manager || echo "info no window manager here"
start_game
xdotool windowmove "$window" 0 0

# Enter leaves the opening demo; the blind plays, then the main menu settles.
enter_menu scaled-start

# 1350 x 800 shows the screen at 4/3 in a 1200 x 800 box, with 75-pixel bars at the sides.
xdotool windowsize "$window" 1350 800
check "window resized to 1350x800" wait_until 30 eval '[ "$(size_of)" = 1350x800 ]' || exit 1
bars_black() {
  local point
  for point in "20 400" "1330 400" "74 10"; do
    is_black "$(pixel "$out/scaled_menu.png" $point)" || return 1
  done
}
is_black() { case "$1" in "srgb(0,0,0)"|"black") return 0 ;; *) return 1 ;; esac; }
check "black bars at both sides of the scaled screen" wait_for_shot scaled_menu 30 bars_black
wait_until 60 steady scaled_menu

# A click where an unscaled window would have the rolling game's button, but the
# scaled screen has none: nothing may happen.
click 700 200
wait_until 30 steady scaled_miss
changed=$(whole_differing "$out/scaled_menu.png" "$out/scaled_miss.png")
check "a click beside every button changes nothing much ($changed pixels)" test "${changed:-0}" -le 20000

# The rolling game's button is centred at screen (700, 200): window (1009, 267).
click 1009 267
another_screen() { [ "$(whole_differing "$out/scaled_miss.png" "$out/scaled_hit.png")" -ge 100000 ]; }
check "the click on the button leads to another screen" wait_for_shot scaled_hit 60 another_screen

# F11 to fullscreen and back.
if [ -z "$wm_pid" ]; then
  echo "skip F11: no window manager here to grant fullscreen"
else
  before=$(size_of)
  key F11
  check "F11 makes the window fullscreen (from $before)" wait_until 30 eval '[ "$(size_of)" != "$before" ]'
  full=$(size_of)
  shot fullscreen
  key F11
  check "F11 again restores $before (fullscreen was $full)" wait_until 30 eval '[ "$(size_of)" = "$before" ]'

  # Left fullscreen, the game comes back fullscreen; left windowed, windowed.
  key F11
  check "F11 once more makes it fullscreen" wait_until 30 eval '[ "$(size_of)" = "$full" ]'
  finish_game
  keep_progress=1
  start_game
  check "started again, the game is fullscreen as it was left" wait_until 30 eval '[ "$(size_of)" = "$full" ]'
  key F11
  check "F11 makes it a window again" wait_until 30 eval '[ "$(size_of)" != "$full" ]'
  finish_game
  start_game
  check "started again, it is a window as it was left" wait_until 30 eval '[ "$(size_of)" != "$full" ]'
fi

finish_test
