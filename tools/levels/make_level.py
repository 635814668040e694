#!/usr/bin/env python3
"""Turns a level drawn in text into a Tiled map (TMX) that the game and the Tiled editor read.

A designer sketches the level as rows of characters (one character = one tile, the top row is the
map's top edge); this tool lays the ground tiles out with their edges, merges solid cells into as few
ground boxes as it can (fewer seams to walk over), and writes every object layer the level builder
knows. Open the result in Tiled to polish it; the text is only a starting point.

usage: make_level.py [--assets DIR] LEVEL.txt OUT.tmx

Runs from any folder: the tile lists and tile sets are found in the project's assets folder beside
this script (or in --assets DIR). The map names its tile sets as tilesets/<name>.tsx next to itself;
when OUT.tmx is written outside assets/maps, the tile sets it needs are copied there, so the game and
the editor open it as it is. A sketch that cannot be turned into a level (no player start, a
character outside the legend, an unknown setting or tile set) is refused with one line saying where.

The text: lines starting with "|" are map rows (top first); "@key: value" lines before them set
  tileset (w1..w4, castle), bonus_tileset (the bonus area's look), bonus (under, cloud, water),
  enemy ("@enemy: b bee": in this sketch the character b places the map's enemy kind "bee", its
  feet on the bottom of the cell; repeat it for more kinds; a character of the legend cannot be
  taken; a third word is the enemy's number, as in "@enemy: K skeleton 1" for the first boss),
  platform ("@platform: 1 horizontal 6": in this sketch the character 1 draws a moving platform of
  that kind, see Platforms below; repeat it for more kinds or other travels; the same rules for the
  character as for @enemy); lines starting with ";" are comments.
Legend, one character per tile:
  #  ground (edges and tops chosen from the neighbours)   =  solid block
  Pp a pipe, left and right half (as high as drawn)        Ee the pipe that leads into the bonus area
  ?  coin block   M mushroom block   S star block   D diamond block   H hidden coin block
  B  brick        b brick with coins   m brick with a mushroom
  o  coin   s snail   t turtle   C checkpoint   F finish   @ player start   X enemy turn marker
  ~  bush (two tiles)   , tuft   I goal pole   ^ top of the goal pole   _ lava (drawn only: the pit under it
     still takes the player; an enemy drawn in a lava row, such as a fireball, has lava drawn behind it)
  !  first column of the bonus area (top row)   v where the player drops into it
  <  on top of the left half of the pipe out of the bonus area (squat there to leave)
  >  on top of the left half of the course's pipe out of which the player comes back
  L  balloon block (its balloon carries the player up to the clouds)
  %  the way out of the clouds (a run of them is one area)   *  where the player drops back onto the course
  T  trampoline, its foot on the bottom of the cell (it throws a player who lands on it high up)
  :  crumbling block (cracks while stood on and falls away after about a second)
Platforms, declared with "@platform: CH KIND [TRAVEL]"; the top of a piece is the top of its cell:
  horizontal TRAVEL  a 3-wide piece drawn as CHCHCH, going TRAVEL tiles right and back (TRAVEL 1..40)
  vertical           a 3-wide piece drawn as CHCHCH, rising to the top of the view and back down
  zigzag             a 2-wide piece drawn as CHCH in the middle of its sway: it swings 2 tiles each
                     way while climbing 16 tiles and coming back
  gravity            a 2-wide piece drawn as CHCH that falls once stood on
  vertical_multiple  CHCH in any row: a column of four 2-wide pieces, 7.8 apart, sinking through the
                     whole height of the view at those two columns, each coming back at the top
  motor              one CH at the pivot: a 3-wide piece hung 3 below it swings 50 degrees either way
                     (at rest its top is 2.75 under the pivot: the player stands two rows below CH)
  motor_big          one CH at the hub: four short pieces circle it 6.25 away (it wants the full
                     height of the view, the hub on row 6 or 7, and a pit under it)
  A run of a piece's character as wide as two pieces is two pieces side by side.
"""
import argparse
import filecmp
import os
import shutil
import sys
import xml.sax.saxutils as sx

