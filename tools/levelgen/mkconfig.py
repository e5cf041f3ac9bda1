#!/usr/bin/env python3
"""Writes content/config.json: balance, layouts, tables and texts.

The committed JSON is what ships; this program keeps the long regular tables (map button
positions, the calendar, reward layouts) consistent. The guided first level's paths are
read from the committed level file, so run levelgen.py first when level 1 changes.

    python3 tools/levelgen/mkconfig.py
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import levelgen  # noqa: E402

ROOT = levelgen.ROOT
CONFIG = os.path.join(ROOT, "content", "config.json")

LEVELS_PER_CELL = 20
CELLS = 7
MAP_W, MAP_H = 640, 1600
TEN_W, TEN_H = 640, 1600

ITEM_NAMES = {1: "find", 2: "fire", 3: "refresh", 4: "bomb", 7: "coin", 8: "gems", 9: "power",
              10: "buff_addTime", 11: "buff_ovix", 12: "buff_easy", 13: "scroll_passLv",
              14: "scroll_tenLv", 15: "scroll_power"}
ITEM_IMAGES = {7: "common2/coins.png"}  # every other item: common2/<name>.png


def pt(x, y, br="{}"):
    return "%s%d,%d%s" % (br[0], int(round(x)), int(round(y)), br[1])


def reward_types():
    return {str(t): {"itemName": n, "img": ITEM_IMAGES.get(t, "common2/%s.png" % n)}
            for t, n in ITEM_NAMES.items()}


# ---- world map ---------------------------------------------------------------------------
DECORATIONS = {1: ["1-1", "1-2", "1-3", "1-4"], 2: ["2-1", "2-2", "2-3"],
               3: ["3-1", "3-2", "3-3", "3-4"], 4: ["4-1", "4-2", "4-3"],
               5: ["5-1", "5-2", "5-3"], 6: ["6-1", "6-2", "6-3"], 7: ["7-1", "7-2"]}
# Levels that pay a star reward (and wear a gift marker on the map).
REWARD_LEVELS = range(5, 141, 10)
CLOUDS = {"1-2", "2-3", "3-3", "4-3", "5-3", "6-3"}
CHAPTERS = ["Candy Meadow", "Whistle Woods", "Pebble Beach", "Frost Hollow", "Misty Marsh",
            "Lantern Town", "Starry Summit"]


# Room a level button needs from its neighbours: its bubble across, and below it the star plate
# the button hangs under itself (a neighbour straight below must clear both).
BUTTON_ROOM_X, BUTTON_ROOM_Y = 92, 130
ROAD_AMPLITUDE, ROAD_TURN = 190, 0.8
# The side menus cover the map's left and right strips; the chapter lock stands at the top centre.
SIDE_STRIP = 130
LOCK_P = (MAP_W / 2, 48)
# The bottom of every picture keeps the chapter's signpost beside its first level.
SIGN_ROOM = 420


def road_x(height, count, phase, y):
    """The winding road's centre line at height y (picture coordinates, y down)."""
    step = (height - 200) / (count - 1)
    return MAP_W / 2 + ROAD_AMPLITUDE * math.sin(phase + (height - 100 - y) / step * ROAD_TURN)


def road_phase(cell, count, bend):
    """Phases end each chapter's road away from the lock above its last level, alternately
    right and left of it."""
    end = math.pi / 2 + bend if cell % 2 else -math.pi / 2 - bend
    return end - (count - 1) * ROAD_TURN


# Drawn sizes the layout keeps clear (front2/unlock_btn.png, front2/lv_star_bg.png and the gift
# marker a star-reward level carries on its right).
BUTTON, STAR = 86, 26
STAR_AT = ((-34, 48), (0, 61), (34, 48))
GIFT_REACH = 185  # from the button's centre to the gift's right edge


def layout_fits(buttons, gifts):
    """No button covers another or the stars of the one above it; gift markers and the last
    level stay clear of the right-hand menu and of the lock."""
    pts = [parse(buttons[str(k)]) for k in range(1, len(buttons) + 1)]
    for i, (xu, yu) in enumerate(pts):
        for j, (xl, yl) in enumerate(pts):
            if i == j:
                continue
            if math.hypot(xl - xu, yl - yu) < BUTTON + 10:
                return False
            for sx, sy in STAR_AT:
                if math.hypot(xl - xu - sx, yl - yu - sy) < (BUTTON + STAR) / 2 - 3:
                    return False
    if any(pts[k - 1][0] + GIFT_REACH > MAP_W - SIDE_STRIP + 20 for k in gifts):
        return False
    return math.hypot(pts[-1][0] - LOCK_P[0], pts[-1][1] - LOCK_P[1]) >= 140


