#!/usr/bin/env python3
"""Draws the game's pictures into assets/sprites/ as SVG, one file per resource name.

    python3 tools/sprite-sheet/draw_sprites.py [--only PREFIX,...] [--out DIR]

The SVG files are what the game loads; this program is how they were drawn, so that a colour or a
size changes in one place for a whole family. Run it, then look at the result with sprite-sheet.
"""

import argparse
import math
import os
import random
import sys

sys.dont_write_bytecode = True  # nothing left beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import *  # noqa: E402,F401,F403

PICTURES = {}


def picture(name):
    def register(fn):
        PICTURES[name] = fn
        return fn

    return register


def family(names, fn):
    for i, name in enumerate(names):
        PICTURES[name] = (lambda i=i: fn(i))


# ---------------------------------------------------------------------------------------------
# Balls: one body per band of numbers. The number is the game's text, on the body itself.

BAND_COLORS = [
    "#ffd43b",  # 0 yellow
    "#74c0fc",  # 1 sky
    "#faa2c1",  # 2 pink
    "#c92a2a",  # 3 red (white number)
    "#8ce99a",  # 4 mint
    "#1c4fb8",  # 5 blue (white number)
    "#ffa94d",  # 6 orange
    "#6741d9",  # 7 violet (white number)
    "#dee2e6",  # 8 silver
]
DEEP_BANDS = (3, 5, 7)


def draw_ball(s, cx, cy, R, color, line):
    """A glossy ball lit from the top left; the middle 55% of it stays calm for the number."""
    deep = color in [BAND_COLORS[b] for b in DEEP_BANDS]
    body = s.radial(
        cx - 0.3 * R,
        cy - 0.34 * R,
        1.42 * R,
        [
            (0, lighten(color, 0.22 if deep else 0.35)),
            (0.38, lighten(color, 0.06)),
            (0.62, color),
            (0.84, darken(color, 0.16)),
            (1, darken(color, 0.5 if deep else 0.42)),
        ],
    )
    s.circle(cx, cy, R, fill=body)
    # Light thrown back from the table along the bottom-right rim.
    s.path(
        crescent(cx, cy, R * 0.94, 10, 95, R * 0.14),
        fill=lighten(color, 0.45),
        fill_opacity=0.35 if deep else 0.45,
    )
    # The window highlight at the top left, kept outside the number's circle.
    hi = s.linear(
        cx - R * 0.75,
        cy - R * 0.75,
        cx - R * 0.35,
        cy - R * 0.35,
        [(0, "#ffffff", 0.85), (1, "#ffffff", 0.08)],
    )
    s.path(crescent(cx, cy, R * 0.93, 188, 292, R * 0.24), fill=hi)
    # A small sharp glint inside the highlight.
    a = math.radians(232)
    gx, gy = cx + math.cos(a) * R * 0.78, cy + math.sin(a) * R * 0.78
    s.ellipse(
        0, 0, R * 0.1, R * 0.055, fill="#ffffff", fill_opacity=0.9,
        transform=f"translate({num(gx)} {num(gy)}) rotate(-40)",
    )
    s.circle(cx, cy, R, fill="none", **outline(line))


def small_ball(band):
    s = Svg(72, 72)
    draw_ball(s, 36, 36, 34.25, BAND_COLORS[band], 2.5)
    return s


def big_ball(band):
    s = Svg(260, 260)
    draw_ball(s, 130, 130, 127, BAND_COLORS[band], 3)
    return s


family([f"ball{k + 1:02d}" for k in range(9)], small_ball)
family([f"big{k + 1:02d}" for k in range(9)], big_ball)


# ---------------------------------------------------------------------------------------------
# Card cells, 80 x 60, centred on the cell's place. The number is the game's text.

CELL_W, CELL_H = 80, 60


def cell_base(s):
    face = s.linear(0, 0, CELL_W, CELL_H, [(0, "#fffdf5"), (1, "#f7edd5")])
    s.rect(2, 2, CELL_W - 4, CELL_H - 4, rx=9, fill=face)
    s.rect(5.5, 5.5, CELL_W - 11, CELL_H - 11, rx=6.5, fill="none", stroke="#c9b27a",
           stroke_opacity=0.45, stroke_width=1.25)


