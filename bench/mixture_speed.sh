#!/usr/bin/env bash
# Times the two-part Weibull mixture on 10^5 units (bench/mixture_speed.cpp)
# in the Release build's analysis library, the fit alone and the whole
# process (drawing the units included). Usage: bench/mixture_speed.sh [BUILD_DIR]
set -eu
cd "$(dirname "$0")/.."
build_dir=$(realpath "${1:-build}")
cmake --build "$build_dir" --target mixture_speed >/dev/null
start=$(date +%s.%N)
"$build_dir/bench/mixture_speed"
end=$(date +%s.%N)
echo "whole process: $(echo "$end - $start" | bc) s (goal: under 1 s)"
