#!/usr/bin/env bash
# guides.sh PROGRAM SAVETOOL WORKDIR SCRIPTS : the bot (--autoplay) follows every tutorial to its
# end: level 1's guided links and a win, level 2's items tour with its reward, and, from the
# start dialog they are laid over, the lucky-spin and ten-level walkthroughs.
set -euo pipefail
game=$1; savetool=$2; work=$3; scripts=$4
rm -rf "$work"; mkdir -p "$work"
play() {  # play NAME ARGS... : a headless run with the bot in its own data folder
    local name=$1; shift
    "$game" --headless --autoplay --data-dir "$work/$name" --seed 5 --now 1798000000 "$@" \
            > "$work/$name.log" 2>&1 || { tail -5 "$work/$name.log"; exit 1; }
}
# A fresh player, then the save of a player who has just reached the tutorial (python edits it).
prepare() {  # prepare NAME PYTHON
    "$game" --headless --data-dir "$work/$1" --seed 5 --now 1798000000 --frames 30 > /dev/null 2>&1
    "$savetool" show "$work/$1" | python3 -c "import json, sys
d = json.load(sys.stdin); d.setdefault('guide', {})
$2
print(json.dumps(d))" | "$savetool" put "$work/$1"
}
map_run() {  # map_run NAME LEVEL
    sed -e "s|@WORK@|$work|g" -e "s|@LEVEL@|$2|g" -e "s|@NAME@|$1|g" "$scripts/guide-map.txt" > "$work/$1.txt"
    play "$1" --script "$work/$1.txt"
}

play level1 --start-level 1 --frames 3000 --state "$work/level1.json"
play level2 --start-level 2 --frames 6000 --state "$work/level2.json"
won="for lv in range(1, 20): d['level'][str(lv)] = {'star': 3}
d['level']['20'] = {'star': 0}
d['items']['power'] = 10"
prepare spin "$won
d['guide']['luckSpinGude'] = 1
d['LuckySpin'] = {'timeStamp': 1797984000, 'free': 2, 'playTimes': 3}"
map_run spin 20
prepare ten "$won
d['guide']['luckSpinGude'] = 2
d['guide']['TenLvGuide'] = 1
d['items']['scroll_tenLv'] = 1"
map_run ten 20

python3 - "$work" <<'PY'
import json, os, sys
w = sys.argv[1]
load = lambda n: json.load(open(os.path.join(w, n + ".json")))
l1, l2, spin, ten = load("level1"), load("level2"), load("spin"), load("ten")
s1, s2 = l1["save"]["document"], l2["save"]["document"]
checks = [
    ("level 1 won through the new-player guide", s1["level"]["1"]["star"] >= 1),
    ("level 2's items tour paid and recorded", s2.get("guide", {}).get("2") == 1),
    ("level 2 won after the tour", s2["level"]["2"]["star"] >= 1),
    ("the lucky-spin tour ended done", spin["save"]["document"]["guide"]["luckSpinGude"] == 2),
    ("the free spin was used on the wheel", spin["save"]["document"]["LuckySpin"]["free"] == 1),
    ("the ten-level tour ended done", ten["save"]["document"]["guide"]["TenLvGuide"] == 2),
    ("it ended on the ten-level page", ten["pageID"] == 5),
]
bad = [what for what, ok in checks if not ok]
if bad:
    print("failed:", bad)
    for n, d in (("spin", spin), ("ten", ten)):
        print(n, d["pageID"], d["overlays"], d["save"]["document"].get("guide"))
    sys.exit(1)
print("ok")
PY
