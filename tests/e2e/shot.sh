#!/usr/bin/env bash
# shot.sh PROGRAM WORKDIR : after the logo, a headless screenshot is a PNG of the window's size,
# for the default window and for one given on the command line.
set -euo pipefail
game=$1; work=$2
rm -rf "$work"; mkdir -p "$work"

# Width and height from the PNG signature and IHDR chunk (big-endian words at bytes 16 and 20).
png_size() {
  local sig
  sig=$(od -An -tx1 -N8 "$1" | tr -d ' \n')
  [ "$sig" = 89504e470d0a1a0a ] || { echo "not a PNG: $1" >&2; return 1; }
  echo "$(od -An -tu4 --endian=big -j16 -N4 "$1" | tr -d ' ')x$(od -An -tu4 --endian=big -j20 -N4 "$1" | tr -d ' ')"
}

check() {
  local want=$1 name=$2; shift 2
  "$game" --headless --frames 400 --seed 7 --now 1798000000 --data-dir "$work/data-$name" \
          --shot "$work/$name.png" "$@"
  local got
  got=$(png_size "$work/$name.png")
  [ "$got" = "$want" ] || { echo "$name.png is $got, expected $want"; exit 1; }
  echo "$name.png: $got"
}

check 640x960 title
check 360x540 small --window 360x540
check 800x600 wide --window 800x600
