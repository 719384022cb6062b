#!/usr/bin/env python3
"""Draws the Message Manager page's skin images.

Standard library only; the strips (four 18x18 squares: normal, hover,
pressed, disabled) come from skin_page's renderer. Run from anywhere:
    python3 scripts/skin_message.py
The generated files are committed; rerun after changing a drawing.
"""
import math
import os

from pngdraw import OUT, ROOT
from skin_page import LOOKS, plus, render, seg, strip, write_png


def plane(u, v):
    """A paper plane: the send / publish button."""
    wing = seg(u, v, 0.12, 0.46, 0.88, 0.14, 0.055) or seg(u, v, 0.88, 0.14, 0.6, 0.86, 0.055)
    fold = seg(u, v, 0.12, 0.46, 0.42, 0.58, 0.055) or seg(u, v, 0.42, 0.58, 0.6, 0.86, 0.055)
    keel = seg(u, v, 0.42, 0.58, 0.88, 0.14, 0.045)
    tail = seg(u, v, 0.42, 0.58, 0.42, 0.8, 0.05)
    return wing or fold or keel or tail


def detail(u, v):
    """A sheet with lines: the detailed results."""
    frame = (0.18 <= u <= 0.82 and 0.1 <= v <= 0.9) and not (0.25 <= u <= 0.75 and 0.17 <= v <= 0.83)
    lines = any(seg(u, v, 0.34, y, 0.66, y, 0.04) for y in (0.34, 0.5, 0.66))
    return frame or lines


def cross(u, v):
    """The delete button of a file row."""
    ring = 0.36 <= math.hypot(u - 0.5, v - 0.5) <= 0.44
    return ring or seg(u, v, 0.34, 0.34, 0.66, 0.66, 0.06) or seg(u, v, 0.66, 0.34, 0.34, 0.66, 0.06)


def chevron(u, v):
    """The device combo box's arrow, pointing down."""
    return seg(u, v, 0.16, 0.32, 0.5, 0.68, 0.085) or seg(u, v, 0.84, 0.32, 0.5, 0.68, 0.085)


def main():
    os.makedirs(OUT, exist_ok=True)
    # The page's Add button reads "ADD.png", the room page's "add.png".
    strip("ADD.png", 18, plus)
    strip("publish.png", 18, plane)
    strip("detail.png", 18, detail)
    write_png(os.path.join(OUT, "combo_arrow.png"), 10, 10, render(10, 10, [(0, 10, chevron, LOOKS[0])]))
    # The editor's file rows use a sheet of the host's "ACSManagerUI" folder.
    acs = os.path.join(ROOT, "skin", "White", "ACSManagerUI")
    os.makedirs(acs, exist_ok=True)
    for suffix, colour in (("_n", LOOKS[0]), ("_h", LOOKS[1])):
        write_png(os.path.join(acs, "file_delete" + suffix + ".png"), 18, 18, render(18, 18, [(0, 18, cross, colour)]))


if __name__ == "__main__":
    main()
