#!/usr/bin/env bash
# The game in a real X window: it opens a 900 x 600 client area under its title,
# shows a white screen after loading, and ends with exit code 0 on Esc. Without a
# display it says why on stderr and exits non-zero.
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

# --- No display: a reason on stderr and a failure exit code.
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
  timeout 20 "$game" 2>"$out/nodisplay.err"
code=$?
if [ $code -eq 0 ] || [ $code -eq 124 ] || ! [ -s "$out/nodisplay.err" ]; then
  echo "FAIL no display: exit $code, stderr: $(cat "$out/nodisplay.err")"
  fail=1
else
  echo "ok no display: exit $code: $(cat "$out/nodisplay.err")"
fi

# --- A real window.
if ! start_xvfb; then
  echo "FAIL cannot start Xvfb"
  exit 1
fi
SDL_AUDIODRIVER=dummy "$game" 2>"$out/startup.err" &
game_pid=$!

window=$(find_window)
if [ -z "$window" ]; then
  echo "FAIL no window titled $title"
  exit 1
fi
echo "ok window $window titled $title"

geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
if [ "$geometry" != "900x600" ]; then
  echo "FAIL client area is $geometry, not 900x600"
  fail=1
else
  echo "ok client area 900x600"
fi

# After the loading the opening scene runs over a white screen.
sleep 3
import -window "$window" "$out/startup.png"
share=$(white_share "$out/startup.png")
shot_size=$(identify -format "%wx%h" "$out/startup.png")
if [ "$shot_size" != "900x600" ] || ! awk -v s="$share" 'BEGIN { exit !(s > 0.5) }'; then
  echo "FAIL screenshot $shot_size, white share $share"
  fail=1
else
  echo "ok screenshot $shot_size, white share $share"
fi
# The top corners stay clear of falling bodies for a while: white.
for point in "5 5" "895 5"; do
  colour=$(pixel "$out/startup.png" $point)
  case "$colour" in
    "srgb(255,255,255)"|"white") echo "ok white at $point" ;;
    *) echo "FAIL $colour at $point"; fail=1 ;;
  esac
done

# Esc, held for a few frames, ends the game normally.
xdotool windowfocus --sync "$window" 2>/dev/null
xdotool keydown Escape
sleep 0.12
xdotool keyup Escape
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
  if [ $code -ne 0 ]; then
    echo "FAIL exit code $code after Esc; stderr: $(cat "$out/startup.err")"
    fail=1
  else
    echo "ok exit 0 after Esc"
  fi
fi

exit $fail
