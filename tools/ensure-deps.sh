#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, only those that are missing.
#   tools/ensure-deps.sh        the desktop build and its tests
#   tools/ensure-deps.sh web    the same plus the web build (emscripten, Debian's source tools, the
#                               web packer's quantiser) and its test (chromium, npm)
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  zlib1g-dev libjsoncpp-dev libcairo2-dev libmp3lame-dev libtinyxml2-dev libjpeg-dev
  fonts-dejavu-core fonts-noto-color-emoji
  libgtest-dev libgmock-dev libbenchmark-dev
  libegl1 libegl-mesa0 libgl1-mesa-dri
  clang libclang-rt-14-dev
)
if [ "${1:-}" = "web" ]; then
  # fonttools cuts the web font down to the characters the texts use; librsvg2-bin draws the
  # home-screen icons from the desktop icon; libvorbis-dev encodes the web's music as Ogg Vorbis.
  packages+=(emscripten dpkg-dev libimagequant-dev libvorbis-dev chromium fonttools librsvg2-bin)
  # npm fetches the browser driver; a node that brings its own npm needs no Debian one.
  command -v npm >/dev/null || packages+=(npm)
fi
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Please run as root, or install: ${missing[*]}" >&2; exit 1; }
  sudo=sudo
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
