#!/usr/bin/env python3
"""Writes the enemy test maps of this folder: walkers.tmx, castle_traps.tmx and the contact sheets
(sheet_w1..w4.tmx). They name the shipped tile sets where they lie (assets/maps/tilesets), which a
--map file may do, rather than carrying copies. Each map is a level sketch for tools/levels/make_level.py in which every "s"
stands for one enemy; the kinds (and boss numbers) are given here in the order the sketch is read,
row by row from the top, left to right.

usage: make_maps.py   (writes next to itself)
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", "..", ".."))
TOOL = os.path.join(ROOT, "tools", "levels", "make_level.py")
SHIPPED_TILESETS = os.path.join(ROOT, "assets", "maps", "tilesets")

W = 100


def row(cells, width=W, fill=" "):
    """A sketch row from {column: text} pieces."""
    r = [fill] * width
    for col, text in cells.items():
        for i, ch in enumerate(text):
            r[col + i] = ch
    return "".join(r)


def ground():
    return ["#" * W, "#" * W]


# Walkers: the player on a pillar at the left, out of reach; each kind in its own pen, the snowman
# at the far end firing along the pens under the pillar's top.
def walkers():
    pens = [("snail", "snail"), ("turtle", "turtle"), ("worm", "worm"), ("hedgehog", "hedgehog"),
            ("crab", "crab"), ("frog", "frog")]
    rows = [" " * W] * 7
    rows.append(row({1: "  @  "}))
    rows.append(row({1: "====="}))
    kinds, birds, walkers_row, walls = [], {}, {}, {}
    for i, (a, b) in enumerate(pens):
        x = 10 + i * 12
        walls[x] = "="
        walkers_row[x + 3] = "s"
        walkers_row[x + 8] = "s"
    walls[10 + len(pens) * 12] = "="
    # Birds patrol above the pens: one per world look comes from the level played.
    for x in (20, 44, 68):
        birds[x] = "s"
    rows.append(row({1: "=====", **birds}))
    rows.append(row({1: "=====", **walls}))
    snowman = {96: "s"}
    rows.append(row({1: "=====", **walls, **walkers_row, **snowman}))
    kinds += ["bird"] * 3
    for a, b in pens:
        kinds += [a, b]
    kinds.append("snowman")
    return rows + ground(), [{"1": k} for k in kinds], "w1"


# Castle traps: chains and long chains turning over the floor, saws in the air, falling blocks
# hanging over the floor (the first one within reach of the player's start, so it drops at once),
# fireballs leaping out of a pit, a snowman; played at a castle level, ghosts come too.
def castle_traps():
    rows = [" " * W] * 3
    rows.append(row({5: "s", 30: "s", 52: "s", 74: "s"}))                 # falling blocks
    rows.append(" " * W)
    rows.append(row({14: "s", 38: "s", 62: "s", 86: "s"}))                # chains, long chains
    rows.append(" " * W)
    rows.append(row({1: "  @  "}))
    rows.append(row({1: "=====", 24: "s", 48: "s", 80: "s"}))             # saws
    rows.append(row({1: "====="}))
    rows.append(row({1: "====="}))
    rows.append(row({1: "=====", 56: "s", 57: "s", 96: "s"}))             # fireballs, snowman
    g = ground()
    g = [r[:55] + "   " + r[58:] for r in g]                              # the fireballs' pit
    kinds = ["fblock"] * 4 + ["chain", "chain2", "chain", "chain2"] + ["saw"] * 3 + \
            ["fireball", "fireball", "snowman"]
    return rows + g, [{"1": k} for k in kinds], "castle"


# A contact sheet: every kind in one view, on three floors, the bosses on the right.
SHEET = [
    ["snail", "turtle", "worm", "hedgehog", "crab", "frog", "snowman"],
    ["spider", "bird", "vbird", "bee", "ffish", "sea_fish", "octopus", "sea_bomb"],
    ["chain", "chain2", "saw", "fblock", "fireball", "cactus"],
]


def sheet(tileset):
    rows = [" " * W for _ in range(12)]
    kinds = []

    def put(r, c):
        rows[r] = rows[r][:c] + "s" + rows[r][c + 1:]

    floors = [11, 7, 3]
    for f, names in zip(floors, SHEET):
        for i, k in enumerate(names):
            put(f, 2 + i * 3)
        if f != 11:
            rows[f + 1] = "=" * 24 + rows[f + 1][24:]
    rows[11] = rows[11][:0] + "@" + rows[11][1:]
    # make_level reads row by row: the kinds in that order
    for f in sorted(floors):
        kinds += [{"1": k} for k in SHEET[floors.index(f)]]
    return rows + ground(), kinds, tileset


def bosses_sheet():
    rows = [" " * W for _ in range(12)]
    kinds = []
    for n in range(1, 9):
        c = 2 + (n - 1) % 4 * 5
        r = 11 if n <= 4 else 6
        rows[r] = rows[r][:c] + "s" + rows[r][c + 1:]
    rows[7] = "=" * 24 + rows[7][24:]
    rows[11] = "@" + rows[11][1:]
    kinds = [{"1": "skeleton", "2": str(n)} for n in (5, 6, 7, 8, 1, 2, 3, 4)]
    return rows + ground(), kinds, "castle"


def use_shipped_tilesets(out):
    """Points the map's tile sets at the shipped ones and drops the copies the sketch tool made."""
    rel = os.path.relpath(SHIPPED_TILESETS, HERE).replace(os.sep, "/")
    text = open(out).read()
    open(out, "w").write(re.sub(r'source="tilesets/', f'source="{rel}/', text))
    shutil.rmtree(os.path.join(HERE, "tilesets"), ignore_errors=True)


def write(name, sketch_rows, kinds, tileset):
    text = [f"; {name}: written by make_maps.py", f"@tileset: {tileset}"] + ["|" + r for r in sketch_rows]
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, name + ".txt")
        out = os.path.join(HERE, name + ".tmx")
        open(src, "w").write("\n".join(text) + "\n")
        subprocess.run([sys.executable, TOOL, src, out], check=True)
    use_shipped_tilesets(out)
    tree = ET.parse(out)
    enemies = [g for g in tree.getroot().iter("objectgroup") if g.get("name") == "enemies"]
    objs = list(enemies[0].iter("object")) if enemies else []
    if len(objs) != len(kinds):
        sys.exit(f"{name}: the sketch has {len(objs)} enemies, the list {len(kinds)}")
    for obj, props in zip(objs, kinds):
        p = obj.find("properties")
        for prop in list(p):
            p.remove(prop)
        for k, v in props.items():
            ET.SubElement(p, "property", {"name": k, "value": v})
    tree.write(out, encoding="UTF-8", xml_declaration=True)


if __name__ == "__main__":
    write("walkers", *walkers())
    write("castle_traps", *castle_traps())
    for t in ("w1", "w2", "w3", "w4"):
        write("sheet_" + t, *sheet(t))
    write("sheet_bosses", *bosses_sheet())
