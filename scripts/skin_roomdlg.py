#!/usr/bin/env python3
"""Draws the room dialog's and password panel's skin images.

Standard library only (PNG through zlib). Run from anywhere:
    python3 scripts/skin_roomdlg.py
The generated files are committed; rerun after changing a drawing.
"""
import math
import os

from pngdraw import OUT, Canvas as BaseCanvas, rgb, round_half_up


class Canvas(BaseCanvas):
    def ring(self, cx, cy, r, width, color):
        self.shape(lambda x, y: abs(math.hypot(x - cx, y - cy) - r) <= width / 2, color)

    def line(self, ax, ay, bx, by, width, color):
        def inside(x, y):
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
            return math.hypot(x - ax - t * dx, y - ay - t * dy) <= width / 2
        self.shape(inside, color)

    def save(self, name):
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(self.png(round_half_up))


BLUE, BLUE_H, GREY, RED_H = rgb("2f7fe0"), rgb("1a64c0"), rgb("8a93a0"), rgb("e04040")


def password_set_marker():
    # 75x20: a key and six dots, "a password is set".
    c = Canvas(75, 20)
    c.rect(0.5, 0.5, 74.5, 19.5, rgb("e8f1fc"), 4)
    c.ring(8, 10, 3.2, 1.6, BLUE)
    c.line(11, 10, 19, 10, 1.6, BLUE)
    c.line(17, 10, 17, 13, 1.6, BLUE)
    for i in range(6):
        c.disc(27 + i * 8, 10, 2.4, BLUE)
    c.save("AuthenPasswordSet.png")


def help_icon():
    c = Canvas(14, 14)
    c.disc(7, 7, 6.5, GREY)
    c.disc(7, 4, 1.2, rgb("ffffff"))
    c.rect(6, 6, 8, 11, rgb("ffffff"), 0.5)
    c.save("AuthenPasswordHelp.png")


def modify_icon(name, color):
    c = Canvas(20, 20)
    c.line(5, 15, 14, 6, 2.6, color)
    c.line(13, 5, 15, 7, 3.4, color)
    c.shape(lambda x, y: x >= 3.5 and y <= 16.5 and (x - 3.5) + (16.5 - y) <= 3.2, color)
    c.line(4, 17.5, 16, 17.5, 1.2, color)
    c.save(name)


def delete_icon(name, color):
    c = Canvas(20, 20)
    c.rect(4, 5, 16, 6.6, color, 0.6)
    c.rect(8, 3, 12, 5, color, 0.6)
    c.shape(lambda x, y: 6 <= x <= 14 and 7.5 <= y <= 17 and not (7.4 <= x <= 12.6 and y <= 15.6), color)
    c.line(9, 9, 9, 14.5, 1.1, color)
    c.line(11, 9, 11, 14.5, 1.1, color)
    c.save(name)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    password_set_marker()
    help_icon()
    modify_icon("AuthenPasswordModify_n.png", GREY)
    modify_icon("AuthenPasswordModify_h.png", BLUE_H)
    delete_icon("AuthenPasswordDelete_n.png", GREY)
    delete_icon("AuthenPasswordDelete_h.png", RED_H)
