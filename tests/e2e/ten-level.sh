#!/usr/bin/env bash
# ten-level.sh PROGRAM SAVETOOL LEVELS-DIR WORKDIR : the ten-level challenge from a fresh data
# folder holding one challenge scroll: the map's button opens the entry, start spends the scroll
# and opens the challenge page with level 1 open, the bot wins levels 1 to 10 in a row, the gift
# bag pays its rewards and the map is left with no challenge. A second run lets a running
# challenge's day pass on its page: the message box leads back to the map.
set -euo pipefail
game=$1; savetool=$2; levels=$3; work=$4
rm -rf "$work"; mkdir -p "$work/data" "$work/late"; cd "$work"
now=1798000000

cat > player.json <<JSON
{"items": {"find": 0, "fire": 0, "refresh": 0, "bomb": 0, "coin": 100, "gems": 0, "power": 10, "powerCD": 0,
           "buff_addTime": 0, "buff_ovix": 0, "buff_easy": 0, "scroll_passLv": 0, "scroll_tenLv": 1,
           "scroll_power": 0},
 "level": {"1": {"star": 0}}, "guide": {"TenLvGuide": 2},
 "stars": 0, "totalStar": 0, "totalScore": 0, "alltime": 0}
JSON
"$savetool" put data player.json

# Every level gets its longest time limit over the challenge files and a few seconds more: the bot
# wins well before that, and a level it could not win would end lost and stop the run.
python3 - "$levels" > challenge.txt <<'PY'
import glob, json, os, sys
longest = {}
for f in glob.glob(os.path.join(sys.argv[1], "tenLv_*.json")):
    info = json.load(open(f))["link"]["info"]
    for lv in info["contentID"]:
        longest[int(lv)] = max(longest.get(int(lv), 0), int(info[str(lv)]["time"]))
print("""wait 400
press FirstLayer 0
wait 150
press RewardLayer 0
wait 150
press ShowItemsGiftLayer 0
wait 60
press GameFrontLayer 3
wait 60
state entry.json
press TenLvPrepareLayer 1
wait 240
state page.json
press TenLvBar 1
wait 60
state level1.json""")
for lv in sorted(longest):
    print("press StartLayer 11\nwait %d\npress GameOverLayer 1\nwait 200" % ((longest[lv] + 6) * 60))
print("""state won.json
press TenLvBar 1
wait 400
state paid.json
press ShowItemsGiftLayer 0
wait 200
state map.json""")
PY
"$game" --headless --autoplay --seed 11 --now $now --data-dir data --script challenge.txt > run.log 2>&1 \
  || { tail -5 run.log; exit 1; }

cat > late.json <<JSON
{"items": {"coin": 100, "gems": 0, "power": 10, "powerCD": 0, "scroll_tenLv": 0},
 "level": {"1": {"star": 0}}, "guide": {"TenLvGuide": 2},
 "tenLevel": {"timeStamp": $now, "file_name": "game/tenLv_2.json", "1": {"star": 3}, "2": {"star": 0}},
 "stars": 0, "totalStar": 0, "totalScore": 0, "alltime": 0}
JSON
"$savetool" put late late.json
cat > late.txt <<'TXT'
wait 400
press FirstLayer 0
wait 150
press RewardLayer 0
wait 150
press ShowItemsGiftLayer 0
wait 60
press GameFrontLayer 3
wait 240
state late-page.json
advance 86400
wait 60
state late-box.json
press AlertMsgLayer 0
wait 200
state late-map.json
TXT
"$game" --headless --seed 11 --now $now --data-dir late --script late.txt > late.log 2>&1 || { tail -5 late.log; exit 1; }

python3 - <<'PY'
import json
def load(name):
    d = json.load(open(name))
    return d, d["save"]["document"]
checks = []
d, s = load("entry.json")
checks += [("the map's button opens the entry", d["page"] == "GameFrontLayer" and "TenLvPrepareLayer" in d["overlays"])]
d, s = load("page.json")
ten = s.get("tenLevel", {})
checks += [("start opens the challenge page", d["pageID"] == 5 and d["page"] == "TenLvLayer"),
           ("the scroll is spent", s["items"]["scroll_tenLv"] == 0),
           ("level 1 is open", sorted(ten) == ["1", "file_name", "timeStamp"] and ten["1"]["star"] == 0),
           ("its time plate counts down the day", d["map"]["tenLvTime"].startswith("23:59:"))]
d, s = load("level1.json")
checks += [("level 1 has its start dialog", "StartLayer" in d["overlays"])]
d, s = load("won.json")
ten = s.get("tenLevel", {})
checks += [("levels 1 to 10 won in a row", d["page"] == "TenLvLayer" and
            all(ten.get(str(lv), {}).get("star", 0) >= 1 for lv in range(1, 11))),
           ("no start dialog after level 10", "StartLayer" not in d["overlays"]),
           ("the gift bag is ready", d["map"]["giftBag"] == "ready")]
coins = s["items"]["coin"]
d, s = load("paid.json")
checks += [("the bag pays its rewards", "ShowItemsGiftLayer" in d["overlays"] and s["items"]["coin"] == coins + 500
            and s["items"]["gems"] == 20 and s["items"]["scroll_tenLv"] == 1 and s["items"]["scroll_passLv"] == 1),
           ("the challenge is over", "tenLevel" not in s)]
d, s = load("map.json")
checks += [("back on the map with no challenge time", d["page"] == "GameFrontLayer" and "tenLevel" not in s
            and d["map"]["tenLvTime"] == "")]
d, s = load("late-page.json")
checks += [("a running challenge opens straight on its page", d["page"] == "TenLvLayer" and d["overlays"] == [])]
d, s = load("late-box.json")
checks += [("a day later the message box shows", "AlertMsgLayer" in d["overlays"])]
d, s = load("late-map.json")
checks += [("the box leads back to the map, which shows no time", d["page"] == "GameFrontLayer"
            and d["map"]["tenLvTime"] == "" and "StartLayer" not in d["overlays"])]
bad = [what for what, ok in checks if not ok]
for what, ok in checks:
    print(("ok   " if ok else "FAIL ") + what)
raise SystemExit(1 if bad else 0)
PY
