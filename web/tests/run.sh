#!/usr/bin/env bash
# The browser tests: serves the built page on a free port, takes the desktop
# build's reference screenshots under Xvfb, and plays the page in headless Chromium:
# with keys and mouse, by touch on an emulated phone, and with a pad; then visits it
# twice and offline.
# Usage: web/tests/run.sh DIST_DIR   (from anywhere; the native build/ must be built)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
dist=$(cd "$1" && pwd)
out="$root/build-web/test-artifacts"
rm -rf "$out"
mkdir -p "$out"

(cd "$root/web" && { [ -d node_modules/playwright-core ] || npm install --no-audit --no-fund >/dev/null; })

server_pid=""
cleanup() { [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; wait 2>/dev/null || true; }
trap cleanup EXIT
python3 "$root/web/serve.py" "$dist" 0 >"$out/server.txt" 2>&1 &
server_pid=$!
for _ in $(seq 1 300); do
  grep -q '^http' "$out/server.txt" 2>/dev/null && break
  sleep 0.1
done
url=$(head -1 "$out/server.txt")
echo "serving $url"

if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  # The comparison with the desktop build is part of the test: no shots, no pass.
  (cd "$root/build" && bash "$here/desktop-shots.sh" "$root/build/game" "$out/desktop") ||
    { echo "FAIL the desktop screenshots could not be taken"; exit 1; }
fi
status=0
node "$here/play.mjs" "$url" "$out" "$out/desktop" || status=1
node "$here/touch.mjs" "$url" "$out/touch" || status=1
node "$here/gamepad.mjs" "$url" "$out/gamepad" || status=1
node "$here/offline.mjs" "$dist" "$out/offline" || status=1
node "$here/share.mjs" "$url" "$out/share" || status=1
exit $status
