#!/usr/bin/env bash
# dense.sh PROGRAM ASSETS WORKDIR : at 1080 × 2340 a level draws from the dense picture set and
# keeps the state of a run without it; a live resize across the threshold shows exactly what a
# run started at the new size shows, both ways.
set -euo pipefail
game=$1; assets=$2; work=$3
rm -rf "$work"; mkdir -p "$work"
[ -d "$assets/hd" ] || { echo "no dense set in $assets"; exit 1; }

# The asset folder without its dense set.
mkdir "$work/design-only"
for f in "$assets"/* "$assets"/.[!.]*; do
  [ -e "$f" ] && [ "$(basename "$f")" != hd ] && ln -s "$f" "$work/design-only/"
done

run() {  # NAME WINDOW SCRIPT-LINES [more options]
  local name=$1 window=$2 lines=$3; shift 3
  printf '%b' "$lines" > "$work/$name.txt"
  "$game" --headless --seed 7 --now 1798000000 --data-dir "$work/data-$name" --window "$window" \
          --start-level 3 --script "$work/$name.txt" --shot "$work/$name.png" --state "$work/$name.json" "$@"
}
same() { cmp -s "$work/$1.png" "$work/$2.png" || { echo "$1.png and $2.png differ"; exit 1; }; }
state() { grep -v '"path"' "$work/$1.json"; }

run dense 1080x2340 'wait 240\n'
run design 640x960 'wait 240\n'
run stretched 1080x2340 'wait 240\n' --assets "$work/design-only"
run up 640x960 'wait 200\nwindow 1080 2340\nwait 40\n'
run down 1080x2340 'wait 200\nwindow 640 960\nwait 40\n'

if cmp -s "$work/dense.png" "$work/stretched.png"; then echo "the dense set did not show"; exit 1; fi
diff <(state dense) <(state stretched) || { echo "the dense set changed the state"; exit 1; }
same up dense
same down design
echo "dense set: drawn at 1080x2340, same state, resizes match fresh runs"
