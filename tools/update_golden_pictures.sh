#!/usr/bin/env bash
# Stores the pictures the program now shows, and the companion's charts, as
# the golden pictures of tests/golden/ and tests/golden/charts/, after a
# person has looked at the actual and difference pictures a failing run left
# in BUILD/golden-failures/. Takes the build folder as its argument (default
# build/); builds the tests and the companion first.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target shell_tests companion_tests fiabilitate-cli
FIAB_UPDATE_GOLDEN=1 "$build/tests/shell_tests" --gtest_filter='NamedScreens/GoldenPictures.*'
FIAB_UPDATE_GOLDEN=1 "$build/tests/companion_tests" --gtest_filter='Named/GoldenCharts.*'
git status --short tests/golden
