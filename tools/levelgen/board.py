"""Board model used to vet generated levels: the link rule, tile slides, covers, hazards and
a bot that plays like the game's autoplay (first linkable pair in board order, about one pair
a second). It only has to be faithful enough to reject levels a player could get stuck on."""

import random

ORDINARY, BLOCK = 10, 1
SHELL, ICE, BONUS, HIDDEN, FREEZING, FROZEN = 100, 101, 102, 103, 104, 105


class Tile:
    __slots__ = ("image", "id", "type", "cover", "status", "frost")

    def __init__(self, image, pid, ttype, cover=None):
        self.image, self.id, self.type, self.cover, self.status = image, pid, ttype, cover, 0
        self.frost = 0.0


class Board:
    def __init__(self, cols, rows, tiles):
        # cols/rows include the empty border ring; tiles maps (x, y) -> Tile
        self.C, self.R = cols, rows
        self.cells = dict(tiles)

    # ---- link rule -------------------------------------------------------------------
    def passable(self, p):
        t = self.cells.get(p)
        return t is None or t.status == 1

    def link_plus(self, a, b):
        ta, tb = self.cells.get(a), self.cells.get(b)
        if ta is None or tb is None:
            return False
        if ta.type != ORDINARY or tb.type != ORDINARY or ta.id != tb.id:
            return False
        if ta.status != 0 or tb.status != 0:
            return False
        return ta.cover not in (ICE, FROZEN) and tb.cover not in (ICE, FROZEN)

    def one_line(self, a, b, path, check_start, check_end):
        if a == b or (a[0] != b[0] and a[1] != b[1]):
            return False
        if a[0] == b[0]:
            cells = [(a[0], y) for y in range(min(a[1], b[1]), max(a[1], b[1]) + 1)]
        else:
            cells = [(x, a[1]) for x in range(min(a[0], b[0]), max(a[0], b[0]) + 1)]
        low_is_a = cells[0] == a
        low_check = check_start if low_is_a else check_end
        high_check = check_end if low_is_a else check_start
        for i, c in enumerate(cells):
            inner = 0 < i < len(cells) - 1
            if inner or (i == 0 and low_check) or (i == len(cells) - 1 and high_check):
                if not self.passable(c):
                    return False
        if not low_is_a:
            cells.reverse()
        path.extend(cells)
        return True

    def two_line(self, a, b, path):
        if a[0] == b[0] or a[1] == b[1]:
            return False
        for c in ((a[0], b[1]), (b[0], a[1])):
            p = []
            if self.one_line(a, c, p, False, True) and self.one_line(c, b, p, True, False):
                path.extend(p)
                return True
        return False

    def three_plus(self, a, c1, c2, b, path):
        path.clear()
        return (self.one_line(a, c1, path, False, True) and self.one_line(c1, c2, path, True, True)
                and self.one_line(c2, b, path, True, False))

    def three_line(self, a, b, path):
        (x1, y1), (x2, y2) = a, b
        for i in range(min(y1, y2) + 1, max(y1, y2)):
            if self.three_plus(a, (x1, i), (x2, i), b, path):
                return True
        for j in range(min(x1, x2) + 1, max(x1, x2)):
            if self.three_plus(a, (j, y1), (j, y2), b, path):
                return True
        dist = [("left", x1), ("up", y1), ("right", self.C - x1 - 1), ("down", self.R - y1 - 1)]
        dist.sort(key=lambda d: d[1])  # stable: equal distances keep left, up, right, down
        for d, _ in dist:
            if d == "left":
                cands = [((n, y1), (n, y2)) for n in range(x1, -1, -1)]
            elif d == "up":
                cands = [((x1, n), (x2, n)) for n in range(y1, -1, -1)]
            elif d == "right":
                cands = [((n, y1), (n, y2)) for n in range(x1, self.C)]
            else:
                cands = [((x1, n), (x2, n)) for n in range(y1, self.R)]
            for c1, c2 in cands:
                if self.three_plus(a, c1, c2, b, path):
                    return True
        return False

    def is_link(self, a, b, path=None):
        if path is None:
            path = []
        path.clear()
        if not self.link_plus(a, b):
            return False
        if self.one_line(a, b, path, False, False):
            return True
        path.clear()
        if self.two_line(a, b, path):
            return True
        path.clear()
        return self.three_line(a, b, path)

    @staticmethod
    def key_points(path):
        pts = [path[0]]
        for i in range(1, len(path)):
            if path[i] == path[i - 1]:
                pts.append(path[i])
        pts.append(path[-1])
        return pts

    # ---- sets ------------------------------------------------------------------------
    def order(self):
        return sorted(self.cells, key=lambda p: p[1] * self.C + p[0])

    def live(self):
        return [p for p in self.order() if self.cells[p].type == ORDINARY and self.cells[p].status == 0]

    def free(self):
        return [p for p in self.live() if self.cells[p].cover not in (ICE, FREEZING, FROZEN)]

    def first_pair(self, among):
        """The first linkable pair in board order, as the hint finds it."""
        by_id = {}
        for p in among:
            by_id.setdefault(self.cells[p].id, []).append(p)
        for a in among:
            ka = self.order_key(a)
            for b in by_id[self.cells[a].id]:
                if self.order_key(b) > ka and self.is_link(a, b):
                    return a, b
        return None

    def order_key(self, p):
        return p[1] * self.C + p[0]

    def inner(self, p):
        return 0 < p[0] < self.C - 1 and 0 < p[1] < self.R - 1

    def n4(self, p):
        x, y = p
        out = []
        if not self.inner(p):
            return out
        if x > 1:
            out.append((x - 1, y))
        if x + 1 < self.C - 1:
            out.append((x + 1, y))
        if y > 1:
            out.append((x, y - 1))
        if y + 1 < self.R - 1:
            out.append((x, y + 1))
        return out

    def n8(self, p):
        x, y = p
        cand = [(x - 1, y), (x - 1, y - 1), (x, y - 1), (x + 1, y - 1), (x + 1, y), (x + 1, y + 1),
                (x, y + 1), (x - 1, y + 1)]
        return [c for c in cand if self.inner(c)]


