#!/usr/bin/env bash
# The game in a real X window: it opens a 900 x 600 client area under its title,
# started from a folder other than its own, shows a white screen after loading,
# and ends with exit code 0 on Esc.
# Args: game binary, artifacts folder.
source "$(dirname "$0")/lib/common.sh" "$@"

start_xvfb
# From the root folder: the game finds its pictures beside itself.
cd /
start_game
echo "ok window $window titled $title"

geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
check "client area 900x600 (got $geometry)" test "$geometry" = 900x600

# After the loading the opening scene runs over a white screen with pictures on it.
mostly_white() { above "$(white_share "$out/startup.png")" 0.5; }
check "the opening demo's white screen" wait_for_shot startup 60 mostly_white
shot_size=$(identify -format "%wx%h" "$out/startup.png")
check "screenshot is 900x600 (got $shot_size)" test "$shot_size" = 900x600
# The top corners stay clear of falling bodies for a while: white.
for point in "5 5" "895 5"; do
  colour=$(pixel "$out/startup.png" $point)
  check "white at $point (got $colour)" is_white "$colour"
done
check "nothing on stderr from a complete game: $(head -c 300 "$game_err")" test ! -s "$game_err"

finish_test
