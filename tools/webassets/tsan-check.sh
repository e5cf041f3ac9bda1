#!/usr/bin/env bash
# tsan-check.sh ASSETS [WORKDIR] : builds the web asset recoder with ThreadSanitizer and runs it on
# the asset folder (build-check/assets, say) with several workers, as `./play --web` runs it. Any
# data race ends it with the sanitizer's report and exit code 66.
#
# The sanitizer only sees memory that instrumented code touches, and the races that matter are
# inside libmp3lame, so LAME itself is built with the sanitizer too: from Debian's source package
# (fetched once through a private deb-src list, as tools/web-deps.sh does; the machine's apt set-up
# stays as it is) into ~/.cache/pairburst/tsan-lame. Needs g++ with libtsan, libimagequant,
# libpng, libjpeg and libvorbis (tools/ensure-deps.sh web).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
assets=$1; work=${2:-$root/build-check/tsan-check}
mkdir -p "$work"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/pairburst/tsan-lame"
recipe="lame/bookworm -O1 -g -fsanitize=thread v1"

# Test runs of several work trees share the cache: one builds it, the others wait for that build
# (they would otherwise remove and rebuild it under each other).
mkdir -p "$(dirname "$cache")"
exec 9>"$cache.lock"
flock 9
if [ "$(cat "$cache/.stamp" 2>/dev/null)" != "$recipe" ]; then
  echo "tsan-check: building LAME with ThreadSanitizer into $cache (once)"
  rm -rf "$cache"; mkdir -p "$cache/src/lists/partial"
  src="$cache/src"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > "$src/src.sources"
    opts=(-o "Dir::Etc::sourcelist=$src/src.sources")
  else
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list > "$src/src.list"
    opts=(-o "Dir::Etc::sourcelist=$src/src.list")
  fi
  opts+=(-o Dir::Etc::sourceparts=- -o "Dir::State::Lists=$src/lists" -o APT::Sandbox::User=root)
  # Without the mirror there is nothing to check against: skipped (77), not failed.
  if ! apt-get "${opts[@]}" -qq update || ! (cd "$src" && apt-get "${opts[@]}" -qq source --download-only lame/bookworm >/dev/null); then
    echo "tsan-check: LAME's source package cannot be fetched; skipped"; exit 77
  fi
  (cd "$src" && dpkg-source -q -x --no-check lame_*.dsc >/dev/null 2>&1)
  lamesrc=$(find "$src" -maxdepth 1 -mindepth 1 -type d -name 'lame-[0-9]*' | head -1)
  (cd "$lamesrc" && CFLAGS="-O1 -g -fsanitize=thread" ./configure -q --disable-shared --enable-static \
      --disable-frontend --disable-gtktest --prefix="$cache/prefix" >/dev/null &&
     make -j"$(nproc)" -s >/dev/null 2>&1 && make -s install >/dev/null)
  echo "$recipe" > "$cache/.stamp"
fi
flock -u 9

seed=$(sed -n 's/^set(PAIRBURST_CODEC_SEED "\([^"]*\)".*/\1/p' "$root/CMakeLists.txt")
tool="$work/pairburst-webassets-tsan"
sources=("$root"/tools/webassets/*.cpp "$root/game/data/CEncrpyDecrpyMgr.cpp" "$root/engine/storage/FileUtils.cpp"
         "$root/engine/base/Log.cpp")
echo "tsan-check: building the recoder with ThreadSanitizer"
g++ -std=c++20 -O1 -g -fsanitize=thread -DPAIRBURST_CODEC_SEED="$seed" -I"$root" -I"$cache/prefix/include/lame" \
    $(pkg-config --cflags imagequant libpng vorbisenc vorbis ogg) "${sources[@]}" -o "$tool" \
    $(pkg-config --libs imagequant libpng vorbisenc vorbis ogg) "$cache/prefix/lib/libmp3lame.a" -ljpeg -lpthread -lm

rm -rf "$work/out"
run=("$tool" --in "$assets" --out "$work/out" --names "$root/tools/assetgen/names.txt" --jobs "${JOBS:-8}")
# Some kernels randomise mappings beyond what the sanitizer can shadow; the classic layout works.
if setarch "$(uname -m)" -R true 2>/dev/null; then run=(setarch "$(uname -m)" -R "${run[@]}"); fi
TSAN_OPTIONS="halt_on_error=1 exitcode=66 ${TSAN_OPTIONS:-}" "${run[@]}"
echo "tsan-check: no data race"
