#!/usr/bin/env bash
# Builds the C libraries the web build links (zlib, FreeType, SDL2, SDL2_image, SDL2_ttf, SDL2_mixer,
# jsoncpp, tinyxml2) for WebAssembly from Debian's source packages, once, into a cache folder.
#
#   tools/web-deps.sh            build when the cache is missing or was made by another recipe
#   tools/web-deps.sh --print    print the prefix the libraries are (or would be) installed in
#
# Emscripten's own ports download from the internet; Debian's sources need only the Debian mirror.
# The cache lives outside the work tree (PAIRBURST_WEB_DEPS, default ~/.cache/pairburst/web-deps),
# so fresh clones on the same machine share it. Its stamp holds a hash of this script and of the
# compiler's version: editing a flag below, or a new emscripten, builds everything again.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

cache="${PAIRBURST_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/pairburst/web-deps}"
prefix="$cache/prefix"
stamp="$prefix/.recipe"
jobs="${PAIRBURST_JOBS:-$(nproc)}"

if [ "${1:-}" = "--print" ]; then
  echo "$prefix"
  exit 0
fi

"$here/ensure-deps.sh" web

# Every emscripten step: Debian's acorn for the JS optimiser (the image's node does not look in
# Debian's module folder), and a node emulator option node 20 accepts.
export NODE_PATH=/usr/share/nodejs
emulator="$(command -v node);--no-experimental-fetch"

recipe="$( (cat "$0"; emcc --version 2>/dev/null | head -1) | sha256sum | cut -c1-16)"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$recipe" ]; then
  exit 0
fi

echo "web-deps: building the web libraries into $prefix (once; a few minutes)"
started=$(date +%s)
mkdir -p "$cache"
work="$(mktemp -d "$cache/build.XXXXXX")"
trap 'rm -rf "$work"' EXIT
# Built in place (the libraries' CMake files name absolute paths); the stamp, written last, is what
# marks the prefix complete.
stage="$prefix"
rm -rf "$stage"
mkdir -p "$stage" "$work/src" "$work/lists/partial"

# Source packages through a private deb-src list: the machine's apt set-up stays as it is. The
# release is pinned: the security suite's source pool does not serve these packages.
sources=/etc/apt/sources.list.d/debian.sources
if [ -f "$sources" ]; then
  sed 's/^Types: deb$/Types: deb-src/' "$sources" > "$work/src.sources"
  srcopts=(-o "Dir::Etc::sourcelist=$work/src.sources")
else
  sed -n 's/^deb /deb-src /p' /etc/apt/sources.list > "$work/src.list"
  srcopts=(-o "Dir::Etc::sourcelist=$work/src.list")
fi
srcopts+=(-o Dir::Etc::sourceparts=- -o "Dir::State::Lists=$work/lists" -o APT::Sandbox::User=root)
apt-get "${srcopts[@]}" -qq update
packages=(zlib freetype libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer libjsoncpp tinyxml2)
(cd "$work/src" && apt-get "${srcopts[@]}" -qq source --download-only "${packages[@]/%//bookworm}" >/dev/null)
for dsc in "$work"/src/*.dsc; do
  (cd "$work/src" && dpkg-source -q -x --no-check "$dsc" >/dev/null 2>&1)
done
srcdir() { find "$work/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -1; }

# One static library prefix; CMAKE_FIND_ROOT_PATH makes each library find the earlier ones there
# instead of the sysroot's stubs that stand for emscripten's ports.
cmake_lib() {
  local name="$1" src="$2"
  shift 2
  echo "web-deps: $name"
  emcmake cmake -S "$src" -B "$work/build-$name" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$stage" -DCMAKE_FIND_ROOT_PATH="$stage" -DCMAKE_PREFIX_PATH="$stage" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" "$@" > "$work/$name.log" 2>&1 ||
    { tail -40 "$work/$name.log"; exit 1; }
  cmake --build "$work/build-$name" -j "$jobs" >> "$work/$name.log" 2>&1 || { tail -40 "$work/$name.log"; exit 1; }
  cmake --install "$work/build-$name" >> "$work/$name.log" 2>&1 || { tail -40 "$work/$name.log"; exit 1; }
}

# zlib's CMake build wants a file the Debian tarball leaves out; its configure script works.
echo "web-deps: zlib"
(cd "$(srcdir zlib)" && emconfigure ./configure --static --prefix="$stage" > "$work/zlib.log" 2>&1 &&
  emmake make -j "$jobs" libz.a >> "$work/zlib.log" 2>&1 && emmake make install >> "$work/zlib.log" 2>&1) ||
  { tail -40 "$work/zlib.log"; exit 1; }

# FreeType keeps zlib on: turning it off compiles its own copy, which clashes with the one above.
cmake_lib freetype "$(srcdir freetype)" -DFT_REQUIRE_ZLIB=ON \
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_lib sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
off_image=()
for f in AVIF BMP GIF JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do off_image+=("-DSDL2IMAGE_$f=OFF"); done
cmake_lib sdl2-image "$(srcdir libsdl2-image)" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
  -DSDL2IMAGE_VENDORED=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
  "${off_image[@]}"
cmake_lib sdl2-ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF
cmake_lib sdl2-mixer "$(srcdir libsdl2-mixer)" -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF
# The C++ libraries share the game's exception mode: one mode in the whole program.
cmake_lib jsoncpp "$(srcdir libjsoncpp)" -DCMAKE_CXX_FLAGS=-fexceptions -DJSONCPP_WITH_TESTS=OFF \
  -DJSONCPP_WITH_POST_BUILD_UNITTEST=OFF -DJSONCPP_WITH_EXAMPLE=OFF -DBUILD_STATIC_LIBS=ON \
  -DBUILD_OBJECT_LIBS=OFF -DJSONCPP_WITH_PKGCONFIG_SUPPORT=OFF
cmake_lib tinyxml2 "$(srcdir tinyxml2)" -DCMAKE_CXX_FLAGS=-fexceptions -Dtinyxml2_BUILD_TESTING=OFF \
  -DBUILD_TESTING=OFF

echo "$recipe" > "$stamp"
echo "web-deps: done in $(($(date +%s) - started)) s ($(du -sh "$prefix" | cut -f1) in $prefix)"
