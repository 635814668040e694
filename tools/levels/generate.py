#!/usr/bin/env python3
"""Drafts level sketches from recipes: a line of sections per level, tuned by the level's difficulty.

usage: generate.py [--recipes FILE] [--out DIR] [--tmx] [--force] LEVEL...

Each section of a recipe (see the list at the top of tools/levels/recipes/world1.txt) becomes a run
of columns of the sketch that make_level.py turns into a map. The same level number always gives the
same sketch (the seed is the level number); once written, assets/maps/levelN.txt is the level's
source and may be edited by hand, so regenerate a level only on purpose. A level whose sketch was
edited by hand says so in its recipe with "edited: yes": the test that redrafts every recipe and
compares it with the bundled sketch and map leaves it out, and the generator will not draft over
the edits without --force.

Every jump a section asks for stays inside what the player clears walking (gap 4, step 3 in the first
world, the research note's comfortable column) and every group ends on a rest of flat ground. The
course ends on the same goal as level 1: a stair, a courtyard dug down to the pole's bottom and the
castle 14.6 tiles on, with the level's one bonus area after it: the underground or the sea room when
it has a bonus pipe, the clouds when it has a balloon block.
In the lava world (tile set w4) every pit is drawn with lava in its two bottom rows.
Pits wider than a jump are crossed on what the section puts there: floating blocks, a moving
platform of any of the seven kinds ("platform KIND W"), or a crumbling bridge ("crumble W"); a wall
too high to jump is climbed on a trampoline ("spring H"). Each platform kind gets its own sketch
character (digits, declared in the sketch's @platform lines).
"""
import argparse
import os
import random
import subprocess
import sys

H = 14          # rows in the view; the camera never scrolls up or down
FLOOR = 12      # top row of the plain ground (rows 12 and 13)
MAX_GAP = 4     # widest pit a walking jump clears with margin
MAX_STEP = 3    # highest step a held jump climbs with margin
MAX_RUN_GAP = 6  # widest pit a running jump clears with margin, after a run-up of RUN_UP tiles
RUN_UP = 10
ENEMY_CHARS = {"snail": "s", "turtle": "t", "hedgehog": "h", "frog": "f", "saw": "w", "chain": "c",
               "fblock": "k", "fireball": "r", "bee": "y", "bird": "g", "cactus": "u", "spider": "d", "worm": "j",
               "vbird": "V", "snowman": "n", "ffish": "i", "chain2": "l",
               "sea_fish": "a", "crab": "x", "octopus": "O", "sea_bomb": "Q"}
FLIERS = ("bee", "bird", "vbird")
TRAPS = ("saw", "chain", "chain2", "fblock")
FLIER_OVER_PIT_ROW = FLOOR - 7  # a flier over a running gap, just above the jump's top: time the jump to it
# The sketch character of each platform kind; a horizontal platform of another travel takes the next
# of its spare characters.
PLATFORM_CHARS = {"horizontal": "1", "vertical": "2", "zigzag": "3", "gravity": "4",
                  "vertical_multiple": "5", "motor": "6", "motor_big": "7"}
SPARE_HORIZONTAL = "890"
LAVA_WORLDS = ("w4",)  # tile sets whose open pits glow with lava (drawn only; a pit still takes the player)


class RecipeError(Exception):
    """A recipe that cannot be drafted; the text is the whole message."""


