# Shared by the real-window tests: a private Xvfb server, the game's window
# found by its title, colours read from screenshots, and clean-up on exit.
# The sourcing script sets $game and $out first.
title="その名の通りズモルゲームですよ。"
fail=0
xvfb_pid=""
game_pid=""
wm_pid=""

cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT

# A display number nobody uses: try a few at random until one server stays up.
start_xvfb() {
  local log
  log="$out/$(basename "$0" .sh)-xvfb.log"
  for _ in 1 2 3 4 5 6 7 8; do
    local n=$((100 + RANDOM % 400))
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >"$log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 1 50); do
      if DISPLAY=":$n" xdotool getdisplaygeometry >/dev/null 2>&1; then
        export DISPLAY=":$n"
        return 0
      fi
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill "$xvfb_pid" 2>/dev/null
    xvfb_pid=""
  done
  return 1
}

# A name search cannot match the Japanese title, so compare every window's name.
find_window() {
  for _ in $(seq 1 150); do
    for id in $(xdotool search --name . 2>/dev/null); do
      if [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$title" ]; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.1
  done
  return 1
}

# The colour of an image file at (x, y).
pixel() {
  convert "$1" -format "%[pixel:p{$2,$3}]" info:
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

# Held for a few frames: the game samples input once a frame, and a busy machine
# stretches frames, so hold a little longer than one.
tap_key() {
  xdotool keydown "$1"
  sleep 0.3
  xdotool keyup "$1"
}

click_at() {
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.3
  xdotool mouseup 1
}

# Waits until the screen at (x, y) is within tolerance of the colour; the last
# screenshot stays in $out/$4.png. Fails after the timeout in seconds.
wait_for_colour() {
  local x=$1 y=$2 colour=$3 name=$4 tolerance=$5 timeout=$6
  local tries=$((timeout * 2))
  for _ in $(seq 1 $tries); do
    import -window "$window" "$out/$name.png"
    if close_to "$(pixel "$out/$name.png" "$x" "$y")" "$colour" "$tolerance"; then return 0; fi
    sleep 0.5
  done
  return 1
}

check() {
  if "${@:2}"; then echo "ok $1"; else echo "FAIL $1"; fail=1; fi
}

# Short names used by the title and sandbox scripts.
key() {
  xdotool keydown "$1"
  sleep 0.12
  xdotool keyup "$1"
}

# click X Y [button]
click() {
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.1
  xdotool mousedown "${3:-1}"
  sleep 0.12
  xdotool mouseup "${3:-1}"
  sleep 0.1
}

shot() {
  import -window "$window" "$out/$1.png"
}

white_share() {
  convert "$1" -fill black +opaque white -format "%[fx:mean]" info:
}

# Pixels that differ (beyond a small fuzz) between the same crop of two shots.
differing() {
  local crop=$3
  convert "$1" -crop "$crop" +repage "$out/.a.png"
  convert "$2" -crop "$crop" +repage "$out/.b.png"
  compare -metric AE -fuzz 8% "$out/.a.png" "$out/.b.png" null: 2>&1 | sed 's/ .*//'
}

is_white() {
  case "$1" in "srgb(255,255,255)"|"white") return 0 ;; *) return 1 ;; esac
}

above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }
