#!/usr/bin/env python3
"""Prints the measures of every bundled level as a markdown table, for the notes on a level set.

usage: report.py [--maps DIR]

Per level: its world; the course length (tiles from the start to where the course ends: the bonus
area's first column, or the map's right edge); the par time, which is the bot's recorded finishing
time rounded up to the next 5 s (the level timer itself is the same 200 s everywhere); the bot's
time and score from assets/maps/runs/levelN.txt; and three measures of the course's shape:
  leniency   -(pit widths + enemies + traps) + (trampolines + power-ups), per 100 tiles of course
  linearity  1 - the mean distance of each column's walkable height from the least-squares line
             through them all, in map heights (1: one straight floor)
  density    the mean number of surfaces one can stand on stacked in a column of the course
where its checkpoints stand (per cent of the way to the goal flag, or to the course's end in a boss
level), how many tiles of bare floor it opens on,
and the level most like it by compression distance (zlib's deflate over the course written column by
column; lower is more alike, 1 nothing shared; the courses pack so small that an exact copy of a
course still scores about 0.2, so read it against the other rows). Below the table: the most
similar pair of the whole set, and the pairs that are within 0.05 of each other on all three shape
measures (each scaled to the set's range), for a designer to look at side by side.
"""
import argparse
import glob
import itertools
import json
import math
import os
import re
import sys
import xml.etree.ElementTree as ET
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
MAPS = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "maps"))
H = 14
FLOOR = 12          # the plain ground's top row
TILE = 32
PAR_STEP = 5        # par: the bot's time rounded up to a multiple of this many seconds
LEVELS_PER_WORLD = 20
TRAPS = {"chain", "chain2", "fireball", "saw", "fblock"}
POWER_UPS = {"mush", "star"}
BLOCK_LAYERS = ("bonus_blocks", "destroyable_blocks", "stand_destroy_blocks")


def props(obj):
    return {p.get("name"): p.get("value") for p in obj.iter("property")}


def cell(obj):
    return int(float(obj.get("x", 0)) // TILE), int(float(obj.get("y", 0)) // TILE)


class Level:
    """One map read for its measures: a grid of what stands where, and the counts that matter."""

    def __init__(self, path):
        root = ET.parse(path).getroot()
        self.width = int(root.get("width"))
        groups = {}
        for g in root.iter("objectgroup"):
            groups.setdefault(g.get("name"), g.findall("object"))
        self.grid = [[" "] * H for _ in range(self.width)]
        self.end = self.width
        for o in groups.get("hidden_bonus_level", []):
            if props(o).get("1") == "isHiddenBonus":
                self.end = min(self.end, cell(o)[0])
        for o in groups.get("physics", []):
            x, y = cell(o)
            w = round(float(o.get("width", 0)) / TILE)
            h = round(float(o.get("height", 0)) / TILE)
            for c in range(max(0, x), min(self.width, x + w)):
                for r in range(max(0, y), min(H, y + h)):
                    self.grid[c][r] = "#"
        self.finish = min((cell(o)[0] for o in groups.get("finish", [])), default=None)
        goal = self.finish if self.finish is not None else self.end
        self.checkpoints = sorted(round(100 * cell(o)[0] / max(1, goal)) for o in self.course(groups.get("checkpoint", [])))
        self.enemies = self.traps = self.power_ups = 0
        for o in self.course(groups.get("enemies", [])):
            kind = props(o).get("1", "")
            if kind in TRAPS:
                self.traps += 1
                self.put(o, "^")
            elif kind:
                self.enemies += 1
                self.put(o, "e")
        self.traps += len(self.course(groups.get("trap", [])))
        for layer in BLOCK_LAYERS:
            for o in self.course(groups.get(layer, [])):
                p = props(o)
                if p.get("1") in POWER_UPS or (layer == "destroyable_blocks" and p.get("2") in POWER_UPS):
                    self.power_ups += 1
                self.put(o, "B")
        self.springs = len(self.course(groups.get("trampoline", [])))
        for o in self.course(groups.get("trampoline", [])):
            self.put(o, "T")
        for name, objs in groups.items():
            if name.startswith("platform_"):
                for o in self.course(objs):
                    x, y = cell(o)
                    for c in range(x, min(self.width, x + 3)):
                        self.put_cell(c, y, "P")
        for o in self.course(groups.get("coins", [])):
            self.put(o, "o")
        for layer, ch in (("checkpoint", "C"), ("finish", "F")):
            for o in self.course(groups.get(layer, [])):
                self.put(o, ch)

    def course(self, objs):
        return [o for o in objs if cell(o)[0] < self.end]

    def put(self, obj, ch):
        self.put_cell(*cell(obj), ch)

    def put_cell(self, c, r, ch):
        # A walker's point is its feet, on the top of the ground: it stands in the cell above.
        if 0 <= c < self.width and 0 < r < H and self.grid[c][r] == "#":
            r -= 1
        if 0 <= c < self.width and 0 <= r < H and self.grid[c][r] == " ":
            self.grid[c][r] = ch

    def columns(self):
        return self.grid[: self.end]

    def opening(self):
        """Plain floor with nothing on or over it from the first column on."""
        plain = [" "] * FLOOR + ["#", "#"]
        return next((c for c, col in enumerate(self.columns()) if col != plain), self.end)

    def pit_width(self):
        """Columns of the course with neither floor row, up to the goal's courtyard (dug on purpose)."""
        stop = self.end if self.finish is None else min(self.end, self.finish - 7)
        return sum(1 for col in self.grid[:stop] if col[FLOOR] != "#" and col[FLOOR + 1] != "#")

    def surfaces(self, col):
        """Rows of the column one can stand on: a solid cell, block or platform under an open cell."""
        return [r for r in range(2, H) if col[r] in "#BPT" and col[r - 1] not in "#BPT"]

    def leniency(self):
        bad = self.pit_width() + self.enemies + self.traps
        return (self.springs + self.power_ups - bad) * 100 / max(1, self.end)

    def linearity(self):
        points = [(c, H - s[0]) for c, col in enumerate(self.columns()) if (s := self.surfaces(col))]
        if len(points) < 2:
            return 1.0
        n = len(points)
        mx = sum(x for x, _ in points) / n
        my = sum(y for _, y in points) / n
        sxx = sum((x - mx) ** 2 for x, _ in points)
        slope = sum((x - mx) * (y - my) for x, y in points) / sxx if sxx else 0.0
        residual = sum(abs(y - (my + slope * (x - mx))) for x, y in points) / n
        return 1 - residual / H

    def density(self):
        cols = self.columns()
        return sum(len(self.surfaces(col)) for col in cols) / max(1, len(cols))

    def text(self):
        return "\n".join("".join(col) for col in self.columns()).encode()


def packed(data):
    """Bytes of raw deflate at its best (no zlib header or checksum to blur small courses)."""
    z = zlib.compressobj(9, zlib.DEFLATED, -15, 9)
    return len(z.compress(data) + z.flush())


def ncd(a, b, ca=None, cb=None):
    """Normalised compression distance of two byte strings."""
    ca = ca if ca is not None else packed(a)
    cb = cb if cb is not None else packed(b)
    return (packed(a + b"\n\n" + b) - min(ca, cb)) / max(ca, cb)


def recorded_run(maps_dir, level):
    """The "# result:" of the level's recorded bot run, or None."""
    path = os.path.join(maps_dir, "runs", f"level{level}.txt")
    if not os.path.isfile(path):
        return None
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("# result: "):
                try:
                    return json.loads(line[len("# result: "):])
                except ValueError:
                    return None
    return None


def measure(maps_dir):
    """[(level number, row dict)] in level order, and the most similar pair (ncd, a, b)."""
    paths = {}
    for p in glob.glob(os.path.join(maps_dir, "level*.tmx")):
        m = re.fullmatch(r"level(\d+)\.tmx", os.path.basename(p))
        if m:
            paths[int(m.group(1))] = p
    levels = {}
    for n, p in sorted(paths.items()):
        try:
            levels[n] = Level(p)
        except ET.ParseError as e:
            raise ValueError(f"{p}: not a readable map: {e}")
    texts = {n: lv.text() for n, lv in levels.items()}
    sizes = {n: packed(t) for n, t in texts.items()}
    closest = {n: (math.inf, None) for n in levels}
    best = (math.inf, None, None)
    for a, b in itertools.combinations(levels, 2):
        d = ncd(texts[a], texts[b], sizes[a], sizes[b])
        closest[a] = min(closest[a], (d, b), key=lambda t: t[0])
        closest[b] = min(closest[b], (d, a), key=lambda t: t[0])
        best = min(best, (d, a, b), key=lambda t: t[0])
    rows = []
    for n, lv in levels.items():
        run = recorded_run(maps_dir, n)
        finished = bool(run and run.get("finished"))
        time = run.get("time") if finished else None
        rows.append((n, {
            "world": (n - 1) // LEVELS_PER_WORLD + 1,
            "course": lv.end,
            "par": PAR_STEP * math.ceil(time / PAR_STEP) if time else None,
            "time": time,
            "score": run.get("score") if finished else None,
            "leniency": lv.leniency(),
            "linearity": lv.linearity(),
            "density": lv.density(),
            "checkpoints": lv.checkpoints,
            "opening": lv.opening(),
            "closest": closest[n],
        }))
    return rows, best


SHAPE = ("leniency", "linearity", "density")
NEAR = 0.05


def near_pairs(rows):
    """Pairs of levels within NEAR of each other on every shape measure, each scaled to the set's range."""
    span = {k: (min(r[k] for _, r in rows), max(r[k] for _, r in rows)) for k in SHAPE}

    def scaled(r, k):
        lo, hi = span[k]
        return (r[k] - lo) / (hi - lo) if hi > lo else 0.0
    return [(a, b) for (a, x), (b, y) in itertools.combinations(rows, 2)
            if all(abs(scaled(x, k) - scaled(y, k)) <= NEAR for k in SHAPE)]


def table(rows, best):
    def num(v, fmt):
        return "–" if v is None else format(v, fmt)
    out = ["| Level | World | Course (tiles) | Par (s) | Bot time (s) | Bot score | Leniency | Linearity |"
           " Density | Checkpoints (% to goal) | Opening (flat tiles) | Most like (NCD) |",
           "|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|"]
    for n, r in rows:
        d, other = r["closest"]
        like = "–" if other is None else f"{other} ({d:.3f})"
        out.append(f"| {n} | {r['world']} | {r['course']} | {num(r['par'], 'd')} | {num(r['time'], '.2f')} |"
                   f" {num(r['score'], 'd')} | {r['leniency']:.2f} | {r['linearity']:.3f} | {r['density']:.2f} |"
                   f" {' '.join(map(str, r['checkpoints'])) or '–'} | {r['opening']} | {like} |")
    near = near_pairs(rows)
    out += ["", f"Pairs within {NEAR} on leniency, linearity and density alike (each scaled to the set's range):"
            f" {', '.join(f'{a} and {b}' for a, b in near) if near else 'none'}."]
    if best[1] is not None:
        out += ["", f"Most similar pair by compression distance: levels {best[1]} and {best[2]} ({best[0]:.3f})."]
    return "\n".join(out) + "\n"


def main(argv=None):
    p = argparse.ArgumentParser(prog="report.py", description=__doc__.split("\n\n")[0])
    p.add_argument("--maps", default=MAPS)
    args = p.parse_args(argv)
    try:
        rows, best = measure(args.maps)
    except (OSError, ET.ParseError, ValueError) as e:
        print(f"report.py: {e}", file=sys.stderr)
        return 1
    if not rows:
        print(f"report.py: no levelN.tmx in {args.maps}", file=sys.stderr)
        return 1
    sys.stdout.write(table(rows, best))
    return 0


if __name__ == "__main__":
    sys.exit(main())
