#!/usr/bin/env bash
# The game in a resized window: the screen is letterboxed, a click in the scaled
# window still lands on the button under the cursor, and F11 toggles fullscreen
# and back.
# Args: game binary, artifacts folder. Runs from the build folder.
set -uo pipefail
game=$1
out=$2
mkdir -p "$out"
source "$(dirname "$0")/lib/common.sh"

# Share of white pixels in the screenshot, 0 to 1.
white_share() {
  convert "$1" -fill black +opaque white -format "%[fx:mean]" info:
}

tap_key() {
  xdotool keydown "$1"
  sleep 0.12
  xdotool keyup "$1"
}

click_at() {
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.1
  xdotool mousedown 1
  sleep 0.12
  xdotool mouseup 1
}

# Pixels that differ between two screenshots of the same size.
differing() {
  compare -metric AE -fuzz 10% "$1" "$2" null: 2>&1 | cut -d' ' -f1
}

size_of() {
  xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p'
}

if ! start_xvfb; then
  echo "FAIL cannot start Xvfb"
  exit 1
fi
# Fullscreen is the window manager's to grant: run a small one if there is one.
for wm in openbox matchbox-window-manager; do
  if command -v "$wm" >/dev/null; then
    "$wm" >"$out/wm.log" 2>&1 &
    wm_pid=$!
    sleep 1
    break
  fi
done
SDL_AUDIODRIVER=dummy "$game" 2>"$out/scaling.err" &
game_pid=$!
window=$(find_window)
if [ -z "$window" ]; then
  echo "FAIL no window titled $title"
  exit 1
fi
xdotool windowmove "$window" 0 0
xdotool windowfocus --sync "$window" 2>/dev/null
sleep 2.5

# Enter leaves the opening demo; the blind plays, then the main menu settles.
tap_key Return
sleep 3

# 1350 x 800 shows the screen at 4/3 in a 1200 x 800 box, with 75-pixel bars at the sides.
xdotool windowsize "$window" 1350 800
sleep 1.5
if [ "$(size_of)" != "1350x800" ]; then
  echo "FAIL window is $(size_of) after resizing to 1350x800"
  exit 1
fi
import -window "$window" "$out/scaled_menu.png"
for point in "20 400" "1330 400" "74 10"; do
  colour=$(pixel "$out/scaled_menu.png" $point)
  case "$colour" in
    "srgb(0,0,0)"|"black") echo "ok black bar at $point" ;;
    *) echo "FAIL bar at $point is $colour"; fail=1 ;;
  esac
done

# A click where an unscaled window would have the rolling game's button, but the
# scaled screen has none: nothing may happen.
click_at 700 200
sleep 2.5
import -window "$window" "$out/scaled_miss.png"
changed=$(differing "$out/scaled_menu.png" "$out/scaled_miss.png")
if [ "${changed:-0}" -gt 20000 ]; then
  echo "FAIL a click beside every button changed the screen ($changed pixels)"
  fail=1
else
  echo "ok a click beside the buttons changed $changed pixels"
fi

# The rolling game's button is centred at screen (700, 200): window (1009, 267).
click_at 1009 267
sleep 8
import -window "$window" "$out/scaled_hit.png"
changed=$(differing "$out/scaled_miss.png" "$out/scaled_hit.png")
if [ "${changed:-0}" -lt 100000 ]; then
  echo "FAIL the click on the button did not change the screen ($changed pixels)"
  fail=1
else
  echo "ok the click on the button led to another screen ($changed pixels changed)"
fi

# F11 to fullscreen and back.
if [ -z "$wm_pid" ]; then
  echo "skip F11: no window manager here to grant fullscreen"
else
before=$(size_of)
tap_key F11
sleep 1.5
full=$(size_of)
import -window "$window" "$out/fullscreen.png"
tap_key F11
sleep 1.5
after=$(size_of)
if [ "$full" = "$before" ] || [ "$after" != "$before" ]; then
  echo "FAIL F11: $before -> $full -> $after"
  fail=1
else
  echo "ok F11: $before -> $full -> $after"
fi
fi

tap_key Escape
for _ in $(seq 1 100); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$game_pid" 2>/dev/null; then
  echo "FAIL still running after Esc"
  fail=1
else
  wait "$game_pid"
  code=$?
  game_pid=""
  [ $code -eq 0 ] || { echo "FAIL exit code $code"; fail=1; }
fi
exit $fail
