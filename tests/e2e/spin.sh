#!/usr/bin/env bash
# spin.sh PROGRAM SAVETOOL WORKDIR SCRIPTS : the lucky spin's free turn, end to end. Three level
# starts earn it and light the map's marker; the turn pays its prize; a run stopped mid-turn has
# already saved the prize, which the next start finds.
set -euo pipefail
game=$1; savetool=$2; work=$3; scripts=$4
rm -rf "$work"; mkdir -p "$work"
run() {  # run DATA SCRIPT END [TAG]; the tag "stopped" ends the run at the mid-turn state line
    sed -e "s|@WORK@|$work|g" -e "s|@END@|$3|g" -e "s|@TAG@|${4:-}|g" "$2" > "$work/script.txt"
    [ "${4:-}" = stopped ] && sed -i '/state .*turning-stopped/q' "$work/script.txt"
    "$game" --headless --data-dir "$1" --seed 7 --now 1798000000 --script "$work/script.txt" \
            > "$work/run.log" 2>&1 || { tail -5 "$work/run.log"; exit 1; }
}
# A fresh folder whose player has won the first levels and been through the lucky-spin tutorial.
"$game" --headless --data-dir "$work/data" --seed 7 --now 1798000000 --frames 30 > /dev/null 2>&1
"$savetool" show "$work/data" | python3 -c '
import json, sys
d = json.load(sys.stdin); d.setdefault("guide", {})["luckSpinGude"] = 2
# Levels 1 to 3 won, so the starts below skip the tutorial levels.
for lv in ("1", "2", "3"): d["level"][lv] = {"star": 3}
d["level"]["4"] = {"star": 0}
print(json.dumps(d))' \
    | "$savetool" put "$work/data"
run "$work/data" "$scripts/spin-earn.txt" 0
cp -r "$work/data" "$work/data-stopped"
run "$work/data" "$scripts/spin-turn.txt" 60 full
run "$work/data-stopped" "$scripts/spin-turn.txt" 200 stopped
"$savetool" show "$work/data-stopped" > "$work/restarted.json"
python3 - "$work" <<'PY'
import json, os, sys
w = sys.argv[1]
load = lambda n: json.load(open(os.path.join(w, n)))
earned = load("after-1.json")["save"]["document"]["LuckySpin"]
m = load("map-full.json")
before = load("before-full.json")["save"]["document"]
turning = load("turning-full.json")
stopped = load("turning-stopped.json")
restarted = load("restarted.json")
def gained(a, b):
    return {k: b["items"][k] - a["items"].get(k, 0) for k in b["items"]
            if isinstance(b["items"][k], int) and k not in ("powerCD",) and b["items"][k] != a["items"].get(k, 0)}
prize = gained(before, turning["save"]["document"])
checks = [
    ("one start does not earn the turn", earned["free"] == 0 and earned["playTimes"] == 1),
    ("three starts earn it and light the marker", m["save"]["document"]["LuckySpin"]["free"] == 2 and m["map"]["luckySpinMarker"]),
    ("the free turn is spent when the wheel starts", turning["save"]["document"]["LuckySpin"]["free"] == 1),
    ("one prize is saved with it", len(prize) == 1 and list(prize.values())[0] > 0),
    ("the stopped run was mid-turn", "LuckySpinLayer" in stopped["overlays"] and "ShowItemsGiftLayer" not in stopped["overlays"]),
    ("the restart finds the prize", gained(before, restarted) == prize and restarted["LuckySpin"]["free"] == 1),
]
bad = [w for w, ok in checks if not ok]
if bad:
    print("failed:", bad, "prize", prize); sys.exit(1)
print("ok", prize)
PY
