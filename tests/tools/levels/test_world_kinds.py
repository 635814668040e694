"""Each world's maps hold everything the team's table gives that world at least once, and the check
that says so looks where the table means: traps in the castles, sea creatures inside a water area."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
TOOL = os.path.join(ROOT, "tools", "levels", "world_kinds.py")
sys.path.insert(0, os.path.dirname(TOOL))
import world_kinds  # noqa: E402


def write(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def tiny_map(layers):
    """A map holding only object layers: {layer: [(x in tiles, {property: value}), ...]}."""
    groups = []
    for name, objects in layers.items():
        objs = "".join(
            f'<object x="{x * 32}" y="352"><properties>'
            + "".join(f'<property name="{k}" value="{v}"/>' for k, v in props.items())
            + "</properties></object>" for x, props in objects)
        groups.append(f'<objectgroup name="{name}">{objs}</objectgroup>')
    return f'<?xml version="1.0"?><map width="80" height="14">{"".join(groups)}</map>'


class BundledWorlds(unittest.TestCase):
    def test_every_world_holds_each_entry_of_the_team_table(self):
        lacking = world_kinds.missing(world_kinds.read_table(world_kinds.TABLE), world_kinds.MAPS)
        self.assertEqual(lacking, {}, "\nstill missing:\n" + world_kinds.describe(lacking))


class Check(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.tmp = self.dir.name

    def tearDown(self):
        self.dir.cleanup()

    def run_tool(self, table):
        write(os.path.join(self.tmp, "table.txt"), table)
        return subprocess.run([sys.executable, TOOL, "--table", os.path.join(self.tmp, "table.txt"),
                               "--maps", self.tmp], capture_output=True, text=True)

    def test_names_every_missing_entry_of_every_world_in_one_answer(self):
        # Level 3 has a saw out on its course and a crab before its water area; only level 10's saw is
        # a castle's, only the octopus past the marker swims in the water area.
        write(os.path.join(self.tmp, "level3.tmx"), tiny_map({
            "enemies": [(5, {"1": "saw"}), (10, {"1": "crab"}), (60, {"1": "octopus"}),
                        (20, {"1": "skeleton", "2": "2"})],
            "hidden_bonus_level": [(50, {"1": "isHiddenBonus", "2": "water"})],
            "platform_zigzag": [(30, {})],
            "trampoline": [],
        }))
        write(os.path.join(self.tmp, "level10.tmx"), tiny_map({"enemies": [(5, {"1": "chain"})],
                                                               "stand_destroy_blocks": [(8, {})]}))
        write(os.path.join(self.tmp, "level25.tmx"), tiny_map({"enemies": [(5, {"1": "saw"})]}))
        r = self.run_tool("[world 1]\nenemies: saw crab\ncastle traps: chain saw\nwater enemies: crab octopus\n"
                          "bosses: 2 8\nplatforms: zigzag gravity\nblocks: trampoline stand_destroy\n"
                          "castle blocks: stand_destroy\nbonus areas: water under\n"
                          "[world 2]\nenemies: saw\ncastle traps: saw\nbosses: any\n"
                          "[world 3]\nenemies: snail\n")
        self.assertEqual(r.returncode, 1, r.stderr)
        self.assertEqual(r.stdout.splitlines(), [
            "world 1: castle traps: saw; water enemies: crab; bosses: 8; platforms: gravity;"
            " blocks: trampoline; bonus areas: under",
            "world 2: castle traps: saw; bosses: any",
            "world 3: enemies: snail",
        ])

    def test_a_table_or_map_it_cannot_read_is_refused_with_one_line(self):
        write(os.path.join(self.tmp, "level2.tmx"), tiny_map({}))
        cases = [
            ("[world 1]\ncolours: red\n", "line 2: unknown entry 'colours'"),
            ("[world 1]\nplatforms: helical\n", "platforms: unknown 'helical'"),
            ("[world 1]\nbosses: big\n", "bosses: 'big' is neither a boss number nor any"),
            ("enemies: snail\n", "line 1: expected [world N]"),
        ]
        for table, says in cases:
            with self.subTest(table=table):
                r = self.run_tool(table)
                self.assertEqual(r.returncode, 2)
                self.assertIn(says, r.stderr)
                self.assertEqual(len(r.stderr.strip().splitlines()), 1, r.stderr)
        write(os.path.join(self.tmp, "level4.tmx"), "<map><objectgroup")
        r = self.run_tool("[world 1]\nenemies: snail\n")
        self.assertEqual(r.returncode, 2)
        self.assertIn("level4.tmx: not a readable map", r.stderr)


if __name__ == "__main__":
    unittest.main()
