#!/usr/bin/env bash
# Under a private Xvfb: the time from start to the first picture of the
# windowed program, its processor use while it waits for a key at the title
# screen, and its resident memory after a walk through the help document and
# a computation. Usage: bench/window_idle.sh [BUILD_DIR]
set -eu
build_dir=$(realpath "${1:-build}")
root=$(cd "$(dirname "$0")/.." && pwd)

measure() {
  local scratch
  scratch=$(mktemp -d)
  cd "$scratch"
  local start_ns pid colours=0
  start_ns=$(date +%s%N)
  "$build_dir/fiabilitate" 2>/dev/null &
  pid=$!
  # The first screenshot with the title's colours; a screenshot itself takes
  # some milliseconds, so the figure is an upper bound.
  for _ in $(seq 500); do
    colours=$(convert x:root -format %k info: 2>/dev/null || echo 0)
    [ "$colours" -ge 3 ] && break
  done
  local picture_ms=$((($(date +%s%N) - start_ns) / 1000000))
  echo "window: first picture within ${picture_ms} ms"

  sleep 1
  local ticks_per_s before after
  ticks_per_s=$(getconf CLK_TCK)
  before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep 5
  after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  awk -v t=$((after - before)) -v hz="$ticks_per_s" \
    'BEGIN {printf "window: idle at the title, %.2f%% of one core over 5 s\n", 100 * t / hz / 5}'
  # Past the title into the help document, two pages down, back out; then a
  # whole entry with its report and the four failure-time chart screens.
  cp "$root/workspace/helpd.txt" .
  xdotool search --sync --pid "$pid" >/dev/null
  xdotool key space Return Down Down Escape Down Return Down Down Return
  xdotool type --delay 20 '10'
  xdotool key Return n p
  xdotool type --delay 20 '4'
  xdotool key Return
  for t in 100 200 300 400 0.5; do xdotool type --delay 20 "$t"; xdotool key Return; done
  for _ in 1 2 3 4 5; do xdotool key space; sleep 0.2; done
  sleep 0.5
  awk '/^VmHWM/ {printf "window: peak resident memory %.1f MB\n", $2 / 1024}' "/proc/$pid/status"
  kill "$pid"
  rm -rf "$scratch"
}

export -f measure
export build_dir root
"$root/tools/with_xvfb.sh" bash -c measure