# Legend of the level text.
SOLID = set("#=PpEe")        # cells that are solid ground
DECOR = {"~": "bush", ",": "tuft"}
LEGEND = set(" #=PpEe?MSDHBbmostCF@X~,I^!v<>L%*_T:")
SETTINGS = ("tileset", "bonus_tileset", "bonus", "enemy", "platform")
# Platform kinds: the map layer's name after "platform_", the width a drawn piece covers (0: one
# character marks the pivot or the hub) and whether a travel follows the kind.
PLATFORMS = {"horizontal": (3, True), "vertical": (3, False), "zigzag": (2, False), "gravity": (2, False),
             "vertical_multiple": (2, False), "motor": (0, False), "motor_big": (0, False)}
MAX_TRAVEL = 40
BONUS_KINDS = ("under", "cloud", "water")


class SketchError(Exception):
    """A sketch (or a file it needs) that cannot become a map; the text is the whole message."""


def read_level(path):
    meta, rows, row_lines = {}, [], []
    try:
        text = open(path, encoding="utf-8").read()
    except (OSError, UnicodeDecodeError) as e:
        raise SketchError(f"cannot read the sketch {path}: {getattr(e, 'strerror', None) or e}")
    for number, line in enumerate(text.splitlines(), 1):
        where = f"{path}: line {number}"
        if line.startswith(";") or not line.strip():
            continue
        if line.startswith("@"):
            if rows or ":" not in line:
                raise SketchError(f"{where}: settings (@key: value) come before the map rows")
            k, v = line[1:].split(":", 1)
            k, v = k.strip(), v.strip()
            if k not in SETTINGS:
                raise SketchError(f"{where}: unknown setting @{k} (known: {', '.join('@' + s for s in SETTINGS)})")
            if k == "enemy":
                read_enemy(v, meta.setdefault("enemies", {}), where, meta.get("platforms", {}))
                continue
            if k == "platform":
                read_platform(v, meta.setdefault("platforms", {}), where, meta.get("enemies", {}))
                continue
            meta[k] = v
            continue
        if not line.startswith("|"):
            raise SketchError(f"{where}: expected a map row starting with |, an @key: value setting or a ; comment")
        row = line[1:]
        for column, ch in enumerate(row, 1):
            if ch not in LEGEND and ch not in meta.get("enemies", {}) and ch not in meta.get("platforms", {}):
                raise SketchError(f"{where}: row {len(rows) + 1}, column {column}: unknown character {ch!r} "
                                  "(the legend is in make_level.py)")
        rows.append(row)
        row_lines.append(number)
    if not rows:
        raise SketchError(f"{path}: no map rows (lines starting with |)")
    if not any("@" in r for r in rows):
        raise SketchError(f"{path}: no player start (@) in the map rows")
    bonus = meta.get("bonus", "under")
    if bonus not in BONUS_KINDS:
        raise SketchError(f"{path}: unknown @bonus {bonus!r} (known: {', '.join(BONUS_KINDS)})")
    width = max(len(r) for r in rows)
    rows = [r.ljust(width) for r in rows]
    check_platform_runs(path, rows, row_lines, meta.get("platforms", {}))
    return meta, rows, width, len(rows)

def check_char(ch, where, setting, taken):
    if ch in LEGEND or ch in "|;":
        raise SketchError(f"{where}: @{setting} cannot take {ch!r}: the legend already uses it")
    if ch in taken:
        raise SketchError(f"{where}: @{setting} cannot take {ch!r}: it is already {taken[ch]!r}")

