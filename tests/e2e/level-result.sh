#!/usr/bin/env bash
# level-result.sh PROGRAM WORKDIR : level 3 played by the bot ends on a won result that is in the
# save (stars, bests, the next level, 25 coins, the daily-quest counters); a slower replay for fewer
# stars keeps the bests and pays 1 coin; a level left to run out of time ends lost and writes nothing.
set -euo pipefail
game=$1; work=$2
rm -rf "$work"; mkdir -p "$work"

run() {  # run DATA DUMP FRAMES [more options]
  local data=$1 dump=$2 frames=$3; shift 3
  "$game" --headless --start-level 3 --frames "$frames" --state "$dump" --data-dir "$data" \
          --seed 7 --now 1798000000 "$@" > "$dump.log" 2>&1
}

check() {  # check DUMP PYTHON-EXPRESSIONS... : each must hold for the dump d
  python3 - "$@" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
save = (d.get("save") or {}).get("document") or {}
lv = lambda n: save.get("level", {}).get(str(n), {})
quest = save.get("DailyQuest", {}).get("DailyQuest_data", {})
for expr in sys.argv[2:]:
    if not eval(expr):
        print("does not hold:", expr)
        print(json.dumps({k: d.get(k) for k in ("page", "overlays", "level")}, indent=1))
        print(json.dumps(save, indent=1))
        sys.exit(1)
PY
}

run "$work/loss" "$work/loss.json" 5400
check "$work/loss.json" \
  'd.get("page") == "GameLayer"' \
  '"GameOverLayer" in d["overlays"]' \
  'd["level"]["resultStar"] == 0 and d["level"]["timeLeft"] == 0' \
  '"bestScore" not in lv(3) and str(4) not in save.get("level", {})' \
  'save["items"].get("coin", 0) == 0'
run "$work/win" "$work/win.json" 9000 --autoplay
check "$work/win.json" \
  '"GameOverLayer" in d["overlays"]' \
  'd["level"]["resultStar"] >= 1' \
  'lv(3).get("star", 0) == d["level"]["resultStar"]' \
  'lv(3).get("bestScore", 0) == d["level"]["score"] > 0' \
  '0 < lv(3).get("bestTime", 0) <= 65' \
  'lv(4).get("star") == 0' \
  'save["items"]["coin"] == 25' \
  'quest.get("get_coins") == 25 and quest.get("normal_level") == 1' \
  'quest.get("any_level_scores") == d["level"]["score"]' \
  'quest.get("new_stars") == lv(3)["star"]'
read -r best time stars < <(python3 -c 'import json,sys; l=json.load(open(sys.argv[1]))["save"]["document"]["level"]["3"]; print(l["bestScore"], l["bestTime"], l["star"])' "$work/win.json")

# The replay dawdles for 30 s before it plays, so it earns fewer stars.
{ echo "wait 1800"; for _ in $(seq 60); do echo "autoplay"; echo "wait 60"; done; } > "$work/slow.txt"
run "$work/win" "$work/replay.json" 9000 --script "$work/slow.txt"
check "$work/replay.json" \
  '"GameOverLayer" in d["overlays"]' \
  "1 <= d['level']['resultStar'] < $stars" \
  "lv(3)['bestScore'] == max($best, d['level']['score'])" \
  "lv(3)['bestTime'] <= $time" \
  "lv(3)['star'] == max($stars, d['level']['resultStar'])" \
  'save["items"]["coin"] == 26'

echo "ok"
