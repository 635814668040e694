"""The level report's measures on small courses whose figures can be worked out by hand."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
TOOL = os.path.join(ROOT, "tools", "levels", "report.py")
MAKE = os.path.join(ROOT, "tools", "levels", "make_level.py")
WIDTH = 100


def sketch(pit=None, snails=(), block=None, step=None, checkpoint=None, goal=None):
    """A 100-tile course on the plain floor: a pit (first, end), snails, a mushroom block, a raised half,
    a checkpoint and a goal flag at the columns given."""
    rows = [[" "] * WIDTH for _ in range(14)]
    for c in range(WIDTH):
        if not (pit and pit[0] <= c < pit[1]):
            rows[12][c] = rows[13][c] = "#"
        if step and c >= step:
            rows[11][c] = rows[10][c] = "#"
    rows[11][1] = "@"
    for s in snails:
        rows[11][s] = "s"
    if block:
        rows[8][block] = "M"
    for col, ch in ((checkpoint, "C"), (goal, "F")):
        if col:
            rows[11][col] = ch
    return "@tileset: w1\n" + "".join("|" + "".join(r).rstrip() + "\n" for r in rows)


class Report(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.maps = self.dir.name
        os.makedirs(os.path.join(self.maps, "runs"))

    def tearDown(self):
        self.dir.cleanup()

    def level(self, n, text, result=None):
        txt = os.path.join(self.maps, f"level{n}.txt")
        with open(txt, "w", encoding="utf-8") as f:
            f.write(text)
        r = subprocess.run([sys.executable, MAKE, txt, os.path.join(self.maps, f"level{n}.tmx")],
                           capture_output=True, text=True)
        self.assertEqual(r.returncode, 0, r.stderr)
        if result:
            with open(os.path.join(self.maps, "runs", f"level{n}.txt"), "w", encoding="utf-8") as f:
                f.write(f"# A run\n# result: {result}\n120 Right down\n")

    def rows(self):
        r = subprocess.run([sys.executable, TOOL, "--maps", self.maps], capture_output=True, text=True)
        self.assertEqual(r.returncode, 0, r.stderr)
        lines = r.stdout.splitlines()
        table = {int(cells[1]): [c.strip() for c in cells[2:-1]]
                 for cells in (line.split("|") for line in lines[2:] if line.startswith("| "))}
        return table, lines[-3], lines[-1]

    def test_measures_par_and_the_most_alike_pair(self):
        # A 3-wide pit and two snails against one mushroom block over 100 tiles: leniency -4.
        busy = sketch(pit=(50, 53), snails=(20, 40), block=30)
        self.level(1, busy, '{"level":1,"finished":true,"time":12.3,"score":900,"stars":1,"frames":615}')
        self.level(2, busy)
        self.level(3, sketch(checkpoint=40, goal=80))
        self.level(24, sketch(step=50), '{"level":24,"finished":true,"time":15.0,"score":100,"frames":750}')
        self.level(45, sketch(), '{"level":45,"finished":false,"time":40,"score":0,"frames":2000}')
        table, near, pair = self.rows()
        # world, course, par, bot time, bot score, leniency, linearity, density, checkpoints, opening,
        # most like
        self.assertEqual(table[1][:6], ["1", "100", "15", "12.30", "900", "-4.00"])
        self.assertEqual(table[1][7], "0.98")  # 97 floor columns, one with the block above: 98 / 100
        self.assertEqual(table[2][:3], ["1", "100", "–"])  # no recorded run, no par
        self.assertEqual(table[3][5:9], ["0.00", "1.000", "1.00", "50"])  # one straight floor, checkpoint halfway
        self.assertEqual(table[1][8], "–")
        self.assertEqual(table[24][:4], ["2", "100", "15", "15.00"])  # a par on the 5 s mark stays
        # A floor two rows higher from halfway: the best line misses it by 5/24 of the step on average.
        self.assertEqual(table[24][6], f"{1 - 2 * 5 / 24 / 14:.3f}")
        self.assertEqual(table[45][:3], ["3", "100", "–"])  # a run that never finished sets no par
        self.assertEqual((table[1][9], table[3][9]), ("20", "40"))  # bare floor up to the snail, the checkpoint
        self.assertTrue(table[1][10].startswith("2 ("), table[1])
        self.assertTrue(pair.startswith("Most similar pair by compression distance: levels 1 and 2 "), pair)
        self.assertTrue(near.endswith(": 1 and 2, 3 and 45."), near)  # 45 is 3 without its checkpoint

    def test_a_folder_without_maps_or_with_a_broken_one_is_one_line(self):
        r = subprocess.run([sys.executable, TOOL, "--maps", self.maps], capture_output=True, text=True)
        self.assertEqual((r.returncode, r.stderr.strip()), (1, f"report.py: no levelN.tmx in {self.maps}"))
        with open(os.path.join(self.maps, "level4.tmx"), "w", encoding="utf-8") as f:
            f.write("<map width='10'")
        r = subprocess.run([sys.executable, TOOL, "--maps", self.maps], capture_output=True, text=True)
        self.assertEqual(r.returncode, 1)
        self.assertEqual(len(r.stderr.strip().splitlines()), 1, r.stderr)
        self.assertIn("level4.tmx", r.stderr)


if __name__ == "__main__":
    unittest.main()