def read_platform(value, platforms, where, enemies):
    """One "@platform: CH KIND [TRAVEL]" setting into platforms (character -> (kind, travel))."""
    parts = value.split()
    if len(parts) not in (2, 3) or len(parts[0]) != 1:
        raise SketchError(f"{where}: @platform takes one character, a kind and maybe a travel, "
                          "as in @platform: 1 horizontal 6")
    ch, kind = parts[0], parts[1]
    if kind not in PLATFORMS:
        raise SketchError(f"{where}: unknown platform kind {kind!r} (known: {', '.join(PLATFORMS)})")
    check_char(ch, where, "platform", {c: k for c, k in enemies.items()})
    wants_travel = PLATFORMS[kind][1]
    if not wants_travel and len(parts) == 3:
        raise SketchError(f"{where}: a {kind} platform takes no travel (its track is the game's own)")
    if wants_travel:
        text = parts[2] if len(parts) == 3 else ""
        if not text.isdigit() or not 1 <= int(text) <= MAX_TRAVEL:
            raise SketchError(f"{where}: a {kind} platform needs a travel of 1 to {MAX_TRAVEL} tiles "
                              f"(got {text or 'none'!r}), as in @platform: {ch} {kind} 6")
    travel = int(parts[2]) if wants_travel else None
    if ch in platforms and platforms[ch] != (kind, travel):
        raise SketchError(f"{where}: @platform {ch!r} is already a {platforms[ch][0]} platform")
    platforms[ch] = (kind, travel)

def check_platform_runs(path, rows, row_lines, platforms):
    """A drawn piece is as wide as the game's; a pivot or a hub stands alone."""
    for r, row in enumerate(rows):
        c = 0
        while c < len(row):
            ch = row[c]
            run = 1
            while c + run < len(row) and row[c + run] == ch:
                run += 1
            if ch in platforms:
                kind, _ = platforms[ch]
                width = PLATFORMS[kind][0]
                where = f"{path}: line {row_lines[r]}, column {c + 1}"
                if width and run % width:
                    raise SketchError(f"{where}: a {kind} platform is {width} characters wide "
                                      f"({ch * width}), this run of {ch!r} is {run}")
                if not width and run > 1:
                    raise SketchError(f"{where}: a {kind} platform is one {ch!r} (its pivot), "
                                      f"this run is {run}")
            c += run

def read_enemy(value, enemies, where, platforms=None):
    """One "@enemy: CH KIND" setting into enemies (character -> the map's kind name)."""
    parts = value.split()
    if len(parts) not in (2, 3) or len(parts[0]) != 1 or (len(parts) == 3 and not parts[2].isdigit()):
        raise SketchError(f"{where}: @enemy takes one character and a kind (and maybe a number), "
                          "as in @enemy: b bee or @enemy: K skeleton 1")
    ch, kind = parts[0], " ".join(parts[1:])
    check_char(ch, where, "enemy", {c: f"a {k} platform" for c, (k, _) in (platforms or {}).items()})
    if ch in enemies and enemies[ch] != kind:
        raise SketchError(f"{where}: @enemy {ch!r} is already {enemies[ch]!r}")
    enemies[ch] = kind

def tile_ids(tileset_list):
    ids, n = {}, 0
    for line in open(tileset_list, encoding="utf-8"):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        ids[line] = n
        n += 1
    return ids

