#!/usr/bin/env bash
# Builds the web version: tools/web-build.sh NATIVE_BUILD WEB_BUILD
#
# NATIVE_BUILD is a configured native build folder: its asset tool draws the assets and its web
# packer re-encodes them for the browser. WEB_BUILD gets the Emscripten build of the same sources;
# the finished page lands in WEB_BUILD/site, ready for any static web server. The libraries come
# from tools/web-deps.sh (built once per machine), and both builds are incremental.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -ne 2 ]; then
  echo "usage: tools/web-build.sh NATIVE_BUILD WEB_BUILD" >&2
  exit 2
fi
native=$(realpath "$1")
web=$(realpath -m "$2")
jobs="${PAIRBURST_JOBS:-$(nproc)}"

tools/web-deps.sh
prefix=$(tools/web-deps.sh --print)
cmake --build "$native" --target web-assets -j "$jobs"

# Every emscripten step: Debian's acorn for the JS optimiser, and a node emulator option node 20 takes.
export NODE_PATH=/usr/share/nodejs
mkdir -p "$web"
emcmake cmake -S . -B "$web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch" \
  -DPAIRBURST_WEB_ASSETS="$native/web-assets" > "$web/configure.log" 2>&1 ||
  { cat "$web/configure.log"; exit 1; }
cmake --build "$web" -j "$jobs"
echo "web build: $web/site"
