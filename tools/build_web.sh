#!/usr/bin/env bash
# Builds the program for the web browser into build-web/ (Release, with
# Emscripten): index.html at its root, with index.js, index.wasm and
# index.data beside it. Serve the folder over HTTP and open index.html.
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
total_bytes=0
for file in index.html index.js index.wasm index.data; do
  total_bytes=$((total_bytes + $(stat -c %s "build-web/$file")))
done
echo "build_web: build-web/index.html ($total_bytes bytes with index.js, index.wasm, index.data)"
