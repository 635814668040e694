"""The level sketch tool as a designer runs it: from any folder, into any folder, and refusing
sketches it cannot turn into a level with one line that says where."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
TOOL = os.path.join(ROOT, "tools", "levels", "make_level.py")
LEVEL1 = os.path.join(ROOT, "assets", "maps", "level1")
GAME = os.environ.get("HOPLANDS_BINARY", "")


def make(*args, cwd):
    return subprocess.run([sys.executable, TOOL, *args], cwd=cwd, capture_output=True, text=True)


class MakeLevel(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.tmp = self.dir.name

    def tearDown(self):
        self.dir.cleanup()

    def sketch(self, text, name="level.txt"):
        with open(os.path.join(self.tmp, name), "w", encoding="utf-8") as f:
            f.write(text)
        return name

    def test_the_first_level_comes_out_as_bundled_from_another_folder(self):
        # Relative paths from a folder far from the script; the map lands in a folder of its own.
        r = make(LEVEL1 + ".txt", os.path.join("out", "level1.tmx"), cwd=self.tmp)
        self.assertEqual(r.returncode, 0, r.stderr)
        with open(os.path.join(self.tmp, "out", "level1.tmx"), encoding="utf-8") as made, \
                open(LEVEL1 + ".tmx", encoding="utf-8") as bundled:
            self.assertEqual(made.read(), bundled.read())
        # The tile sets it names are written beside it, pictures included.
        for f in ("w1.tsx", "w1.png", "under.tsx", "under.png"):
            self.assertTrue(os.path.isfile(os.path.join(self.tmp, "out", "tilesets", f)), f)
        # Running again leaves identical copies alone and says nothing.
        again = make(LEVEL1 + ".txt", os.path.join("out", "level1.tmx"), cwd=self.tmp)
        self.assertEqual((again.returncode, again.stdout, again.stderr), (0, "", ""))

    @unittest.skipUnless(GAME, "HOPLANDS_BINARY names the game")
    def test_the_game_plays_a_map_made_anywhere_with_every_tile_drawn(self):
        name = self.sketch("@tileset: w2\n|          \n|  @   o F \n|##########\n")
        self.assertEqual(make(name, "made.tmx", cwd=self.tmp).returncode, 0)
        r = subprocess.run([GAME, "--data-dir", os.path.join(self.tmp, "data"), "--check-map",
                            os.path.join(self.tmp, "made.tmx")], capture_output=True, text=True)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        answer = json.loads(r.stdout)
        # No missing tile set picture; the tiny sketch's goal has no room for its castle, and says so.
        self.assertEqual([w for w in answer["warnings"] if "castle" not in w], [])
        self.assertTrue(any("castle door" in w for w in answer["warnings"]), answer["warnings"])
        self.assertEqual(answer["player"], [2.5, 5.0])
        self.assertEqual(answer["tileLayers"]["ground"]["filled"], 10)
        self.assertEqual(answer["created"]["coinPrefab"], 1)

    def test_a_sketch_names_its_own_enemy_characters(self):
        name = self.sketch("@enemy: y bee\n@enemy: k octopus\n@enemy: K skeleton 3\n|  y \n|@ Kk\n|####\n")
        r = make(name, "m.tmx", cwd=self.tmp)
        self.assertEqual(r.returncode, 0, r.stderr)
        with open(os.path.join(self.tmp, "m.tmx"), encoding="utf-8") as f:
            text = f.read()
        layer = text[text.index('<objectgroup id="') :]
        layer = layer[layer.index('name="enemies"') :]
        layer = layer[: layer.index("</objectgroup>")]
        # Feet on the bottom of the cell, like the snail's and the turtle's.
        self.assertIn('x="80" y="32"', layer)
        self.assertIn('value="bee"', layer)
        self.assertIn('x="112" y="64"', layer)
        self.assertIn('value="octopus"', layer)
        # A third word is the enemy's number: the boss of the kind.
        self.assertIn('<property name="1" value="skeleton"/>\n    <property name="2" value="3"/>', layer)

    def test_lava_is_drawn_in_a_pit_and_behind_a_fireball_but_is_not_ground(self):
        import xml.etree.ElementTree as ET
        name = self.sketch("@tileset: castle\n@enemy: r fireball\n|@    \n|##_r_#\n|##___#\n")
        r = make(name, "m.tmx", cwd=self.tmp)
        self.assertEqual(r.returncode, 0, r.stderr)
        root = ET.parse(os.path.join(self.tmp, "m.tmx")).getroot()
        decor = root.find("layer[@name='decor']/data").text.replace("\n", "").split(",")
        ids = [int(v) for v in decor]
        ts = os.path.join(ROOT, "assets", "art", "tilesets", "castle.txt")
        names = [l.strip() for l in open(ts, encoding="utf-8") if l.strip() and not l.startswith("#")]
        top, body = names.index("tile_lava_top_0") + 1, names.index("tile_lava") + 1
        self.assertEqual(ids[6 * 1 + 2: 6 * 1 + 5], [top, top, top])  # the fireball's cell too
        self.assertEqual(ids[6 * 2 + 2: 6 * 2 + 5], [body, body, body])
        boxes = root.findall("objectgroup[@name='physics']/object")
        self.assertTrue(all(not (64 <= float(b.get("x")) < 160) for b in boxes if float(b.get("x")) > 0))

    def test_the_assets_folder_can_be_named(self):
        name = self.sketch("|@ \n|##\n")
        r = make("--assets", os.path.join(ROOT, "assets"), name, "m.tmx", cwd=self.tmp)
        self.assertEqual(r.returncode, 0, r.stderr)
        r = make("--assets", self.tmp, name, "m2.tmx", cwd=self.tmp)
        self.assertEqual(r.returncode, 1)
        self.assertIn("is not the assets folder", r.stderr)

    def test_sketches_that_cannot_become_a_level_are_refused_in_one_line(self):
        cases = [
            ("no player start", "|    \n|####\n", ["level.txt", "no player start"]),
            ("unknown character", "; a comment\n|  @ \n| Q  \n|####\n",
             ["level.txt: line 3", "row 2, column 2", "'Q'"]),
            ("unknown tile set", "@tileset: w9\n|@ \n|##\n", ["unknown @tileset 'w9'", "w1"]),
            ("unknown bonus tile set", "@bonus_tileset: lava\n|@ \n|##\n", ["unknown @bonus_tileset 'lava'"]),
            ("unknown bonus kind", "@bonus: sky\n|@ \n|##\n", ["unknown @bonus 'sky'", "under"]),
            ("unknown setting", "@tilset: w1\n|@ \n|##\n", ["line 1", "unknown setting @tilset"]),
            ("setting after the rows", "|@ \n@tileset: w2\n|##\n", ["line 2", "before the map rows"]),
            ("stray line", "|@ \nground here\n|##\n", ["line 2", "expected a map row"]),
            ("no rows", "@tileset: w1\n", ["no map rows"]),
            ("enemy on a legend character", "@enemy: s bee\n|@ \n|##\n", ["line 1", "@enemy cannot take 's'"]),
            ("enemy without a kind", "@enemy: y\n|@ \n|##\n", ["line 1", "one character and a kind"]),
            ("one character, two kinds", "@enemy: y bee\n@enemy: y frog\n|@y\n|##\n",
             ["line 2", "already 'bee'"]),
            ("unknown platform kind", "@platform: 1 spinning\n|@ \n|##\n", ["line 1", "unknown platform kind 'spinning'"]),
            ("horizontal without travel", "@platform: 1 horizontal\n|@ \n|##\n", ["line 1", "travel of 1 to 40"]),
            ("travel not a number", "@platform: 1 horizontal six\n|@ \n|##\n", ["travel of 1 to 40", "'six'"]),
            ("travel of nothing", "@platform: 1 horizontal 0\n|@ \n|##\n", ["travel of 1 to 40", "'0'"]),
            ("travel too long", "@platform: 1 horizontal 41\n|@ \n|##\n", ["travel of 1 to 40", "'41'"]),
            ("travel the game does not read", "@platform: 2 vertical 5\n|@ \n|##\n", ["vertical platform takes no travel"]),
            ("platform on a legend character", "@platform: T gravity\n|@ \n|##\n", ["@platform cannot take 'T'"]),
            ("platform on an enemy's character", "@enemy: y bee\n@platform: y gravity\n|@ \n|##\n",
             ["line 2", "@platform cannot take 'y'", "already 'bee'"]),
            ("enemy on a platform's character", "@platform: y gravity\n@enemy: y bee\n|@ \n|##\n",
             ["line 2", "@enemy cannot take 'y'", "gravity platform"]),
            ("one character, two platforms", "@platform: 1 horizontal 4\n@platform: 1 horizontal 6\n|@ \n|##\n",
             ["line 2", "already a horizontal platform"]),
            ("piece cut short", "@platform: 1 horizontal 4\n|@ 11  \n|######\n",
             ["line 2, column 3", "3 characters wide (111)", "run of '1' is 2"]),
            ("two hubs side by side", "@platform: 7 motor_big\n|@ 77 \n|#####\n", ["column 3", "one '7'"]),
        ]
        for what, text, pieces in cases:
            with self.subTest(what):
                name = self.sketch(text)
                r = make(name, "refused.tmx", cwd=self.tmp)
                self.assertEqual(r.returncode, 1, r.stderr)
                self.assertNotIn("Traceback", r.stderr)
                lines = r.stderr.strip().splitlines()
                self.assertEqual(len(lines), 1, r.stderr)
                self.assertTrue(lines[0].startswith("make_level.py: "), lines[0])
                for p in pieces:
                    self.assertIn(p, lines[0])
                self.assertFalse(os.path.exists(os.path.join(self.tmp, "refused.tmx")))
                self.assertFalse(os.path.exists(os.path.join(self.tmp, "tilesets")))

    def test_a_sketch_that_is_not_there_or_not_text_is_one_line_too(self):
        with open(os.path.join(self.tmp, "binary.txt"), "wb") as f:
            f.write(b"|@\xff\xfe\n")
        for name, says in (("missing.txt", "cannot read the sketch missing.txt"),
                           ("binary.txt", "cannot read the sketch binary.txt"),
                           (".", "cannot read the sketch .")):
            with self.subTest(name):
                r = make(name, "x.tmx", cwd=self.tmp)
                self.assertEqual(r.returncode, 1)
                self.assertEqual(len(r.stderr.strip().splitlines()), 1, r.stderr)
                self.assertIn(says, r.stderr)

    def test_platforms_trampolines_and_crumbling_blocks_land_in_the_layers_the_game_reads(self):
        # Pieces by their middle with their top on the top of the cell; pivots and hubs in the middle
        # of theirs; the trampoline on its foot; the travel only where the game reads one.
        name = self.sketch("@platform: 1 horizontal 6\n@platform: 8 horizontal 2\n@platform: 2 vertical\n"
                           "@platform: 3 zigzag\n@platform: 4 gravity\n@platform: 5 vertical_multiple\n"
                           "@platform: 6 motor\n@platform: 7 motor_big\n"
                           "|  6     7        \n"
                           "|111111 888  55   \n"
                           "|@ 222 3344 T ::: \n"
                           "|#################\n")
        r = make(name, "m.tmx", cwd=self.tmp)
        self.assertEqual(r.returncode, 0, r.stderr)
        import xml.etree.ElementTree as ET
        root = ET.parse(os.path.join(self.tmp, "m.tmx")).getroot()
        got = {}
        for g in root.iter("objectgroup"):
            for o in g.iter("object"):
                props = {p.get("name"): p.get("value") for p in o.iter("property")}
                got.setdefault(g.get("name"), []).append((float(o.get("x")) / 32, float(o.get("y")) / 32, props))
        cases = [
            ("platform_horizontal", [(1.5, 1.25, {"1": "6"}), (4.5, 1.25, {"1": "6"}), (8.5, 1.25, {"1": "2"})]),
            ("platform_vertical", [(3.5, 2.25, {})]),
            ("platform_zigzag", [(7, 2.25, {})]),
            ("platform_gravity", [(9, 2.25, {})]),
            ("platform_vertical_multiple", [(13, 1.25, {})]),
            ("platform_motor", [(2.5, 0.5, {})]),
            ("platform_motor_big", [(8.5, 0.5, {})]),
            ("trampoline", [(11.5, 3, {})]),
            ("stand_destroy_blocks", [(13.5, 2.5, {}), (14.5, 2.5, {}), (15.5, 2.5, {})]),
        ]
        for layer, objects in cases:
            with self.subTest(layer):
                self.assertEqual(sorted(got.get(layer, []), key=lambda o: o[:2]), objects)
        # None of them is ground: the physics layer holds the floor alone.
        self.assertEqual(len(got["physics"]), 1)

    @unittest.skipUnless(GAME, "HOPLANDS_BINARY names the game")
    def test_the_game_builds_every_platform_kind_a_sketch_draws(self):
        name = self.sketch("@platform: 1 horizontal 5\n@platform: 2 vertical\n@platform: 3 zigzag\n"
                           "@platform: 4 gravity\n@platform: 5 vertical_multiple\n@platform: 6 motor\n"
                           "@platform: 7 motor_big\n"
                           + "|\n" * 6 +
                           "|                          7             \n"
                           "|                                        \n"
                           "|                 6                      \n"
                           "|                                        \n"
                           "|                                   55   \n"
                           "|@  T 111  222  33 44  ::                \n"
                           "|#####         ####  ##  ################\n"
                           "|#####         ####  ##  ################\n")
        self.assertEqual(make(name, "made.tmx", cwd=self.tmp).returncode, 0)
        r = subprocess.run([GAME, "--data-dir", os.path.join(self.tmp, "data"), "--check-map",
                            os.path.join(self.tmp, "made.tmx"), "--level", "3"], capture_output=True, text=True)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        answer = json.loads(r.stdout)
        self.assertEqual(answer["warnings"], [])
        created = answer["created"]
        for slot, n in (("horizontalPlatofrmPrefab", 1), ("verticalPlatofrmPrefab", 1), ("zigZagPlatofrmPrefab", 1),
                        ("gravityPlatofrmPrefab", 1), ("verticalMultiplePlatofrmPrefab", 1),
                        ("jointPlatofrmPrefab", 1), ("quadPlatofrmPrefab", 1), ("trampolinePrefab", 1),
                        ("standBlockPrefab_Map1", 2)):
            self.assertEqual(created.get(slot), n, slot)

    @unittest.skipUnless(GAME, "HOPLANDS_BINARY names the game")
    def test_a_player_drawn_on_a_platform_is_carried_by_it(self):
        # The player stands on the piece (or hangs under the pivot or the hub) over a pit and
        # presses nothing: where the piece lands decides whether the ride happens or the fall.
        floor = "|##" + " " * 40 + "#" * 12 + "\n"
        cases = [  # declaration, rows above the floor, the axis the ride moves along and how far at least
            ("1 horizontal 8", ["    @", "   111"], 0, 6),
            ("2 vertical", ["    @", "   222"], 1, 10),
            ("3 zigzag", ["  @", "    33"], 0, 3.5),
            ("6 motor", ["    6", "", "    @"], 0, 4),
            ("7 motor_big", ["          7", "", "", "", "", ""], 1, 10),
        ]
        for decl, rows, axis, reach in cases:
            with self.subTest(decl):
                rows = [""] * (12 - len(rows)) + rows
                if decl.startswith("7"):  # on the hub's lowest piece, a tile and a half under the floor's top
                    rows.append("##" + " " * 8 + "@" + " " * 31 + "#" * 12)
                body = "".join("|" + r + "\n" for r in rows) + floor * (14 - len(rows))
                name = self.sketch(f"@platform: {decl}\n" + body)
                self.assertEqual(make(name, "ride.tmx", cwd=self.tmp).returncode, 0)
                trace = os.path.join(self.tmp, "ride.csv")
                r = subprocess.run([GAME, "--headless", "--data-dir", os.path.join(self.tmp, "data"), "--level", "43",
                                    "--map", os.path.join(self.tmp, "ride.tmx"), "--frames", "360", "--trace", trace],
                                   capture_output=True, text=True)
                self.assertEqual(r.returncode, 0, r.stderr[-500:])
                with open(trace, encoding="utf-8") as f:
                    steps = [line.split(",") for line in f.read().splitlines()[1:]]
                where = [(float(st[2]), float(st[3])) for st in steps]
                self.assertGreater(min(y for _, y in where), -6.6, "the player fell into the pit")
                moved = max(p[axis] for p in where) - min(p[axis] for p in where)
                self.assertGreater(moved, reach)
                self.assertGreater(sum(st[6] == "1" for st in steps) / len(steps), 0.9, "the feet left the piece")
                if not decl.startswith("7"):  # drawn right on its piece, the player does not drop onto it
                    self.assertEqual([st[6] for st in steps[2:6]], ["1"] * 4, "the player dropped onto the piece")

    def test_the_bonus_markers_land_where_the_player_uses_them(self):
        # Pipes in and out by their mouths, the clouds' exit as one area per run, the balloon block.
        name = self.sketch("@bonus: cloud\n"
                           "|    !  v     \n"
                           "| >   *       \n"
                           "| Pp      < %%\n"
                           "|@PpL   EePp%%\n"
                           "|#############\n")
        self.assertEqual(make(name, "m.tmx", cwd=self.tmp).returncode, 0)
        import xml.etree.ElementTree as ET
        layer = ET.parse(os.path.join(self.tmp, "m.tmx")).getroot().find("objectgroup[@name='hidden_bonus_level']")
        got = sorted((o.find("properties/property[@name='1']").get("value"), float(o.get("x")) / 32,
                      float(o.get("y")) / 32, float(o.get("width", 0)) / 32) for o in layer)
        self.assertEqual(got, [("clouds_exit", 11, 2, 2), ("clouds_exit", 11, 3, 2), ("clouds_finish", 5.5, 1.5, 0),
                               ("enter", 8, 3, 0), ("exit", 10, 3, 0), ("fall", 7.5, 0.5, 0),
                               ("isHiddenBonus", 4, 0, 0), ("spawn", 2, 2, 0)])
        blocks = ET.parse(os.path.join(self.tmp, "m.tmx")).getroot().find("objectgroup[@name='bonus_blocks']")
        self.assertEqual([o.find("properties/property").get("value") for o in blocks], ["baloon"])


if __name__ == "__main__":
    unittest.main()
