#!/usr/bin/env python3
"""Draws the Priority Manager page's skin images.

Standard library only. The chosen-target table's Up and Down buttons have
one 18x18 picture per look ("_n" normal, "_h" hover, "_p" pressed, "_d"
disabled); the empty page shows a picture of an ordered list, centred in its
220x210 label.
Run from anywhere:
    python3 scripts/skin_priority.py
The generated files are committed; rerun after changing a drawing.
"""
import os

from pngdraw import OUT, Canvas, rgb
from skin_page import LOOKS, render, seg, write_png

SIDE = 18
SUFFIXES = ("_n", "_h", "_p", "_d")


def up(u, v):
    shaft = seg(u, v, 0.5, 0.86, 0.5, 0.24, 0.075)
    head = seg(u, v, 0.24, 0.48, 0.5, 0.2, 0.075) or seg(u, v, 0.76, 0.48, 0.5, 0.2, 0.075)
    return shaft or head


def down(u, v):
    return up(u, 1.0 - v)


def empty_page_picture():
    """A card holding three list rows of falling length, with an arrow beside them.

    The label that shows it is 220x210 and centres it. The picture is kept
    under 128 KiB of pixels: Qt converts larger images in segments on its
    thread pool, which the thread-checked test run cannot follow.
    """
    c = Canvas(164, 170)
    c.rect(2, 2, 162, 168, rgb("#eef2f7"), 14)
    c.rect(2, 2, 162, 168, rgb("#dbe2ec"), 14)
    c.rect(5, 5, 159, 165, rgb("#f7f9fc"), 12)
    ink = rgb("#9aa8bb")
    accent = rgb("#2f80ed")
    for i, length in enumerate((70, 54, 38)):
        y = 38 + i * 40
        c.disc(34, y + 6, 9, accent if i == 0 else ink)
        c.rect(52, y, 52 + length, y + 12, ink, 6)
    # The arrow: from the last row up to the first.
    c.rect(135, 44, 141, 126, accent, 3)
    for dx in (-1, 1):
        for t in range(15):
            c.disc(138 + dx * t, 42 + t, 3, accent)
    return c


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, shape in (("list_up", up), ("list_down", down)):
        for suffix, colour in zip(SUFFIXES, LOOKS):
            write_png(os.path.join(OUT, name + suffix + ".png"), SIDE, SIDE, render(SIDE, SIDE, [(0, SIDE, shape, colour)]))
    with open(os.path.join(OUT, "priority_empty.png"), "wb") as f:
        f.write(empty_page_picture().png())


if __name__ == "__main__":
    main()