class Level:
    def __init__(self, rows, width, height, sets, world, bonus_world):
        # sets: tileset name -> (first gid, tile name -> local id)
        self.rows, self.w, self.h, self.sets = rows, width, height, sets
        self.main_world, self.bonus_world = world, bonus_world
        self.bonus_col = min((r.find("!") for r in rows if "!" in r), default=width)
        self.world = world
        self.enemy_kinds = {}  # extra characters of this sketch -> enemy kinds
        self.platforms = {}  # extra characters of this sketch -> (platform kind, travel or None)

    def at(self, c, r):
        if r < 0:
            return " "
        c = min(max(c, 0), self.w - 1)  # the ground runs on past the map's sides
        if r >= self.h:
            return self.rows[self.h - 1][c]  # the bottom row continues below the map
        return self.rows[r][c]

    def solid(self, c, r):
        return self.at(c, r) in SOLID

    def lava(self, c, r):
        """Lava, or an enemy drawn in a lava row (a fireball waits in it)."""
        ch = self.at(c, r)
        return ch == "_" or (ch in self.enemy_kinds and "_" in (self.at(c - 1, r), self.at(c + 1, r)))

    def gid(self, name):
        for first, ids in self.sets.values():
            if name in ids:
                return first + ids[name]
        raise SketchError(f"no tile named {name} in the tile sets {', '.join(self.sets)}")

    def ground_tile(self, c, r):
        ch = self.at(c, r)
        w = self.world
        if ch == "=":
            return self.gid(f"tile_{w}_block")
        if ch in "Pp":  # a two-wide pipe: P is the left half, p the right
            top = not (self.at(c, r - 1) in "Pp")
            side = "l" if ch == "P" else "r"
            return self.gid(f"tile_{w}_pipe_top_{side}" if top else f"tile_{w}_pipe_{side}")
        if ch in "Ee":  # a pipe that leads somewhere; drawn as a pipe
            top = not (self.at(c, r - 1) in "Ee")
            side = "l" if ch == "E" else "r"
            return self.gid(f"tile_{w}_pipe_top_{side}" if top else f"tile_{w}_pipe_{side}")
        is_ground = lambda cc, rr: self.at(cc, rr) == "#"
        top = not is_ground(c, r - 1)
        left = not is_ground(c - 1, r)
        right = not is_ground(c + 1, r)
        edge = ("_lr" if left and right else "_l" if left else "_r" if right else "")
        return self.gid(f"tile_{w}_ground_top{edge}" if top else f"tile_{w}_ground{edge}")

    def tile_layers(self):
        ground = [[0] * self.w for _ in range(self.h)]
        decor = [[0] * self.w for _ in range(self.h)]
        for r in range(self.h):
            for c in range(self.w):
                ch = self.rows[r][c]
                self.world = self.bonus_world if c >= self.bonus_col else self.main_world
                if ch in SOLID:
                    ground[r][c] = self.ground_tile(c, r)
                elif ch == "~":
                    decor[r][c] = self.gid(f"tile_{self.world}_bush_l")
                    if c + 1 < self.w:
                        decor[r][c + 1] = self.gid(f"tile_{self.world}_bush_r")
                elif ch == ",":
                    decor[r][c] = self.gid(f"tile_{self.world}_tuft")
                elif ch == "I":
                    decor[r][c] = self.gid("finish_pole")
                elif ch == "^":
                    decor[r][c] = self.gid("finish_pole_top")
                elif self.lava(c, r):
                    decor[r][c] = self.gid("tile_lava" if self.lava(c, r - 1) else "tile_lava_top_0")
        return [("decor", decor), ("ground", ground)]

    def ground_boxes(self):
        """Solid cells merged into rectangles: rows of runs, then equal runs stacked."""
        runs = {}
        for r in range(self.h):
            c = 0
            while c < self.w:
                if self.solid(c, r):
                    start = c
                    while c < self.w and self.solid(c, r):
                        c += 1
                    runs.setdefault((start, c), []).append(r)
                else:
                    c += 1
        boxes = []
        for (a, b), rs in runs.items():
            rs.sort()
            top = prev = rs[0]
            for r in rs[1:] + [None]:
                if r is not None and r == prev + 1:
                    prev = r
                    continue
                boxes.append((a, top, b - a, prev - top + 1))
                if r is not None:
                    top = prev = r
        boxes.sort(key=lambda b: (b[0], b[1]))
        return boxes

