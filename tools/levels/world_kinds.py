#!/usr/bin/env python3
"""Names what a world's maps still lack of the team's table (tools/levels/world_kinds.txt).

usage: world_kinds.py [--table FILE] [--maps DIR]

Reads every levelN.tmx of the maps folder, sorts them into worlds of twenty levels, and prints one
line per world that misses an entry ("world 2: platforms: zigzag; bonus areas: water"). Exit 0 when
every world holds all its entries, 1 when something is missing, 2 when the table cannot be read.
"""
import argparse
import glob
import os
import re
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.join(HERE, "world_kinds.txt")
MAPS = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "maps"))
LEVELS_PER_WORLD = 20

PLATFORMS = ("horizontal", "vertical", "vertical_multiple", "zigzag", "gravity", "motor", "motor_big")
BLOCK_LAYERS = {"trampoline": "trampoline", "stand_destroy": "stand_destroy_blocks", "hidden": "hidden_blocks"}
BONUS_KINDS = ("under", "cloud", "water")
KEYS = ("enemies", "castle traps", "water enemies", "bosses", "platforms", "blocks", "castle blocks",
        "bonus areas")


class TableError(Exception):
    """A table or a map that cannot be read; the text is the whole message."""


def read_table(path):
    """{world: {key: [names...]}} in the file's order."""
    worlds, current = {}, None
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith(";"):
                continue
            where = f"{path}: line {number}"
            m = re.fullmatch(r"\[world (\d+)\]", line)
            if m:
                current = worlds.setdefault(int(m.group(1)), {})
                continue
            if current is None or ":" not in line:
                raise TableError(f"{where}: expected [world N] or WHAT: NAME ...")
            key, names = (s.strip() for s in line.split(":", 1))
            if key not in KEYS:
                raise TableError(f"{where}: unknown entry {key!r} (known: {', '.join(KEYS)})")
            known = {"platforms": PLATFORMS, "blocks": BLOCK_LAYERS, "castle blocks": BLOCK_LAYERS,
                     "bonus areas": BONUS_KINDS}.get(key)
            for name in names.split():
                if known and name not in known:
                    raise TableError(f"{where}: {key}: unknown {name!r} (known: {', '.join(known)})")
                if key == "bosses" and name != "any" and not name.isdigit():
                    raise TableError(f"{where}: bosses: {name!r} is neither a boss number nor any")
            current.setdefault(key, []).extend(names.split())
    return worlds


def level_of(path):
    m = re.fullmatch(r"level(\d+)\.tmx", os.path.basename(path))
    return int(m.group(1)) if m else None


def props(obj):
    return {p.get("name"): p.get("value") for p in obj.iter("property")}


def objects(groups, name):
    return groups[name].findall("object") if name in groups else []


def map_facts(path):
    """What one map holds, by the entries of the table."""
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        raise TableError(f"{path}: not a readable map: {e}")
    groups = {g.get("name"): g for g in root.iter("objectgroup")}
    facts = {key: set() for key in KEYS}
    bonus_x, bonus_kind = None, None
    for o in objects(groups, "hidden_bonus_level"):
        p = props(o)
        if p.get("1") == "isHiddenBonus":
            bonus_x, bonus_kind = float(o.get("x", 0)), p.get("2")
            facts["bonus areas"].add(bonus_kind)
    castle = level_of(path) % 10 == 0
    for o in objects(groups, "enemies"):
        p = props(o)
        kind = p.get("1", "")
        facts["enemies"].add(kind)
        if castle:
            facts["castle traps"].add(kind)
        if bonus_kind == "water" and float(o.get("x", 0)) >= bonus_x:
            facts["water enemies"].add(kind)
        if kind == "skeleton":
            facts["bosses"] |= {p.get("2", ""), "any"}
    for name in PLATFORMS:
        if objects(groups, "platform_" + name):
            facts["platforms"].add(name)
    for name, layer in BLOCK_LAYERS.items():
        if objects(groups, layer):
            facts["blocks"].add(name)
            if castle:
                facts["castle blocks"].add(name)
    return facts


def missing(table, maps_dir):
    """{world: [(key, [names missing])...]} for the worlds that lack something."""
    held = {}
    for path in glob.glob(os.path.join(maps_dir, "level*.tmx")):
        level = level_of(path)
        if not level:
            continue
        world = (level - 1) // LEVELS_PER_WORLD + 1
        facts = map_facts(path)
        mine = held.setdefault(world, {key: set() for key in KEYS})
        for key in KEYS:
            mine[key] |= facts[key]
    out = {}
    for world, entries in sorted(table.items()):
        have = held.get(world, {key: set() for key in KEYS})
        lacks = [(key, [n for n in names if n not in have[key]]) for key, names in entries.items()]
        lacks = [(key, names) for key, names in lacks if names]
        if lacks:
            out[world] = lacks
    return out


def describe(lacking):
    return "\n".join(f"world {w}: " + "; ".join(f"{key}: {' '.join(names)}" for key, names in lacks)
                     for w, lacks in sorted(lacking.items()))


def main(argv=None):
    p = argparse.ArgumentParser(prog="world_kinds.py", description=__doc__.split("\n\n")[0])
    p.add_argument("--table", default=TABLE)
    p.add_argument("--maps", default=MAPS)
    args = p.parse_args(argv)
    try:
        lacking = missing(read_table(args.table), args.maps)
    except (TableError, OSError) as e:
        print(f"world_kinds.py: {e}", file=sys.stderr)
        return 2
    if lacking:
        print(describe(lacking))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
