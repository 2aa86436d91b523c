#!/usr/bin/env bash
# Sets up, builds and runs every test: unit and headless tests, then the
# whole program in a real window under Xvfb (the tests start Xvfb themselves),
# then the browser build played in headless Chromium (GAME_WEB_TESTS=0 skips it).
#
# The browser libraries build (once, into their cache) in the background from
# the start, beside the native build and ctest: nothing needs them before the
# browser stage. At the end it prints how long each stage took.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
web=${GAME_WEB_TESTS:-1}
mkdir -p "$root/build-web"
deps_log="$root/build-web/deps.log"
deps_times="$root/build-web/deps.times"

started=$(date +%s)
stages=()
# stage NAME COMMAND...: runs it and notes how long it took.
stage() {
  local name=$1 start code=0
  shift
  start=$(date +%s)
  "$@" || code=$?
  stages+=("$(printf '%-34s %5d s' "$name" $(($(date +%s) - start)))")
  return $code
}

deps_pid=""
finish() {
  local code=$?
  # A failure before the browser stage leaves no library build behind.
  if [ -n "$deps_pid" ] && kill -0 "$deps_pid" 2>/dev/null; then
    kill -- -"$deps_pid" 2>/dev/null || true
  fi
  echo
  echo "== stage times"
  local line
  for line in "${stages[@]}"; do echo "$line"; done
  if [ -s "$deps_times" ]; then
    printf '%-34s %5d s (from %d s to %d s)\n' "browser libraries, in background" \
      $(($(cut -d' ' -f2 "$deps_times") - $(cut -d' ' -f1 "$deps_times"))) \
      $(($(cut -d' ' -f1 "$deps_times") - started)) $(($(cut -d' ' -f2 "$deps_times") - started))
  fi
  printf '%-34s %5d s\n' "all" $(($(date +%s) - started))
  exit "$code"
}
trap finish EXIT

if [ "$web" = 0 ]; then
  stage "packages" bash "$root/tools/setup.sh" test packages
else
  stage "packages" eval 'bash "$root/tools/setup.sh" test packages && bash "$root/web.sh" packages'
  # Its own process group (setsid), so that a failure can stop all of it.
  rm -f "$deps_times"
  setsid -w bash -c 'start=$(date +%s); bash "$1/web.sh" deps; code=$?; echo "$start $(date +%s)" >"$2"; exit $code' \
    _ "$root" "$deps_times" >"$deps_log" 2>&1 &
  deps_pid=$!
fi
stage "native build" bash "$root/tools/setup.sh" test build
cd "$root/build"
stage "ctest" ctest --output-on-failure -j"$(nproc)" --timeout 900
[ "$web" = 0 ] && exit 0

# The browser stage: the libraries first (a wait, if they are still building).
if ! stage "browser libraries (waiting)" wait "$deps_pid"; then
  deps_pid=""
  echo "FAIL the browser libraries did not build:"
  tail -40 "$deps_log"
  exit 1
fi
deps_pid=""
cat "$deps_log"
stage "browser build and tests" "$root/web.sh" test
