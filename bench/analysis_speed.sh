#!/usr/bin/env bash
# Times the Weibull fit and both kinds of bounds on a million units, in the
# Release build's analysis library. Usage: bench/analysis_speed.sh [BUILD_DIR]
set -eu
cd "$(dirname "$0")/.."
build_dir=$(realpath "${1:-build}")
cmake --build "$build_dir" --target analysis_speed >/dev/null
"$build_dir/bench/analysis_speed"
