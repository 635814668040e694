#!/usr/bin/python3
"""The web build's content against the desktop's: what a phone downloads must play the same game.

    web_content_test.py SOURCE_ROOT DESKTOP_BUILD WEB_CONTENT

- The cut-down UI font has a drawn glyph for every character of every text the game can show:
  the string literals of its sources, the strings of its templates, printable ASCII.
- Every map builds into the same level as its source map (the desktop binary's --check-map).
- Every clip the desktop ships is there, of the same kind and length, and passes the audio
  tool's checks (levels, loop seams) as decoded from the smaller Ogg.
Prints one line per failure and exits 1 if there was any.
"""
import concurrent.futures
import json
import pathlib
import re
import subprocess
import sys

from fontTools.ttLib import TTFont

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL: " + what)


# A C++ string literal, with its escapes; raw strings are not used for texts.
LITERAL = re.compile(r'(?<![\w\'])(?:u8)?"((?:[^"\\\n]|\\.)*)"')
ESCAPE = re.compile(r'\\(x[0-9a-fA-F]+|u[0-9a-fA-F]{4}|U[0-9a-fA-F]{8}|[0-7]{1,3}|.)')


def unescape(text):
    simple = {"n": "\n", "t": "\t", "r": "\r", "0": "\0", "\\": "\\", '"': '"', "'": "'", "a": "\a",
              "b": "\b", "f": "\f", "v": "\v", "?": "?"}

    def one(m):
        e = m.group(1)
        if e[0] in "uU":
            return chr(int(e[1:], 16))
        return simple.get(e, "")  # octal and hex escapes build bytes, never shown text
    return ESCAPE.sub(one, text)


def json_strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from json_strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from json_strings(v)


def shown_texts(source_root, content):
    """(where, text) for every text the game could put on screen."""
    yield "printable ASCII", "".join(chr(c) for c in range(0x20, 0x7F))
    for folder in ("game", "engine", "app"):
        for path in sorted(pathlib.Path(source_root, folder).rglob("*")):
            if path.suffix in (".cpp", ".h") and path.is_file():
                for m in LITERAL.finditer(path.read_text(encoding="utf-8")):
                    yield str(path.relative_to(source_root)), unescape(m.group(1))
    for path in sorted(pathlib.Path(content, "templates").rglob("*.json")):
        for s in json_strings(json.loads(path.read_text(encoding="utf-8"))):
            yield str(path.relative_to(content)), s


def check_font(source_root, content):
    fonts = sorted(pathlib.Path(content, "fonts").glob("*.ttf"))
    check(len(fonts) > 0, f"the web content holds the UI font in {content}/fonts")
    texts = list(shown_texts(source_root, content))
    for path in fonts:
        font = TTFont(path)
        cmap = font.getBestCmap()
        glyphs = font["glyf"]
        missing = {}
        blank = set()
        for where, text in texts:
            for ch in text:
                if not ch.isprintable():
                    continue
                if ord(ch) not in cmap:
                    missing.setdefault(ch, where)
                elif not ch.isspace() and glyphs[cmap[ord(ch)]].numberOfContours == 0:
                    blank.add(ch)
        for ch, where in sorted(missing.items()):
            check(False, f"{path.name} has no glyph for {ch!r} (U+{ord(ch):04X}), used in {where}")
        check(not blank, f"{path.name} draws nothing for {sorted(blank)}")
        check("kern" in font, f"{path.name} keeps its kerning table (SDL_ttf kerns from it)")


def map_summary(binary, path):
    out = subprocess.run([binary, "--check-map", str(path)], capture_output=True, text=True, timeout=60)
    return out.returncode, out.stdout


def check_maps(source_root, binary, content):
    staged = sorted(pathlib.Path(content, "maps").glob("*.tmx"))
    check(len(staged) > 0, "the web content holds maps")
    with concurrent.futures.ThreadPoolExecutor(8) as pool:
        pairs = [(p, pool.submit(map_summary, binary, p),
                  pool.submit(map_summary, binary, pathlib.Path(source_root, "assets/maps", p.name)))
                 for p in staged]
        for p, web, desktop in pairs:
            (web_rc, web_out), (desk_rc, desk_out) = web.result(), desktop.result()
            check(web_rc == 0, f"{p.name} builds from the web content: {web_out[:300]}")
            check(web_out == desk_out, f"{p.name} builds the same level from the web content as from its source")


INFO_ROW = re.compile(r"^(\S+)\s+(\S+)\s+([\d.]+) s .*\s(ok|BAD)$", re.M)


def clip_rows(tool, folder):
    oggs = sorted(str(p) for p in pathlib.Path(folder).glob("*.ogg"))
    out = subprocess.run([tool, "--info", *oggs], capture_output=True, text=True, timeout=300).stdout
    return {m.group(1): (m.group(2), float(m.group(3)), m.group(4)) for m in INFO_ROW.finditer(out)}


def check_audio(build, content):
    tool = pathlib.Path(build, "tools/audio/hoplands_audio")
    desktop = clip_rows(tool, pathlib.Path(build, "assets/audio"))
    web = clip_rows(tool, pathlib.Path(content, "audio"))
    check(len(desktop) > 0, "the desktop build has its clips")
    for name, (kind, seconds, _) in sorted(desktop.items()):
        if name not in web:
            check(False, f"the web content lacks the clip {name}")
            continue
        web_kind, web_seconds, verdict = web[name]
        check(web_kind == kind, f"{name} is a {kind} on the desktop but a {web_kind} on the web")
        check(abs(web_seconds - seconds) < 0.002, f"{name} lasts {seconds} s on the desktop, {web_seconds} s on the web")
        check(verdict == "ok", f"{name} as the web ships it fails the audio checks")


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__.strip())
    source_root, build, content = sys.argv[1:]
    check_font(source_root, content)
    check_maps(source_root, str(pathlib.Path(build, "app/hoplands")), content)
    check_audio(build, content)
    print("web content: " + ("FAILED" if failures else "ok"))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
