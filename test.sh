#!/usr/bin/env bash
# Sets up, builds and runs every test: unit and headless tests, then the
# whole program in a real window under Xvfb (the tests start Xvfb themselves),
# then the browser build played in headless Chromium (GAME_WEB_TESTS=0 skips it).
#
# What needs no native build runs in the background from the start: the
# sanitized soak's own build (needed by ctest), and the browser libraries and the
# game compiled to WebAssembly (needed after ctest). At the end it prints how
# long each stage took.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
web=${GAME_WEB_TESTS:-1}
logs="$root/build-logs"
mkdir -p "$logs"

started=$(date +%s)
stages=()
note() { stages+=("$(printf '%-50s %5d s%s' "$1" "$2" "${3:-}")"); }
# stage NAME COMMAND...: runs it and notes how long it took.
stage() {
  local name=$1 start code=0
  shift
  start=$(date +%s)
  "$@" || code=$?
  note "$name" $(($(date +%s) - start))
  return $code
}

# background NAME COMMAND...: starts it in its own process group (so that a
# failure can stop all of it), its output in build-logs/NAME.log.
declare -A pids=()
background() {
  local name=$1
  shift
  rm -f "$logs/$name.times"
  setsid -w bash -c 'start=$(date +%s); "${@:2}"; code=$?; echo "$start $(date +%s)" >"$1"; exit $code' \
    _ "$logs/$name.times" "$@" >"$logs/$name.log" 2>&1 &
  pids[$name]=$!
}
# await NAME: waits for it; on failure shows the end of its log.
await() {
  local name=$1 code=0
  wait "${pids[$name]}" || code=$?
  unset "pids[$name]"
  local start end
  read -r start end <"$logs/$name.times" 2>/dev/null || { start=$started; end=$(date +%s); }
  note "$name, in background" $((end - start)) " (from $((start - started)) s to $((end - started)) s)"
  if [ $code -ne 0 ]; then
    echo "FAIL $name (build-logs/$name.log):"
    tail -40 "$logs/$name.log"
  fi
  return $code
}

finish() {
  local code=$? name
  for name in "${!pids[@]}"; do
    kill -- -"${pids[$name]}" 2>/dev/null || true
  done
  echo
  echo "== stage times"
  local line
  for line in "${stages[@]}"; do echo "$line"; done
  note all $(($(date +%s) - started))
  echo "${stages[-1]}"
  exit "$code"
}
trap finish EXIT

if [ "$web" = 0 ]; then
  stage "packages" bash "$root/tools/setup.sh" test packages
else
  stage "packages" eval 'bash "$root/tools/setup.sh" test packages && bash "$root/web.sh" packages'
  background "browser libraries and WebAssembly" bash "$root/web.sh" prepare
fi
background "sanitized soak build" bash "$root/tools/soak/run-sanitized.sh" "$root/build" build
stage "native build" bash "$root/tools/setup.sh" test build
stage "sanitized soak build (waiting)" await "sanitized soak build"
cd "$root/build"
stage "ctest" ctest --output-on-failure -j"$(nproc)" --timeout 900
[ "$web" = 0 ] && exit 0

stage "browser libraries (waiting)" await "browser libraries and WebAssembly"
cat "$logs/browser libraries and WebAssembly.log"
stage "browser build and tests" "$root/web.sh" test
