# Shared by the real-window tests: a private Xvfb server, the game started and
# its window found by its title, one style of key presses and clicks, waits on
# what the screen shows, colours read from screenshots, one way to end the game
# and the script, and clean-up on exit. Every wait polls for a condition with a
# generous limit: a loaded machine runs the game slower, never differently.
#
# Source it with the script's arguments (game binary, artifacts folder), or set
# $game and $out first:  source "$(dirname "$0")/lib/common.sh" "$@"
set -uo pipefail
game=$(realpath "${game:-$1}")
out=$(realpath -m "${out:-$2}")
title="その名の通りズモルゲームですよ。"
name=$(basename "$0" .sh)
fail=0
xvfb_pid=""
game_pid=""
wm_pid=""
window=""
game_err=""
mkdir -p "$out"
# The game keeps its settings and progress in a folder of this script, never in a
# real home: each start of the game gets a fresh one, unless the script sets
# keep_progress=1 to see what the last start kept.
save_root=$(mktemp -d)
export XDG_DATA_HOME="$save_root/data"
starts=0
keep_progress=0

cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -f "$out/.$name-display" "$out/.$name-a.png" "$out/.$name-b.png"
  rm -rf "$save_root"
}
trap cleanup EXIT

# check NAME COMMAND...: prints ok or FAIL; a failure fails the script at its end
# (and returns 1, for a step the rest depends on: check ... || exit 1).
check() {
  if "${@:2}"; then
    echo "ok $1"
  else
    echo "FAIL $1"
    fail=1
    return 1
  fi
}

# Ends the script at once: what follows depends on this step.
give_up() {
  echo "FAIL $1"
  [ -n "${game_err:-}" ] && [ -s "$game_err" ] && sed 's/^/  stderr: /' "$game_err"
  # What the X server said, for a window that never came or a connection refused.
  [ -s "$out/$name-xvfb.log" ] && sed 's/^/  Xvfb: /' "$out/$name-xvfb.log"
  exit 1
}

# wait_until SECONDS COMMAND...: polls the command every 0.2 s until it succeeds.
wait_until() {
  local limit=$1
  shift
  local end=$((SECONDS + limit))
  while :; do
    "$@" && return 0
    [ $SECONDS -ge $end ] && return 1
    sleep 0.2
  done
}

# A private server on a display number Xvfb picks itself (-displayfd), so tests
# running side by side never race for one.
start_xvfb() {
  local fifo="$out/.$name-display"
  rm -f "$fifo"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$fifo" >"$out/$name-xvfb.log" 2>&1 &
  xvfb_pid=$!
  local number=""
  read -r -t 120 number <"$fifo"
  rm -f "$fifo"
  [ -n "$number" ] || give_up "Xvfb did not start: $(cat "$out/$name-xvfb.log")"
  export DISPLAY=":$number"
  wait_until 60 xdotool getdisplaygeometry >/dev/null 2>&1 || give_up "Xvfb on $DISPLAY does not answer"
}

# Openbox where it is installed (fullscreen is a window manager's to grant), up
# before the game starts: a window made while it takes over the screen may lose
# its title. Once it runs it tells how many desktops the screen has.
start_window_manager() {
  command -v openbox >/dev/null || return 1
  openbox >"$out/$name-wm.log" 2>&1 &
  wm_pid=$!
  wait_until 60 eval 'xdotool get_num_desktops >/dev/null 2>&1' || give_up "openbox did not start"
}

