#!/usr/bin/env bash
# Times the Weibull fit and both kinds of bounds on a million units, in the
# Release build's analysis library. Usage: bench/analysis_speed.sh [BUILD_DIR]
set -eu
cd "$(dirname "$0")/.."
build_dir=$(realpath "${1:-build}")
cmake --build "$build_dir" --target fiab_analysis >/dev/null
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
c++ -std=c++20 -O2 -DNDEBUG -Isrc bench/analysis_speed.cpp \
  "$build_dir/src/analysis/libfiab_analysis.a" "$build_dir/src/base/libfiab_base.a" -pthread -o "$scratch/analysis_speed"
"$scratch/analysis_speed"
