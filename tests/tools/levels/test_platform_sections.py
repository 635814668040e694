"""The generator's platform, trampoline and crumbling-block sections, drafted, built by the game and
played through by the autoplay bot: each section's pit is crossed on what it puts there."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
GENERATE = os.path.join(ROOT, "tools", "levels", "generate.py")
GAME = os.environ.get("HOPLANDS_BINARY", "")
FLOOR = 12

# Section -> the slot the game builds for it and how many.
SECTIONS = [
    ("platform horizontal", "horizontalPlatofrmPrefab", 1),
    ("platform vertical", "verticalPlatofrmPrefab", 1),
    ("platform zigzag", "zigZagPlatofrmPrefab", 1),
    ("platform gravity", "gravityPlatofrmPrefab", 2),
    ("platform vertical_multiple 13", "verticalMultiplePlatofrmPrefab", 2),
    ("platform motor", "jointPlatofrmPrefab", 1),
    ("platform motor_big", "quadPlatofrmPrefab", 1),
    ("spring", "trampolinePrefab", 1),
    ("crumble", "standBlockPrefab_Map1", 6),
]


def draft(tmp, sections, level=3):
    recipes = os.path.join(tmp, "recipes.txt")
    with open(recipes, "w", encoding="utf-8") as f:
        f.write(f"[level {level}]\ntileset: w1\nsections: {sections}\n")
    return subprocess.run([sys.executable, GENERATE, "--recipes", recipes, "--out", tmp, "--tmx", str(level)],
                          capture_output=True, text=True)


def rows_of(path):
    with open(path, encoding="utf-8") as f:
        return [line[1:].rstrip("\n") for line in f if line.startswith("|")]


class PlatformSections(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.tmp = self.dir.name

    def tearDown(self):
        self.dir.cleanup()

    def test_a_level_of_every_section_needs_them_to_cross_and_names_each_platform_once(self):
        r = draft(self.tmp, "flat 6 | platform horizontal 8 | platform horizontal 11 | platform vertical | "
                            "platform zigzag | platform gravity | platform vertical_multiple | platform motor | "
                            "platform motor_big | spring | crumble | goal")
        self.assertEqual(r.returncode, 0, r.stderr)
        with open(os.path.join(self.tmp, "level3.txt"), encoding="utf-8") as f:
            text = f.read()
        declared = [line for line in text.splitlines() if line.startswith("@platform:")]
        # Two horizontal travels take two characters; every kind is declared once.
        self.assertEqual(declared, ["@platform: 1 horizontal 5", "@platform: 2 vertical", "@platform: 3 zigzag",
                                    "@platform: 4 gravity", "@platform: 5 vertical_multiple",
                                    "@platform: 6 motor", "@platform: 7 motor_big", "@platform: 8 horizontal 8"])
        rows = rows_of(os.path.join(self.tmp, "level3.txt"))
        floor = "".join("#" if rows[FLOOR][c] == "#" else " " for c in range(len(rows[FLOOR])))
        pits = [len(p) for p in floor.split("#") if p][:-1]  # the last is the goal's courtyard
        # Each pit (the spring's wall has none) is wider than the widest walking jump: the platform,
        # the bridge or nothing.
        self.assertEqual(len(pits), 10 - 1, pits)
        self.assertTrue(all(w > 4 for w in pits), pits)

    @unittest.skipUnless(GAME, "HOPLANDS_BINARY names the game")
    def test_the_game_builds_each_section_and_the_bot_finishes_it(self):
        bots = []
        for i, (section, slot, count) in enumerate(SECTIONS):
            out = os.path.join(self.tmp, str(i))
            os.makedirs(out)
            r = draft(out, f"flat 6 | {section} | goal")
            self.assertEqual(r.returncode, 0, r.stderr)
            tmx = os.path.join(out, "level3.tmx")
            check = subprocess.run([GAME, "--data-dir", os.path.join(out, "data"), "--check-map", tmx, "--level", "3"],
                                   capture_output=True, text=True)
            self.assertEqual(check.returncode, 0, check.stdout + check.stderr)
            answer = json.loads(check.stdout)
            with self.subTest(section):
                self.assertEqual(answer["warnings"], [])
                self.assertEqual(answer["created"].get(slot), count)
            bots.append((section, subprocess.Popen(
                [GAME, "--data-dir", os.path.join(out, "data"), "--bot", "--level", "3", "--map", tmx,
                 "--bot-budget", "1500000"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)))
        for section, bot in bots:
            line = bot.communicate(timeout=600)[0].strip().splitlines()[-1]
            with self.subTest(section):
                self.assertTrue(json.loads(line)["finished"], line)


if __name__ == "__main__":
    unittest.main()
