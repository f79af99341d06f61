#!/usr/bin/env bash
# Builds the program for the web browser (Release, with Emscripten) in
# build-web/, and puts the page's files, and nothing else, in
# build-web/page/: index.html with the program (index.js, index.wasm,
# index.data) and the page's own scripts. Serve that folder over HTTP.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install_packages.sh cmake ninja-build emscripten binaryen \
  hershey-fonts-data console-setup-linux

# Debian's emscripten finds its JavaScript modules (acorn, ...) only in
# Debian's node folder; another node on the PATH does not look there.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# and runs on Debian's python, whatever python3 comes first on the PATH.
export EMSDK_PYTHON=/usr/bin/python3

emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DFIAB_BUILD_SDL=OFF -DFIAB_BUILD_TESTS=OFF
cmake --build build-web -j "${FIAB_JOBS:-6}" --target fiabilitate-web

page=build-web/page
rm -rf "$page"
mkdir -p "$page"
cp build-web/index.html build-web/index.js build-web/index.wasm build-web/index.data "$page/"
cp src/platform/web/file_store.js "$page/"
total_bytes=$(cat "$page"/* | wc -c)
echo "build_web: $page/ ($total_bytes bytes in $(ls "$page" | wc -l) files)"