def objects(level):
    """Object layers by name: lists of (x, y, w, h, props) in tiles."""
    L = {}
    add = lambda name, *o: L.setdefault(name, []).append(o)
    for (x, y, w, h) in level.ground_boxes():
        add("physics", x, y, w, h, {})
    kinds = {"s": "snail", "t": "turtle", **level.enemy_kinds}
    bonus = {"?": "coin_ice", "M": "mush", "S": "star", "D": "diamond", "L": "baloon"}
    for r, row in enumerate(level.rows):
        for c, ch in enumerate(row):
            cx, cy, feet = c + 0.5, r + 0.5, r + 1.0
            if ch == "@":
                add("player", cx, feet, 0, 0, {})
            elif ch in kinds:
                kind, _, number = kinds[ch].partition(" ")
                add("enemies", cx, feet, 0, 0, {"1": kind, **({"2": number} if number else {})})
            elif ch in bonus:
                add("bonus_blocks", cx, cy, 0, 0, {"1": bonus[ch]})
            elif ch == "H":
                add("hidden_blocks", cx, cy, 0, 0, {"1": "coin"})
            elif ch == "B":
                add("destroyable_blocks", cx, cy, 0, 0, {"1": "0"})
            elif ch == "b":
                add("destroyable_blocks", cx, cy, 0, 0, {"1": "0", "2": "coin"})
            elif ch == "m":
                add("destroyable_blocks", cx, cy, 0, 0, {"1": "0", "2": "mush"})
            elif ch == "o":
                add("coins", cx, cy, 0, 0, {})
            elif ch == "C":
                add("checkpoint", cx, feet, 0, 0, {})
            elif ch == "F":
                add("finish", cx, feet, 0, 0, {})
            elif ch == "X":
                add("enemies_obstacles", c, r, 1, 1, {})
            elif ch == "E" and level.at(c, r - 1) != "E":  # the mouth of the pipe into the bonus area, on top
                add("hidden_bonus_level", c + 1.0, r, 0, 0, {"1": "enter"})
            elif ch == "e" and level.at(c - 1, r) != "E":
                pass
            elif ch == "<":  # on the left half of the pipe out of the bonus area: squat on it to leave
                add("hidden_bonus_level", c + 1.0, feet, 0, 0, {"1": "exit"})
            elif ch == "v":  # where the player drops into the bonus area
                add("hidden_bonus_level", cx, cy, 0, 0, {"1": "fall"})
            elif ch == ">":  # on the left half of the course's pipe out of which the player comes back
                add("hidden_bonus_level", c + 1.0, feet, 0, 0, {"1": "spawn"})
            elif ch == "%" and level.at(c - 1, r) != "%":  # a run of them is one exit area
                run = 1
                while c + run < level.w and level.at(c + run, r) == "%":
                    run += 1
                add("hidden_bonus_level", c, r, run, 1, {"1": "clouds_exit"})
            elif ch == "*":  # where the player drops back onto the course from the clouds
                add("hidden_bonus_level", cx, cy, 0, 0, {"1": "clouds_finish"})
            elif ch == "!":  # the first column of the bonus area
                add("hidden_bonus_level", c, 0, 0, 0, {"1": "isHiddenBonus", "2": level.bonus_kind})
            elif ch == "T":  # the trampoline stands on its foot
                add("trampoline", cx, feet, 0, 0, {})
            elif ch == ":":
                add("stand_destroy_blocks", cx, cy, 0, 0, {})
            elif ch in level.platforms:
                platform(level, c, r, add)
    return L

def platform(level, c, r, add):
    """One platform object for the piece, pivot or hub drawn at (c, r)."""
    ch = level.rows[r][c]
    kind, travel = level.platforms[ch]
    width = PLATFORMS[kind][0]
    if not width:  # the pivot or the hub is the middle of its cell
        add(f"platform_{kind}", c + 0.5, r + 0.5, 0, 0, {})
        return
    start = c
    while start > 0 and level.rows[r][start - 1] == ch:
        start -= 1
    if (c - start) % width:
        return  # one object per piece, at the piece's first character
    # The object is the piece's middle; pieces are half a tile thick.
    add(f"platform_{kind}", c + width / 2, r + 0.25, 0, 0, {"1": str(travel)} if travel else {})

def tmx(level, layers):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           f'<map version="1.10" tiledversion="1.10.2" orientation="orthogonal" renderorder="right-down" '
           f'width="{level.w}" height="{level.h}" tilewidth="32" tileheight="32" infinite="0" nextlayerid="99" nextobjectid="9999">',
          ] + [f' <tileset firstgid="{first}" source="tilesets/{name}.tsx"/>'
               for name, (first, _) in level.sets.items()]
    lid, oid = 1, 1
    for name, grid in level.tile_layers():
        out.append(f' <layer id="{lid}" name="{name}" width="{level.w}" height="{level.h}">')
        out.append('  <data encoding="csv">')
        lines = [",".join(str(v) for v in row) for row in grid]
        out.append(",\n".join(lines))
        out.append('  </data>\n </layer>')
        lid += 1
    for name, objs in layers.items():
        out.append(f' <objectgroup id="{lid}" name="{name}">')
        lid += 1
        for (x, y, w, h, props) in objs:
            size = f' width="{w * 32:g}" height="{h * 32:g}"' if w else ""
            out.append(f'  <object id="{oid}" x="{x * 32:g}" y="{y * 32:g}"{size}>')
            oid += 1
            if props:
                out.append("   <properties>")
                for k, v in props.items():
                    out.append(f'    <property name="{k}" value={sx.quoteattr(v)}/>')
                out.append("   </properties>")
            out.append("  </object>")
        out.append(" </objectgroup>")
    out.append("</map>")
    return "\n".join(out) + "\n"