def read_recipes(path):
    """{level number: {"tileset": name, "sections": [[name, args...], ...]}}"""
    levels, current = {}, None
    for number, line in enumerate(open(path, encoding="utf-8"), 1):
        line = line.strip()
        if not line or line.startswith(";"):
            continue
        where = f"{path}: line {number}"
        if line.startswith("[level ") and line.endswith("]"):
            try:
                current = levels.setdefault(int(line[7:-1]), {"tileset": "w1", "sections": []})
            except ValueError:
                raise RecipeError(f"{where}: a level header reads [level N]")
            continue
        if current is None or ":" not in line:
            raise RecipeError(f"{where}: expected [level N], tileset: NAME or sections: A | B | ...")
        key, value = (s.strip() for s in line.split(":", 1))
        if key == "tileset":
            current["tileset"] = value
        elif key == "sections":
            current["sections"] = [s.split() for s in value.split("|") if s.strip()]
        elif key == "edited":
            # "edited: yes" marks a level whose bundled sketch was changed by hand after drafting.
            if value not in ("yes", "no"):
                raise RecipeError(f"{where}: edited: expected yes or no, got {value!r}")
            current["edited"] = value == "yes"
        else:
            raise RecipeError(f"{where}: unknown key {key!r} (known: tileset, sections, edited)")
    return levels


def recipe_files():
    """Every bundled recipe file, in name order."""
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "recipes")
    return sorted(os.path.join(folder, f) for f in os.listdir(folder) if f.endswith(".txt"))


def read_all_recipes(files):
    """{level number: recipe} over the files; a level may have its recipe in one file only."""
    recipes = {}
    for path in files:
        for n, recipe in read_recipes(path).items():
            if n in recipes:
                raise RecipeError(f"{path}: level {n} has a recipe in another file too")
            recipes[n] = recipe
    return recipes


class Sketch:
    """The map being drafted, column by column (each column a list of H characters)."""

    def __init__(self, rng, castle, lava_pits=False):
        self.rng, self.castle = rng, castle
        self.lava_pits = lava_pits  # every pit shows lava at its bottom (the lava world)
        self.cols = []
        self.floor = FLOOR       # the ground's top row where the course now runs
        self.ceiling_left = 0    # columns still under a castle ceiling
        self.bonus_pipe = False  # a pipe down into the bonus area is waiting for its way back
        self.bonus_kind = None   # the level's one bonus area: under, water (by pipe) or cloud (by balloon)
        self.used = set()        # enemy characters placed, for the @enemy lines
        self.bosses = set()      # boss numbers placed (one a level)
        self.platforms = {}      # (platform kind, travel or None) -> its sketch character

    def column(self, top=None, floor_char="#"):
        """One column with ground from top (default: the current floor) down; top=None... H for a pit."""
        top = self.floor if top is None else top
        col = [" "] * H
        for r in range(top, H):
            col[r] = floor_char
        if self.castle and self.ceiling_left > 0:
            col[0] = col[1] = "#"
            self.ceiling_left -= 1
        self.cols.append(col)
        return col

    def pit(self, width):
        for _ in range(width):
            col = self.column(H)
            if self.lava_pits:
                col[H - 2] = col[H - 1] = "_"

    def flat(self, n, decor=True):
        start = len(self.cols)
        for _ in range(n):
            self.column()
        if decor and not self.castle and n >= 4:
            c = start + self.rng.randrange(1, n - 2)
            self.cols[c][self.floor - 1] = self.rng.choice("~,")
            if self.cols[c][self.floor - 1] == "~":
                self.cols[c + 1][self.floor - 1] = " "
        return start

    def put(self, c, r, ch):
        self.cols[c][r] = ch

    def enemy(self, c, kind):
        ch = ENEMY_CHARS.get(kind)
        if ch is None:
            raise RecipeError(f"unknown enemy kind {kind!r} (known: {', '.join(sorted(ENEMY_CHARS))})")
        self.used.add(kind)
        self.put(c, self.floor - 1, ch)


def number(args, i, default, low, high):
    try:
        v = int(args[i]) if i < len(args) else default
    except ValueError:
        raise RecipeError(f"expected a number, got {args[i]!r}")
    return max(low, min(high, v))


# Sections: each appends columns and leaves the course on flat ground at its end.

def sec_flat(s, a):
    s.flat(number(a, 0, 6, 2, 40))


def sec_gaps(s, a):
    k, w = number(a, 0, 1, 1, 4), number(a, 1, 2, 1, MAX_GAP)
    for i in range(k):
        s.flat(3 + s.rng.randrange(0, 2), decor=False)
        s.pit(w)
    s.flat(4)


