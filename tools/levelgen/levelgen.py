#!/usr/bin/env python3
"""Writes the shipped level sets into content/levels/.

The committed JSON is the source of truth; this program only saves typing. Every level is
played by a bot (board.py) over several deals before it is written; the time limit and the
star marks come from the pair count and the chapter, checked against the bot's time.

    python3 tools/levelgen/levelgen.py            # rewrite all four files
    python3 tools/levelgen/levelgen.py --stats    # print the progression only
"""

import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from board import Sim, Board, Tile, ORDINARY  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "content", "levels")

PICTURES = list(range(1, 41))      # sprite/1.png ... sprite/40.png
BLOCK_ID = 120                     # sprite/120.png, a stone
COVER_IMAGE = {100: "100.png", 101: "101.png", 102: "102.png", 103: "103.png"}
TEN_FILES = ["tenLv_1.json", "tenLv_2.json", "tenLv_3.json"]

# The board must fit a 540-unit-wide screen with its panel margin, and sit between the HUD
# (top) and the item bar (bottom) of a 960-unit-high screen.
BOARD_WIDTH = 520.0
BAND_LOW, BAND_HIGH = 240.0, 860.0
TILE_W, TILE_H = 72.0, 80.0

# First level of each mechanic; that level shows it alone.
INTRO = {"blocks": 8, "type2": 12, "shell": 16, "hidden": 22, "ice": 27, "bonus": 42,
         "mushroom": 46, "freeze": 62, "fog": 82}
# Movement modes, each introduced alone at its level.
MOVE_INTRO = {32: 1, 36: 7, 50: 18, 54: 24, 58: 2, 65: 8, 68: 19, 72: 25, 75: 13, 78: 30,
              85: 3, 88: 9, 91: 20, 94: 26, 97: 14, 101: 31, 104: 16, 107: 33, 110: 4, 113: 10,
              116: 21, 119: 27, 123: 15, 126: 32, 129: 17, 132: 34}


def grid_for(cols, rows):
    w = min(TILE_W, BOARD_WIDTH / cols, (BAND_HIGH - BAND_LOW) * TILE_W / TILE_H / rows)
    w = math.floor(w * 2) / 2.0
    h = round(w * TILE_H / TILE_W, 1)
    centre = (BAND_LOW + BAND_HIGH) / 2.0
    inner_top = centre + rows * h / 2.0
    return {"gpX": cols + 2, "gpY": rows + 2, "width": w, "height": h,
            "gcpY": round(inner_top + h - 20.0, 1), "scale": round(w / TILE_W, 3)}