class Assets:
    """Where the tile lists (assets/art/tilesets) and the tile sets (assets/maps/tilesets) are."""

    def __init__(self, root):
        self.lists = os.path.join(root, "art", "tilesets")
        self.maps = os.path.join(root, "maps")
        self.tilesets = os.path.join(self.maps, "tilesets")
        if not os.path.isdir(self.lists) or not os.path.isdir(self.tilesets):
            raise SketchError(f"{root} is not the assets folder (it needs art/tilesets and maps/tilesets)")

    def names(self):
        return sorted(f[:-4] for f in os.listdir(self.lists)
                      if f.endswith(".txt") and os.path.isfile(os.path.join(self.tilesets, f[:-4] + ".tsx")))

    def tile_set(self, sketch, setting, name):
        if name not in self.names():
            raise SketchError(f"{sketch}: unknown @{setting} {name!r} (known: {', '.join(self.names())})")
        return tile_ids(os.path.join(self.lists, name + ".txt"))

    def place_tilesets(self, names, out_dir):
        """The tile sets the map names, beside it: copied unless the map is written among them."""
        if os.path.realpath(out_dir) == os.path.realpath(self.maps):
            return []
        dest = os.path.join(out_dir, "tilesets")
        os.makedirs(dest, exist_ok=True)
        copied = []
        for name in names:
            tsx = os.path.join(self.tilesets, name + ".tsx")
            files = [tsx] + [os.path.join(self.tilesets, f) for f in images_of(tsx)]
            for src in files:
                target = os.path.join(dest, os.path.basename(src))
                if os.path.isfile(target) and filecmp.cmp(src, target, shallow=False):
                    continue
                shutil.copyfile(src, target)
                copied.append(target)
        return copied


def images_of(tsx):
    """The picture files a tile set names."""
    import xml.etree.ElementTree as ET
    return [img.get("source") for img in ET.parse(tsx).getroot().iter("image") if img.get("source")]


def build(src, dst, assets_root):
    assets = Assets(assets_root)
    meta, rows, width, height = read_level(src)
    world = meta.get("tileset", "w1")
    bonus_world = meta.get("bonus_tileset", world)
    sets = {world: (1, assets.tile_set(src, "tileset", world))}
    if bonus_world != world:
        sets[bonus_world] = (101, assets.tile_set(src, "bonus_tileset", bonus_world))
    level = Level(rows, width, height, sets, world, bonus_world)
    level.bonus_kind = meta.get("bonus", "under")
    level.enemy_kinds = meta.get("enemies", {})
    level.platforms = meta.get("platforms", {})
    text = tmx(level, objects(level))  # every check passes before anything is written
    copied = assets.place_tilesets(sets, os.path.dirname(os.path.abspath(dst)))
    with open(dst, "w", encoding="utf-8") as out:
        out.write(text)
    return copied


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(prog="make_level.py", description=__doc__.split("\n\n")[0],
                                     formatter_class=argparse.RawDescriptionHelpFormatter,
                                     epilog=__doc__.split("\n\n", 1)[1])
    parser.add_argument("--assets", metavar="DIR", default=os.path.normpath(os.path.join(here, "..", "..", "assets")),
                        help="the project's assets folder (default: the one beside this script)")
    parser.add_argument("sketch", help="the level drawn as text")
    parser.add_argument("out", help="the map to write (.tmx)")
    args = parser.parse_args(argv)
    try:
        copied = build(args.sketch, args.out, args.assets)
    except (SketchError, OSError) as e:
        message = str(e) if isinstance(e, SketchError) else f"{e.filename or ''}: {e.strerror or e}"
        print(f"make_level.py: {message}", file=sys.stderr)
        return 1
    for path in copied:
        print(f"make_level.py: wrote {path} beside the map")
    return 0


if __name__ == "__main__":
    sys.exit(main())
