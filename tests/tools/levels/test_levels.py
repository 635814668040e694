"""The bundled levels and the generator that drafts them: every two maps differ in layout, and the
generator gives the same sketch for a level every time, keeps its pits jumpable and refuses a recipe
it cannot draft with one line naming the level and the section; every level of the recipe files is
bundled as the generator drafts it, unless its recipe says it was edited by hand."""
import glob
import itertools
import os
import re
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
MAPS = os.path.join(ROOT, "assets", "maps")
GENERATE = os.path.join(ROOT, "tools", "levels", "generate.py")
sys.path.insert(0, os.path.dirname(GENERATE))
import generate as generator  # noqa: E402  (the recipes as the generator reads them)

RECIPES = generator.read_all_recipes(generator.recipe_files())
LEVELS = sorted(RECIPES)  # the levels the recipes hold
FLOOR = 12  # the plain ground's top row; rows 12 and 13 are the floor every outdoor course stands on


def solid_cells(tmx):
    """(column, row) of every cell covered by a ground box, and the column where the course ends."""
    root = ET.parse(tmx).getroot()
    cells, course_end = set(), int(root.get("width"))
    for group in root.iter("objectgroup"):
        for o in group.iter("object"):
            x, y, w, h = (round(float(o.get(k, 0)) / 32) for k in ("x", "y", "width", "height"))
            if group.get("name") == "physics":
                cells |= {(c, r) for c in range(x, x + w) for r in range(y, y + h)}
            if any(p.get("value") == "isHiddenBonus" for p in o.iter("property")):
                course_end = x
    return cells, course_end


def layout(tmx):
    """The cells that make a course's shape: the solid ones above the floor and the holes in it.

    The two floor rows are solid nearly everywhere in every level, so comparing them would call any
    two courses alike; what a player meets is what stands on the floor and where it is missing."""
    cells, end = solid_cells(tmx)
    shape = {("solid", c, r) for (c, r) in cells if r < FLOOR and c < end}
    shape |= {("hole", c, r) for c in range(end) for r in (FLOOR, FLOOR + 1) if (c, r) not in cells}
    return shape


def generate(*args, recipes=None, out):
    """The generator over the bundled recipe files, or over the one named."""
    given = ["--recipes", recipes] if recipes else []
    return subprocess.run([sys.executable, GENERATE, *given, "--out", out, *map(str, args)],
                          capture_output=True, text=True)


def platform_chars(path):
    """The characters a sketch's @platform lines declare."""
    return "".join(line.split(":", 1)[1].split()[0] for line in open(path, encoding="utf-8")
                   if line.startswith("@platform:"))


def sketch_rows(path):
    return [line[1:].rstrip("\n") for line in open(path, encoding="utf-8") if line.startswith("|")]


class BundledLayouts(unittest.TestCase):
    def test_no_two_maps_share_more_than_half_their_layout(self):
        maps = {os.path.basename(p): layout(p) for p in glob.glob(os.path.join(MAPS, "level*.tmx"))}
        self.assertGreaterEqual(len(maps), 2)
        for (a, A), (b, B) in itertools.combinations(sorted(maps.items()), 2):
            shared = len(A & B) / max(1, min(len(A), len(B)))
            self.assertLessEqual(shared, 0.5, f"{a} and {b} share {shared:.0%} of their layout cells")

    def test_a_copy_with_only_its_coins_moved_counts_as_the_same_layout(self):
        # The rule looks at ground, not at pickups: level 1 with its coins shifted is still level 1.
        with tempfile.TemporaryDirectory() as tmp:
            text = open(os.path.join(MAPS, "level1.txt"), encoding="utf-8").read()
            moved = "\n".join(("|" + " " + line[1:].replace("o", " ")) if line.startswith("|") else line
                              for line in text.splitlines()) + "\n"
            open(os.path.join(tmp, "copy.txt"), "w", encoding="utf-8").write(moved)
            tool = os.path.join(ROOT, "tools", "levels", "make_level.py")
            r = subprocess.run([sys.executable, tool, os.path.join(tmp, "copy.txt"), os.path.join(tmp, "copy.tmx")],
                               capture_output=True, text=True)
            self.assertEqual(r.returncode, 0, r.stderr)
            A, B = layout(os.path.join(MAPS, "level1.tmx")), layout(os.path.join(tmp, "copy.tmx"))
            # Shifted one column right: shift B back and the two are the same shape.
            B = {(k, c - 1, r) for (k, c, r) in B}
            self.assertGreater(len(A & B) / min(len(A), len(B)), 0.9)


