#!/usr/bin/env bash
# session.sh PROGRAM WORKDIR : from a fresh data folder, title -> map -> level 1 -> result -> next
# ends on the map with the start dialog of level 2 open; one power spent, level 1 won, 2 open.
set -euo pipefail
game=$1; work=$2; script=$3
rm -rf "$work"; mkdir -p "$work"
"$game" --headless --autoplay --data-dir "$work/data" --seed 7 --now 1798000000 \
        --script "$script" --state "$work/end.json" > "$work/run.log" 2>&1 || { tail -5 "$work/run.log"; exit 1; }
python3 - "$work/end.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
save = d["save"]["document"]
checks = [
    ('on the map', d["pageID"] in (2, 3) and d["page"] == "GameFrontLayer"),
    ('start dialog open', "StartLayer" in d["overlays"]),
    ('power 9', save["items"]["power"] == 9),
    ('level 1 won', save["level"]["1"]["star"] >= 1),
    ('level 2 open', save["level"]["2"]["star"] == 0),
]
bad = [w for w, ok in checks if not ok]
if bad:
    print("failed:", bad)
    print(json.dumps({k: d.get(k) for k in ("pageID", "page", "overlays")}), json.dumps(save.get("items")))
    sys.exit(1)
print("ok")
PY
