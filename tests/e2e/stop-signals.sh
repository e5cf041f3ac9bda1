#!/usr/bin/env bash
# stop-signals.sh PROGRAM WORKDIR : SIGTERM and SIGINT end a long headless run with 143 and 130;
# the save it leaves loads as it stands (no damage, no restore from the backup).
set -uo pipefail
set -m  # background jobs get SIGINT as a terminal would give it, not ignored
game=$1; work=$2
rm -rf "$work"; mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }

for sig in TERM INT; do
  data="$work/$sig"
  "$game" --headless --frames 100000000 --autoplay --data-dir "$data" --seed 5 --now 1798000000 \
    >"$work/$sig.out" 2>&1 &
  pid=$!
  for _ in $(seq 200); do [ -f "$data/data.json" ] && break; sleep 0.05; done
  [ -f "$data/data.json" ] || { kill -9 $pid; fail "SIG$sig: the game wrote no save"; }
  sleep 0.3
  kill -s "$sig" $pid
  # Ends on its own: SIGKILL only stops a hung run so the test can report it.
  for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  if kill -0 $pid 2>/dev/null; then kill -9 $pid; wait $pid 2>/dev/null; fail "SIG$sig did not end the run"; fi
  wait $pid; code=$?
  want=$([ "$sig" = TERM ] && echo 143 || echo 130)
  [ "$code" = "$want" ] || { tail -5 "$work/$sig.out"; fail "SIG$sig ended the run with $code, not $want"; }
  grep -q "stopped by SIG$sig" "$work/$sig.out" || { tail -5 "$work/$sig.out"; fail "SIG$sig: no line says why the run stopped"; }
  "$game" --headless --frames 5 --data-dir "$data" --state "$work/$sig.json" >"$work/$sig.next" 2>&1 ||
    fail "SIG$sig: the next start ended with $?"
  if grep -Eq "damaged|restored|repaired|does not match" "$work/$sig.next"; then
    cat "$work/$sig.next"; fail "SIG$sig: the save left behind did not load as it stands"
  fi
  ls "$data" | grep -q '\.tmp' && fail "SIG$sig: a temporary file was left behind"
done
echo ok