def dab_points(cx, cy, rx, ry, n=40):
    """A dauber's round dab: nearly an ellipse, a little fuller on one side, a soft wobble."""
    out = []
    for i in range(n):
        a = math.tau * i / n
        k = 1 + 0.012 * math.sin(3 * a + 0.7) + 0.01 * math.sin(5 * a + 2.1)
        out.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    return out


@picture("g01")
def plain_cell():
    s = Svg(CELL_W, CELL_H)
    cell_base(s)
    return s


@picture("g02")
def marked_cell():
    """A dauber's dab of dark ink: the number is written white on it."""
    s = Svg(CELL_W, CELL_H)
    cell_base(s)
    ink = s.radial(31, 20, 36, [(0, "#464646"), (0.55, INK), (1, "#161616")])
    s.path(smooth(dab_points(40, 30, 31.5, 26.5)), fill=ink)
    # The wet sheen of fresh ink, top left, clear of the number.
    s.path(crescent(40, 30, 24.5, 196, 262, 4.2), fill="#ffffff", fill_opacity=0.2)
    return s


@picture("g03")
def paying_cell():
    """A green disc in a gold ring: the ring tells it from a marked cell."""
    s = Svg(CELL_W, CELL_H)
    cell_base(s)
    disc = s.radial(30, 19, 38, [(0, "#48b25c"), (0.55, GREEN), (1, "#1b5e29")])
    s.ellipse(40, 30, 31, 25.5, fill=disc)
    ring = s.linear(12, 6, 68, 54, [(0, "#fbe27a"), (0.5, GOLD), (1, "#b8860b")])
    s.ellipse(40, 30, 31, 25.5, fill="none", stroke=ring, stroke_width=3.6)
    s.ellipse(40, 30, 33.3, 27.8, fill="none", stroke="#6b4e0e", stroke_opacity=0.55,
              stroke_width=1)
    return s


@picture("g04")
def good_cell_lit():
    """An orange disc with a cream star in its top-right corner."""
    s = Svg(CELL_W, CELL_H)
    cell_base(s)
    disc = s.radial(30, 19, 38, [(0, "#ff8a3d"), (0.55, ORANGE), (1, "#a63c06")])
    s.ellipse(40, 30, 31, 25.5, fill=disc)
    s.path(crescent(40, 30, 29.5, 196, 262, 4), fill="#ffffff", fill_opacity=0.22)
    s.path(pts(star_points(66.5, 12.5, 10.5, 4.4)), fill=CREAM, stroke="#8a3305",
           stroke_width=1.5, stroke_linejoin="round")
    return s


def good_frame(s, inset, width, color, glow):
    x, y = inset, inset * 0.85
    w, h = CELL_W - 2 * x, CELL_H - 2 * y
    r = 15 - inset * 0.2
    if glow:
        s.rect(x, y, w, h, rx=r, fill="none", stroke=glow, stroke_opacity=0.3,
               stroke_width=width + 5)
    ring = s.linear(x, y, x + w, y + h, [(0, lighten(color, 0.45)), (0.5, color),
                                         (1, darken(color, 0.35))])
    s.rect(x, y, w, h, rx=r, fill="none", stroke=ring, stroke_width=width)
    s.rect(x - width / 2 - 0.6, y - width / 2 - 0.6, w + width + 1.2, h + width + 1.2,
           rx=r + width / 2, fill="none", stroke=OUTLINE, stroke_opacity=0.45, stroke_width=1.2)


@picture("good1")
def good_frame_1():
    s = Svg(CELL_W, CELL_H)
    good_frame(s, 7.5, 3.5, BRASS, None)
    return s


@picture("good2")
def good_frame_2():
    s = Svg(CELL_W, CELL_H)
    good_frame(s, 4.5, 4.5, "#f0c850", BRASS_HI)
    return s


# ---------------------------------------------------------------------------------------------


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Draws the game's pictures as SVG.")
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "sprites"))
    parser.add_argument("--only", default="", help="comma-separated name prefixes")
    args = parser.parse_args()
    prefixes = [p for p in args.only.split(",") if p]
    count = 0
    for name, fn in PICTURES.items():
        if prefixes and not any(name.startswith(p) for p in prefixes):
            continue
        with open(os.path.join(args.out, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(fn().text())
        count += 1
    print(f"draw_sprites: wrote {count} pictures to {os.path.normpath(args.out)}")


if __name__ == "__main__":
    main()
