#!/usr/bin/env bash
# Whole-program drills, each a way the game can meet a broken machine or install:
# no Japanese font, no display, no data folder anywhere, one picture missing and
# one sound broken, a quit request from the system; --help, --version and --lang.
# Args: game binary, artifacts folder. Runs from the build folder.
source "$(dirname "$0")/lib/common.sh" "$@"
scratch=$(mktemp -d)
trap 'cleanup; rm -rf "$scratch"' EXIT

# --- --help and --version print and exit 0; any other argument is ignored.
for flag in --help --version; do
  "$game" "$flag" >"$out/drills$flag.txt" 2>&1
  code=$?
  check "$flag prints and exits 0 (exit $code: $(head -1 "$out/drills$flag.txt"))" \
    eval '[ $code -eq 0 ] && [ -s "$out/drills$flag.txt" ]'
done

# --- --help speaks both languages; --lang takes only a language the game has.
check "--help names --lang and speaks Japanese too" \
  eval 'grep -q -- "--lang ja|en" "$out/drills--help.txt" && grep -q "日本語" "$out/drills--help.txt"'
"$game" --lang xx >"$out/lang.out" 2>"$out/lang.err"
code=$?
check "--lang xx: exit 1, one line naming the languages there are (exit $code: $(cat "$out/lang.err"))" \
  eval '[ $code -eq 1 ] && [ "$(wc -l <"$out/lang.err")" -eq 1 ] && grep -q "there are ja, en" "$out/lang.err"'

# --- No display and no driver asked for: SDL would fall back to drawing nowhere.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
  timeout 60 "$game" 2>"$out/nodisplay.err"
code=$?
check "no display: exit 1 and says so (exit $code: $(grep -i display "$out/nodisplay.err"))" \
  eval '[ $code -eq 1 ] && grep -q "no display was found" "$out/nodisplay.err"'
# A display named but not there: the same.
env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:4242 SDL_AUDIODRIVER=dummy \
  timeout 60 "$game" 2>"$out/baddisplay.err"
code=$?
check "a display that is not there: exit 1 with a reason (exit $code: $(tail -1 "$out/baddisplay.err"))" \
  eval '[ $code -eq 1 ] && grep -q "cannot open the game window" "$out/baddisplay.err"'

# --- The program copied alone into an empty folder: its files are nowhere.
mkdir -p "$scratch/alone"
cp "$game" "$scratch/alone/game"
(cd "$scratch/alone" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 60 ./game) 2>"$out/alone.err"
code=$?
installed=$("$game" --help | sed -n 's/.*and in \(.*\)\.$/\1/p')
if [ -n "$installed" ] && [ -d "$installed/picture" ]; then
  echo "skip the program alone: an installed copy at $installed would be found"
else
  check "the program alone: exit 1, one line naming where it looked (exit $code: $(cat "$out/alone.err"))" \
    eval '[ $code -eq 1 ] && [ "$(wc -l <"$out/alone.err")" -eq 1 ] &&
      grep -q "no picture folder in $scratch/alone" "$out/alone.err"'
fi

# --- A level file from outside that the game refuses: one line, exit 1, no window.
printf '{"format": "physics-game-collection level", "version": 1, "family": "rolling", "name": "x", "bodies": []}' \
  >"$scratch/norival.level.json"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 60 "$game" --level "$scratch/norival.level.json" \
  >/dev/null 2>"$out/level-refused.err"
code=$?
check "--level with a refused file: exit 1, one line saying why (exit $code: $(cat "$out/level-refused.err"))" \
  eval '[ $code -eq 1 ] && [ "$(wc -l <"$out/level-refused.err")" -eq 1 ] &&
    grep -q "norival.level.json: a rolling level needs a body with \"role\": \"player\"" "$out/level-refused.err"'

# --- A data folder whose shipped level is damaged, or without its levels: the game
# is not whole; one line, exit 1. (A level left out is simply not there: a family's
# levels are the files its folder holds.)
for case in damaged nofolder; do
  mkdir -p "$scratch/$case"
  for folder in picture sound language; do ln -s "$PWD/$folder" "$scratch/$case/$folder"; done
done
cp -r levels "$scratch/damaged/levels"
head -c 200 levels/rolling-2.level.json >"$scratch/damaged/levels/rolling-2.level.json"
(cd "$scratch/damaged" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 60 "$game") 2>"$out/damaged.err"
code=$?
check "a shipped level damaged: exit 1, one line naming it (exit $code: $(cat "$out/damaged.err"))" \
  eval '[ $code -eq 1 ] && [ "$(wc -l <"$out/damaged.err")" -eq 1 ] &&
    grep -q "levels/rolling-2.level.json" "$out/damaged.err"'
(cd "$scratch/nofolder" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 60 "$game") 2>"$out/nofolder.err"
code=$?
check "no levels folder: exit 1, one line naming it (exit $code: $(cat "$out/nofolder.err"))" \
  eval '[ $code -eq 1 ] && [ "$(wc -l <"$out/nofolder.err")" -eq 1 ] && grep -q "levels" "$out/nofolder.err"'

start_xvfb

# --- No usable font: the game runs without text and says so once.
cat >"$scratch/fonts.conf" <<'CONF'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>/nonexistent</dir><cachedir>/tmp/no-font-cache</cachedir></fontconfig>
CONF
game_err="$out/nofont.err"
start_game env FONTCONFIG_FILE="$scratch/fonts.conf" "$game"
finish_game
check "no font: runs, says so once: $(cat "$out/nofont.err")" test "$(grep -ci font "$out/nofont.err")" -eq 1

# --- One picture missing and one sound broken, in a data folder of their own
# (the working folder comes first): each named once, the game plays on. The
# board picture is loaded by many screens, the clear sound by four levels.
mkdir -p "$scratch/data"
cp -r picture sound levels "$scratch/data/"
rm "$scratch/data/picture/得点板.bmp"
head -c 300 /dev/urandom >"$scratch/data/sound/b_029.mp3"
cd "$scratch/data"
game_err="$out/missing.err"
start_game
finish_game
cd - >/dev/null
board=$(grep -c "得点板.bmp" "$out/missing.err")
clear=$(grep -c "b_029.mp3" "$out/missing.err")
check "a missing picture is named once, with its folder ($board lines)" \
  eval '[ "$board" -eq 1 ] && grep -q "$scratch/data/picture/得点板.bmp" "$out/missing.err"'
check "a broken sound is named once ($clear lines)" test "$clear" -eq 1
check "nothing else is reported: $(cat "$out/missing.err")" test "$(wc -l <"$out/missing.err")" -eq 2

# --- A quit request from the system (SIGTERM) ends the game normally.
game_err="$out/term.err"
start_game
kill -TERM "$game_pid"
game_exit
check "quit request: exit 0 (got $game_code)" test "$game_code" -eq 0

finish_test
