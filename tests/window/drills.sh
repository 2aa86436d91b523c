#!/usr/bin/env bash
# Whole-program drills: no Japanese font, no display, a quit request from the system.
# Args: game binary, artifacts folder. Runs from the build folder.
set -uo pipefail
game=$1
out=$2
mkdir -p "$out"
fail=0

# No usable font: the game runs without text and says so once.
empty=$(mktemp -d)
cat > "$empty/fonts.conf" <<'CONF'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>/nonexistent</dir><cachedir>/tmp/no-font-cache</cachedir></fontconfig>
CONF
FONTCONFIG_FILE="$empty/fonts.conf" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  "$game" 2> "$out/nofont.err" &
pid=$!
sleep 3
kill -TERM $pid
wait $pid
code=$?
lines=$(grep -ci font "$out/nofont.err")
if [ $code -ne 0 ] || [ "$lines" -ne 1 ]; then
  echo "FAIL no font: exit $code, $lines font lines on stderr:"; cat "$out/nofont.err"; fail=1
else
  echo "ok no font: runs, says so once: $(cat "$out/nofont.err")"
fi
rm -rf "$empty"

# No display: a clear reason on stderr and a non-zero exit.
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
  timeout 20 "$game" 2> "$out/nodisplay.err"
code=$?
if [ $code -eq 0 ] || [ $code -eq 124 ] || ! [ -s "$out/nodisplay.err" ]; then
  echo "FAIL no display: exit $code, stderr:"; cat "$out/nodisplay.err"; fail=1
else
  echo "ok no display: exit $code: $(cat "$out/nodisplay.err")"
fi

# A quit request from the system (SIGTERM) ends the game normally.
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$game" 2> "$out/term.err" &
pid=$!
sleep 2
kill -TERM $pid
wait $pid
code=$?
if [ $code -ne 0 ]; then echo "FAIL quit request: exit $code"; cat "$out/term.err"; fail=1; else echo "ok quit request: exit 0"; fi

exit $fail
