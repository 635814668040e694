#!/usr/bin/env python3
"""Writes the solid-colour test pictures of the render tests (atlas0.png, tiles.png)."""
import struct
import zlib


def png(path, w, h, pixel):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(w)) for y in range(h))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(rows, 9)))
        f.write(chunk(b"IEND", b""))


CLEAR = (0, 0, 0, 0)
# name: (x, y, w, h, colour or (left colour, right colour))
ATLAS = {
    "red": (2, 2, 16, 16, (255, 0, 0, 255)),
    "green": (22, 2, 16, 16, (0, 255, 0, 255)),
    "arrow": (42, 2, 16, 8, ((0, 0, 255, 255), (255, 255, 0, 255))),
    "anim_0": (2, 22, 8, 8, (255, 0, 255, 255)),
    "anim_1": (14, 22, 8, 8, (0, 255, 255, 255)),
}


def atlas_pixel(x, y):
    for sx, sy, w, h, c in ATLAS.values():
        if sx <= x < sx + w and sy <= y < sy + h:
            if isinstance(c[0], tuple):
                return c[0] if x < sx + w // 2 else c[1]
            return c
    return CLEAR


TILE, MARGIN, SPACING = 32, 1, 2
# Tiles 0-2 are solid; tile 3 has a yellow top-left and a blue top-right quadrant over grey, so
# that every flip and turn of it looks different.
TILES = [(255, 255, 255, 255), (255, 128, 0, 255), (128, 0, 255, 255), None]


def tile3(x, y):
    if y >= TILE // 2:
        return (128, 128, 128, 255)
    return (255, 255, 0, 255) if x < TILE // 2 else (0, 0, 255, 255)


def tile_pixel(x, y):
    for i, c in enumerate(TILES):
        tx = MARGIN + (i % 2) * (TILE + SPACING)
        ty = MARGIN + (i // 2) * (TILE + SPACING)
        if tx <= x < tx + TILE and ty <= y < ty + TILE:
            return c if c else tile3(x - tx, y - ty)
    return (255, 0, 0, 255)  # gutters are red, so a wrong source rectangle shows


png("atlas0.png", 64, 32, atlas_pixel)
png("tiles.png", 2 * MARGIN + 2 * TILE + SPACING, 2 * MARGIN + 2 * TILE + SPACING, tile_pixel)
