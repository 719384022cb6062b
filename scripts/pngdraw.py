"""Shared by the skin scripts: PNG writing and a small anti-aliased canvas.

Standard library only (PNG through zlib). The skin scripts import it from
their own folder:
    import pngdraw
"""
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "skin", "White", "VIntercomConfigUI")

SS = 4  # supersampling per axis


def png_bytes(width, height, rows):
    """rows: the RGBA bytes of each pixel row, top to bottom (8 bits a channel)."""
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def write_png(path, width, height, rows):
    with open(path, "wb") as f:
        f.write(png_bytes(width, height, rows))


def rgb(hexcode, alpha=1.0):
    """"#rrggbb" or "rrggbb" as a colour with channels from 0 to 1."""
    v = int(hexcode.lstrip("#"), 16)
    return ((v >> 16 & 255) / 255, (v >> 8 & 255) / 255, (v & 255) / 255, alpha)


def round_half_up(value):
    return int(value + .5)


class Canvas:
    """RGBA pixels with channels from 0 to 1, painted by coverage."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[(0.0, 0.0, 0.0, 0.0)] * w for _ in range(h)]

    def blend(self, x, y, color, cover):
        if cover <= 0 or not (0 <= x < self.w and 0 <= y < self.h):
            return
        r, g, b, a = color
        a *= cover
        dr, dg, db, da = self.px[y][x]
        oa = a + da * (1 - a)
        if oa <= 0:
            return
        self.px[y][x] = (
            (r * a + dr * da * (1 - a)) / oa,
            (g * a + dg * da * (1 - a)) / oa,
            (b * a + db * da * (1 - a)) / oa,
            oa,
        )

    def shape(self, inside, color, box=None):
        """Fills every pixel by the share of its subsamples where inside(x, y).

        box bounds where inside() can hold; pixels outside it are not sampled."""
        x0, y0, x1, y1 = box or (0, 0, self.w, self.h)
        for y in range(max(0, int(y0) - 1), min(self.h, int(y1) + 2)):
            for x in range(max(0, int(x0) - 1), min(self.w, int(x1) + 2)):
                hits = 0
                for sy in range(SS):
                    for sx in range(SS):
                        if inside(x + (sx + 0.5) / SS, y + (sy + 0.5) / SS):
                            hits += 1
                self.blend(x, y, color, hits / (SS * SS))

    def rect(self, x0, y0, x1, y1, color, radius=0.0):
        def inside(x, y):
            if not (x0 <= x <= x1 and y0 <= y <= y1):
                return False
            cx = min(max(x, x0 + radius), x1 - radius)
            cy = min(max(y, y0 + radius), y1 - radius)
            return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2 + 1e-9
        self.shape(inside, color, (x0, y0, x1, y1))

    def disc(self, cx, cy, r, color):
        self.shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, color, (cx - r, cy - r, cx + r, cy + r))

    def png(self, to_byte=round):
        """The picture as PNG; to_byte turns a channel times 255 into 0..255."""
        rows = [bytes(to_byte(channel * 255) for pixel in row for channel in pixel) for row in self.px]
        return png_bytes(self.w, self.h, rows)
