#!/usr/bin/env bash
# levels-clear.sh PROGRAM WORKDIR : the bot wins shipped levels from every part of the curve,
# and a challenge level, each ending on the result layer with at least one star.
set -euo pipefail
game=$1; work=$2
rm -rf "$work"; mkdir -p "$work"
check() {
  local name=$1; shift
  "$game" --headless --frames 15000 --seed 5 --now 1798000000 --autoplay --data-dir "$work/$name" \
    --state "$work/$name.json" "$@" >"$work/$name.log" 2>&1
  grep -q '"GameOverLayer"' "$work/$name.json" || { echo "$name: no result layer"; exit 1; }
  grep -Eq '"resultStar" *: *[1-3]' "$work/$name.json" || { echo "$name: not won"; exit 1; }
  echo "$name: won"
}
for n in 1 30 60 100 140; do check "level$n" --start-level "$n"; done
check ten3 --start-level 3 --ten