class Sim:
    """Plays one level like the autoplay bot; returns (cleared, seconds, shuffles)."""

    def __init__(self, level_info, content, rng, pair_seconds=1.0):
        self.info, self.rng, self.pair_seconds = level_info, rng, pair_seconds
        g = level_info["grid"]
        tiles = {}
        fixed, movable = [], []
        for key in sorted(content):
            e = content[key]
            x, y = (int(v) for v in key[1:-1].split(","))
            jg = e.get("jg")
            entry = ((x, y), e)
            if e["type"] == BLOCK or (jg and jg["type"] == ICE):
                fixed.append(entry)
            else:
                movable.append(entry)
        if level_info.get("type") == 2:
            cells = [c for c, _ in movable]
            rng.shuffle(cells)
            movable = [(cells[i], movable[i][1]) for i in range(len(movable))]
        for cell, e in movable + fixed:
            jg = e.get("jg")
            tiles[cell] = Tile(e["image"], e["id"], e["type"], jg["type"] if jg else None)
        self.b = Board(g["gpX"], g["gpY"], tiles)
        self.catalogue = []
        for cell in self.b.order():
            t = self.b.cells[cell]
            if t.type == ORDINARY and (t.id, t.image) not in self.catalogue:
                self.catalogue.append((t.id, t.image))
        self.mode = level_info.get("movementID", 0)
        self.touched_cols, self.touched_rows = set(), set()

    # ---- removals and covers ----------------------------------------------------------
    def remove(self, p):
        t = self.b.cells.pop(p)
        self.touched_cols.add(p[0])
        self.touched_rows.add(p[1])
        return t

    def thaw_around(self, a, b):
        for c in self.b.n4(a) + self.b.n4(b):
            t = self.b.cells.get(c)
            if t is not None and t.cover in (ICE, FREEZING, FROZEN):
                t.cover = None

    def link_action(self, p):
        t = self.b.cells[p]
        if t.cover == SHELL:
            t.cover = None
            return False
        t.status = 1
        return True

    def bonus(self, p, cover):
        if cover != BONUS:
            return
        cands = [c for c in self.b.order() if self.b.cells[c].type == ORDINARY and self.b.cells[c].status == 0
                 and self.b.cells[c].cover not in (ICE, FROZEN)]
        if len(cands) < 2:
            return
        self.rng.shuffle(cands)
        for i in range(len(cands)):
            for j in range(i + 1, len(cands)):
                if self.b.cells[cands[i]].id == self.b.cells[cands[j]].id:
                    a, c = cands[i], cands[j]
                    ca, cc = self.b.cells[a].cover, self.b.cells[c].cover
                    self.b.cells[a].status = 1
                    self.b.cells[c].status = 1
                    self.thaw_around(a, c)
                    self.bonus(a, ca)
                    self.bonus(c, cc)
                    return

    def play_pair(self, a, b):
        ca, cb = self.b.cells[a].cover, self.b.cells[b].cover
        self.link_action(a)
        self.link_action(b)
        self.thaw_around(a, b)
        self.bonus(a, ca)
        self.bonus(b, cb)
        for c in [c for c in self.b.cells if self.b.cells[c].status == 1]:
            self.remove(c)

    # ---- slides -------------------------------------------------------------------------
    def pack(self, walk):
        occupied = [c for c in walk if c in self.b.cells and self.b.cells[c].status == 0]
        moved = {}
        for k, c in enumerate(occupied):
            moved[walk[k]] = self.b.cells.pop(c)
        self.b.cells.update(moved)

    def movement(self):
        m = self.mode
        if not m or not self.touched_cols or not self.touched_rows:
            return
        C, R = self.b.C, self.b.R
        lh, rh = (C - 2) // 2, C // 2 + C % 2
        uh, dh = (R - 2) // 2, R // 2 + R % 2

        def row(y, left):
            xs = list(range(1, C - 1))
            self.pack([(x, y) for x in (xs if left else xs[::-1])])

        def col(x, top):
            ys = list(range(1, R - 1))
            self.pack([(x, y) for y in (ys if top else ys[::-1])])

        rows, cols = sorted(self.touched_rows), sorted(self.touched_cols)
        for y in rows:
            if not 0 < y < R - 1:
                continue
            up, low = y <= uh, y >= dh
            if m == 1 or (m == 2 and up) or (m == 3 and low) or (m == 4 and y % 2 == 0):
                row(y, True)
            elif m == 7 or (m == 8 and up) or (m == 9 and low) or (m == 10 and y % 2 == 0):
                row(y, False)
            elif m == 13:
                row(y, y % 2 == 1)
            elif m == 14 and (up or low):
                row(y, up)
            elif m == 15 and (up or low):
                row(y, not up)
            elif m in (16, 17):
                left = [(x, y) for x in range(1, lh + 1)]
                right = [(x, y) for x in range(rh, C - 1)]
                if m == 16:
                    self.pack(left)
                    self.pack(right[::-1])
                else:
                    self.pack(left[::-1])
                    self.pack(right)
        for x in cols:
            if not 0 < x < C - 1:
                continue
            lf, rt = x <= lh, x >= rh
            if m == 18 or (m == 19 and lf) or (m == 20 and rt) or (m == 21 and x % 2 == 0):
                col(x, True)
            elif m == 24 or (m == 25 and lf) or (m == 26 and rt) or (m == 27 and x % 2 == 0):
                col(x, False)
            elif m == 30:
                col(x, x % 2 == 1)
            elif m == 31 and (lf or rt):
                col(x, lf)
            elif m == 32 and (lf or rt):
                col(x, not lf)
            elif m in (33, 34):
                top = [(x, y) for y in range(1, uh + 1)]
                bot = [(x, y) for y in range(dh, R - 1)]
                if m == 33:
                    self.pack(top)
                    self.pack(bot[::-1])
                else:
                    self.pack(top[::-1])
                    self.pack(bot)
        self.touched_cols.clear()
        self.touched_rows.clear()

    # ---- hazards -----------------------------------------------------------------------
    def usable_cells(self):
        return [(x, y) for x in range(1, self.b.C - 1) for y in range(1, self.b.R - 1)]

    def spawn(self, dui):
        cells = self.usable_cells()
        self.rng.shuffle(cells)
        got = [c for c in cells if c not in self.b.cells][:2 * dui]
        if len(got) % 2 or not self.catalogue:
            return
        for k, c in enumerate(got):
            if k % 2 == 0:
                pid, image = self.rng.choice(self.catalogue)
            self.b.cells[c] = Tile(image, pid, ORDINARY)

    def usable_around(self, p, neighbours):
        n = 0
        for c in neighbours:
            t = self.b.cells.get(c)
            if t is None or t.status != 0:
                continue
            if t.cover is not None:
                return False
            if t.type != BLOCK:
                n += 1
        return n >= 2

    def freeze_pass(self, count, now, duration):
        cands = [c for c in self.b.order() if self.b.cells[c].status == 0 and self.b.cells[c].cover is None
                 and self.b.cells[c].type != BLOCK]
        self.rng.shuffle(cands)
        done = 0
        for c in cands:
            if done >= count:
                break
            t = self.b.cells.get(c)
            if t is None or t.cover is not None:
                continue
            if self.usable_around(c, self.b.n4(c)) and self.usable_around(c, self.b.n8(c)):
                t.cover = FREEZING
                t.frost = now + duration
                done += 1

    def tick_freezing(self, now):
        for t in self.b.cells.values():
            if t.cover == FREEZING and t.frost <= now:
                t.cover = FROZEN

    # ---- the bot ---------------------------------------------------------------------
    def run(self, limit):
        t = 0.0
        shuffles = 0
        stuck_since = None
        mush = self.info.get("mushroom")
        frz = self.info.get("freeze")
        next_mush = mush.get("firstTime", mush["sec"]) if mush else None
        next_frz = frz["sec"] if frz else None
        while t <= limit:
            if next_mush is not None and t >= next_mush:
                self.spawn(mush["dui"])
                next_mush += mush["sec"]
            if next_frz is not None and t >= next_frz:
                self.freeze_pass(frz["count"], t, frz["time"])
                next_frz += frz["sec"]
            self.tick_freezing(t)
            live = self.b.live()
            if not live:
                return True, t, shuffles
            pair = self.b.first_pair(live)
            if pair is None:
                # the board check shuffles the free tiles until a pair exists
                free = self.b.free()
                tiles = [self.b.cells[c] for c in free]
                self.rng.shuffle(tiles)
                for c, tile in zip(free, tiles):
                    self.b.cells[c] = tile
                shuffles += 1
                stuck_since = t if stuck_since is None else stuck_since
                t += 0.05
                if t - stuck_since > 15:
                    return False, t, shuffles
                continue
            stuck_since = None
            self.play_pair(*pair)
            self.movement()
            t += self.pair_seconds
        return False, t, shuffles
