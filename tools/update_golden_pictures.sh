#!/usr/bin/env bash
# Stores the pictures the program now shows as the golden pictures of
# tests/golden/, after a person has looked at the actual and difference
# pictures a failing run left in BUILD/golden-failures/. Takes the build
# folder as its argument (default build/); builds the shell tests first.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target shell_tests
FIAB_UPDATE_GOLDEN=1 "$build/tests/shell_tests" --gtest_filter='NamedScreens/GoldenPictures.*'
git status --short tests/golden