class Generator(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.tmp = self.dir.name

    def tearDown(self):
        self.dir.cleanup()

    def test_the_same_level_number_always_drafts_the_same_sketch(self):
        for run in ("a", "b"):
            os.makedirs(os.path.join(self.tmp, run))
            r = generate(*LEVELS, out=os.path.join(self.tmp, run))
            self.assertEqual(r.returncode, 0, r.stderr)
        for n in LEVELS:
            first = open(os.path.join(self.tmp, "a", f"level{n}.txt"), encoding="utf-8").read()
            second = open(os.path.join(self.tmp, "b", f"level{n}.txt"), encoding="utf-8").read()
            self.assertEqual(first, second, f"level {n}")

    def test_every_recipe_level_is_bundled_as_drafted_unless_its_recipe_says_edited(self):
        drafted = [n for n in LEVELS if not RECIPES[n].get("edited")]
        r = generate(*drafted, "--tmx", out=self.tmp)
        self.assertEqual(r.returncode, 0, r.stderr)
        stale = []
        for n in drafted:
            for ext in ("txt", "tmx"):
                bundled = os.path.join(MAPS, f"level{n}.{ext}")
                made = open(os.path.join(self.tmp, f"level{n}.{ext}"), encoding="utf-8").read()
                if not os.path.isfile(bundled) or open(bundled, encoding="utf-8").read() != made:
                    stale.append(f"level {n}: assets/maps/level{n}.{ext}")
        self.assertEqual(stale, [], "\nnot what the recipe drafts: regenerate with generate.py --tmx N, or mark"
                         " a level edited by hand with 'edited: yes' in its recipe\n" + "\n".join(stale))

    def test_a_level_marked_edited_is_not_drafted_over_its_hand_edits_without_force(self):
        recipes = os.path.join(self.tmp, "recipes.txt")
        open(recipes, "w", encoding="utf-8").write("[level 7]\ntileset: w1\nedited: yes\nsections: flat 8 | goal\n")
        self.assertEqual(generate(7, recipes=recipes, out=self.tmp).returncode, 0)  # no sketch yet: drafted
        sketch = os.path.join(self.tmp, "level7.txt")
        edited = open(sketch, encoding="utf-8").read().replace("\n| @", "\n|o@")
        self.assertIn("|o@", edited)
        open(sketch, "w", encoding="utf-8").write(edited)
        r = generate(7, recipes=recipes, out=self.tmp)
        self.assertEqual(r.returncode, 1)
        self.assertIn("level 7 is marked 'edited: yes'", r.stderr)
        self.assertEqual(open(sketch, encoding="utf-8").read(), edited)
        self.assertEqual(generate(7, "--force", recipes=recipes, out=self.tmp).returncode, 0)
        self.assertNotEqual(open(sketch, encoding="utf-8").read(), edited)

    def test_every_pit_of_the_course_is_a_walking_or_run_up_jump_or_has_a_block_to_land_on(self):
        r = generate(*LEVELS, out=self.tmp)
        self.assertEqual(r.returncode, 0, r.stderr)
        for n in LEVELS:
            rows = sketch_rows(os.path.join(self.tmp, f"level{n}.txt"))
            # A moving platform or a crumbling bridge is something to land on, not ground.
            carriers = platform_chars(os.path.join(self.tmp, f"level{n}.txt")) + ":"
            end = rows[0].find("!") if "!" in rows[0] else len(rows[FLOOR])
            goal = rows[FLOOR - 1].find("F")
            if goal < 0:  # a boss level ends in its arena, without a flag
                goal = len(rows[FLOOR]) + 7
            # A pit is a column with neither floor row; the courtyard from 7 before the pole is dug on purpose.
            hole = " _" + carriers
            floor = "".join(" " if rows[FLOOR][c] in hole and rows[FLOOR + 1][c] in hole else "#"
                            for c in range(goal - 7))
            for m in re.finditer(r" +", floor.rstrip()):
                over = [row[m.start():m.end()] for row in rows[:FLOOR + 1]]
                landing = any(ch in "=#" or ch in carriers for row in over[:FLOOR] for ch in row) or \
                    any(ch in carriers for ch in over[FLOOR])
                # A running jump clears 6 after 10 tiles of flat run-up at the floor's height.
                run_up = all(rows[FLOOR - 1][c] not in "=#Pp" and rows[FLOOR][c] == "#"
                             for c in range(max(0, m.start() - 10), m.start()))
                width = m.end() - m.start()
                self.assertTrue(width <= 4 or landing or (run_up and width <= 6),
                                f"level {n}: a pit {m.end() - m.start()} wide at column {m.start()}")
            if "F" in rows[FLOOR - 1]:
                self.assertLess(goal, end, f"level {n}: the goal stands in the bonus area")

    def test_pits_of_the_lava_world_show_lava_and_still_take_the_player(self):
        recipes = os.path.join(self.tmp, "recipes.txt")
        body = "sections: flat 4 | gaps 2 3 | pillars 2 2 | pit_platform 7 | goal"
        for tileset, bottom in (("w4", "_"), ("w3", " ")):
            with self.subTest(tileset=tileset):
                open(recipes, "w", encoding="utf-8").write(f"[level 7]\ntileset: {tileset}\n{body}\n")
                r = subprocess.run([sys.executable, GENERATE, "--recipes", recipes, "--out", self.tmp, "--tmx", "7"],
                                   capture_output=True, text=True)
                self.assertEqual(r.returncode, 0, r.stderr)
                rows = sketch_rows(os.path.join(self.tmp, "level7.txt"))
                goal = rows[FLOOR - 1].find("F") - 8  # the courtyard before the pole is dug, not a pit
                pits = [c for c in range(goal) if rows[FLOOR][c] not in "#" and rows[FLOOR + 1][c] not in "#"]
                self.assertGreaterEqual(len(pits), 2 * 3 + 2 * 2 + 5, "every pit of the recipe is drawn")
                self.assertEqual({rows[r][c] for c in pits for r in (FLOOR, FLOOR + 1)}, {bottom})
                # The map has no ground there: the lava is scenery over a pit the player falls through.
                cells, _ = solid_cells(os.path.join(self.tmp, "level7.tmx"))
                self.assertEqual([c for c in pits if (c, FLOOR) in cells or (c, FLOOR + 1) in cells], [])

    def test_a_flier_over_a_running_gap_hangs_over_the_pit_out_of_a_standing_jump(self):
        recipes = os.path.join(self.tmp, "recipes.txt")
        open(recipes, "w", encoding="utf-8").write("[level 7]\ntileset: w4\nsections: flat 4 | run_gap 6 vbird | goal\n")
        r = generate(7, recipes=recipes, out=self.tmp)
        self.assertEqual(r.returncode, 0, r.stderr)
        text = open(os.path.join(self.tmp, "level7.txt"), encoding="utf-8").read()
        self.assertIn("@enemy: V vbird", text)
        rows = sketch_rows(os.path.join(self.tmp, "level7.txt"))
        found = [(r, c) for r, row in enumerate(rows) for c, ch in enumerate(row) if ch == "V"]
        self.assertEqual(len(found), 1, found)
        row, col = found[0]
        pit = [c for c in range(len(rows[FLOOR])) if rows[FLOOR][c] == "_"]
        self.assertEqual(len(pit), 6)
        self.assertIn(col, pit[2:4], "over the middle of the pit")
        self.assertLessEqual(row, FLOOR - 7, "out of reach of a jump from a standstill")

    def test_a_boss_waits_where_its_moves_keep_it_in_its_arena_and_in_stomping_reach(self):
        # The swoop as the game flies it, in tiles from where the boss hangs: left and down (y down).
        swoop = [(0, 0), (-1.5625, 3.125), (-3.125, 6.25), (-6.25, 9.375), (-10.9375, 10.9375),
                 (-15.625, 9.375), (-18.75, 6.25), (-20.3125, 3.125), (-21.875, 0)]
        recipes = os.path.join(self.tmp, "recipes.txt")
        for boss, swoops in ((1, False), (2, False), (5, True), (6, True), (7, True), (8, False)):
            with self.subTest(boss=boss):
                open(recipes, "w", encoding="utf-8").write(
                    f"[level 7]\ntileset: castle\nsections: flat 6 | lava 3 | flat 4 | boss {boss}\n")
                r = generate(7, recipes=recipes, out=self.tmp)
                self.assertEqual(r.returncode, 0, r.stderr)
                rows = sketch_rows(os.path.join(self.tmp, "level7.txt"))
                (row, col), = [(r, c) for r, line in enumerate(rows) for c, ch in enumerate(line) if ch == "K"]
                door = rows[FLOOR - 1].rfind("C")
                wall = min(c for c in range(door, len(rows[0])) if rows[0][c] == "#")
                feet_x, feet_y = col + 0.5, row + 1.0
                path = [(feet_x + dx, feet_y + dy) for dx, dy in swoop] if swoops else [(feet_x, feet_y)]
                for x, y in path:
                    self.assertTrue(door < x < wall, f"boss {boss} leaves its arena at x {x}")
                    self.assertEqual(rows[FLOOR][int(x)], "#", f"boss {boss} passes over a hole at x {x}")
                    self.assertLessEqual(y, FLOOR, f"boss {boss} sinks into the floor at x {x}")
                lowest = max(y for _, y in path)
                self.assertGreater(lowest, FLOOR - 0.5, f"boss {boss}: out of stomping reach at its lowest")
                if swoops:  # between swoops it hangs out of reach: a held jump lifts the head about 8 tiles
                    self.assertGreater(FLOOR - feet_y, 8, f"boss {boss} can be hit while it waits")

    def test_a_recipe_it_cannot_draft_is_refused_with_one_line(self):
        cases = [
            ("sections: flat 4 | spiral 3 | goal", "unknown section 'spiral'"),
            ("sections: flat 4 | gaps 1", "must end with goal"),
            ("sections: flat 4 | gaps two 3 | goal", "section gaps two 3: expected a number"),
            ("sections: pipe_bonus | flat 4 | goal", "needs a pipes section after it"),
            ("sections: enemies 2 dragon | goal", "unknown enemy kind 'dragon'"),
            ("sections: platform spinning 8 | goal", "section platform spinning 8: unknown platform kind 'spinning'"),
            ("sections: platform horizontal wide | goal", "section platform horizontal wide: expected a number"),
            ("sections: " + " | ".join(f"platform horizontal {w}" for w in range(6, 11)) + " | goal",
             "section platform horizontal 10: more than 4 travels of horizontal platforms in one level"),
            ("sections: run_gap 6 snail | goal", "section run_gap 6 snail: unknown flier 'snail'"),
            ("colour: blue", "unknown key 'colour'"),
            ("edited: maybe\nsections: flat 4 | goal", "edited: expected yes or no"),
        ]
        for body, message in cases:
            with self.subTest(body=body):
                recipes = os.path.join(self.tmp, "recipes.txt")
                open(recipes, "w", encoding="utf-8").write(f"[level 7]\ntileset: w1\n{body}\n")
                r = generate(7, recipes=recipes, out=self.tmp)
                self.assertEqual(r.returncode, 1)
                self.assertIn(message, r.stderr)
                self.assertEqual(len(r.stderr.strip().splitlines()), 1, r.stderr)
                self.assertFalse(os.path.exists(os.path.join(self.tmp, "level7.txt")))


if __name__ == "__main__":
    unittest.main()
