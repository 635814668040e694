"""The generator's bonus areas and secrets as the game builds them: each bonus kind has its way in
on the course, its room to the right of the goal and a way back that lands ahead of the way in; a
balloon trip and a hidden block played through the real game."""
import json
import os
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
GENERATE = os.path.join(ROOT, "tools", "levels", "generate.py")
GAME = os.environ.get("HOPLANDS_BINARY", "")


def draft(tmp, sections, tileset="w2", level=7):
    """The map generate.py drafts for one recipe line; its path."""
    recipes = os.path.join(tmp, "recipes.txt")
    with open(recipes, "w", encoding="utf-8") as f:
        f.write(f"[level {level}]\ntileset: {tileset}\nsections: {sections}\n")
    r = subprocess.run([sys.executable, GENERATE, "--recipes", recipes, "--out", tmp, "--tmx", str(level)],
                       capture_output=True, text=True)
    if r.returncode:
        raise AssertionError(r.stderr)
    return os.path.join(tmp, f"level{level}.tmx")


def markers(tmx):
    """Everything a bonus trip uses, in tiles: {name: [(x, y), ...]}."""
    root = ET.parse(tmx).getroot()
    found = {}
    for group in root.iter("objectgroup"):
        for o in group.iter("object"):
            props = {p.get("name"): p.get("value") for p in o.iter("property")}
            x, y = float(o.get("x")) / 32, float(o.get("y")) / 32
            name = group.get("name")
            if name == "hidden_bonus_level":
                key = props["1"] if props["1"] != "isHiddenBonus" else "area " + props["2"]
            elif name in ("enemies", "bonus_blocks", "hidden_blocks"):
                key = f"{name} {props['1']}"
            else:
                key = name
            found.setdefault(key, []).append((x, y))
    return found


def play(tmx, level, frames, events, tmp):
    """Plays the map with keys pressed at seconds after the level starts; the state at the end."""
    # The level starts 96 frames in (loading and "Get Ready"); keys are read from a little after.
    script = os.path.join(tmp, "keys.txt")
    with open(script, "w", encoding="utf-8") as f:
        for t, key, how in events:
            f.write(f"{int(96 + t * 60)} {key} {how}\n")
    state = os.path.join(tmp, "state.json")
    r = subprocess.run([GAME, "--headless", "--level", str(level), "--map", tmx, "--script", script,
                        "--frames", str(frames), "--data-dir", os.path.join(tmp, "data"), "--dump-state", state],
                       capture_output=True, text=True)
    if r.returncode:
        raise AssertionError(r.stdout + r.stderr)
    with open(state, encoding="utf-8") as f:
        return json.load(f)


