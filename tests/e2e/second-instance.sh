#!/usr/bin/env bash
# second-instance.sh PROGRAM WORKDIR : while one game runs on a data folder, a second one on the
# same folder (headless or windowed) says the game is already running there, ends with code 5 and
# changes nothing in the folder; once the first is killed outright, the folder is free again.
set -uo pipefail
game=$1; work=$2
rm -rf "$work"; mkdir -p "$work"
data="$work/data"
fail() { echo "FAIL: $*"; [ -n "${first:-}" ] && kill -9 "$first" 2>/dev/null; exit 1; }

"$game" --headless --frames 100000000 --data-dir "$data" --seed 3 --now 1798000000 \
  >"$work/first.out" 2>&1 &
first=$!
# Up once its save is on disk and nothing has changed for a moment.
for _ in $(seq 200); do [ -f "$data/data.json" ] && break; sleep 0.05; done
[ -f "$data/data.json" ] || fail "the first game wrote no save"
kill -0 "$first" 2>/dev/null || fail "the first game ended early"
listing() { (cd "$data" && find . -printf '%p %y %s %T@\n' | sort && find . -type f -exec md5sum {} + | sort); }
sleep 0.5
before=$(listing)

for mode in headless window; do
  extra=(); [ "$mode" = headless ] && extra=(--headless --frames 50)
  "$game" "${extra[@]}" --data-dir "$data" >"$work/$mode.out" 2>"$work/$mode.err"
  code=$?
  [ "$code" = 5 ] || { cat "$work/$mode.err"; fail "$mode second instance ended with $code, not 5"; }
  grep -q "^pairburst: the game is already running on the data folder '$data'" "$work/$mode.err" ||
    { cat "$work/$mode.err"; fail "$mode second instance did not say the game is already running"; }
done
after=$(listing)
[ "$before" = "$after" ] || { diff <(echo "$before") <(echo "$after"); fail "a second instance changed the folder"; }

# The lock dies with its holder, even one killed without a chance to clean up.
kill -9 "$first"; wait "$first" 2>/dev/null; first=
"$game" --headless --frames 50 --data-dir "$data" >"$work/third.out" 2>&1 ||
  { cat "$work/third.out"; fail "a start after the holder was killed ended with $?"; }
echo ok
