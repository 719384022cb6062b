#!/usr/bin/env python3
"""Draws the Building Manager page's skin images.

Standard library only (PNG through zlib). Strips hold four equal squares,
left to right: normal, hover, pressed, disabled. Run from anywhere:
    python3 scripts/skin_page.py
The generated files are committed; rerun after changing a drawing.
"""
import math
import os

from pngdraw import OUT, SS, write_png as write_rows

LOOKS = [(0x5A, 0x62, 0x70), (0x2F, 0x80, 0xED), (0x1C, 0x5F, 0xBF), (0xC0, 0xC4, 0xCC)]


def write_png(path, w, h, rgba):
    """rgba: the channels of all pixels, row after row."""
    write_rows(path, w, h, [rgba[y * w * 4:(y + 1) * w * 4] for y in range(h)])


def render(w, h, cells):
    """cells: list of (x0, side, inside(x, y) -> bool in unit square, colour)."""
    px = [0] * (w * h * 4)
    for x0, side, inside, colour in cells:
        for py in range(side):
            for pxl in range(side):
                hits = 0
                for sy in range(SS):
                    for sx in range(SS):
                        u = (pxl + (sx + 0.5) / SS) / side
                        v = (py + (sy + 0.5) / SS) / side
                        if inside(u, v):
                            hits += 1
                if hits:
                    i = (py * w + x0 + pxl) * 4
                    px[i:i + 4] = [colour[0], colour[1], colour[2], round(255 * hits / (SS * SS))]
    return px


def seg(u, v, ax, ay, bx, by, r):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy)))
    return (u - ax - t * dx) ** 2 + (v - ay - t * dy) ** 2 <= r * r


def ring(u, v, cx, cy, r0, r1):
    d = math.hypot(u - cx, v - cy)
    return r0 <= d <= r1


def plus(u, v):
    return seg(u, v, 0.5, 0.18, 0.5, 0.82, 0.08) or seg(u, v, 0.18, 0.5, 0.82, 0.5, 0.08)


def bin_(u, v):
    lid = seg(u, v, 0.2, 0.24, 0.8, 0.24, 0.05) or seg(u, v, 0.4, 0.14, 0.6, 0.14, 0.05)
    body = 0.27 <= u <= 0.73 and 0.32 <= v <= 0.86 and not (0.34 <= u <= 0.66 and 0.32 <= v <= 0.79)
    bars = seg(u, v, 0.44, 0.42, 0.44, 0.72, 0.035) or seg(u, v, 0.56, 0.42, 0.56, 0.72, 0.035)
    return lid or body or bars


def down(u, v):
    shaft = seg(u, v, 0.5, 0.14, 0.5, 0.62, 0.07)
    head = seg(u, v, 0.28, 0.44, 0.5, 0.66, 0.07) or seg(u, v, 0.72, 0.44, 0.5, 0.66, 0.07)
    tray = seg(u, v, 0.18, 0.84, 0.82, 0.84, 0.06)
    return shaft or head or tray


def batch_add(u, v):
    back = (0.1 <= u <= 0.62 and 0.1 <= v <= 0.62) and not (0.17 <= u <= 0.55 and 0.17 <= v <= 0.55)
    front = seg(u, v, 0.68, 0.42, 0.68, 0.94, 0.07) or seg(u, v, 0.42, 0.68, 0.94, 0.68, 0.07)
    return back or front


def pencil(u, v):
    body = seg(u, v, 0.28, 0.72, 0.74, 0.26, 0.1)
    tip = seg(u, v, 0.18, 0.82, 0.26, 0.74, 0.05)
    base = seg(u, v, 0.16, 0.88, 0.84, 0.88, 0.035)
    return body or tip or base


def sync(u, v):
    a = math.degrees(math.atan2(v - 0.5, u - 0.5)) % 360
    arcs = ring(u, v, 0.5, 0.5, 0.25, 0.34) and not (20 <= a <= 60 or 200 <= a <= 240)
    heads = (seg(u, v, 0.84, 0.42, 0.84, 0.62, 0.06) or seg(u, v, 0.84, 0.62, 0.66, 0.6, 0.06) or
             seg(u, v, 0.16, 0.58, 0.16, 0.38, 0.06) or seg(u, v, 0.16, 0.38, 0.34, 0.4, 0.06))
    dot = math.hypot(u - 0.5, v - 0.5) <= 0.09
    return arcs or heads or dot


def disc(u, v):
    return math.hypot(u - 0.5, v - 0.5) <= 0.4


def strip(name, side, shape):
    cells = [(k * side, side, shape, LOOKS[k]) for k in range(4)]
    write_png(os.path.join(OUT, name), side * 4, side, render(side * 4, side, cells))


def main():
    os.makedirs(OUT, exist_ok=True)
    strip("add.png", 18, plus)
    strip("delete.png", 18, bin_)
    strip("batch_down.png", 18, down)
    strip("batch_add.png", 18, batch_add)
    strip("Modify.png", 18, pencil)
    strip("password_sync.png", 20, sync)
    # The tree panel's buttons: one 20x20 picture per look ("_n", "_h").
    for name, shape in (("tree_add", plus), ("tree_modify", pencil), ("tree_delete", bin_)):
        for suffix, colour in (("_n", LOOKS[0]), ("_h", LOOKS[1])):
            write_png(os.path.join(OUT, name + suffix + ".png"), 20, 20, render(20, 20, [(0, 20, shape, colour)]))
    # Issue status: issued (green), issuing / not issued (amber), failed (red).
    states = [(0x2E, 0xB8, 0x5C), (0xF2, 0xA1, 0x2C), (0xE5, 0x48, 0x48)]
    cells = [(k * 12, 12, disc, c) for k, c in enumerate(states)]
    write_png(os.path.join(OUT, "OnlineState.png"), 36, 12, render(36, 12, cells))


if __name__ == "__main__":
    main()
