#!/usr/bin/env bash
# Times the two-part Weibull mixture on 10^5 units (bench/mixture_speed.cpp)
# in the Release build's analysis library, the fit alone and the whole
# process (drawing the units included). Usage: bench/mixture_speed.sh [BUILD_DIR]
set -eu
cd "$(dirname "$0")/.."
build_dir=$(realpath "${1:-build}")
cmake --build "$build_dir" --target fiab_analysis >/dev/null
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
c++ -std=c++20 -O2 -DNDEBUG -Isrc bench/mixture_speed.cpp \
  "$build_dir/src/analysis/libfiab_analysis.a" "$build_dir/src/base/libfiab_base.a" -pthread \
  -o "$scratch/mixture_speed"
start=$(date +%s.%N)
"$scratch/mixture_speed"
end=$(date +%s.%N)
echo "whole process: $(echo "$end - $start" | bc) s (goal: under 1 s)"
