#!/usr/bin/env bash
# Builds the program for the web browser (Release, with Emscripten) in
# build-web/, and puts the pages' files, and nothing else, in
# build-web/page/: index.html with the program (index.js, index.wasm,
# index.data) and the page's own scripts, and analysis.html with the
# companion's analysis (analysis.js, analysis.wasm, its worker and scripts).
# Serve that folder over HTTP.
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
cmake --build build-web -j "${FIAB_JOBS:-6}" --target fiabilitate-web fiabilitate-analysis-web

page=build-web/page
web=src/platform/web
rm -rf "$page"
mkdir -p "$page"
cp build-web/index.js build-web/index.wasm build-web/index.data "$page/"
cp "$web/file_store.js" "$web/page_view.js" "$web/touch_keys.js" "$web/page.css" \
  "$web/manifest.webmanifest" "$web/icon.svg" "$page/"
# The analysis page beside it: its module and its own files.
cp build-web/analysis.js build-web/analysis.wasm "$page/"
cp "$web"/analysis/* "$page/"
# The page tells its first load's progress from the sizes of what it loads.
sed -e "s/{{WASM_BYTES}}/$(stat -c %s "$page/index.wasm")/" \
  -e "s/{{DATA_BYTES}}/$(stat -c %s "$page/index.data")/" build-web/index.html >"$page/index.html"
# The service worker keeps every file of the page, under a cache named by
# their checksum, so a new build replaces the whole set.
files=$(cd "$page" && ls)
version=$(cd "$page" && cat $files | sha256sum | cut -c1-16)
list="'./'$(printf ", '%s'" $files)"
sed -e "s/{{VERSION}}/$version/" -e "s|{{FILES}}|$list|" "$web/service_worker.js" \
  >"$page/service_worker.js"
# Compressed twins for servers that send them where a browser takes gzip
# (tools/serve_web.py; nginx's gzip_static, for one).
for file in "$page"/*; do
  gzip -9 -n -k "$file"
done
total_bytes=$(cat $(ls "$page"/* | grep -v '\.gz$') | wc -c)
gzip_bytes=$(cat "$page"/*.gz | wc -c)
echo "build_web: $page/ ($total_bytes bytes, $gzip_bytes compressed)"
