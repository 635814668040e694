#!/usr/bin/env python3
"""The installed game plays on its own: install the build into an empty prefix, then play level 1
from another working directory and check it drew the level from the prefix's content, saved under
the XDG data folder, and that the install's manifest uninstalls every file it wrote. The desktop
entry passes desktop-file-validate and names the installed icon and binary; the AppStream
metadata passes appstreamcli validate.

usage: installed_game_test.py BUILD_DIR"""
import json
import os
import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

ICON_SIZES = [16, 22, 24, 32, 48, 64, 128, 256, 512]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL: " + what)


def png_pixels(path):
    """(width, height, rows of RGB(A) bytes) of an 8-bit RGB or RGBA PNG."""
    data = pathlib.Path(path).read_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, w = 8, b"", 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), "unexpected PNG format"
            bpp = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw, stride, rows, prev = zlib.decompress(idat), w * bpp, [], bytearray(w * bpp)
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            p = a + b - c
            pred = [0, a, b, (a + b) // 2,
                    a if abs(p - a) <= abs(p - b) and abs(p - a) <= abs(p - c) else (b if abs(p - b) <= abs(p - c) else c)][f]
            line[i] = (line[i] + pred) & 0xFF
        rows.append(bytes(line))
        prev = line
    return w, h, bpp, rows


def check_desktop_entry(entry, prefix):
    check(entry.exists(), "desktop entry installed")
    if not entry.exists():
        return
    validator = shutil.which("desktop-file-validate")
    check(validator is not None, "desktop-file-validate is installed (scripts/install-deps)")
    if validator:
        out = subprocess.run([validator, str(entry)], capture_output=True, text=True)
        check(out.returncode == 0 and not out.stdout.strip(),
              f"the desktop entry is valid: {out.stdout.strip()} {out.stderr.strip()}")
    keys = dict(line.split("=", 1) for line in entry.read_text().splitlines() if "=" in line)
    icon = keys.get("Icon", "")
    check(any(prefix.glob(f"share/icons/hicolor/*/apps/{icon}.png")), f"the entry's Icon={icon} is an installed icon")
    command = keys.get("Exec", "").split(" ")[0]
    check((prefix / "bin" / command).is_file(), f"the entry's Exec={command} is the installed binary")


def check_metainfo(path):
    check(path.exists(), "AppStream metadata installed")
    validator = shutil.which("appstreamcli")
    check(validator is not None, "appstreamcli is installed (scripts/install-deps)")
    if path.exists() and validator:
        out = subprocess.run([validator, "validate", "--no-net", "--no-color", str(path)], capture_output=True, text=True)
        check(out.returncode == 0, f"the AppStream metadata is valid: {out.stdout.strip()} {out.stderr.strip()}")


def main():
    build = pathlib.Path(sys.argv[1]).resolve()
    manifest = build / "install_manifest.txt"
    kept = manifest.read_bytes() if manifest.exists() else None
    tmp = pathlib.Path(tempfile.mkdtemp(prefix="hoplands-install-"))
    try:
        prefix, elsewhere, xdg = tmp / "prefix", tmp / "elsewhere", tmp / "xdg"
        elsewhere.mkdir()
        subprocess.run(["cmake", "--install", str(build), "--prefix", str(prefix)], check=True,
                       stdout=subprocess.DEVNULL)
        share = prefix / "share"
        game = prefix / "bin" / "hoplands"
        for s in ICON_SIZES:
            icon = share / "icons" / "hicolor" / f"{s}x{s}" / "apps" / "hoplands.png"
            check(icon.exists() and png_pixels(icon)[:2] == (s, s), f"icon {s}x{s} installed at its size")
        check_desktop_entry(share / "applications" / "org.hoplands.Hoplands.desktop", prefix)
        check_metainfo(share / "metainfo" / "org.hoplands.Hoplands.metainfo.xml")
        check(not (share / "hoplands" / "maps" / "runs").exists(), "the recorded test runs are not shipped")
        check(not any(share.glob("hoplands/templates/**/*.cpp")), "no source files among the templates")

        env = dict(os.environ, XDG_DATA_HOME=str(xdg), SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        env.pop("HOPLANDS_CONTENT", None)
        version = subprocess.run([str(game), "--version"], cwd=elsewhere, env=env, capture_output=True, text=True)
        check(f"content: {share / 'hoplands'}" in version.stdout, "--version names the prefix's content: " + version.stdout)

        play = subprocess.run([str(game), "--headless", "--level", "1", "--frames", "300", "--screenshot", "s.png",
                               "--dump-state", "d.json"], cwd=elsewhere, env=env, capture_output=True, text=True,
                              timeout=240)
        check(play.returncode == 0, f"level 1 plays from the prefix (exit {play.returncode}): {play.stderr[-2000:]}")
        if play.returncode == 0:
            state = json.loads((elsewhere / "d.json").read_text())
            check(state["contentRoot"] == str(share / "hoplands"), "the dump names the prefix's content root")
            check(state["hub"]["CurrentLevel"] == 1 and state["hub"]["mapWidth"] > 100,
                  "level 1's map is built: " + json.dumps(state["hub"])[:300])
            check(state["player"] is not None, "the player stands in the level")
            w, h, bpp, rows = png_pixels(elsewhere / "s.png")
            colours = {row[i:i + 3] for row in rows[::8] for i in range(0, w * bpp, 8 * bpp)}
            check(w == 774 and h == 448 and len(colours) > 30, f"the screenshot shows the level ({len(colours)} colours)")
            check(any(xdg.glob("**/settings.db")), "the game saved under the XDG data folder")

        # The install's own manifest takes every file away again.
        subprocess.run(["cmake", f"-DMANIFEST={manifest}", "-P",
                        str(pathlib.Path(__file__).resolve().parents[2] / "cmake" / "Uninstall.cmake")],
                       check=True, stdout=subprocess.DEVNULL)
        left = [p for p in prefix.rglob("*") if p.is_file()]
        check(not left, f"uninstall leaves no file behind: {left[:5]}")
        check(not (share / "hoplands").exists(), "uninstall removes share/hoplands")
    finally:
        if kept is None:
            manifest.unlink(missing_ok=True)
        else:
            manifest.write_bytes(kept)
        shutil.rmtree(tmp, ignore_errors=True)
    print("installed game: " + ("FAILED" if failures else "ok"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