# A name search cannot match the Japanese title, so compare every window's name.
window_by_title() {
  local id
  for id in $(xdotool search --name . 2>/dev/null); do
    if [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$title" ]; then
      echo "$id"
      return 0
    fi
  done
  return 1
}

game_alive() { kill -0 "$game_pid" 2>/dev/null; }

# start_game [COMMAND...]: the game (default $game) with dummy audio, its stderr
# in $game_err ($out/$name-game.err unless set), its window found and focused.
# The title is set once the window shows the loading line, before the pictures load.
start_game() {
  [ $# -gt 0 ] || set -- "$game"
  game_err=${game_err:-$out/$name-game.err}
  [ "$keep_progress" = 1 ] || starts=$((starts + 1))
  export PHYSICS_GAME_COLLECTION_SAVE_DIR="$save_root/save-$starts"
  local again=0
  while :; do
    SDL_AUDIODRIVER=dummy "$@" 2>"$game_err" &
    game_pid=$!
    local end=$((SECONDS + 120))
    until window=$(window_by_title); do
      game_alive || break
      [ $SECONDS -ge $end ] && give_up "no window titled $title within 120 s"
      sleep 0.2
    done
    [ -n "$window" ] && break
    wait "$game_pid" 2>/dev/null
    # On a loaded machine Xvfb has been seen to turn the game's first connection
    # away while it still answers everyone else. The game then rightly says there
    # is no display; with the server still answering, that is the server's fault,
    # not the game's: start it again, at most twice.
    if [ $again -lt 2 ] && grep -q "no display was found" "$game_err" &&
      xdotool getdisplaygeometry >/dev/null 2>&1; then
      again=$((again + 1))
      echo "note: the game could not open $DISPLAY, which still answers; starting it again"
      continue
    fi
    give_up "the game ended before its window appeared"
  done
  xdotool windowfocus --sync "$window" 2>/dev/null
  # Input given while the pictures load is never seen: wait for the first frame,
  # the opening demo's white screen.
  # (In a window started fullscreen, bars may frame the screen: its top middle is white too.)
  first_frame() {
    local width
    width=$(identify -format "%w" "$out/$name-first.png" 2>/dev/null) || return 1
    is_white "$(pixel "$out/$name-first.png" 5 5)" || is_white "$(pixel "$out/$name-first.png" $((width / 2)) 5)"
  }
  wait_for_shot "$name-first" 120 first_frame || give_up "no first frame within 120 s of the window"
}

# start_at_menu SHOT: Xvfb, the game, Enter through the opening demo until the
# main menu shows, and a wait until it has come to rest (the blind has gone: a
# click now is seen); the menu stays in $out/SHOT.png. Pictures are read from
# $pictures (default: picture/ of the working folder).
start_at_menu() {
  open_window
  enter_menu "$1"
}

# open_window [COMMAND...]: Xvfb and the game (start_game) on it.
open_window() {
  start_xvfb
  start_game "$@"
}

# enter_menu SHOT: the second half of start_at_menu, for a script that looks at the
# opening demo first.
enter_menu() {
  local shotname=$1 grass
  grass=$(picture_colour "${pictures:-picture}/menu/menu_back.bmp" 450 590) || exit 1
  check "main menu after the opening demo" key_until_colour Return 450 590 "$grass" "$shotname" || exit 1
  check "the main menu comes to rest" wait_until 60 steady "$shotname"
}

# game_exit: waits for the game to end; its exit code in $game_code.
game_exit() {
  wait "$game_pid"
  game_code=$?
  game_pid=""
}

# Esc ends the game with exit code 0: one quick press, however busy the machine.
finish_game() {
  key Escape
  if ! wait_until 60 eval '! game_alive'; then
    echo "FAIL still running 60 s after Esc"
    fail=1
    return
  fi
  game_exit
  check "Esc ends the game with exit code 0 (got $game_code)" test "$game_code" -eq 0
}

# The end of every script: the game ended with Esc, and the script's verdict.
finish_test() {
  [ -n "$game_pid" ] && finish_game
  exit $fail
}

# The one style of input: each key or click given once, as a person gives it, and
# as quick as xdotool can make it (down and up at once, often between two frames
# of the game). The game keeps every press made between two of its frames, so
# none is given again. Coordinates are the window's.
key() {
  xdotool key "$1"
}

# Held until release_key: the game sees it down in every frame between.
hold_key() { xdotool keydown "$1"; }
release_key() { xdotool keyup "$1"; }

# The cursor to (x, y), no button.
point() { xdotool mousemove --window "$window" "$1" "$2"; }

# click X Y [button]
click() {
  point "$1" "$2"
  xdotool click "${3:-1}"
}

# once_until SECONDS INPUT CONDITION...: gives the input (a command line) once, then
# polls the condition for up to SECONDS.
once_until() {
  local limit=$1 input=$2
  shift 2
  eval "$input"
  wait_until "$limit" "$@"
}

shot() {
  import -window "$window" "$out/$1.png"
}

# The colour of an image file at (x, y).
pixel() {
  convert "$1" -format "%[pixel:p{$2,$3}]" info:
}

# The colour of one of the game's own pictures at (x, y): the reference a wait
# compares the screen with. No picture, no test.
picture_colour() {
  local colour
  colour=$(pixel "$1" "$2" "$3" 2>/dev/null)
  if [ -z "$colour" ]; then
    echo "FAIL cannot read the picture $1 (run from the folder that holds picture/)" >&2
    return 1
  fi
  echo "$colour"
}

# Colour distance of two ImageMagick colours, 0 to about 441.
distance() {
  convert xc:"$1" xc:"$2" -compose difference -composite -format \
    "%[fx:255*sqrt(r*r+g*g+b*b)]" info:
}

close_to() {
  [ "$(echo "$(distance "$1" "$2") < $3" | bc)" = 1 ]
}

not_close_to() {
  ! close_to "$@"
}

# colour_at X Y COLOUR SHOT TOLERANCE: takes a shot into $out/SHOT.png; true when
# the screen at (x, y) is within tolerance of the colour.
colour_at() {
  shot "$4" && close_to "$(pixel "$out/$4.png" "$1" "$2")" "$3" "$5"
}

# wait_for_colour X Y COLOUR SHOT TOLERANCE SECONDS: until the screen at (x, y) is
# within tolerance of the colour; the last screenshot stays in $out/SHOT.png.
wait_for_colour() {
  wait_until "$6" colour_at "$1" "$2" "$3" "$4" "$5"
}

# key_until_colour KEY X Y COLOUR SHOT, click_until_colour CX CY X Y COLOUR SHOT:
# the input once, then a wait of up to 60 s for the screen at (x, y) to show the
# colour (tolerance 20).
key_until_colour() {
  once_until 60 "key $1" colour_at "$2" "$3" "$4" "$5" 20
}

click_until_colour() {
  once_until 60 "click $1 $2" colour_at "$3" "$4" "$5" "$6" 20
}

# wait_for_shot SHOT SECONDS COMMAND...: takes screenshots into $out/SHOT.png until
# the command (which reads that file) succeeds.
wait_for_shot() {
  local shotname=$1 limit=$2
  shift 2
  shot_and() { shot "$shotname" && "$@"; }
  wait_until "$limit" shot_and "$@"
}

white_share() {
  convert "$1" -fill black +opaque white -format "%[fx:mean]" info:
}

is_white() {
  case "$1" in "srgb(255,255,255)"|"white") return 0 ;; *) return 1 ;; esac
}

# Pixels that differ (beyond a small fuzz) between the same crop of two shots.
differing() {
  local crop=$3
  convert "$1" -crop "$crop" +repage "$out/.$name-a.png"
  convert "$2" -crop "$crop" +repage "$out/.$name-b.png"
  compare -metric AE -fuzz 8% "$out/.$name-a.png" "$out/.$name-b.png" null: 2>&1 | sed 's/ .*//'
}

# steady SHOT [CROP]: takes a shot into $out/SHOT.png; true when it agrees with
# the one before (on the crop, default the whole screen): the screen has come to
# rest. For wait_until.
steady() {
  local shotname=$1 crop=${2:-}
  if [ -f "$out/$shotname.png" ]; then mv "$out/$shotname.png" "$out/$shotname-before.png"; fi
  shot "$shotname" || return 1
  [ -f "$out/$shotname-before.png" ] || return 1
  if [ -z "$crop" ]; then crop=$(identify -format "%wx%h+0+0" "$out/$shotname.png"); fi
  local moved
  moved=$(differing "$out/$shotname-before.png" "$out/$shotname.png" "$crop")
  rm -f "$out/$shotname-before.png"
  [ "${moved:-1}" -lt 50 ] 2>/dev/null
}

above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }
