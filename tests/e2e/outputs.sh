#!/usr/bin/env bash
# outputs.sh PROGRAM WORKDIR : where screenshots and state dumps go. A script's last line still
# writes its picture or dump; a link stays a link and a pipe stays a pipe; a pipe nobody reads
# ends the run with exit code 4 and a message; a relative data folder keeps its settings.
set -euo pipefail
game=$1; work=$2
rm -rf "$work"; mkdir -p "$work"
run() { "$game" --headless --seed 7 --now 1798000000 "$@"; }
fail() { echo "$*"; exit 1; }
is_png() { [ "$(od -An -tx1 -N8 "$1" | tr -d ' \n')" = 89504e470d0a1a0a ]; }

# The last line of a script is carried out, whether a picture or a dump.
printf 'wait 5\nstate %s\nshot %s\n' "$work/last-state.json" "$work/last-shot.png" >"$work/last-shot.txt"
printf 'wait 5\nshot %s\nstate %s\n' "$work/last-shot2.png" "$work/last-state2.json" >"$work/last-state.txt"
run --data-dir "$work/d1" --script "$work/last-shot.txt"
run --data-dir "$work/d2" --script "$work/last-state.txt"
for f in last-shot.png last-shot2.png; do is_png "$work/$f" || fail "$f was not written"; done
for f in last-state.json last-state2.json; do grep -q '"frame"' "$work/$f" || fail "$f was not written"; done
# Two pictures asked for in the same frame are both taken.
printf 'wait 2\nshot %s\nshot %s\n' "$work/twin-a.png" "$work/twin-b.png" >"$work/twins.txt"
run --data-dir "$work/d3" --script "$work/twins.txt" --shot "$work/twin-c.png"
for f in twin-a.png twin-b.png twin-c.png; do is_png "$work/$f" || fail "$f was not written"; done

# A link keeps being a link; the file it names gets the dump.
echo old >"$work/target.json"
ln -s target.json "$work/link.json"
run --data-dir "$work/d4" --frames 3 --state "$work/link.json"
[ -L "$work/link.json" ] || fail "the link was replaced by a file"
grep -q '"frame"' "$work/target.json" || fail "the link's target did not get the dump"

# A pipe with a reader gets the dump and stays a pipe.
mkfifo "$work/pipe"
cat "$work/pipe" >"$work/from-pipe.json" &
reader=$!
run --data-dir "$work/d5" --frames 3 --state "$work/pipe"
wait "$reader"
[ -p "$work/pipe" ] || fail "the pipe was replaced by a file"
grep -q '"frame"' "$work/from-pipe.json" || fail "the reader got no dump"

# A pipe nobody reads: the run ends, says so and exits 4 rather than waiting for ever.
mkfifo "$work/lonely"
set +e
msg=$(run --data-dir "$work/d6" --frames 3 --state "$work/lonely" 2>&1 >/dev/null)
code=$?
set -e
[ "$code" = 4 ] || fail "a pipe nobody reads exited $code, expected 4: $msg"
grep -q '^pairburst: cannot write the state dump: nothing reads the pipe' <<<"$msg" || fail "no message: $msg"
[ -p "$work/lonely" ] || fail "the lonely pipe was replaced"

# Into the null device: written, and the device is left as it is.
run --data-dir "$work/d7" --frames 3 --state /dev/null --shot /dev/null
[ -c /dev/null ] || fail "/dev/null is no longer a device"

# A data folder named relative to the current folder: the muted sound stays muted.
mkdir -p "$work/rel/data"
printf '{"FirstEnerGame": true, "BGM": false, "EFFECT": false}\n' >"$work/rel/data/UserDefault.json"
(cd "$work/rel" && run --data-dir data --frames 3 --state state.json)
grep -Eq '"BGM" *: *false' "$work/rel/state.json" || fail "the settings in a relative data folder were not read"
grep -Eq '"BGM" *: *false' "$work/rel/data/UserDefault.json" || fail "the settings file was overwritten"
echo ok
