#!/usr/bin/env bash
# Under a private Xvfb: the time from start to the first picture of the
# windowed program, and its processor use while it waits for a key at the
# title screen. Usage: bench/window_idle.sh [BUILD_DIR]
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
  kill "$pid"
  rm -rf "$scratch"
}

export -f measure
export build_dir
"$root/tools/with_xvfb.sh" bash -c measure
