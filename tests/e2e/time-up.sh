#!/usr/bin/env bash
# time-up.sh PROGRAM WORKDIR SCRIPT : the time-up offer end to end from a fresh data folder with the
# test store: the offer shows when the clock runs out, gems bought in the shop it opens pay for ten
# more seconds and the level goes on; the second time-out ends it lost.
set -euo pipefail
game=$1; work=$2; script=$3
rm -rf "$work"; mkdir -p "$work"
sed "s|@WORK@|$work|g" "$script" > "$work/script.txt"
"$game" --headless --host-test-store --start-level 3 --data-dir "$work/data" --seed 7 --now 1798000000 \
        --script "$work/script.txt" > "$work/run.log" 2>&1 || { tail -5 "$work/run.log"; exit 1; }
python3 - "$work" <<'PY'
import json, os, sys
w = sys.argv[1]
def load(name):
    d = json.load(open(os.path.join(w, name)))
    return d, d["level"], d["save"]["document"]["items"]
fails = []
def need(cond, what, d):
    if not cond:
        fails.append("%s: %s (overlays %s, level %s)" % (what, cond, d["overlays"], d["level"]))
d, lv, items = load("offer.json")
need("MagicTimeLayer" in d["overlays"] and lv["timeLeft"] == 0 and lv["status"] == 0, "the offer shows", d)
need(items["gems"] == 0, "a fresh player has no gems", d)
d, lv, items = load("shop.json")
need(d["overlays"][:2] == ["MagicTimeLayer", "ShopMainLayer"], "the shop opens over the offer", d)
d, lv, items = load("back.json")
need(d["overlays"] == ["MagicTimeLayer"] and items["gems"] == 60, "gems bought, back at the offer", d)
held = lv["ticks"]
d, lv, items = load("going-on.json")
need("MagicTimeLayer" not in d["overlays"] and items["gems"] == 50, "ten seconds paid", d)
need(lv["status"] == 0 and 8 <= lv["timeLeft"] <= 10 and lv["ticks"] < held, "the level goes on", d)
d, lv, items = load("end.json")
need("GameOverLayer" in d["overlays"] and "MagicTimeLayer" not in d["overlays"], "the second time-out ends it", d)
need(lv["status"] == 3 and lv["resultStar"] == 0, "lost", d)
if fails:
    print("\n".join(fails)); sys.exit(1)
print("ok")
PY
