#!/usr/bin/env bash
# bench-report.sh BENCH WORKDIR : what bench_board reports, not how fast it ran. With repeated
# runs it judges the means only and keeps the level-frame line; the board table has every board
# and method, the peer comparison on each and the fast check's own budgets; a copy of the program
# with no asset folder near it skips the level frame with one message instead of timing a frame
# without pictures.
set -euo pipefail
bench=$1; work=$2
rm -rf "$work"; mkdir -p "$work"
fail() { echo "$*"; exit 1; }
quick=(--benchmark_min_time=0.0001)

"$bench" "${quick[@]}" --benchmark_repetitions=2 >"$work/repeated.txt" 2>&1
out=$(sed 's/\x1b\[[0-9;]*m//g' "$work/repeated.txt")
verdicts=$(grep -E '\((met|MISSED)\)|budget' <<<"$out" || true)
if grep -Eq '_(mean|median|stddev|cv)' <<<"$verdicts"; then fail "a statistic got a verdict:"$'\n'"$verdicts"; fi
grep -q '^level frame .* of the 16.7 ms frame' <<<"$out" || fail "no level-frame line with repetitions"
boards=("8 x 10 full" "14 x 18 full" "14 x 18 half-full" "14 x 18 dead-locked" "14 x 18 every picture once"
        "level 1" "level 30" "level 60" "level 100" "level 130" "level 138" "level 140")
for board in "${boards[@]}"; do
  grep -Eq "^  $board +[0-9]+ +[0-9]+ +[0-9]+ +[0-9.]+ " <<<"$out" || fail "no row with four methods for $board"
  grep -q "$board: fast at least as fast as the peer" <<<"$out" || fail "no peer verdict for $board"
  grep -q "$board: fast beats any-pair" <<<"$out" || fail "no any-pair verdict for $board"
done
for budget in "8 x 10 full: fast <= 100 ns" "14 x 18 full: fast <= 100 ns" "level 1: fast <= 100 ns" \
              "level 30: fast <= 100 ns" "level 60: fast <= 100 ns" "level 100: fast <= 100 ns" \
              "level 140: fast <= 100 ns" "level 130: fast <= 300 ns" "level 138: fast <= 300 ns" \
              "14 x 18 dead-locked: fast <= 1000 ns"; do
  grep -q "$budget" <<<"$out" || fail "not checked: $budget"
done
grep -q 'BoardCheck_Fast: 0 allocations per call' <<<"$out" || fail "the fast check allocates"

# Alone in a folder: no assets beside it.
cp "$bench" "$work/bench_board"
(cd "$work" && env -u PAIRBURST_ASSETS ./bench_board "${quick[@]}" --benchmark_filter=LevelFrame >"$work/alone.txt" 2>&1)
grep -q 'skipped BM_LevelFrame: no asset folder' "$work/alone.txt" || fail "no skip message: $(cat "$work/alone.txt")"
if grep -q '^level frame' "$work/alone.txt"; then fail "a frame without pictures was judged"; fi
lines=$(wc -l <"$work/alone.txt")
[ "$lines" -lt 40 ] || fail "$lines lines of output without assets"
echo ok
