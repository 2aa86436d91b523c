#!/usr/bin/env bash
# The game turns a damaged recording down with one line on stderr and exit 1,
# before it opens a window (no display is needed), and never hangs on one.
set -u
game=$1 good=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
size=$(stat -c %s "$good")
head -c $((size / 2)) "$good" > "$work/cut.replay"
head -c 4096 /dev/urandom > "$work/noise.replay"
printf 'not a recording at all\n' > "$work/text.replay"
{ head -c 8 "$good"; printf '\x07'; tail -c +10 "$good"; } > "$work/newer.replay"
failed=0
for file in cut noise text newer missing; do
  timeout 20 env -u DISPLAY SDL_VIDEODRIVER= "$game" --replay "$work/$file.replay" > "$work/out" 2> "$work/err"
  status=$?
  lines=$(wc -l < "$work/err")
  if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || ! grep -q "replay" "$work/err"; then
    echo "FAIL $file: exit $status, $lines lines on stderr:"; cat "$work/err"; failed=1
  else
    echo "ok   $file: $(cat "$work/err")"
  fi
done
exit $failed
