#!/usr/bin/env bash
# run.sh PROGRAM SAVETOOL CASE WORKDIR [--record] : replays one golden case and compares its end
# state dump and screenshot with the recorded ones beside the case (NAME.json, NAME.png.sha256).
#
# A case is a script of the game (README) with a few header lines of its own:
#   #@ args: ...      more command-line options (--autoplay, --host-test-store, --start-level N ...)
#   #@ save: PYTHON   a line of Python editing the save `d` of a player who has taken today's
#                     check-in, before the run
#   #@ seed: N, #@ now: EPOCH   the random seed and clock (7 and 1798000000 unless given)
# The dump names the data folder, which differs per build folder: it is written as @DATA@.
set -euo pipefail
game=$1; savetool=$2; case=$3; work=$4; mode=${5:-}
name=$(basename "$case" .txt)
dir=$(dirname "$case")
rm -rf "$work"; mkdir -p "$work"
data="$work/data"

args=$(sed -n 's/^#@ args: *//p' "$case" | tr '\n' ' ')
save=$(sed -n 's/^#@ save: *//p' "$case")
seed=$(sed -n 's/^#@ seed: *//p' "$case"); seed=${seed:-7}
now=$(sed -n 's/^#@ now: *//p' "$case"); now=${now:-1798000000}

if [ -n "$save" ]; then
  # First a run that takes today's check-in, as a returning player has; then the edit.
  printf 'wait 400\npress FirstLayer 0\nwait 150\npress RewardLayer 0\nwait 150\npress ShowItemsGiftLayer 0\nwait 60\n' \
    > "$work/prepare.txt"
  "$game" --headless --data-dir "$data" --seed "$seed" --now "$now" --script "$work/prepare.txt" > "$work/prepare.log" 2>&1 \
    || { echo "the preparing run failed:"; tail -5 "$work/prepare.log"; exit 1; }
  "$savetool" show "$data" > "$work/fresh.json"
  python3 -c "import json, sys
d = json.load(open(sys.argv[1]))
exec(sys.argv[2])
print(json.dumps(d))" "$work/fresh.json" "$save" > "$work/save.json"
  "$savetool" put "$data" "$work/save.json" > /dev/null
fi

# shellcheck disable=SC2086
"$game" --headless --data-dir "$data" --seed "$seed" --now "$now" $args --script "$case" \
        --state "$work/end.raw.json" --shot "$work/end.png" > "$work/run.log" 2>&1 \
  || { echo "the run failed ($?):"; tail -5 "$work/run.log"; exit 1; }

sed -e "s|$data|@DATA@|g" "$work/end.raw.json" > "$work/$name.json"
sha256sum < "$work/end.png" | cut -d' ' -f1 > "$work/$name.png.sha256"

if [ "$mode" = --record ]; then
  cp "$work/$name.json" "$work/$name.png.sha256" "$dir/"
  echo "recorded $name"
  exit 0
fi
status=0
if ! cmp -s "$dir/$name.json" "$work/$name.json"; then
  echo "$name: the state dump differs from the recorded one:"
  diff "$dir/$name.json" "$work/$name.json" | head -40 || true
  status=1
fi
if ! cmp -s "$dir/$name.png.sha256" "$work/$name.png.sha256"; then
  echo "$name: the screenshot differs from the recorded one (see $work/end.png)"
  status=1
fi
[ $status = 0 ] && echo "$name: identical"
exit $status
