#!/usr/bin/env python3
"""Draws the module's skin images (navigation icons and the module icon).

Standard library only: the canvas of pngdraw with this script's rings and
strokes. Run from anywhere:
    python3 scripts/make_skin.py
The generated files are committed; rerun after changing a drawing.
"""
import os

from pngdraw import OUT, ROOT, Canvas as BaseCanvas, rgb


class Canvas(BaseCanvas):
    def ring(self, cx, cy, r, width, color):
        self.shape(lambda x, y: (r - width / 2) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= (r + width / 2) ** 2,
                   color, (cx - r - width, cy - r - width, cx + r + width, cy + r + width))

    def line(self, ax, ay, bx, by, width, color):
        dx, dy = bx - ax, by - ay
        length2 = dx * dx + dy * dy or 1e-9

        def inside(x, y):
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
            px, py = ax + t * dx, ay + t * dy
            return (x - px) ** 2 + (y - py) ** 2 <= (width / 2) ** 2
        self.shape(inside, color, (min(ax, bx) - width, min(ay, by) - width, max(ax, bx) + width, max(ay, by) + width))


# Normal, hover and selected colours of the navigation icons.
STATES = {"n": rgb("#6b7684"), "h": rgb("#2f7ce0"), "d": rgb("#1b5fbf")}
SIZE = 28


def draw_building(c, ink):
    c.rect(5, 6, 16, 24, ink, 1.5)
    c.rect(16, 11, 23, 24, ink, 1.0)
    hole = (1, 1, 1, 1)
    for row in range(3):
        for col in range(2):
            c.rect(7.5 + col * 4.5, 9 + row * 4.5, 10 + col * 4.5, 11.5 + row * 4.5, hole)
    c.rect(18, 14, 21, 16.5, hole)
    c.rect(18, 19, 21, 21.5, hole)
    c.rect(3, 23.5, 25, 25, ink)


def draw_dial(c, ink):
    for row in range(4):
        for col in range(3):
            if row == 3 and col != 1:
                continue
            c.disc(8 + col * 6, 5.5 + row * 5.5, 2.1, ink)


def draw_priority(c, ink):
    c.rect(4, 5, 24, 9, ink, 1.5)
    c.rect(4, 12, 19, 16, ink, 1.5)
    c.rect(4, 19, 14, 23, ink, 1.5)
    c.line(22, 13, 22, 23, 1.8, ink)
    c.line(19.5, 20.5, 22, 23.2, 1.8, ink)
    c.line(24.5, 20.5, 22, 23.2, 1.8, ink)


def draw_message(c, ink):
    c.rect(3, 6, 25, 22, ink, 2.5)
    paper = (1, 1, 1, 1)
    c.rect(5, 8, 23, 20, paper, 1.2)
    c.line(5.5, 8.8, 14, 15, 1.8, ink)
    c.line(22.5, 8.8, 14, 15, 1.8, ink)


ICONS = [("0", draw_building), ("01", draw_dial), ("02", draw_priority), ("03", draw_message)]


def selected_backdrop(c):
    c.rect(1, 1, SIZE - 1, SIZE - 1, rgb("#2f7ce0", 0.12), 5)


def module_icon():
    c = Canvas(32, 32)
    c.rect(2, 2, 30, 30, rgb("#2f7ce0"), 6)
    white = (1, 1, 1, 1)
    c.rect(9, 6, 23, 26, white, 2.5)
    c.rect(11, 8.5, 21, 16, rgb("#2f7ce0"), 1)
    c.disc(16, 12.2, 2.2, white)
    for col in range(3):
        for row in range(2):
            c.disc(12.5 + col * 3.5, 19 + row * 3.5, 1.1, rgb("#2f7ce0"))
    return c


def main():
    os.makedirs(OUT, exist_ok=True)
    written = []
    for index, draw in ICONS:
        for state, ink in STATES.items():
            c = Canvas(SIZE, SIZE)
            if state == "d":
                selected_backdrop(c)
            draw(c, ink)
            name = "Intercomconfig_%s_%s.png" % (index, state)
            with open(os.path.join(OUT, name), "wb") as f:
                f.write(c.png())
            written.append(name)
    with open(os.path.join(OUT, "VIntercomConfig.png"), "wb") as f:
        f.write(module_icon().png())
    written.append("VIntercomConfig.png")
    print("wrote %d images to %s" % (len(written), os.path.relpath(OUT, ROOT)))


if __name__ == "__main__":
    main()
