#!/usr/bin/env bash
# shop.sh PROGRAM WORKDIR SCRIPT : from a fresh data folder the currency bar opens the shop on
# the gems tab, a gem offer is bought from the test store and the save holds the gems.
set -euo pipefail
game=$1; work=$2; script=$3
rm -rf "$work"; mkdir -p "$work"
sed "s|@WORK@|$work|g" "$script" > "$work/script.txt"
"$game" --headless --host-test-store --data-dir "$work/data" --seed 7 --now 1798000000 \
        --script "$work/script.txt" --state "$work/end.json" > "$work/run.log" 2>&1 || { tail -5 "$work/run.log"; exit 1; }
python3 - "$work/before.json" "$work/end.json" "$work/run.log" <<'PY'
import json, sys
before, end = json.load(open(sys.argv[1])), json.load(open(sys.argv[2]))
log = open(sys.argv[3]).read()
gems = lambda d: d["save"]["document"]["items"].get("gems", 0)
checks = [
    ('shop open', "ShopMainLayer" in before["overlays"]),
    ('billed the gem offer', "billing pairburst.gems.1 " in log),
    ('one purchase event', log.count("event BUY_EVENT gems gems_SUCCESS_1 0") == 1),
    ('60 gems saved', gems(end) == gems(before) + 60),
    ('reveal on the shop', end["overlays"][-2:] == ["ShopMainLayer", "ShowItemsGiftLayer"]),
]
bad = [w for w, ok in checks if not ok]
if bad:
    print("failed:", bad, "gems", gems(before), "->", gems(end), "overlays", end["overlays"]); sys.exit(1)
print("ok")
PY
