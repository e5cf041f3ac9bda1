#!/usr/bin/env bash
# video.sh PROGRAM WORKDIR SCRIPT : one watched rewarded video on the map pays its coins once.
set -euo pipefail
game=$1; work=$2; script=$3
rm -rf "$work"; mkdir -p "$work"
sed "s|@WORK@|$work|g" "$script" > "$work/script.txt"
"$game" --headless --host-test-store --data-dir "$work/data" --seed 7 --now 1798000000 \
        --script "$work/script.txt" --state "$work/end.json" > "$work/run.log" 2>&1 || { tail -5 "$work/run.log"; exit 1; }
python3 - "$work/before.json" "$work/end.json" <<'PY'
import json, sys
before = json.load(open(sys.argv[1]))["save"]["document"]["items"]["coin"]
d = json.load(open(sys.argv[2]))
coins = d["save"]["document"]["items"]["coin"]
if coins != before + 50 or "ShowItemsGiftLayer" not in d["overlays"]:
    print("coins", before, "->", coins, "overlays", d["overlays"]); sys.exit(1)
print("ok")
PY
