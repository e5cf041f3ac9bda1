#!/usr/bin/env bash
# links-alone.sh PROGRAM... : the rules' test program and the level tool load no SDL, and the
# linker was not handed the scene or the game's screens.
set -euo pipefail
bad=0
for program in "$@"; do
  libs=$(ldd "$program")
  if grep -qi 'libSDL' <<<"$libs"; then
    echo "$program loads SDL:"; grep -i 'libSDL' <<<"$libs"; bad=1
  fi
  if nm -C "$program" | grep -qE ' [TW] (eng::Director|eng::Node::|GlobalData::)'; then
    echo "$program holds engine scene or game screen code"; bad=1
  fi
done
[ "$bad" = 0 ] && echo ok
exit "$bad"