# ---- board shapes (inner cells, x 1..C, y 1..R), mirror-symmetric --------------------------
def shape(kind, C, R, rng):
    full = {(x, y) for x in range(1, C + 1) for y in range(1, R + 1)}
    cx, cy = (C + 1) / 2.0, (R + 1) / 2.0
    if kind == "full":
        s = full
    elif kind == "frame":
        s = {(x, y) for x, y in full if not (abs(x - cx) < C / 4.0 and abs(y - cy) < R / 4.0)}
    elif kind == "diamond":
        s = {(x, y) for x, y in full if abs(x - cx) / (C / 2.0) + abs(y - cy) / (R / 2.0) <= 1.15}
    elif kind == "cross":
        s = {(x, y) for x, y in full if abs(x - cx) <= C / 4.0 + 0.5 or abs(y - cy) <= R / 4.0 + 0.5}
    elif kind == "twin":
        s = {(x, y) for x, y in full if abs(x - cx) >= 1.0 or C % 2 == 0 and abs(x - cx) > 0.5}
        if C % 2 == 0:
            s = {(x, y) for x, y in full if y != int(cy) or abs(x - cx) > 1.5}
    elif kind == "hourglass":
        s = {(x, y) for x, y in full if abs(x - cx) <= 0.6 + abs(y - cy) * C / R + 0.2}
    elif kind == "corners":
        s = {(x, y) for x, y in full if not ((x in (1, C)) and (y in (1, R)))}
        s -= {(x, y) for x, y in full if abs(x - cx) < 1 and abs(y - cy) < 1.5}
    else:  # "holes": scattered mirrored gaps
        s = set(full)
        for _ in range(max(1, C * R // 14)):
            x, y = rng.randint(1, C), rng.randint(1, R)
            s.discard((x, y))
            s.discard((C + 1 - x, y))
    return even(s, C, R)


def even(cells, C, R):
    cells = set(cells)
    if len(cells) % 2:
        cx, cy = (C + 1) / 2.0, (R + 1) / 2.0
        centre = min(cells, key=lambda p: (abs(p[0] - cx) + abs(p[1] - cy), p[1], p[0]))
        cells.discard(centre)
    return cells


def key(p):
    return "(%d,%d)" % p


def tile(pid):
    return {"image": "%d.png" % pid, "id": pid, "type": ORDINARY}


# ---- one level -----------------------------------------------------------------------------
class Plan:
    def __init__(self, n, cols, rows, kinds, shape_kind, feats, mode=0, ten=False):
        self.n, self.cols, self.rows, self.kinds = n, cols, rows, kinds
        self.shape_kind, self.feats, self.mode, self.ten = shape_kind, feats, mode, ten


def build(plan, rng):
    C, R = plan.cols, plan.rows
    cells = shape(plan.shape_kind, C, R, rng)
    f = plan.feats
    content = {}
    blocks = set()
    nb = f.get("blocks", 0)
    if nb:
        # mirrored pairs of stones away from the outer edge, so paths around them stay open
        cand = sorted(p for p in cells if 1 < p[0] < C and 1 < p[1] < R and p[0] <= (C + 1) // 2)
        rng.shuffle(cand)
        for p in cand:
            if len(blocks) >= nb:
                break
            q = (C + 1 - p[0], p[1])
            if q == p or q not in cells:
                continue
            blocks |= {p, q}
    for p in blocks:
        content[key(p)] = {"image": "%d.png" % BLOCK_ID, "id": BLOCK_ID, "type": 1}
    spots = sorted(cells - blocks)
    if len(spots) % 2:
        spots = spots[:-1]
    pairs = len(spots) // 2
    kinds = max(2, min(plan.kinds, pairs))
    ids = rng.sample(PICTURES, kinds)
    deck = []
    for i in range(pairs):
        deck += [ids[i % kinds]] * 2
    rng.shuffle(deck)
    for p, pid in zip(spots, deck):
        content[key(p)] = tile(pid)
    ordinary = [p for p in spots]
    rng.shuffle(ordinary)
    taken = set()

    def cover(kind, count, ok=lambda p: True):
        put = 0
        for p in ordinary:
            if put >= count:
                break
            if p in taken or not ok(p):
                continue
            content[key(p)]["jg"] = {"image": COVER_IMAGE[kind], "id": kind, "type": kind}
            taken.add(p)
            put += 1

    def has_neighbour(p):
        x, y = p
        return any((q in cells and q not in blocks and q not in taken)
                   for q in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)))

    cover(101, f.get("ice", 0), has_neighbour)
    shells(content, ordinary, ids, taken, f.get("shell", 0), rng)
    cover(103, f.get("hidden", 0))
    cover(102, f.get("bonus", 0))

    info = {"type": 2 if f.get("type2") else 0, "time": 0, "startime1": 0, "startime2": 0,
            "startime3": 0, "grid": grid_for(C, R)}
    if plan.mode:
        info["movementID"] = plan.mode
    if f.get("mushroom"):
        d = f["mushroom"]
        info["mushroom"] = {"dui": d, "sec": 16.0 - 2.0 * d, "firstTime": 8.0}
    if f.get("freeze"):
        c = f["freeze"]
        info["freeze"] = {"count": c, "sec": 14.0 - c, "time": 5.0}
    if f.get("fog"):
        info["fog"] = fog_script(f["fog"], C, R, rng)
    return info, content


def shells(content, ordinary, ids, taken, pairs, rng):
    """A shelled tile needs two links, so a picture with a shell could be left with an odd
    number of hits when items remove tiles outright; shelled pictures therefore appear exactly
    twice, both tiles shelled."""
    spare = [p for p in PICTURES if p not in ids]
    rng.shuffle(spare)
    for _ in range(pairs):
        count = {}
        for p in ordinary:
            if p not in taken:
                count.setdefault(content[key(p)]["id"], []).append(p)
        big = [v for v in count.values() if len(v) >= 4]
        two = [v for v in count.values() if len(v) == 2 and
               all(content[key(q)]["id"] not in (BLOCK_ID,) for q in v)]
        if big and spare:
            cells = rng.choice(big)[:2]
            pid = spare.pop()
        elif two:
            cells = rng.choice(two)
            pid = content[key(cells[0])]["id"]
        else:
            return
        for p in cells:
            content[key(p)] = tile(pid)
            content[key(p)]["jg"] = {"image": COVER_IMAGE[100], "id": 100, "type": 100}
            taken.add(p)


def fog_script(waves, C, R, rng):
    fog = {"type": 2, "fogID": list(range(1, waves + 1))}
    for i in range(1, waves + 1):
        w, h = max(2, C // 2), max(2, R // 2)
        x0, y0 = rng.randint(1, C - w + 1), rng.randint(1, R - h + 1)
        cells = [key((x, y)) for y in range(y0, y0 + h) for x in range(x0, x0 + w)]
        fog[str(i)] = {"info": {"createTime": 5.0 if i == 1 else 7.0, "lastTime": 5.0},
                       "content": cells}
    return fog


def vet(info, content, rng, tries):
    """Bot time over several deals; None when any deal gets stuck."""
    worst = 0.0
    for s in range(tries):
        sim = Sim(info, content, random.Random(rng.random()))
        ok, t, _ = sim.run(600.0)
        if not ok:
            return None
        worst = max(worst, t)
    return worst


def tune(info, content, plan, bot):
    pairs = sum(1 for e in content.values() if e["type"] == ORDINARY) // 2
    x = (plan.n - 1) / 139.0 if not plan.ten else 0.75
    per_pair = 4.0 - 1.5 * x           # seconds allowed per pair, tighter later
    three = 2.2 - 0.7 * x              # seconds per pair a three-star clear may take
    extra = 0
    if "mushroom" in info:
        extra += 10 * info["mushroom"]["dui"]
    if "freeze" in info:
        extra += 10
    if info.get("movementID"):
        extra += 5
    time = int(math.ceil((pairs * per_pair + 15 + extra) / 5.0) * 5)
    time = max(time, int(math.ceil((bot * 1.8 + 15) / 5.0) * 5))
    s3 = time - int(round(max(pairs * three + extra / 2, bot * 1.3)))
    s2 = time - int(round(pairs * (three + 0.9) + extra))
    s1 = time - int(round(pairs * (three + 1.6) + extra))
    s3 = max(3, min(s3, time - 5))
    s2 = max(2, min(s2, s3 - 3))
    s1 = max(1, min(s1, s2 - 1))
    info["time"], info["startime1"], info["startime2"], info["startime3"] = time, s1, s2, s3


def make(plan, seed):
    rng = random.Random(seed)
    for attempt in range(200):
        info, content = build(plan, rng)
        bot = vet(info, content, rng, 6 if info["type"] == 2 or "mushroom" in info or "freeze" in info
                  or "bonus" in plan.feats else 3)
        pairs = sum(1 for e in content.values() if e["type"] == ORDINARY) // 2
        # reject boards where the bot mostly waits on shuffles or hazards
        if bot is not None and bot <= pairs * 1.5 + 25:
            tune(info, content, plan, bot)
            return info, content, bot
    raise SystemExit("level %d: no clearable board found" % plan.n)


# ---- the guided first level ------------------------------------------------------------------
# Five guided pairs on a 6 x 4 board; the guide walks through them in this order, and each is
# the first linkable pair in board order when its turn comes (so the hint agrees with the
# guide). One more pair (6), in the last column, is left for the player: the guide's closing
# speech is read and dismissed before the board is cleared.
LEVEL1 = {
    (1, 1): 1, (2, 1): 1,
    (2, 2): 2, (5, 2): 3,
    (2, 3): 4, (3, 3): 5, (4, 3): 4, (6, 3): 6,
    (1, 4): 2, (2, 4): 3, (3, 4): 5, (6, 4): 6,
}
LEVEL1_ORDER = [1, 2, 3, 4, 5]


def level1():
    # the guide's speeches run on the level clock, so the first board is generous
    info = {"type": 0, "time": 180, "startime1": 40, "startime2": 90, "startime3": 120,
            "grid": grid_for(6, 4)}
    content = {key(p): tile(pid) for p, pid in sorted(LEVEL1.items())}
    return info, content


def guide_paths(info, content):
    """Key points of the five guided links, as the game finds them."""
    g = info["grid"]
    tiles = {}
    for k, e in content.items():
        x, y = (int(v) for v in k[1:-1].split(","))
        tiles[(x, y)] = Tile(e["image"], e["id"], e["type"])
    b = Board(g["gpX"], g["gpY"], tiles)
    paths = []
    for pid in LEVEL1_ORDER:
        first = b.first_pair(b.live())
        assert first is not None and b.cells[first[0]].id == pid, "guide order broken at %d" % pid
        path = []
        assert b.is_link(first[0], first[1], path)
        paths.append(["(%d,%d)" % p for p in Board.key_points(path)])
        del b.cells[first[0]]
        del b.cells[first[1]]
    left = b.live()
    assert len(left) == 2 and b.is_link(left[0], left[1]), "level 1 must leave the player one pair"
    return paths


# ---- the regular set ---------------------------------------------------------------------
def size_for(n):
    """Inner columns and rows: small boards first, then larger ones, with a breather board
    every fifth level."""
    x = (n - 1) / 139.0
    cols = 4 + int(round(6 * x ** 0.6))
    rows = 5 + int(round(7 * x ** 0.6))
    if n % 5 == 4 and n > 10:
        cols, rows = max(4, cols - 1), max(5, rows - 2)
    return min(cols, 10), min(rows, 12)


SHAPES = ["full", "holes", "diamond", "frame", "cross", "twin", "hourglass", "corners"]


def regular_plan(n):
    rng = random.Random(1000 + n)
    cols, rows = size_for(n)
    chapter = (n - 1) // 20 + 1
    kinds = min(30, 4 + (n * 22) // 140 + (cols * rows) // 16)
    if n == 2:  # the items guide: a plain, roomy board
        return Plan(n, 6, 6, 8, "full", {})
    if n <= 7:
        return Plan(n, cols, rows, kinds, ["full", "holes", "full", "diamond", "full"][n - 3], {})
    shape_kind = SHAPES[rng.randrange(len(SHAPES))] if cols * rows >= 30 else "full"
    for mech, lv in INTRO.items():
        if n == lv:
            return Plan(n, cols, rows, kinds, shape_kind, intro_feats(mech, cols, rows))
    if n in MOVE_INTRO:
        return Plan(n, cols, rows, kinds, "full", {}, MOVE_INTRO[n])
    known = [m for m, lv in INTRO.items() if lv < n]
    modes = [m for lv, m in MOVE_INTRO.items() if lv < n]
    most = 1 if chapter == 1 else 2 if chapter <= 3 else 3
    feats, mode = {}, 0
    pool = known + (["move"] if modes else [])
    rng.shuffle(pool)
    count = rng.randint(0 if chapter == 1 else 1, most)
    for m in pool[:count]:
        if m == "move":
            mode = rng.choice(modes)
        else:
            feats.update(scaled_feats(m, cols, rows, chapter, rng))
    if "shell" in feats and ("bonus" in feats or "mushroom" in feats):
        del feats["shell"]  # removals that skip the shell would strand its picture
    if "ice" in feats and mode:
        del feats["ice"]  # ice slid away from every neighbour could never thaw
    if mode and "fog" not in feats and cols * rows > 60:
        shape_kind = "full"
    return Plan(n, cols, rows, kinds, shape_kind, feats, mode)


def intro_feats(mech, cols, rows):
    area = cols * rows
    return {"blocks": {"blocks": 4}, "type2": {"type2": True}, "shell": {"shell": 2},
            "hidden": {"hidden": 4}, "ice": {"ice": 3}, "bonus": {"bonus": 4},
            "mushroom": {"mushroom": 1}, "freeze": {"freeze": 1},
            "fog": {"fog": 2}}[mech] if area else {}


def scaled_feats(mech, cols, rows, chapter, rng):
    area = cols * rows
    k = 1 + chapter // 2
    return {"blocks": {"blocks": 2 * rng.randint(1, 1 + area // 30)},
            "type2": {"type2": True},
            "shell": {"shell": rng.randint(1, 1 + k)},
            "hidden": {"hidden": rng.randint(2, 2 + k * 2)},
            "ice": {"ice": rng.randint(2, 1 + k * 2)},
            "bonus": {"bonus": rng.randint(2, 2 + k)},
            "mushroom": {"mushroom": rng.randint(1, 2)},
            "freeze": {"freeze": rng.randint(1, 1 + chapter // 4)},
            "fog": {"fog": rng.randint(2, 3)}}[mech]


def ten_plan(f, n):
    """Challenge levels: mid-game boards with two or three mechanics; the tenth is the
    hardest of its set."""
    rng = random.Random(50000 + f * 100 + n)
    cols = 6 + (n + f) // 4
    rows = 7 + (n + f) // 3
    cols, rows = min(cols, 9), min(rows, 11)
    kinds = 10 + n + 2 * f
    feats = {}
    pool = ["blocks", "type2", "shell", "hidden", "ice", "bonus", "mushroom", "freeze", "fog"]
    rng.shuffle(pool)
    for m in pool[:2 + (n >= 7)]:
        feats.update(scaled_feats(m, cols, rows, 4, rng))
    mode = rng.choice(list(MOVE_INTRO.values())) if n % 3 == 0 or n == 10 else 0
    if "shell" in feats and ("bonus" in feats or "mushroom" in feats):
        del feats["shell"]
    if "ice" in feats and mode:
        del feats["ice"]
    return Plan(n, cols, rows, kinds, SHAPES[rng.randrange(len(SHAPES))], feats, mode, ten=True)


def document(levels):
    doc = {"link": {"info": {"contentID": list(range(1, len(levels) + 1))}, "content": {}}}
    for i, (info, content) in enumerate(levels, 1):
        doc["link"]["info"][str(i)] = info
        doc["link"]["content"][str(i)] = dict(sorted(content.items()))
    return doc


def write(name, doc):
    """Readable and diffable: one line per level setting block and one line per tile."""
    d = lambda v: json.dumps(v, separators=(", ", ": "))
    info, content = doc["link"]["info"], doc["link"]["content"]
    out = ['{"link": {', ' "info": {', '  "contentID": ' + d(info["contentID"]) + ',']
    keys = [k for k in info if k != "contentID"]
    for i, k in enumerate(keys):
        lv = info[k]
        parts = ['   "%s": %s' % (f, d(v)) for f, v in lv.items()]
        out.append('  "%s": {\n%s\n  }%s' % (k, ",\n".join(parts), "," if i + 1 < len(keys) else ""))
    out.append(' },')
    out.append(' "content": {')
    for i, k in enumerate(content):
        cells = content[k]
        rows = ['   "%s": %s' % (c, d(e)) for c, e in cells.items()]
        out.append('  "%s": {\n%s\n  }%s' % (k, ",\n".join(rows), "," if i + 1 < len(content) else ""))
    out.append(' }')
    out.append('}}')
    text = "\n".join(out) + "\n"
    assert json.loads(text) == doc
    with open(os.path.join(OUT, name), "w") as fh:
        fh.write(text)


def describe(n, info, content, bot):
    ordinary = sum(1 for e in content.values() if e["type"] == ORDINARY)
    blocks = sum(1 for e in content.values() if e["type"] == 1)
    covers = {}
    for e in content.values():
        if "jg" in e:
            covers[e["jg"]["type"]] = covers.get(e["jg"]["type"], 0) + 1
    pics = len({e["id"] for e in content.values() if e["type"] == ORDINARY})
    g = info["grid"]
    haz = []
    if info["type"] == 2:
        haz.append("dealt")
    if blocks:
        haz.append("blocks%d" % blocks)
    names = {100: "shell", 101: "ice", 102: "bonus", 103: "hidden"}
    for c in sorted(covers):
        haz.append("%s%d" % (names[c], covers[c]))
    for h in ("mushroom", "freeze", "fog"):
        if h in info:
            haz.append(h)
    if info.get("movementID"):
        haz.append("move%d" % info["movementID"])
    return "%3d  %2dx%-2d tiles %3d pics %2d  time %3d stars %3d/%3d/%3d  bot %5.1f  %s" % (
        n, g["gpX"] - 2, g["gpY"] - 2, ordinary, pics, info["time"], info["startime1"],
        info["startime2"], info["startime3"], bot, " ".join(haz))


def main():
    only_stats = "--stats" in sys.argv
    levels = []
    info, content = level1()
    guide_paths(info, content)
    levels.append((info, content))
    print(describe(1, info, content, 0.0))
    for n in range(2, 141):
        info, content, bot = make(regular_plan(n), 7919 * n)
        if n == 2:
            info["time"] += 60  # the items guide talks and waits on the level clock
        levels.append((info, content))
        print(describe(n, info, content, bot))
    if not only_stats:
        write("ovix_CN.json", document(levels))
    for f, name in enumerate(TEN_FILES, 1):
        ten = []
        for n in range(1, 11):
            info, content, bot = make(ten_plan(f, n), 31337 * f + n)
            ten.append((info, content))
            print("ten%d " % f + describe(n, info, content, bot))
        if not only_stats:
            write(name, document(ten))


if __name__ == "__main__":
    main()
