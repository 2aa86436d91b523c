#!/usr/bin/env bash
# The rolling game in a real window: from the opening demo through the main menu
# to the rolling level-select, F1 into level 1, then arrow taps roll the player's
# ball along the platform, seen as its blue picture moving between screenshots.
# Args: game binary, artifacts folder. Runs from the build folder.
source "$(dirname "$0")/lib/common.sh" "$@"

# Mean x of the player's blue ball along the rows 420..460 of a screenshot (the
# ball rests on the platform with its centre at y = 440); empty if none is seen.
ball_x() {
  convert "$1" -crop 800x41+50+420 +repage txt:- 2>/dev/null |
    awk -F'[(),: ]+' '/^[0-9]/ {
        x = $1; r = $3; g = $4; b = $5
        if (b > 150 && b > r + 80 && b > g + 30) { sum += x; n++ }
      }
      END { if (n > 200) printf "%d\n", 50 + sum / n }'
}

rolling_back=$(picture_colour "picture/game2/木と一本道.JPG" 450 590) || exit 1
platform=$(picture_colour "picture/game2/1/台.bmp" 250 30) || exit 1
level2_floor=$(picture_colour "picture/game2/2/台.bmp" 200 20) || exit 1

# Opening demo -> main menu -> the rolling button -> the level-select.
start_at_menu rolling-menu
check "the rolling button leads to the level-select" click_until_colour 700 200 450 590 "$rolling_back" rolling-select || exit 1
check "F1 opens level 1" key_until_colour F1 450 500 "$platform" rolling-level1 || exit 1

# The player's ball drops onto the platform and comes to rest: two shots agree.
ball_resting() {
  local before=${start_x:-}
  start_x=$(ball_x "$out/rolling-start.png")
  # At rest the mean of its blue pixels still wavers by a pixel as it settles.
  [ -n "$start_x" ] && [ -n "$before" ] && [ $((start_x - before)) -le 2 ] && [ $((before - start_x)) -le 2 ]
}
start_x=""
check "the ball rests on the platform" wait_for_shot rolling-start 60 ball_resting
echo "info the ball rests at x = ${start_x:-none}"

# A quick tap of Right spins the ball right; one of Left then turns it back.
rolled_right() {
  right_x=$(ball_x "$out/rolling-right.png")
  [ -n "$right_x" ] && [ -n "$start_x" ] && [ "$right_x" -gt $((start_x + 20)) ]
}
check "Right rolls the ball right" once_until 60 "key Right" eval 'shot rolling-right && rolled_right'
# Still rolling right: the turn is measured from the farthest point seen.
farthest=${right_x:-0}
rolled_left() {
  left_x=$(ball_x "$out/rolling-left.png")
  [ -n "$left_x" ] || return 1
  [ "$left_x" -gt "$farthest" ] && farthest=$left_x
  [ "$left_x" -lt $((farthest - 20)) ]
}
check "Left rolls the ball left" once_until 60 "key Left" eval 'shot rolling-left && rolled_left'
echo "info ball x: start ${start_x:-none}, after Right ${right_x:-none}, farthest $farthest, after Left ${left_x:-none}"

# P pauses: the screen dims under the line that says how to go on; P goes on.
brightness() { convert "$1" -colorspace Gray -format "%[fx:mean]" info:; }
shot rolling-playing
lit=$(brightness "$out/rolling-playing.png")
dimmed() { above "$(echo "$lit * 0.7" | bc -l)" "$(brightness "$out/rolling-paused.png")"; }
check "P pauses under a dimmed screen" once_until 60 "key p" eval 'shot rolling-paused && dimmed'
lit_again() { ! dimmed_now; }
dimmed_now() { above "$(echo "$lit * 0.7" | bc -l)" "$(brightness "$out/rolling-resumed.png")"; }
check "P again goes on" once_until 60 "key p" eval 'shot rolling-resumed && lit_again'

# BackSpace goes back to the level-select, from where F2 opens level 2.
check "BackSpace returns to the level-select" key_until_colour BackSpace 450 590 "$rolling_back" rolling-back
check "F2 then opens level 2" key_until_colour F2 680 540 "$level2_floor" rolling-level2

finish_test