def chapter_buttons(cell, gifts):
    """The first road bend, trying from each chapter's own, whose buttons fit."""
    first = 0.35 + 0.2 * ((cell // 2) % 3)
    for step in range(80):
        bend = first + 0.05 * step
        buttons = button_positions(LEVELS_PER_CELL, MAP_H, road_phase(cell, LEVELS_PER_CELL, bend))
        if layout_fits(buttons, gifts):
            return buttons
    raise SystemExit("no road fits chapter %d" % cell)


def button_positions(count, height, phase):
    """Level buttons along the road from the bottom (first level) to the top, spaced evenly in
    the room a button needs, so that none covers another or its neighbour's stars."""
    y0, y1, n = height - 100, 100, 6000
    pts = [(road_x(height, count, phase, y0 + (y1 - y0) * i / n), y0 + (y1 - y0) * i / n) for i in range(n + 1)]

    def room(a, b):
        return math.hypot((a[0] - b[0]) / BUTTON_ROOM_X, (a[1] - b[1]) / BUTTON_ROOM_Y)

    along = [0.0]
    for i in range(1, n + 1):
        along.append(along[-1] + room(pts[i], pts[i - 1]))
    out, j = {}, 0
    for k in range(count):
        target = along[-1] * k / (count - 1)
        while j < n and along[j + 1] < target:
            j += 1
        out[str(k + 1)] = pt(*pts[j])
    return out


def parse(p):
    x, y = p[1:-1].split(",")
    return float(x), float(y)


def decoration_spots(cell, names, height, buttons):
    """Critters and the mascot stand in the middle of the map, off the road and clear of the
    level buttons, so the side menus never hide them; clouds drift along either side."""
    spots, taken = {}, [parse(p) for p in buttons.values()] + [LOCK_P]
    for i, name in enumerate(names):
        want = height * (i + 0.7) / (len(names) + 0.4)
        if name in CLOUDS:
            side = 1 if (i + cell) % 2 else -1
            spots[name] = {"ani_p": pt(MAP_W / 2 + side * 255, want), "ani_type": 1, "ani_name": "ani_" + name}
            continue
        best = None
        for y in range(140, int(height) - SIGN_ROOM, 10):
            for x in range(SIDE_STRIP + 60, MAP_W - SIDE_STRIP - 60 + 1, 10):
                clear = min(math.hypot(x - a, y - b) for a, b in taken)
                score = min(clear, 150) - abs(y - want) * 0.1
                if best is None or score > best[0]:
                    best = (score, x, y)
        taken.append((best[1], best[2]))
        spots[name] = {"ani_p": pt(best[1], best[2]), "ani_type": 1, "ani_name": "ani_" + name}
    return spots


def world_map():
    m = {"idCount": [LEVELS_PER_CELL] * CELLS, "srcSize": pt(MAP_W, MAP_H), "specialLv": {}}
    for c in range(1, CELLS + 1):
        first = (c - 1) * LEVELS_PER_CELL
        buttons = chapter_buttons(c, [lv - first for lv in REWARD_LEVELS if first < lv <= first + LEVELS_PER_CELL])
        cell = {"img": "front2/map_bg_%d.jpg" % c, "position": buttons,
                "ani": decoration_spots(c, DECORATIONS[c], MAP_H, buttons)}
        last = c * LEVELS_PER_CELL
        if c < CELLS:
            cell["lockInfo"] = {"lv": last, "p": pt(*LOCK_P),
                                "ani_name": "ovix_ani-family_%d" % ((c - 1) % 2)}
        m["map_%d" % c] = cell
    for c in range(1, CELLS):
        lv = c * LEVELS_PER_CELL
        m["specialLv"][str(lv)] = {
            "lock": 1,
            # about two stars a level opens the next chapter; gems are the shortcut
            "star": int(lv * 2.1),
            "price": 20 + 10 * (c - 1),
            "name": CHAPTERS[c],
            "ani_name": "ani_lv-unlock", "ani_p": pt(MAP_W / 2, 48), "ani_type": 1}
    # one highlighted level in the middle of each chapter, and the very last level
    for c in range(1, CELLS + 1):
        lv = (c - 1) * LEVELS_PER_CELL + 10
        m["specialLv"][str(lv)] = {"lock": 0, "star": 0, "price": 0, "name": CHAPTERS[c - 1],
                                   "ani_name": "ani_lv-effect", "ani_p": pt(0, 0), "ani_type": 1}
    m["specialLv"]["140"] = {"lock": 0, "star": 0, "price": 0, "name": CHAPTERS[-1],
                             "ani_name": "ani_lv-effect", "ani_p": pt(0, 0), "ani_type": 1}
    m["specialLv"] = dict(sorted(m["specialLv"].items(), key=lambda kv: int(kv[0])))
    return m


def ten_map():
    """The challenge's road: levels zig-zag up both pictures on the same two columns, so the road
    runs on from the first picture into the second through the middle of their shared edge (where
    the map pictures hand it over), and ends at the gift bag, low enough to stay clear of the
    currency bar. A mark sits half-way along every stretch of road after a level: the road's bends
    are symmetric, so half-way is the middle of the straight line."""
    t = {"idCount": [5, 5], "srcSize": pt(TEN_W, TEN_H), "line_p": {},
         "tenlv_file": ["game/" + f for f in levelgen.TEN_FILES],
         "rewards": {"7": 500, "8": 20, "14": 1, "13": 1}}
    rows = {1: [1450, 1150, 850, 550, 250], 2: [1450, 1180, 910, 640, 380]}
    bag = (TEN_W / 2, 190)
    exit_point = (TEN_W / 2, -40)
    critters = {1: (110, 420), 2: (110, 1000)}
    clouds = {1: (600, 560), 2: (600, 650)}
    for c in (1, 2):
        pos = {}
        for k in range(1, 6):
            pos[str(k)] = (TEN_W / 2 + (150 if k % 2 else -150), rows[c][k - 1])
        marks = {"lvId": []}
        for k in range(1, 6):
            lv = (c - 1) * 5 + k
            a = pos[str(k)]
            b = pos[str(k + 1)] if k < 5 else (exit_point if c == 1 else bag)
            marks["lvId"].append(lv)
            marks[str(lv)] = {"p": pt((a[0] + b[0]) / 2, (a[1] + b[1]) / 2),
                              "img1": "tenLv/tenLv_line_1.png", "img2": "tenLv/tenLv_line_0.png"}
        ani = {"1": {"ani_p": pt(*critters[c]), "ani_type": 1, "ani_name": "ani_tenLv_map_ani_1"},
               "2": {"ani_p": pt(*clouds[c]), "ani_type": 1, "ani_name": "ani_tenLv_map_ani_2",
                     "ani_zorder": 1}}
        if c == 2:
            ani["3"] = {"ani_p": pt(*bag), "ani_type": 3, "ani_zorder": 30,
                        "ani_name_0": "tenLv/tenLv_giftbag_1.png",
                        "ani_name_1": "tenLv/tenLv_giftbag_0.png"}
        t["map_%d" % c] = {"img": "tenLv/tenLv_map_bg_%d.jpg" % c,
                           "position": {k: pt(*v) for k, v in pos.items()}, "ani": ani}
        t["line_p"]["map_%d" % c] = marks
    return t


# ---- shop and items -------------------------------------------------------------------------
ITEM_TEXT = {
    "find": "Shows one pair that can be linked right now.",
    "fire": "Burns away two matching pairs, wherever they are.",
    "refresh": "Shuffles the free tiles into new places.",
    "bomb": "Tap a tile after arming: it and its twin blow up.",
}
BUFF_TEXT = {
    "buff_addTime": "Extra Time: the clock gets a bonus at the start.",
    "buff_ovix": "Ovix Pair: one pair becomes a bonus pair that clears two more.",
    "buff_easy": "Easy Mode: up to five pictures turn into one.",
}


def items():
    it = {}
    for name, packs in (("find", (100, 450, 800)), ("fire", (150, 650, 1200)),
                        ("refresh", (120, 550, 1000)), ("bomb", (150, 650, 1200))):
        it[name] = {
            "1": {"coins": packs[0], "counts": 1}, "2": {"coins": packs[1], "counts": 5},
            "3": {"coins": packs[2], "counts": 10},
            "titleImg": "shop2/%s_title" % name, "titleImgCH": "shop2/%s_titleCH.png" % name,
            "itemImg": "shop2/%s_big.png" % name, "miniItemImg": "shop2/%s_mini.png" % name,
            "info": ITEM_TEXT[name], "infoCH": ITEM_TEXT[name]}
    for name, price in (("buff_addTime", 200), ("buff_ovix", 300), ("buff_easy", 400)):
        it[name] = {"price": price, "info": BUFF_TEXT[name], "infoCH": BUFF_TEXT[name]}
    it["scroll_passLv"] = {"price": 30, "count": 1}
    it["scroll_tenLv"] = {"price": 20, "count": 1}
    it["addTenSec"] = {"price": 10}
    it["view_video_ad"] = {"count": 50}

    def money(tab, n, num, bonus, price):
        return {"num": num + bonus, "num1": num, "num2": bonus, "price": price,
                "img": "shop2/%s_%d.png" % (tab, n), "iap_str": "pairburst.%s.%d" % (tab, n),
                "iap_name": "%d %s" % (num + bonus, "Gems" if tab == "gems" else "Coins")}

    # Each money tab leads with its gift bag, the best value the shop has.
    it["gems"] = {"ids": ["6", "1", "2", "3", "4", "5"]}
    for n, (num, bonus, price) in enumerate(((60, 0, 1), (200, 20, 3), (350, 50, 5), (750, 150, 10),
                                             (1600, 400, 20)), 1):
        it["gems"][str(n)] = money("gems", n, num, bonus, price)
    it["gems"]["6"] = {"special": 1, "key_name": "giftbag_starter", "img": "giftbag/giftbag_0.png"}
    it["coin"] = {"ids": ["5", "1", "2", "3", "4"]}
    for n, (num, bonus, price) in enumerate(((1000, 0, 1), (3500, 500, 3), (6000, 1500, 5),
                                             (13000, 4000, 10)), 1):
        it["coin"][str(n)] = money("coin", n, num, bonus, price)
    it["coin"]["5"] = {"special": 1, "key_name": "giftbag_super", "img": "giftbag/giftbag_1.png"}
    it["power"] = {"ids": ["1", "2", "3"]}
    for n, (num, bonus, gems) in enumerate(((5, 0, 10), (10, 2, 18), (25, 5, 40)), 1):
        it["power"][str(n)] = {"num": num + bonus, "num1": num, "num2": bonus, "price": gems,
                               "img": "shop2/power_%d.png" % n}
    it["giftbag_starter"] = {"price": 2, "iap_name": "Starter Bag", "iap_str": "pairburst.giftbag.starter",
                             "reward": {"8": 100, "7": 2000, "1": 3, "2": 3, "3": 3, "4": 3}}
    it["giftbag_super"] = {"price": 8, "iap_name": "Super Bag", "iap_str": "pairburst.giftbag.super",
                           "reward": {"8": 400, "7": 8000, "1": 10, "2": 10, "3": 10, "4": 10,
                                      "15": 2}}
    return it


# ---- daily features ---------------------------------------------------------------------------
def check_in():
    r = {"ids": [str(i) for i in range(1, 29)], "type": reward_types()}
    cycle = [(7, 100), (1, 1), (7, 150), (3, 1), (2, 1), (7, 200), (8, 10)]
    for i in range(1, 29):
        t, count = cycle[(i - 1) % 7]
        week = (i - 1) // 7
        if t == 7:
            count += 50 * week
        if t == 8:
            count += 5 * week
        col, row = (i - 1) % 7, (i - 1) // 7
        day = {"type": t, "count": count, "p": pt(38 + col * 64, 60 + row * 112)}
        if i % 7 == 0:
            day["special"] = 1
        if i % 7 in (0, 3):
            day["vip"] = 1
        r[str(i)] = day
    return r


QUESTS = [
    (100, 3, "Win %d levels.", 7, 100), (100, 6, "Win %d levels.", 8, 5),
    (101, 5, "Earn %d new stars.", 7, 120), (101, 10, "Earn %d new stars.", 1, 2),
    (102, 2, "Use %d items in levels.", 7, 80), (102, 5, "Use %d items in levels.", 3, 2),
    (103, 1, "Reach a ten-combo %d time.", 2, 1), (103, 3, "Reach a ten-combo %d times.", 8, 5),
    (104, 100, "Collect %d coins from levels.", 4, 1), (104, 250, "Collect %d coins from levels.", 8, 5),
    (105, 1, "Win %d challenge level.", 7, 150), (105, 3, "Win %d challenge levels.", 14, 1),
    (106, 1, "Start a level with %d buff.", 7, 80), (106, 3, "Start levels with %d buffs.", 10, 1),
    (107, 1, "Spin the lucky wheel %d time.", 1, 1), (107, 3, "Spin the lucky wheel %d times.", 9, 3),
    (108, 10, "Play for %d minutes.", 7, 100), (108, 20, "Play for %d minutes.", 15, 1),
    (109, 2000, "Score %d points in one level.", 2, 1), (109, 5000, "Score %d points in one level.", 8, 10),
]


def daily_quests():
    d = {"id": [str(i) for i in range(1, len(QUESTS) + 1)], "rewards": {"8": 10, "7": 300}}
    for i, (t, param, info, item, count) in enumerate(QUESTS, 1):
        d[str(i)] = {"type": t, "param": param, "info": info % param, "itemType": item,
                     "count": count, "dailyQuestID": str(i)}
    return d


def lucky_spin():
    wheel = [7, 1, 8, 2, 9, 3, 15, 4, 14, 10]
    odds = {7: (200, 30), 1: (2, 14), 8: (10, 6), 2: (1, 12), 9: (3, 10), 3: (2, 12), 15: (1, 4),
            4: (1, 8), 14: (1, 2), 10: (1, 2)}
    p = {"itemsType": wheel}
    for t in wheel:
        p[str(t)] = {"count": odds[t][0], "probability": odds[t][1]}
    return {"price": 150, "max_lv_count": 3, "luckySpinType": wheel, "itemsProbability": p}


def items_position():
    """Reward reveal layouts on a 460 x 360 panel, measured from its top-left."""
    rows = {1: [[1]], 2: [[2]], 3: [[3]], 4: [[4]], 5: [[3], [2]], 6: [[3], [3]], 7: [[4], [3]],
            8: [[4], [4]]}
    out = {}
    for n, layout in rows.items():
        lines = [r[0] for r in layout]
        scale = 1.0 if n <= 3 else 0.8 if n <= 6 else 0.7
        pa = []
        for li, count in enumerate(lines):
            y = 190 if len(lines) == 1 else 140 + li * 110
            gap = 130 if count <= 3 else 100
            for k in range(count):
                pa.append(pt(230 + (k - (count - 1) / 2.0) * gap, y))
        out[str(n)] = {"pArr": pa, "scale": scale}
    return out


# ---- tutorials and texts -----------------------------------------------------------------------
NS_TEXT = {
    "1CH": "Hi, I'm Ovix! Let's clear this board together. Tap me to begin.",
    "2CH": "Tap the glowing tile, then its twin. Side by side, they link at once!",
    "3CH": "Great! A link may bend once around the way. Try these two.",
    "4CH": "Nice! It may even bend twice, and run around the edge of the board.",
    "5CH": "The path can use the empty edge all around the tiles.",
    "6CH": "Last lesson! Twins next to each other are the easiest.",
    "10CH": "You did it! The last pair is yours. Clear every board before the clock runs out!",
}
ITEMS_TEXT = {
    "1CH": "These four items help when you are stuck. Let's try each one!",
    "2CH": "The magnifier shows a pair you can link. Tap it.",
    "3CH": "There they are! Link the two glowing tiles.",
    "4CH": "The fire burns away two pairs. Tap it.",
    "5CH": "Tiles feel stuck? Shuffle them into new places.",
    "6CH": "Now arm the bomb...",
    "7CH": "...and tap any tile on the board. It blows up with its twin!",
    "8CH": "Well done! Here is one of each item to keep.",
}
BUFF_GUIDE = {
    "buff_addTime": {"1": "A new buff: Extra Time! Equip it before a level.",
                     "2": "Here is one for free. Tap it to equip it."},
    "buff_ovix": {"1": "A new buff: Ovix Pair! It turns a pair into a bonus pair.",
                  "2": "Here is one for free. Tap it to equip it."},
    "buff_easy": {"1": "A new buff: Easy Mode! Up to five pictures become one.",
                  "2": "Here is one for free. Tap it to equip it."},
}
TEXT = {
    "alert1": "Not enough coins. Get more in the shop!",
    "alert1CH": "Not enough coins. Get more in the shop!",
    "alert2": "Not enough gems. Get more in the shop!",
    "alert2CH": "Not enough gems. Get more in the shop!",
    "alert3": "You are out of power. Wait for it to refill or get more.",
    "alert3CH": "You are out of power. Wait for it to refill or get more.",
    "alert4": "You need more stars to open this chapter.",
    "alert4CH": "You need more stars to open this chapter.",
    "alert5": "You need a challenge scroll to start.",
    "alert10": "A power scroll is already running.",
    "alert11": "No pass scroll left. Get one here!",
    "alert13": "The Ten-Level Challenge opens after level 20.",
    "alert15": "The Lucky Spin opens after level 10.",
    "alert17": "No video is ready right now. Try again later.",
    "buffText0": "Equip buffs to make this level easier.",
    "dailyquestText0": "New quests in ",
    "dailyquestText1": "h ",
    "dailyquestText2": "m ",
    "dailyquestText3": "s",
    "itemBuyText0": "You have ",
    "luckySpinText0": "You have ",
    "luckySpinText1": " free spin today!",
    "luckySpinText2": "Spin for ",
    "luckySpinText3": " coins and win a prize!",
    "shop_price": "$%d",
    "shop_priceCH": "$%d",
    "magicTimeText0": "At 0 the level ends.",
    "shop_text2CH": "The purchase did not go through.",
    "shop_text3CH": "Still waiting for the store. Your purchase will arrive when it answers.",
    "tenLvText0": ("Ten special levels, 24 hours to play them. Start the challenge with a "
                   "challenge scroll, win all ten levels and open the gift bag at the end "
                   "of the road for coins, gems and scrolls."),
    "tenLvText1": "Time is up! This challenge has closed.",
    "tenLvText2": "The challenge cannot start right now. Your scroll is safe; please try again.",
}


def nested_texts():
    return {
        "nsGuideText": NS_TEXT,
        "itemsGuideText": ITEMS_TEXT,
        "buffGuideText": BUFF_GUIDE,
        "luckySpinGuideText": {"1CH": "You have earned a free spin! Let's go to the Lucky Spin.",
                               "2CH": "Tap Spin and see what you win!"},
        "TenLvGuideText": {"1CH": "The Ten-Level Challenge is open! Let me show you.",
                           "2CH": "Use a challenge scroll to start. Here is one for you.",
                           "3CH": "The challenge stays open for 24 hours. Watch the clock!"},
    }


def main():
    with open(os.path.join(levelgen.OUT, "ovix_CN.json")) as fh:
        regular = json.load(fh)
    info = regular["link"]["info"]["1"]
    content = regular["link"]["content"]["1"]
    paths = levelgen.guide_paths(info, content)
    lv_reward = {}
    for lv in REWARD_LEVELS:
        lv_reward[str(lv)] = {"7": 100 + 10 * (lv // 10), "1": 1} if lv % 20 == 5 else \
            {"8": 5 + lv // 20, "3": 1}
    cfg = {
        "powerTimeSec": 1200,
        "maxPower": 5,
        "items": items(),
        "rewards": check_in(),
        "lv_info": {"id": [str(c) for c in range(1, CELLS + 1)]},
        "lv_reward": lv_reward,
        "map": world_map(),
        "ten_lv": ten_map(),
        "luckySpin": lucky_spin(),
        "DailyQuest": daily_quests(),
        "itemsPosition": items_position(),
        "nsGuide": {str(i + 1): p for i, p in enumerate(paths)},
    }
    cfg["itemsPosition"]["itemsPosition"] = items_position()
    for c in range(1, CELLS + 1):
        cfg["lv_info"][str(c)] = {"min": (c - 1) * LEVELS_PER_CELL + 1, "max": c * LEVELS_PER_CELL,
                                  "bg": "gameui2/game_bg_%d.jpg" % c}
    cfg.update(nested_texts())
    cfg["text"] = TEXT
    with open(CONFIG, "w") as fh:
        json.dump(cfg, fh, indent=1, ensure_ascii=False)
        fh.write("\n")


if __name__ == "__main__":
    main()
