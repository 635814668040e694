"""Every bundled map as a designer and the game meet it: the game's linter builds it as its own level
with no warning, and the map editor opens it with every tile set, tile and object in place."""
import base64
import concurrent.futures
import glob
import json
import os
import re
import shutil
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ET
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
MAPS = os.path.join(ROOT, "assets", "maps")
FIXTURES = os.path.join(ROOT, "tests", "data", "level", "maps")
GAME = os.environ.get("HOPLANDS_BINARY", "")
TILED = shutil.which("tiled")
NO_TILED = "tiled is not installed (scripts/install-deps installs it): the editor check is skipped"


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def write(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def bundled_maps():
    def number(path):
        return int(re.sub(r"\D", "", os.path.basename(path)) or 0)
    return sorted(glob.glob(os.path.join(MAPS, "level*.tmx")), key=number)


def each(check, paths):
    """check(path) -> list of problems, for every path at once; {name: problems} of those with any."""
    with concurrent.futures.ThreadPoolExecutor(max_workers=6) as pool:
        found = dict(zip(paths, pool.map(check, paths)))
    return {os.path.basename(p): problems for p, problems in found.items() if problems}


def report(found):
    return "\n" + "\n".join(f"{name}: {problem}" for name, problems in found.items() for problem in problems)


def lint(path, data_dir):
    """The linter's warnings, or its error, for one map, judged as the level its name gives."""
    r = subprocess.run([GAME, "--data-dir", data_dir, "--check-map", path], capture_output=True, text=True)
    try:
        answer = json.loads(r.stdout)
    except ValueError:
        return [f"exit {r.returncode}, no answer: {r.stderr.strip()[-300:]}"]
    problems = [] if answer.get("ok") else [f"not built: {answer.get('error')}"]
    return problems + [f"warning: {w}" for w in answer.get("warnings", [])]


def layer_cells(data):
    """The gids of a tile layer's data, as csv, base64 (raw, zlib or gzip) or tile children."""
    encoding = data.get("encoding")
    if encoding == "csv":
        return [int(v) for v in data.text.replace("\n", "").split(",") if v.strip()]
    if encoding == "base64":
        raw = base64.b64decode(data.text.strip())
        if data.get("compression") in ("zlib", "gzip"):
            raw = zlib.decompress(raw, 47)  # 47: zlib or gzip header, whichever it is
        return [int.from_bytes(raw[i:i + 4], "little") for i in range(0, len(raw), 4)]
    return [int(t.get("gid", 0)) for t in data.findall("tile")]


def tmx_contents(path):
    """What the map holds, as the editor must see it: per layer its filled cells or its objects."""
    root = ET.parse(path).getroot()
    layers = []
    for e in root:
        if e.tag == "layer":
            cells = layer_cells(e.find("data"))
            layers.append((e.get("name"), "tiles", sum(1 for v in cells if v)))
        elif e.tag == "objectgroup":
            layers.append((e.get("name"), "objects", len(e.findall("object"))))
    return {"size": (int(root.get("width")), int(root.get("height"))), "layers": layers,
            "tilesets": len(root.findall("tileset"))}


def exported_contents(path):
    j = json.loads(read(path))
    layers = []
    for layer in j["layers"]:
        if layer["type"] == "tilelayer":
            layers.append((layer["name"], "tiles", sum(1 for v in layer["data"] if v)))
        elif layer["type"] == "objectgroup":
            layers.append((layer["name"], "objects", len(layer["objects"])))
    return {"size": (j["width"], j["height"]), "layers": layers, "tilesets": len(j["tilesets"])}, j["tilesets"]


def open_in_tiled(path, out_dir):
    """Exports the map through the editor with its tile sets embedded and compares what came out."""
    out = os.path.join(out_dir, os.path.basename(path) + ".json")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=out_dir)
    r = subprocess.run([TILED, "--export-map", "--embed-tilesets", "json", path, out],
                       capture_output=True, text=True, env=env, timeout=60)
    said = " ".join(line for line in r.stderr.splitlines() if "QStandardPaths" not in line).strip()
    if r.returncode != 0 or not os.path.isfile(out):
        return [f"tiled could not open it (exit {r.returncode}): {said}"]
    problems = []
    got, tilesets = exported_contents(out)
    want = tmx_contents(path)
    for key in ("size", "tilesets"):
        if got[key] != want[key]:
            problems.append(f"{key}: the map has {want[key]}, tiled read {got[key]}")
    if got["layers"] != want["layers"]:
        problems.append(f"layers: the map has {want['layers']}, tiled read {got['layers']}")
    # A tile set file tiled cannot find still exports, as an empty set without its picture.
    for t in tilesets:
        if not t.get("tilecount") or not t.get("image"):
            problems.append(f"tile set {t.get('name')!r}: tiled found no tiles or picture")
    return problems


@unittest.skipUnless(GAME, "HOPLANDS_BINARY names the game")
class Linter(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.dir.cleanup()

    def lint_all(self, paths):
        def one(path):
            return lint(path, os.path.join(self.dir.name, os.path.basename(path)))
        return each(one, paths)

    def test_every_bundled_map_builds_as_its_level_without_a_warning(self):
        maps = bundled_maps()
        self.assertGreaterEqual(len(maps), 50)
        found = self.lint_all(maps)
        self.assertEqual(found, {}, report(found))

    def test_a_warning_or_a_map_that_cannot_be_built_is_named(self):
        found = self.lint_all([os.path.join(FIXTURES, f) for f in ("misspelled.tmx", "no_player.tmx")])
        self.assertTrue(any('"enemys"' in p for p in found["misspelled.tmx"]), found)
        self.assertTrue(any(p.startswith("not built: ") for p in found["no_player.tmx"]), found)


class Editor(unittest.TestCase):
    def setUp(self):
        if not TILED:
            self.skipTest(NO_TILED)
        self.dir = tempfile.TemporaryDirectory()
        self.tmp = self.dir.name

    def tearDown(self):
        self.dir.cleanup()

    def test_tiled_opens_every_bundled_map_with_all_it_holds(self):
        maps = bundled_maps()
        self.assertGreaterEqual(len(maps), 50)
        found = each(lambda p: open_in_tiled(p, self.tmp), maps)
        self.assertEqual(found, {}, report(found))

    def test_a_cut_map_and_a_lost_tile_set_are_named(self):
        level1 = read(os.path.join(MAPS, "level1.tmx"))
        cut = os.path.join(self.tmp, "cut.tmx")
        write(cut, level1[: len(level1) // 2])
        # Away from assets/maps the map's tile sets (tilesets/w1.tsx) are not beside it.
        lost = os.path.join(self.tmp, "lost.tmx")
        write(lost, level1)
        found = each(lambda p: open_in_tiled(p, self.tmp), [cut, lost])
        self.assertIn("tiled could not open it", found["cut.tmx"][0])
        self.assertTrue(any("tile set 'w1'" in p for p in found["lost.tmx"]), found)


if __name__ == "__main__":
    unittest.main()