def sec_run_gap(s, a):
    w = number(a, 0, 5, MAX_GAP, MAX_RUN_GAP)
    kind = a[1] if len(a) > 1 else None
    if kind is not None and kind not in FLIERS:
        raise RecipeError(f"unknown flier {kind!r} (known: {', '.join(FLIERS)})")
    s.flat(RUN_UP, decor=False)
    s.pit(w)
    if kind:
        # A flier over the pit's middle, its low point in the running jump's path.
        s.enemy(len(s.cols) - 1 - w // 2, kind)
        s.put(len(s.cols) - 1 - w // 2, s.floor - 1, " ")
        s.put(len(s.cols) - 1 - w // 2, FLIER_OVER_PIT_ROW, ENEMY_CHARS[kind])
    s.flat(5)


def sec_fliers(s, a):
    n = number(a, 0, 1, 1, 4)
    kind = a[1] if len(a) > 1 else "bee"
    if kind not in FLIERS:
        raise RecipeError(f"unknown flier {kind!r} (known: {', '.join(FLIERS)})")
    # Far apart and high enough to walk under; they enter from the side the player looks at.
    spacing = 10
    start = s.flat(6 + n * spacing)
    for i in range(n):
        s.enemy(start + 6 + i * spacing, kind)
        c = start + 6 + i * spacing
        s.put(c, s.floor - 1, " ")
        s.put(c, s.floor - 4, ENEMY_CHARS[kind])


def stair(s, h, up=True):
    for i in range(h):
        step = i + 1 if up else h - i
        s.column(s.floor - step)
        for r in range(s.floor - step, s.floor):
            s.cols[-1][r] = "="


def sec_stairs(s, a):
    h = number(a, 0, 3, 2, 6)
    s.flat(3)
    stair(s, h)
    s.flat(s.rng.randrange(1, 3), decor=False) if h <= 3 else None
    for _ in range(1 if h > 3 else 0):
        s.column(s.floor - h)
        for r in range(s.floor - h, s.floor):
            s.cols[-1][r] = "="
    stair(s, h, up=False)
    s.flat(4)


def sec_stair_gap(s, a):
    h, w = number(a, 0, 3, 2, MAX_STEP + 1), number(a, 1, 2, 1, MAX_GAP - 1)
    s.flat(3)
    stair(s, h)
    # The top of the stair carries on as a ground block so the landing across the pit is as high.
    s.pit(w)
    stair(s, h, up=False)
    s.flat(4)


def sec_pit_platform(s, a):
    w = number(a, 0, 6, 5, 2 * MAX_GAP + 2)
    s.flat(3)
    # Blocks at the middle, two above the ground: each jump on or off stays within a walking jump.
    left = (w - 2) // 2
    right = w - 2 - left
    s.pit(left)
    for _ in range(2):
        s.pit(1)
        c = s.cols[-1]
        c[s.floor - 2] = "="
        c[s.floor - 4] = "o"
    s.pit(right)
    s.flat(4)


def platform_char(s, kind, travel=None):
    key = (kind, travel)
    if key not in s.platforms:
        taken = set(s.platforms.values())
        spare = [PLATFORM_CHARS[kind]] + (list(SPARE_HORIZONTAL) if kind == "horizontal" else [])
        free = [ch for ch in spare if ch not in taken]
        if not free:
            raise RecipeError(f"more than {len(spare)} travels of {kind} platforms in one level")
        s.platforms[key] = free[0]
    return s.platforms[key]


def piece(s, c, r, ch, width):
    for i in range(width):
        s.put(c + i, r, ch)


# Pit widths each platform kind crosses: the jumps on and off stay walking jumps at every width.
PLATFORM_PITS = {"horizontal": (6, 6, 14), "vertical": (7, 5, 11), "zigzag": (7, 6, 8), "gravity": (7, 4, 13),
                 "vertical_multiple": (8, 7, 18), "motor": (7, 5, 9), "motor_big": (15, 14, 16)}


def sec_platform(s, a):
    kind = a[0] if a else "horizontal"
    if kind not in PLATFORM_PITS:
        raise RecipeError(f"unknown platform kind {kind!r} (known: {', '.join(PLATFORM_PITS)})")
    default, low, high = PLATFORM_PITS[kind]
    w = number(a, 1, default, low, high)
    s.flat(4, decor=False)
    p0 = len(s.cols)
    s.pit(w)
    f = s.floor
    if kind == "horizontal":
        # Flush with the ground at both ends of its travel: the player steps on and off.
        piece(s, p0, f, platform_char(s, kind, w - 3), 3)
    elif kind == "vertical":
        # A lift in the middle of the pit, at the ground's height at its lowest; coins up its shaft.
        c = p0 + (w - 3) // 2
        piece(s, c, f, platform_char(s, kind), 3)
        for r in (f - 6, f - 8):
            piece(s, c, r, "o", 3)
    elif kind == "zigzag":
        # Drawn in the middle of its sway: at its lowest it is at the pit's near edge, and its first
        # climb carries the player 4 up and 4 across, a short drop from the far side.
        piece(s, p0 + 2, f, platform_char(s, kind), 2)
    elif kind == "gravity":
        # Pieces a hop apart that fall once stood on: keep moving.
        k = (w - 1) // 3
        gaps = [1] * (k + 1)
        for i in range(w - 1 - 3 * k):
            gaps[i % (k + 1)] += 1
        c = p0 + gaps[0]
        for g in gaps[1:]:
            piece(s, c, f, platform_char(s, kind), 2)
            c += 2 + g
    elif kind == "vertical_multiple":
        # Sinking columns no more than 3 apart: jump on, jump off before the piece sinks away.
        k = max(1, -(-(w - 3) // 5))
        gaps = [(w - 2 * k) // (k + 1)] * (k + 1)
        for i in range((w - 2 * k) % (k + 1)):
            gaps[i] += 1
        c = p0 + gaps[0]
        for g in gaps[1:]:
            piece(s, c, f - 1, platform_char(s, kind), 2)
            c += 2 + g
    elif kind == "motor":
        # The pivot 3 above the pit's middle: the piece hangs level with the ground and swings to both edges.
        s.put(p0 + (w - 1) // 2, f - 3, platform_char(s, kind))
        for i in (1, w - 2):
            s.put(p0 + i, f - 4, "o")
    else:
        # The hub over the pit's middle, low enough that the top piece stays in view: the player
        # boards the piece climbing at the near side and leaves it coming down at the far side.
        hub = p0 + (w - 1) // 2
        s.put(hub, H // 2, platform_char(s, kind))
        for i in (-2, 0, 2):
            s.put(hub + i, 1, "o")
    s.flat(5)


SPRING_LOW = 6  # a held running jump tops out 5.5 above the ground: a lower wall needs no trampoline


def sec_spring(s, a):
    h = number(a, 0, 6, SPRING_LOW, 8)
    # A wall too high to jump, a trampoline before it; coins on the wall's top.
    start = s.flat(4, decor=False)
    s.put(start + 2, s.floor - 1, "T")
    s.flat(2, decor=False)
    top = s.floor - h
    for _ in range(3):
        s.column(top)
    for i in range(3):
        s.put(len(s.cols) - 3 + i, top - 1, "o")
    s.flat(5)


def sec_crumble(s, a):
    w = number(a, 0, 6, 3, 12)
    # A bridge of crumbling blocks over a pit: it holds while the player keeps walking.
    s.flat(4, decor=False)
    s.pit(w)
    for c in s.cols[-w:]:
        c[s.floor] = ":"
    s.flat(5)


def sec_pillars(s, a):
    k, h = number(a, 0, 3, 1, 5), number(a, 1, 2, 1, MAX_STEP)
    s.flat(3)
    for i in range(k):
        s.pit(2 + s.rng.randrange(0, 2))
        top = s.floor - h + (i % 2)
        for _ in range(2):
            s.column(top)
    s.pit(2)
    s.flat(4)


def sec_enemies(s, a):
    n = number(a, 0, 1, 1, 5)
    kind = a[1] if len(a) > 1 else "snail"
    spacing = 5 + s.rng.randrange(0, 3)
    start = s.flat(4 + n * spacing)
    for i in range(n):
        s.enemy(start + 4 + i * spacing, kind)


def pipe(s, h, left="P", right="p", mark=None):
    for ch in (left, right):
        c = s.column()
        for r in range(s.floor - h, s.floor):
            c[r] = ch
    if mark:
        s.cols[-2][s.floor - h - 1] = mark


def sec_pipes(s, a):
    k = number(a, 0, 2, 1, 4)
    for i in range(k):
        s.flat(4 + s.rng.randrange(0, 3), decor=False)
        h = min(MAX_STEP, 2 + i % 2 + (1 if i == 2 else 0))
        if s.bonus_pipe:
            pipe(s, h, mark=">")
            s.bonus_pipe = False
        else:
            pipe(s, h)
        s.flat(3, decor=False)
        if i + 1 < k:
            s.enemy(len(s.cols) - 2, "snail")
    s.flat(4)


def claim_bonus(s, kind):
    if s.bonus_kind:
        raise RecipeError(f"a level has one bonus area and this one already has a {s.bonus_kind} one")
    s.bonus_kind = kind


def sec_pipe_bonus(s, a):
    kind = a[0] if a else "under"
    if kind not in ("under", "water"):
        raise RecipeError(f"unknown pipe bonus area {kind!r} (known: under, water)")
    claim_bonus(s, kind)
    s.flat(4)
    # A coin trail above the odd, taller pipe hints that it goes somewhere.
    for i in range(3):
        s.put(len(s.cols) - 3 + i, s.floor - 5, "o")
    pipe(s, 3, "E", "e")
    s.bonus_pipe = True
    s.flat(5)


def sec_balloon_bonus(s, a):
    claim_bonus(s, "cloud")
    s.flat(4, decor=False)
    # A ledge four up with the balloon block in its middle, bumped from the floor; the balloon then
    # settles six above the block, in reach of a jump from the ledge, which a two-high step after it
    # leads back up to.
    start = s.flat(3, decor=False)
    for i, ch in enumerate("=L="):
        s.put(start + i, s.floor - 4, ch)
    s.flat(1, decor=False)
    for _ in range(2):
        c = s.column(s.floor - 2)
        c[s.floor - 2] = c[s.floor - 1] = "="
    # The clouds drop the player back well ahead of the balloon, over flat ground.
    start = s.flat(12, decor=False)
    s.put(start + 8, 2, "*")
    s.flat(4)


def sec_hidden(s, a):
    n = number(a, 0, 1, 1, 3)
    # The bricks stand a cell away from the block: between two touching bricks a small player's
    # jump catches a brick's edge and stops short of the block nearly every time. "apart" is that
    # same layout, still read so that recipes written when it was not the default keep working.
    if len(a) > 1 and a[1] != "apart":
        raise RecipeError(f"hidden takes a count and maybe 'apart', not {a[1]!r}")
    start = s.flat(4 + n * 7, decor=False)
    for i in range(n):
        c = start + 4 + i * 7
        # Two bricks beside a gap with a coin over it hint at the block no one sees.
        for dc, ch in ((-2, "B"), (0, "H"), (2, "B")):
            s.put(c + dc, s.floor - 4, ch)
        s.put(c, s.floor - 6, "o")
    s.flat(3)


def sec_two_path(s, a):
    k = number(a, 0, 3, 2, 5)
    kind = a[1] if len(a) > 1 else "snail"
    s.flat(3, decor=False)
    # The fork: from the top of a pillar the ledges above, past its foot the floor beneath them.
    for _ in range(2):
        s.column(s.floor - 3)
    s.flat(1, decor=False)
    for i in range(k):
        w = 5 + s.rng.randrange(0, 3)
        start = s.flat(w, decor=False)
        for c in range(start, start + w):
            s.put(c, s.floor - 5, "=")
        for c in range(start + 1, start + w - 1, 2):
            s.put(c, s.floor - 7, "o")
        if i:  # the low road has the walkers, the high road the coins
            s.enemy(start + w // 2, kind)
        s.flat(2 + s.rng.randrange(0, 2), decor=False)
    s.flat(4)


def sec_cannons(s, a):
    n = number(a, 0, 1, 1, 4)
    # Each snowman fires along the floor toward the player: a jump over the ball, then the stomp.
    spacing = 12
    start = s.flat(6 + n * spacing, decor=False)
    for i in range(n):
        s.enemy(start + 8 + i * spacing, "snowman")


def sec_fish_pits(s, a):
    k, w = number(a, 0, 1, 1, 4), number(a, 1, 3, 2, MAX_GAP)
    for i in range(k):
        s.flat(4 + s.rng.randrange(0, 2), decor=False)
        s.pit(w)
        # The fish waits below the view and leaps when the player comes near: jump after it falls.
        s.used.add("ffish")
        s.put(len(s.cols) - 1 - w // 2, H - 1, ENEMY_CHARS["ffish"])
    s.flat(4)


def sec_blocks(s, a):
    start = s.flat(4 + 5)
    row = s.floor - 5 if s.floor - 5 >= 2 else s.floor - 4
    pattern = s.rng.choice(["B?BMB", "?B?B?", "BbBmB", "?MB?B"])
    for i, ch in enumerate(pattern):
        s.put(start + 2 + i, row, ch)
    s.put(start + 4, row - 4, "?") if row - 4 >= 0 else None
    s.flat(3)


def sec_coins(s, a):
    start = s.flat(8)
    for i, lift in enumerate((1, 2, 3, 3, 2, 1)):
        s.put(start + 1 + i, s.floor - 1 - lift, "o")


def sec_hill(s, a):
    h, w = number(a, 0, 2, 1, MAX_STEP), number(a, 1, 8, 4, 30)
    s.flat(2)
    s.floor -= h
    start = s.flat(w)
    for i in range(0, w - 2, 3):
        s.put(start + 1 + i, s.floor - 2, "o")
    s.floor += h
    s.flat(4)


def sec_valley(s, a):
    w, d = number(a, 0, 10, 6, 30), number(a, 1, 1, 1, H - 1 - FLOOR)
    s.flat(3)
    s.floor += d
    start = s.flat(w, decor=False)
    s.enemy(start + w // 2, "snail")
    s.floor -= d
    s.flat(4)


def sec_checkpoint(s, a):
    start = s.flat(6, decor=False)
    s.put(start + 3, s.floor - 1, "C")


def sec_ceiling(s, a):
    s.ceiling_left = number(a, 0, 20, 4, 60)


def sec_lava(s, a):
    w = number(a, 0, 3, 2, MAX_GAP)
    s.flat(3, decor=False)
    s.pit(w)
    for c in s.cols[-w:]:
        c[H - 2] = c[H - 1] = "_"
    s.used.add("fireball")
    s.put(len(s.cols) - 1 - w // 2, H - 1, ENEMY_CHARS["fireball"])
    s.flat(4, decor=False)


def sec_trap(s, a):
    kind = a[0] if a else "saw"
    n = number(a, 1, 1, 1, 4)
    if kind not in TRAPS:
        raise RecipeError(f"unknown trap {kind!r} (known: {', '.join(TRAPS)})")
    # The long chain sweeps down to the floor: a turn of it needs room, and the player a wait.
    spacing = 11 if kind == "chain2" else 7
    start = s.flat(4 + n * spacing, decor=False)
    s.used.add(kind)
    for i in range(n):
        c = start + 4 + i * spacing
        # Saws and chains hang high enough to walk under with a wait; falling blocks over the path.
        row = {"saw": s.floor - 4, "chain": s.floor - 5, "chain2": s.floor - 6, "fblock": s.floor - 5}[kind]
        s.put(c, row, ENEMY_CHARS[kind])


GOAL_ROWS = [  # the end of level 1: a stair, the drop into the courtyard, the pole (F), the castle after
    "         =                        ",
    "        ==                        ",
    "       ===                        ",
    "      ====                        ",
    "     =====                        ",
    "    ======                        ",
    "   =======                        ",
    "  ========        F               ",
    "##########                        #",
    "##########                        #",
]
BONUS_ROWS = [
    "!#################################",
    "#  v                             #",
    "#                                #",
    "#                                #",
    "#                                #",
    "#     oooooooooooooooooooo       #",
    "#                                #",
    "#     oooooooooooooooooooo       #",
    "#                             <  #",
    "#     oooooooooooooooooooo    Pp #",
    "#     ====================    Pp #",
    "#                             Pp #",
    "#####################################",
    "#####################################",
]

# A sea room: swim past the fish, the mines, the crabs and the octopus to the pipe out. The crabs
# walk beyond the rock: one left of it reached the player sinking at v within two seconds.
WATER_ROWS = [
    "!#######################################",
    "#  v                                   #",
    "#                                      #",
    "#          oooooo                Q     #",
    "#                      a               #",
    "#     Q                                #",
    "#          ======       oooooo      a  #",
    "#          ======                      #",
    "#   oooo               O          <    #",
    "#                ===              Pp   #",
    "#                ===    x    x    Pp   #",
    "#                ===              Pp   #",
    "########################################",
    "########################################",
]
WATER_KINDS = {"a": "sea_fish", "x": "crab", "O": "octopus", "Q": "sea_bomb"}
CLOUD_ROWS = [  # above the clouds: coins on two tiers of cloud, the way down at the far end
    "!                                       ",
    "   v                                    ",
    "                                        ",
    "             oooo         oooo          ",
    "                                        ",
    "            ######       ######         ",
    "                                        ",
    "      oooo          oooo          oo  %%",
    "                                      %%",
    "     ######        ######        #### %%",
    "                                      %%",
    "   ooooooooooooooooooooooooooooooo    %%",
    "########################################",
    "########################################",
]
BONUS_AREAS = {  # kind -> (its rows, its tile set)
    "under": (BONUS_ROWS, "under"),
    "water": (WATER_ROWS, "sea"),
    "cloud": (CLOUD_ROWS, "clouds"),
}


SWOOPERS = (5, 6, 7)  # the bosses that hang high and swoop down and back along a U
SWOOP_WIDTH = 22      # tiles a swoop carries them to the left (and back)
SWOOP_DEPTH = 11      # tiles its lowest point lies below where they hang


def sec_boss(s, a):
    n = number(a, 0, 1, 1, 8)
    # The arena: a checkpoint at its door, 30 tiles of floor and a wall at its far end; the boss's
    # defeat ends the level, so there is no flag.
    sec_checkpoint(s, [])
    s.ceiling_left = 0
    start = s.flat(30, decor=False)
    s.bosses.add(n)
    if n in SWOOPERS:
        # Hung by the far wall so that each swoop sweeps the arena's floor, low enough at its
        # bottom to be stomped and back out of reach at both ends.
        s.put(start + 5 + SWOOP_WIDTH, s.floor - SWOOP_DEPTH - 1, "K")
    else:
        s.put(start + 20, s.floor - 1, "K")
    for _ in range(2):
        s.column(0)


def sec_goal(s, a):
    width = max(len(r) for r in GOAL_ROWS)
    rows = [r.ljust(width) for r in [""] * (H - len(GOAL_ROWS)) + GOAL_ROWS]
    for c in range(width):
        s.cols.append([rows[r][c] for r in range(H)])


SECTIONS = {name[4:]: f for name, f in globals().items() if name.startswith("sec_")}


def draft(level, recipe):
    tileset = recipe["tileset"]
    castle = tileset == "castle"
    s = Sketch(random.Random(level), castle, lava_pits=tileset in LAVA_WORLDS)
    s.flat(2, decor=False)
    s.put(1, s.floor - 1, "@")
    sections = recipe["sections"]
    if not sections or sections[-1][0] not in ("goal", "boss"):
        raise RecipeError(f"level {level}: the sections must end with goal (or boss)")
    for sec in sections:
        f = SECTIONS.get(sec[0])
        if f is None:
            raise RecipeError(f"level {level}: unknown section {sec[0]!r} (known: {', '.join(sorted(SECTIONS))})")
        try:
            f(s, sec[1:])
        except RecipeError as e:
            raise RecipeError(f"level {level}, section {' '.join(sec)}: {e}")
    if s.bonus_pipe:
        raise RecipeError(f"level {level}: pipe_bonus needs a pipes section after it for the way back")
    rows = ["".join(col[r] for col in s.cols) for r in range(H)]
    if s.bonus_kind:
        area, area_tiles = BONUS_AREAS[s.bonus_kind]
        width = max(len(b) for b in area)
        rows = [r + area[i].ljust(width) for i, r in enumerate(rows)]
        if s.bonus_kind == "water":
            s.used |= {kind for ch, kind in WATER_KINDS.items() if any(ch in r for r in area)}
    head = [f"; Level {level}: drafted by tools/levels/generate.py from tools/levels/recipes; edit freely.",
            f"; Recipe: {' | '.join(' '.join(x) for x in sections)}",
            f"@tileset: {tileset}"]
    if s.bonus_kind:
        head += [f"@bonus_tileset: {area_tiles}", f"@bonus: {s.bonus_kind}"]
    for n in sorted(s.bosses):
        head.append(f"@enemy: K skeleton {n}")
    for kind in sorted(s.used):
        if ENEMY_CHARS[kind] not in "st":
            head.append(f"@enemy: {ENEMY_CHARS[kind]} {kind}")
    for (kind, travel), ch in sorted(s.platforms.items(), key=lambda p: p[1]):
        head.append(f"@platform: {ch} {kind}" + (f" {travel}" if travel else ""))
    return "\n".join(head + ["|" + r.rstrip() for r in rows]) + "\n"


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    p = argparse.ArgumentParser(prog="generate.py", description=__doc__.split("\n\n")[0])
    p.add_argument("--recipes", action="append",
                   help="a recipe file (default: every tools/levels/recipes/*.txt); may be repeated")
    p.add_argument("--out", default=os.path.normpath(os.path.join(here, "..", "..", "assets", "maps")))
    p.add_argument("--tmx", action="store_true", help="also turn each sketch into its map with make_level.py")
    p.add_argument("--force", action="store_true",
                   help="draft over the sketch of a level marked 'edited: yes' (its hand edits are lost)")
    p.add_argument("levels", nargs="+", type=int)
    args = p.parse_args(argv)
    try:
        files = args.recipes or recipe_files()
        recipes = read_all_recipes(files)
        for n in args.levels:
            if n not in recipes:
                raise RecipeError(f"no recipe for level {n} in {', '.join(files)}")
            txt = os.path.join(args.out, f"level{n}.txt")
            text = draft(n, recipes[n])  # a recipe that cannot be drafted leaves the old sketch alone
            if recipes[n].get("edited") and not args.force and os.path.isfile(txt):
                with open(txt, encoding="utf-8") as old:
                    if old.read() != text:
                        raise RecipeError(f"level {n} is marked 'edited: yes' and {txt} holds hand edits;"
                                          " --force drafts over them")
            with open(txt, "w", encoding="utf-8") as out:
                out.write(text)
            if args.tmx:
                r = subprocess.run([sys.executable, os.path.join(here, "make_level.py"), txt,
                                    os.path.join(args.out, f"level{n}.tmx")])
                if r.returncode:
                    return r.returncode
    except (RecipeError, OSError) as e:
        print(f"generate.py: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
