#!/usr/bin/env bash
# Times the headless runner on a 2000-key menu walk: past the title, then
# 1999 presses of Down in the main menu. Usage: bench/headless_speed.sh [BUILD_DIR]
set -eu
build_dir=$(realpath "${1:-build}")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

{
  printf ' '
  for _ in $(seq 1999); do printf '<down>'; done
} >"$scratch/menu.keys"

cd "$scratch"
start_ns=$(date +%s%N)
code=0
"$build_dir/fiabilitate-headless" --out out --keys menu.keys || code=$?
end_ns=$(date +%s%N)
keys=$(grep -c '^key ' out/events.log)
echo "headless: $keys key codes read, exit code $code, $(((end_ns - start_ns) / 1000000)) ms"
