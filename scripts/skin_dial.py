#!/usr/bin/env python3
"""Draws the Dial Manager page's skin images (18x18 strips: normal, hover,
pressed, disabled), with the shapes and strips of skin_page.

Standard library only. Run from anywhere:
    python3 scripts/skin_dial.py
The generated files are committed; rerun after changing a drawing.
"""
import os

from pngdraw import OUT
from skin_page import seg, strip, sync


def tray(u, v):
    return (seg(u, v, 0.16, 0.86, 0.84, 0.86, 0.06) or seg(u, v, 0.16, 0.62, 0.16, 0.86, 0.06) or
            seg(u, v, 0.84, 0.62, 0.84, 0.86, 0.06))


def import_(u, v):
    shaft = seg(u, v, 0.5, 0.1, 0.5, 0.6, 0.065)
    head = seg(u, v, 0.3, 0.42, 0.5, 0.62, 0.065) or seg(u, v, 0.7, 0.42, 0.5, 0.62, 0.065)
    return shaft or head or tray(u, v)


def export(u, v):
    shaft = seg(u, v, 0.5, 0.14, 0.5, 0.66, 0.065)
    head = seg(u, v, 0.3, 0.34, 0.5, 0.13, 0.065) or seg(u, v, 0.7, 0.34, 0.5, 0.13, 0.065)
    return shaft or head or tray(u, v)


def main():
    os.makedirs(OUT, exist_ok=True)
    strip("synchro.png", 18, sync)
    strip("import.png", 18, import_)
    strip("export.png", 18, export)


if __name__ == "__main__":
    main()