class BonusAreas(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.tmp = self.dir.name

    def tearDown(self):
        self.dir.cleanup()

    def test_each_kind_has_its_way_in_its_room_and_a_way_back_ahead_of_the_way_in(self):
        # section, area kind, the way in, the way out in the room, where the player comes back
        cases = [
            ("pipe_bonus", "under", "enter", "exit", "spawn"),
            ("pipe_bonus water", "water", "enter", "exit", "spawn"),
            ("balloon_bonus", "cloud", "bonus_blocks baloon", "clouds_exit", "clouds_finish"),
        ]
        for section, kind, way_in, way_out, back in cases:
            with self.subTest(section):
                tmx = draft(self.tmp, f"flat 8 | {section} | flat 6 | pipes 2 | goal")
                m = markers(tmx)
                (area_x, _), = m[f"area {kind}"]
                (goal_x, _), = m["finish"]
                (in_x, _), = m[way_in]
                (back_x, _), = m[back]
                self.assertLess(in_x, back_x, "the way back lands ahead of the way in")
                self.assertLess(back_x, goal_x)
                self.assertTrue(all(x > area_x for x, _ in m[way_out] + m["fall"]), m)
                self.assertEqual([k for k in m if k.startswith("area ")], [f"area {kind}"])
                if kind == "water":
                    sea = {k.split()[1] for k in m if k.startswith("enemies ")
                           and all(x > area_x for x, _ in m[k])}
                    self.assertEqual(sea, {"sea_fish", "crab", "octopus", "sea_bomb"})
                if GAME:
                    r = subprocess.run([GAME, "--data-dir", os.path.join(self.tmp, "data"), "--check-map", tmx,
                                        "--level", "22"], capture_output=True, text=True)
                    self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
                    self.assertEqual(json.loads(r.stdout)["warnings"], [])

    def test_a_level_takes_one_bonus_area_and_known_kinds_only(self):
        cases = [
            ("flat 4 | balloon_bonus | pipe_bonus | pipes 2 | goal", "already has a cloud one"),
            ("flat 4 | pipe_bonus lava | pipes 2 | goal", "unknown pipe bonus area 'lava'"),
            ("flat 4 | trap spikes 2 | goal", "unknown trap 'spikes'"),
            ("flat 4 | fliers 2 snail | goal", "unknown flier 'snail'"),
            ("flat 4 | two_path 3 dragon | goal", "unknown enemy kind 'dragon'"),
            ("flat 4 | hidden 2 wide | goal", "hidden takes a count and maybe 'apart', not 'wide'"),
        ]
        for sections, message in cases:
            with self.subTest(sections):
                with self.assertRaises(AssertionError) as refused:
                    draft(self.tmp, sections)
                self.assertIn(message, str(refused.exception))
                self.assertEqual(len(str(refused.exception).strip().splitlines()), 1)


@unittest.skipUnless(GAME, "HOPLANDS_BINARY names the game")
class PlayedThrough(unittest.TestCase):
    """Drafted levels played with keys: what the player sees happen, read from the state at the end."""

    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.tmp = self.dir.name

    def tearDown(self):
        self.dir.cleanup()

    def test_the_balloon_carries_the_player_to_the_clouds_and_they_drop_it_back_ahead(self):
        tmx = draft(self.tmp, "flat 8 | balloon_bonus | goal")
        (back_x, _), = markers(tmx)["clouds_finish"]
        keys = [(0.5, "Right", "down"), (1.85, "Right", "up"),  # under the balloon block
                (1.95, "Space", "down"), (2.1, "Space", "up"),  # bump it: the balloon comes down
                (3.9, "Right", "down"), (4.05, "Space", "down"), (4.25, "Space", "up"), (4.3, "Right", "up"),
                (4.6, "Left", "down"), (4.65, "Space", "down"), (4.95, "Space", "up"), (4.95, "Left", "up"),
                (5.5, "Space", "down"), (6.0, "Space", "up"),  # up from the ledge into the balloon
                (8.6, "Right", "down"), (13, "Right", "up")]  # across the clouds into their way down
        state = play(tmx, 22, 1300, keys, self.tmp)
        hub, player = state["hub"], state["player"]
        self.assertEqual(hub["BonusLevelType"], 2)
        self.assertFalse(player["isDead"])
        self.assertTrue(player["exitedBonus"])
        self.assertAlmostEqual(player["x"], back_x, delta=0.1)
        self.assertLess(player["x"], hub["bonusMapPosition"])
        self.assertEqual(hub["mapBoundsMax"], hub["bonusMapPosition"])
        # The only coins are the clouds'.
        self.assertGreaterEqual(state["prefs"].get("COINS", 0), 10)
        self.assertEqual(hub["score"], 50 * state["prefs"]["COINS"])

    def test_a_hidden_block_shows_and_pays_its_coin_when_bumped_from_below(self):
        tmx = draft(self.tmp, "flat 4 | hidden 1 apart | goal")
        (block_x, _), = markers(tmx)["hidden_blocks coin"]
        walk = [(0.5, "Right", "down"), (1.35, "Right", "up")]
        jump = [(1.45, "Space", "down"), (1.8, "Space", "up")]
        walked = play(tmx, 22, 300, walk, self.tmp)
        self.assertAlmostEqual(walked["player"]["x"], block_x, delta=0.2)
        self.assertEqual(walked["prefs"].get("COINS", 0), 0)
        bumped = play(tmx, 22, 300, walk + jump, self.tmp)
        self.assertEqual((bumped["hub"]["score"], bumped["prefs"].get("COINS")), (50, 1))

    def test_a_small_player_anywhere_under_a_default_hidden_block_bumps_it(self):
        # Bricks touching the block used to catch a small player's head on their edge, so no jump
        # under the block ever reached it.
        tmx = draft(self.tmp, "flat 4 | hidden 1 | goal")
        (block_x, _), = markers(tmx)["hidden_blocks coin"]
        for stop in (1.3, 1.35, 1.4):  # partly under its left edge, at its middle, right of it
            with self.subTest(stop=stop):
                saves = os.path.join(self.tmp, str(stop))  # each try starts without the coins of the last
                os.mkdir(saves)
                walk = [(0.5, "Right", "down"), (stop, "Right", "up")]
                jump = [(stop + 0.1, "Space", "down"), (stop + 0.45, "Space", "up")]
                walked = play(tmx, 22, 300, walk, saves)
                self.assertAlmostEqual(walked["player"]["x"], block_x, delta=0.75)  # overlapping it
                self.assertEqual(walked["player"]["lifes"], 1)  # small
                bumped = play(tmx, 22, 300, walk + jump, saves)
                self.assertEqual((bumped["hub"]["score"], bumped["prefs"].get("COINS")), (50, 1))

    def test_the_water_pipe_leads_into_a_sea_room_where_the_player_swims(self):
        tmx = draft(self.tmp, "flat 8 | pipe_bonus water | pipes 2 | goal")
        keys = [(0.5, "Right", "down"), (1.45, "Space", "down"), (1.75, "Right", "up"), (1.8, "Space", "up"),
                (2.3, "Down", "down"), (2.5, "Down", "up")]  # onto the pipe, and down it
        state = play(tmx, 22, 400, keys, self.tmp)
        hub, player = state["hub"], state["player"]
        self.assertEqual(hub["BonusLevelType"], 1)
        self.assertGreater(player["x"], hub["bonusMapPosition"])
        self.assertTrue(player["isSwimming"])
        self.assertEqual(hub["mapBoundsMin"], hub["bonusMapPosition"] + 2)

    def test_a_player_who_stays_where_the_sea_room_drops_it_is_left_alone_for_seconds(self):
        tmx = draft(self.tmp, "flat 8 | pipe_bonus water | pipes 2 | goal")
        keys = [(0.5, "Right", "down"), (1.45, "Space", "down"), (1.75, "Right", "up"), (1.8, "Space", "up"),
                (2.3, "Down", "down"), (2.5, "Down", "up")]  # down the pipe at about 3 s, then no key
        state = play(tmx, 22, 96 + 60 * 8, keys, self.tmp)
        player = state["player"]
        self.assertFalse(player["isDead"])
        self.assertTrue(player["isSwimming"])
        self.assertLess(player["x"], state["hub"]["bonusMapPosition"] + 5)  # still where it came in


if __name__ == "__main__":
    unittest.main()
