#!/usr/bin/env python3
"""Draws the batch creation dialog's hint icon (14x14 PNG) into the skin folder.

Standard library only: the pixels are computed here, written by pngdraw.
"""
import os

import pngdraw

HERE = os.path.dirname(os.path.abspath(__file__))
SKIN = os.path.join(HERE, "..", "skin", "White", "VIntercomConfigUI")


def write_png(path, width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples."""
    pngdraw.write_png(path, width, height, [bytes(c for p in row for c in p) for row in pixels])


def info_icon(size=14, colour=(47, 128, 237)):
    """A filled blue disc with a white "i", edges softened by supersampling."""
    centre = (size - 1) / 2.0
    radius = size / 2.0 - 0.5
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            inside = 0
            white = 0
            for sy in range(4):
                for sx in range(4):
                    px = x + (sx + 0.5) / 4 - 0.5
                    py = y + (sy + 0.5) / 4 - 0.5
                    if (px - centre) ** 2 + (py - centre) ** 2 <= radius ** 2:
                        inside += 1
                        dot = (px - centre) ** 2 + (py - 3.5) ** 2 <= 1.3 ** 2
                        stem = abs(px - centre) <= 1.0 and 5.5 <= py <= 10.8
                        if dot or stem:
                            white += 1
            if inside == 0:
                row.append((0, 0, 0, 0))
                continue
            t = white / inside
            r = round(colour[0] + (255 - colour[0]) * t)
            g = round(colour[1] + (255 - colour[1]) * t)
            b = round(colour[2] + (255 - colour[2]) * t)
            row.append((r, g, b, round(255 * inside / 16)))
        rows.append(row)
    return rows


def main():
    os.makedirs(SKIN, exist_ok=True)
    write_png(os.path.join(SKIN, "batch_add_info.png"), 14, 14, info_icon())


if __name__ == "__main__":
    main()
