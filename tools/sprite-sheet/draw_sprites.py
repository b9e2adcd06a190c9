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
    """A square green tile in a gold rim: square where a marked cell's dab is round."""
    s = Svg(CELL_W, CELL_H)
    cell_base(s)
    tile = s.linear(0, 4, 0, 56, [(0, "#48b25c"), (0.55, GREEN), (1, "#1b5e29")])
    s.rect(4.5, 4, 71, 52, rx=8, fill=tile)
    # The tile's sheen along its top edge, clear of the number.
    s.rect(9, 7.5, 62, 9, rx=4.5, fill="#ffffff", fill_opacity=0.16)
    rim = s.linear(4, 4, 76, 56, [(0, "#fbe27a"), (0.5, GOLD), (1, "#b8860b")])
    s.rect(4.5, 4, 71, 52, rx=8, fill="none", stroke=rim, stroke_width=3.4)
    s.rect(2.6, 2.1, 74.8, 55.8, rx=9.6, fill="none", stroke="#6b4e0e", stroke_opacity=0.55,
           stroke_width=1)
    return s


def rosette_points(cx, cy, rx, ry, lobes, depth, n=96):
    """A seal's scalloped rim: an ellipse whose edge rises and falls lobes times."""
    out = []
    for i in range(n):
        a = math.tau * i / n
        k = 1 - depth * (0.5 - 0.5 * math.cos(lobes * a))
        out.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    return out


@picture("g04")
def good_cell_lit():
    """An orange seal with a scalloped rim and a cream star in its top-right corner: neither the
    round dab of a marked cell nor the square tile of a paying one."""
    s = Svg(CELL_W, CELL_H)
    cell_base(s)
    seal = s.radial(30, 19, 38, [(0, "#ff8a3d"), (0.55, ORANGE), (1, "#a63c06")])
    s.path(smooth(rosette_points(40, 30, 33, 27.5, 14, 0.11)), fill=seal, stroke="#7a2c04",
           stroke_opacity=0.6, stroke_width=1)
    s.path(crescent(40, 30, 26.5, 196, 262, 3.6), fill="#ffffff", fill_opacity=0.22)
    s.path(pts(star_points(67, 12, 10.5, 4.4)), fill=CREAM, stroke="#8a3305",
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
# Line overlays: 500 x 200, laid over the card's whole cell grid (see the README for placement).
# Cell (row r, column c) has its centre at (54 + 98 c, 40 + 60 r) in the picture.

LINE_W, LINE_H = 500, 200
ROWS_OF_LINE = [
    # bit: the rows the line passes in columns 0 to 4, or ("col", c) for a column
    (0, 0, 0, 0, 0),  # 0 top row
    (1, 1, 1, 1, 1),  # 1 middle row
    (2, 2, 2, 2, 2),  # 2 bottom row
    ("col", 0),  # 3 column 1
    ("col", 1),  # 4 column 2
    ("col", 2),  # 5 column 3
    ("col", 3),  # 6 column 4
    ("col", 4),  # 7 column 5
    (0, 1, 2, 1, 0),  # 8 V
    (2, 1, 0, 1, 2),  # 9 inverted V
    (0, 0, 1, 2, 2),  # 10 falling diagonal
    (2, 2, 1, 0, 0),  # 11 rising diagonal
    (0, 2, 0, 2, 0),  # 12 W, deep
    (2, 0, 2, 0, 2),  # 13 M, deep
    (1, 0, 1, 0, 1),  # 14 zigzag over the top
    (1, 2, 1, 2, 1),  # 15 zigzag under the bottom
    (0, 1, 0, 1, 0),  # 16 zigzag along the top
    (2, 1, 2, 1, 2),  # 17 zigzag along the bottom
    (1, 0, 1, 2, 1),  # 18 wave
]


def cell_centre(row, col):
    return 54 + 98 * col, 40 + 60 * row


def line_points(k):
    rows = ROWS_OF_LINE[k]
    if rows[0] == "col":
        x = cell_centre(0, rows[1])[0]
        return [(x, 12), (x, 188)]
    p = [cell_centre(r, c) for c, r in enumerate(rows)]
    # Level lead-ins past the end cells, so that every line starts and ends the same way.
    return [(p[0][0] - 36, p[0][1])] + p + [(p[-1][0] + 36, p[-1][1])]


def pay_line(k):
    """A line that pays: a thin gold cord in a faint glow, so that the numbers it crosses still
    read through it."""
    s = Svg(LINE_W, LINE_H)
    d = pts(line_points(k), close=False)
    gold = s.linear(0, 0, LINE_W, LINE_H, [(0, "#ffe066"), (0.5, GOLD), (1, "#d9a400")])
    s.group(stroke_linecap="round", stroke_linejoin="round", fill="none")
    s.path(d, stroke=GOLD, stroke_opacity=0.22, stroke_width=13)
    s.path(d, stroke="#4a3200", stroke_opacity=0.45, stroke_width=5.5)
    s.path(d, stroke=gold, stroke_opacity=0.85, stroke_width=3.5)
    s.path(d, stroke="#fff6cc", stroke_opacity=0.6, stroke_width=1.1,
           transform="translate(-0.4 -0.7)")
    s.end()
    return s


def good_line(k):
    """A line one number short: orange dashes, told from a paying line by their gaps."""
    s = Svg(LINE_W, LINE_H)
    d = pts(line_points(k), close=False)
    s.group(stroke_linecap="round", stroke_linejoin="round", fill="none", opacity=0.85,
            stroke_dasharray="15 13")
    s.path(d, stroke="#5c2600", stroke_opacity=0.6, stroke_width=7)
    s.path(d, stroke=EXTRA_ORANGE, stroke_width=4.5)
    s.end()
    return s


family([f"line_{k:02d}" for k in range(19)], pay_line)
family([f"li_{k:02d}" for k in range(19)], good_line)


# ---------------------------------------------------------------------------------------------
# The scratch cover over the big ball, 260 x 260: a silver coat scratched away in seven frames,
# strip by strip from the middle outwards, each strip from the left.

SCRATCH_SIZE = 260
SCRATCH_R = 128.6
SCRATCH_STRIPS = 9
SCRATCH_ORDER = [4, 3, 5, 2, 6, 1, 7, 0, 8]
SCRATCH_DONE = [0, 0.1, 0.26, 0.44, 0.62, 0.8, 0.93]  # part of the coat gone, by frame
SCRATCH_ANGLE = -18  # degrees: the strokes run up to the right


def clip_convex(subject, clipper):
    """Sutherland-Hodgman: the part of polygon subject inside the convex polygon clipper (CCW)."""

    def inside(p, a, b):
        return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]) >= 0

    def cross(p, q, a, b):
        x1, y1, x2, y2 = p[0], p[1], q[0], q[1]
        x3, y3, x4, y4 = a[0], a[1], b[0], b[1]
        den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
        t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / den
        return (x1 + t * (x2 - x1), y1 + t * (y2 - y1))

    out = subject
    for i in range(len(clipper)):
        a, b = clipper[i], clipper[(i + 1) % len(clipper)]
        inp, out = out, []
        if not inp:
            break
        prev = inp[-1]
        for cur in inp:
            if inside(cur, a, b):
                if not inside(prev, a, b):
                    out.append(cross(prev, cur, a, b))
                out.append(cur)
            elif inside(prev, a, b):
                out.append(cross(prev, cur, a, b))
            prev = cur
    return out


class ScratchCoat:
    def __init__(self):
        c = SCRATCH_SIZE / 2
        self.c = c
        a = math.radians(SCRATCH_ANGLE)
        self.u = (math.cos(a), math.sin(a))
        self.v = (-math.sin(a), math.cos(a))
        rnd = random.Random(11)
        R = SCRATCH_R
        self.width = 2 * R / SCRATCH_STRIPS
        # Boundary j between strips j-1 and j: a jagged line, shared by both so that they meet.
        self.us = [-R - 12 + 5 * i for i in range(int((2 * R + 24) / 5) + 1)]
        self.bounds = []
        for j in range(SCRATCH_STRIPS + 1):
            base = -R + j * self.width
            if j in (0, SCRATCH_STRIPS):
                self.bounds.append([base for _ in self.us])
                continue
            # A stroke's edge wanders a little and is torn finely.
            phase, amp, freq = rnd.uniform(0, math.tau), rnd.uniform(2.5, 4.5), rnd.uniform(0.02, 0.04)
            self.bounds.append(
                [base + amp * math.sin(freq * u + phase) + rnd.uniform(-1.5, 1.5) for u in self.us]
            )
        self.cut_jitter = [[rnd.uniform(-1.5, 1.5) for _ in range(9)] for _ in range(SCRATCH_STRIPS)]
        # Half the chord of each strip along its middle line, where scratching starts and ends.
        self.half = []
        for k in range(SCRATCH_STRIPS):
            vm = -R + (k + 0.5) * self.width
            self.half.append(math.sqrt(max(R * R - vm * vm, 0)))
        self.disc = [
            (c + (R) * math.cos(t), c + (R) * math.sin(t))
            for t in [math.tau * i / 120 for i in range(120)]
        ]

    def xy(self, u, v):
        return (self.c + u * self.u[0] + v * self.v[0], self.c + u * self.u[1] + v * self.v[1])

    def cuts(self, frame):
        """For each strip, the u from which its coat is still there (inf when all of it is gone)."""
        total = sum(2 * h for h in self.half)
        left = SCRATCH_DONE[frame] * total
        cut = [-(h + 20) for h in self.half]
        for k in SCRATCH_ORDER:
            length = 2 * self.half[k]
            take = min(length, left)
            left -= take
            if take >= length - 1e-6:
                cut[k] = math.inf
            elif take > 0:
                cut[k] = -self.half[k] + take
        return cut

    def strip_polygon(self, k, cut):
        top, bottom = self.bounds[k], self.bounds[k + 1]
        overlap = 1.2 if k + 1 < SCRATCH_STRIPS else 0
        upper = [self.xy(u, v) for u, v in zip(self.us, top) if u >= cut]
        lower = [self.xy(u, v + overlap) for u, v in zip(self.us, bottom) if u >= cut]
        edge = self.cut_edge(k, cut, overlap)[::-1] if cut > self.us[0] else []
        poly = upper + lower[::-1] + edge
        return clip_convex(poly, self.disc)

    def cut_edge(self, k, cut, overlap=0):
        """The round end of the scratch in strip k, from its upper boundary to its lower one."""
        jit = self.cut_jitter[k]
        vt, vb = self.v_at(k, cut), self.v_at(k + 1, cut) + overlap
        out = []
        for i in range(len(jit)):
            t = i / (len(jit) - 1)
            out.append(self.xy(cut + 10 * math.sin(math.pi * t) + jit[i], vt + (vb - vt) * t))
        return out

    def v_at(self, j, u):
        us, vs = self.us, self.bounds[j]
        for i in range(len(us) - 1):
            if us[i] <= u <= us[i + 1]:
                t = (u - us[i]) / (us[i + 1] - us[i])
                return vs[i] + (vs[i + 1] - vs[i]) * t
        return vs[-1]

    def there(self, k, u, cut):
        return 0 <= k < SCRATCH_STRIPS and u >= cut[k]


def scratch_cover(frame):
    coat = ScratchCoat()
    s = Svg(SCRATCH_SIZE, SCRATCH_SIZE)
    c = coat.c
    cut = coat.cuts(frame)
    metal = s.linear(
        30, 20, 230, 240,
        [(0, "#eef0f3"), (0.22, "#b9bfc8"), (0.42, "#e3e6ea"), (0.62, "#a3abb6"),
         (0.82, "#cfd4da"), (1, "#8b939e")],
    )
    for k in range(SCRATCH_STRIPS):
        if cut[k] == math.inf:
            continue
        poly = coat.strip_polygon(k, cut[k])
        if len(poly) >= 3:
            s.path(pts(poly), fill=metal)
    # A quilted pattern of small diamonds on the coat, only where the coat is still whole.
    for k in range(SCRATCH_STRIPS):
        vm = -SCRATCH_R + (k + 0.5) * coat.width
        for i in range(-8, 9):
            u = i * 28 + (14 if k % 2 else 0)
            x, y = coat.xy(u, vm)
            if math.hypot(x - c, y - c) > SCRATCH_R - 16 or u < cut[k] + 12:
                continue
            r = 5.5
            s.path(pts([(x, y - r), (x + r * 0.8, y), (x, y + r), (x - r * 0.8, y)]),
                   fill="#ffffff", fill_opacity=0.45)
            s.path(pts([(x + r * 0.8, y), (x, y + r), (x - r * 0.8, y)], close=False),
                   fill="none", stroke="#5f6670", stroke_opacity=0.45, stroke_width=1)
    # The coat's thickness: a dark lip wherever it borders a scratched part.
    lips = []
    for j in range(SCRATCH_STRIPS + 1):
        run = []
        for u, v in zip(coat.us, coat.bounds[j]):
            x, y = coat.xy(u, v)
            exposed = coat.there(j - 1, u, cut) != coat.there(j, u, cut)
            if exposed and math.hypot(x - c, y - c) < SCRATCH_R - 1:
                run.append((x, y))
            elif run:
                lips.append(run)
                run = []
        if run:
            lips.append(run)
    for k in range(SCRATCH_STRIPS):
        if cut[k] == math.inf or cut[k] <= coat.us[0]:
            continue
        run = [(x, y) for x, y in coat.cut_edge(k, cut[k])
               if math.hypot(x - c, y - c) < SCRATCH_R - 1]
        if len(run) >= 2:
            lips.append(run)
    for run in lips:
        if len(run) >= 2:
            s.path(pts(run, close=False), fill="none", stroke="#4a5058", stroke_opacity=0.85,
                   stroke_width=1.6, stroke_linejoin="round", stroke_linecap="round")
    # The rim of the coat, where it is still there.
    rim = []
    run = []
    for i in range(241):
        t = math.tau * i / 240
        x, y = c + (SCRATCH_R - 1.2) * math.cos(t), c + (SCRATCH_R - 1.2) * math.sin(t)
        dx, dy = x - c, y - c
        u = dx * coat.u[0] + dy * coat.u[1]
        v = dx * coat.v[0] + dy * coat.v[1]
        k = min(SCRATCH_STRIPS - 1, max(0, int((v + SCRATCH_R) / coat.width)))
        if coat.there(k, u, cut):
            run.append((x, y))
        elif run:
            rim.append(run)
            run = []
    if run:
        rim.append(run)
    for run in rim:
        if len(run) >= 2:
            s.path(pts(run, close=False), fill="none", **outline(2.6))
    return s


family([f"bola_esp{k + 1:02d}" for k in range(7)], scratch_cover)


# ---------------------------------------------------------------------------------------------
# Extra-ball badges, 260 x 260. The price is the game's text on the dark plate in the middle,
# blinking green and white; the free badge is a green ball tied with a ribbon, the paid one an
# orange ball in a milled coin ring.


def badge_plate(s, cx, cy, r):
    rim = s.linear(cx - r, cy - r, cx + r, cy + r, [(0, BRASS_HI), (0.5, BRASS), (1, BRASS_LO)])
    s.circle(cx, cy, r + 5, fill=rim, **outline(2))
    plate = s.radial(cx - r * 0.3, cy - r * 0.35, r * 1.5,
                     [(0, "#3a1822"), (0.6, PANEL), (1, "#0d0407")])
    s.circle(cx, cy, r, fill=plate)
    s.path(crescent(cx, cy, r - 2, 200, 290, 5), fill="#ffffff", fill_opacity=0.12)


@picture("bola_extra1")
def badge_free():
    s = Svg(260, 260)
    draw_ball(s, 130, 134, 118, "#37b24d", 3)
    # The ribbon round the ball and its bow on top.
    # The ribbon round the ball, wider where it faces us, cut at the ball's edge.
    ribbon = s.linear(0, 0, 260, 260, [(0, "#fffdf3"), (1, "#e6d3a8")])
    ball = [(130 + 117 * math.cos(a), 134 + 117 * math.sin(a))
            for a in [math.tau * i / 96 for i in range(96)]]
    steps = [i / 24 for i in range(25)]
    down = [(130 - 16 - 6 * math.sin(math.pi * t), 10 + 250 * t) for t in steps]
    down += [(260 - x, y) for x, y in reversed(down)]
    across = [(10 + 240 * t, 122 - 5 * math.sin(math.pi * t)) for t in steps]
    across += [(x, 278 - y) for x, y in reversed(across)]
    for band in (down, across):
        s.path(pts(clip_convex(band[::-1], ball)), fill=ribbon, **outline(2))
    # The price plate where the paid badge has its own, so that one price text fits both.
    badge_plate(s, 130, 130, 66)
    bow = s.linear(70, 0, 190, 60, [(0, "#ff8787"), (1, "#c92a2a")])
    s.path("M130,30 C108,2 72,-2 74,22 C76,40 106,40 130,30 Z", fill=bow, **outline(2.4))
    s.path("M130,30 C152,2 188,-2 186,22 C184,40 154,40 130,30 Z", fill=bow, **outline(2.4))
    s.path("M124,32 L108,58 L118,57 L122,66 L130,36 Z", fill=bow, **outline(2))
    s.path("M136,32 L152,58 L142,57 L138,66 L130,36 Z", fill=bow, **outline(2))
    s.ellipse(130, 30, 12, 10, fill="#e03131", **outline(2.4))
    s.ellipse(126, 26, 4.5, 3, fill="#ffffff", fill_opacity=0.55)
    return s


@picture("bola_extra2")
def badge_paid():
    s = Svg(260, 260)
    draw_ball(s, 130, 130, 124, EXTRA_ORANGE, 3)
    # A milled coin ring round the plate.
    ring = s.linear(40, 40, 220, 220, [(0, "#fff0b3"), (0.45, "#e6b422"), (1, "#8c6410")])
    s.circle(130, 130, 92, fill=ring, **outline(2.4))
    for i in range(48):
        a = math.tau * i / 48
        x0, y0 = 130 + 84 * math.cos(a), 130 + 84 * math.sin(a)
        x1, y1 = 130 + 91 * math.cos(a), 130 + 91 * math.sin(a)
        s.line(x0, y0, x1, y1, stroke="#7a5208", stroke_opacity=0.55, stroke_width=2)
    badge_plate(s, 130, 130, 72)
    return s


# ---------------------------------------------------------------------------------------------
# Five animal figures, 200 x 200, seated, each with a main frame and an alternate one (a blink or
# a wave): index 2c is figure c's main frame, 2c + 1 its alternate.

LINE = 3  # outline of a figure's silhouette
DETAIL = 2.4  # outline of the parts inside it
EYE_DARK = "#2a1a12"
CHEEK = "#ff8fa3"


def fur(s, color, x, y, rx, ry, light=0.28, shade=0.24):
    """Fill for a round part lit from the top left."""
    return s.radial(x - 0.35 * rx, y - 0.42 * ry, 1.35 * max(rx, ry),
                    [(0, lighten(color, light)), (0.55, color), (1, darken(color, shade))])


def part(s, color, x, y, rx, ry, rot=0, line=LINE):
    """A round part of a figure, outlined unless line is 0."""
    fill = fur(s, color, 0, 0, rx, ry) if rot else fur(s, color, x, y, rx, ry)
    edge = outline(line) if line else {}
    if rot:
        s.ellipse(0, 0, rx, ry, fill=fill,
                  transform=f"translate({num(x)} {num(y)}) rotate({num(rot)})", **edge)
    else:
        s.ellipse(x, y, rx, ry, fill=fill, **edge)


def eye_open(s, x, y, rx=7.5, ry=10):
    s.ellipse(x, y, rx, ry, fill=EYE_DARK)
    s.ellipse(x - rx * 0.3, y - ry * 0.38, rx * 0.42, ry * 0.3, fill="#ffffff")
    s.circle(x + rx * 0.35, y + ry * 0.35, rx * 0.18, fill="#ffffff", fill_opacity=0.8)


def eye_shut(s, x, y, w=9):
    """A closed eye: the lid's curve, lashes down."""
    s.path(f"M{num(x - w)},{num(y - 1)} Q{num(x)},{num(y + w * 0.8)} {num(x + w)},{num(y - 1)}",
           fill="none", stroke=EYE_DARK, stroke_width=3.4, stroke_linecap="round")


def cheeks(s, y, dx=32, cx=100):
    for x in (cx - dx, cx + dx):
        s.ellipse(x, y, 9, 5.5, fill=CHEEK, fill_opacity=0.5)


def whiskers(s, x, y, side):
    for dy, ang in ((-3, -10), (3, 6)):
        x2 = x + side * 26
        s.path(f"M{num(x)},{num(y + dy)} Q{num(x + side * 13)},{num(y + dy + ang * 0.3 - 2)} "
               f"{num(x2)},{num(y + dy + ang)}", fill="none", stroke=OUTLINE,
               stroke_opacity=0.55, stroke_width=1.8, stroke_linecap="round")


def wave_marks(s, x, y):
    """Two little arcs beside a waving paw."""
    for r in (10, 18):
        s.path(f"M{num(x + r * 0.2)},{num(y - r)} Q{num(x + r)},{num(y - r * 0.2)} "
               f"{num(x + r * 0.5)},{num(y + r * 0.6)}", fill="none", stroke=CREAM,
               stroke_opacity=0.9, stroke_width=3, stroke_linecap="round")


def raised_arm(s, color, shoulder, paw, width=11, pad=None):
    """An arm lifted from the shoulder to a paw beside the head."""
    (x0, y0), (x1, y1) = shoulder, paw
    ang = math.degrees(math.atan2(y1 - y0, x1 - x0))
    length = math.hypot(x1 - x0, y1 - y0)
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2
    fill = fur(s, color, 0, 0, length / 2, width)
    s.ellipse(0, 0, length / 2 + width * 0.6, width, fill=fill,
              transform=f"translate({num(mx)} {num(my)}) rotate({num(ang)})", **outline(LINE))
    if pad:
        s.ellipse(x1, y1, width * 0.55, width * 0.45, fill=pad, fill_opacity=0.9)


def cat(alternate):
    s = Svg(200, 200)
    ginger, cream, stripe = "#f4a259", "#fff1dc", "#c8692a"
    s.note("tail")
    s.path("M138,176 C172,170 186,140 176,112 C171,98 160,96 158,104", fill="none",
           stroke=OUTLINE, stroke_opacity=OUTLINE_OPACITY, stroke_width=19, stroke_linecap="round")
    s.path("M138,176 C172,170 186,140 176,112 C171,98 160,96 158,104", fill="none",
           stroke=ginger, stroke_width=13, stroke_linecap="round")
    s.path("M176,114 C172,102 164,100 160,104", fill="none", stroke=stripe, stroke_width=6,
           stroke_linecap="round", stroke_opacity=0.8)
    s.note("body")
    part(s, ginger, 100, 150, 46, 41)
    part(s, cream, 100, 160, 26, 25, line=0)
    part(s, ginger, 79, 189, 16, 9)
    part(s, ginger, 121, 189, 16, 9)
    part(s, ginger, 70, 158, 11, 21, rot=12)
    if not alternate:
        part(s, ginger, 130, 158, 11, 21, rot=-12)
    s.note("head")
    for side in (-1, 1):
        ear = [(100 + side * 50, 70), (100 + side * 46, 22), (100 + side * 14, 46)]
        inner = [(100 + side * 44, 62), (100 + side * 43, 32), (100 + side * 22, 49)]
        s.path(smooth(ear, tension=0.35), fill=fur(s, ginger, 100 + side * 40, 46, 20, 26),
               **outline(LINE))
        s.path(smooth(inner, tension=0.35), fill="#f6a7a2")
    part(s, ginger, 100, 86, 56, 47)
    for dx, h in ((-9, 15), (0, 19), (9, 15)):
        s.path(f"M{100 + dx - 3.2},40 L{100 + dx},{40 + h} L{100 + dx + 3.2},40 Z",
               fill=stripe, fill_opacity=0.85)
    for side in (-1, 1):
        s.path(f"M{100 + side * 56},{80} l{-side * 12},2 M{100 + side * 55},{90} l{-side * 11},0",
               fill="none", stroke=stripe, stroke_width=3.2, stroke_linecap="round")
    s.ellipse(100, 106, 24, 14.5, fill=cream)
    cheeks(s, 104, 33)
    eye_open(s, 78, 84)
    eye_open(s, 122, 84)
    s.path("M94,98 L106,98 Q106,101 100,104.5 Q94,101 94,98 Z", fill="#e8707f",
           stroke=OUTLINE, stroke_opacity=0.6, stroke_width=1.5, stroke_linejoin="round")
    s.path("M100,104.5 L100,108 M100,108 Q94,115 88,109 M100,108 Q106,115 112,109", fill="none",
           stroke=OUTLINE, stroke_opacity=0.75, stroke_width=2.2, stroke_linecap="round")
    whiskers(s, 76, 104, -1)
    whiskers(s, 124, 104, 1)
    if alternate:
        raised_arm(s, ginger, (136, 142), (166, 92), pad="#f6a7a2")
        wave_marks(s, 177, 84)
    return s


def owl(alternate):
    s = Svg(200, 200)
    blue, cream, amber, beak = "#5f7fb8", "#fbeed3", "#f5b82e", "#f08c00"
    s.note("feet and wings behind the body")
    for x in (84, 116):
        for dx in (-6, 0, 6):
            s.ellipse(x + dx, 188, 4, 6.5, fill=beak, **outline(1.8))
    for side in (-1, 1):
        part(s, darken(blue, 0.12), 100 + side * 56, 132, 17, 38, rot=-side * 14)
    s.note("body")
    body = smooth([(100, 40), (146, 60), (162, 120), (140, 178), (100, 190), (60, 178),
                   (38, 120), (54, 60)], tension=1.05)
    s.path(body, fill=fur(s, blue, 100, 115, 62, 75), **outline(LINE))
    for side in (-1, 1):
        tuft = [(100 + side * 30, 48), (100 + side * 58, 24), (100 + side * 54, 62)]
        s.path(smooth(tuft, tension=0.3), fill=fur(s, blue, 100 + side * 50, 40, 14, 20),
               **outline(LINE))
    s.ellipse(100, 150, 35, 31, fill=lighten(blue, 0.55))
    for row, y in enumerate((136, 150, 164)):
        for i in range(-2, 3 - row % 2):
            x = 100 + i * 14 + (7 if row % 2 else 0)
            if abs(x - 100) > 28 - row * 2:
                continue
            s.path(f"M{num(x - 5)},{y} Q{num(x)},{y + 6} {num(x + 5)},{y}", fill="none",
                   stroke=darken(blue, 0.1), stroke_width=2.2, stroke_linecap="round")
    s.note("face")
    for x in (75, 125):
        s.circle(x, 90, 27, fill=fur(s, cream, x, 90, 27, 27, light=0.5, shade=0.1),
                 **outline(DETAIL))
    if alternate:
        eye_shut(s, 75, 90, 12)
        eye_shut(s, 125, 90, 12)
    else:
        for x in (75, 125):
            s.circle(x, 90, 15.5, fill=amber, **outline(2))
            s.circle(x + 1, 91, 9.5, fill=EYE_DARK)
            s.circle(x - 3, 86, 4, fill="#ffffff")
            s.circle(x + 4.5, 95, 1.8, fill="#ffffff", fill_opacity=0.8)
    s.path("M100,104 L110,112 L100,126 L90,112 Z", fill=fur(s, beak, 100, 114, 10, 12),
           **outline(2), stroke_linejoin="round")
    s.path("M78,58 Q90,54 98,64 M122,58 Q110,54 102,64", fill="none",
           stroke=darken(blue, 0.35), stroke_width=3.4, stroke_linecap="round")
    return s


def frog(alternate):
    s = Svg(200, 200)
    green, belly = "#5cb85c", "#dff5b0"
    s.note("back legs, body, front feet")
    for side in (-1, 1):
        for i, dy in enumerate((-7, 0, 7)):
            x = 100 + side * (78 + abs(dy) * 0.2 + (1 - abs(i - 1)) * 3)
            s.ellipse(0, 0, 8, 4.8, fill=lighten(green, 0.1), **outline(2),
                      transform=f"translate({num(x)} {num(183 + dy)}) rotate({num(side * dy * 3)})")
        part(s, green, 100 + side * 52, 172, 28, 17, rot=side * 10)
    part(s, green, 100, 150, 54, 40)
    s.ellipse(100, 160, 34, 25, fill=belly)
    for side in (-1, 1):
        part(s, green, 100 + side * 26, 184, 13, 8)
    s.note("head and its eye bumps")
    part(s, green, 100, 104, 66, 40)
    for x in (66, 134):
        part(s, green, x, 70, 24, 22)
    for x, y, r in ((80, 122, 4), (122, 126, 3.2), (140, 104, 3.6), (58, 108, 3)):
        s.circle(x, y, r, fill=darken(green, 0.22), fill_opacity=0.7)
    if alternate:
        eye_shut(s, 66, 70, 12)
        eye_shut(s, 134, 70, 12)
    else:
        for x in (66, 134):
            s.circle(x, 70, 15, fill="#ffffff", **outline(2))
            s.ellipse(x + 2, 72, 7.5, 9, fill=EYE_DARK)
            s.circle(x - 1, 67, 3, fill="#ffffff")
    s.circle(92, 96, 2, fill=darken(green, 0.5))
    s.circle(108, 96, 2, fill=darken(green, 0.5))
    s.path("M60,108 Q100,140 140,108", fill="none", stroke=OUTLINE, stroke_opacity=0.75,
           stroke_width=3, stroke_linecap="round")
    s.path("M88,121 Q100,133 112,121 Q100,126 88,121 Z", fill="#e8707f")
    for x in (54, 146):
        s.ellipse(x, 112, 9, 5.5, fill="#ffb3c1", fill_opacity=0.75)
    return s


def bear(alternate):
    s = Svg(200, 200)
    cocoa, muzzle = "#a0673f", "#f0d9b5"
    s.note("body")
    part(s, cocoa, 100, 152, 50, 41)
    part(s, muzzle, 100, 160, 28, 25, line=0)
    for x in (78, 122):
        part(s, cocoa, x, 188, 18, 10)
        s.ellipse(x, 189, 8, 5, fill=muzzle)
    part(s, cocoa, 64, 158, 13, 22, rot=14)
    if not alternate:
        part(s, cocoa, 136, 158, 13, 22, rot=-14)
    s.note("head")
    for side in (-1, 1):
        part(s, cocoa, 100 + side * 42, 44, 18, 17)
        s.circle(100 + side * 42, 45, 9, fill=lighten(cocoa, 0.35))
    part(s, cocoa, 100, 86, 54, 47)
    s.ellipse(100, 104, 25, 18, fill=fur(s, muzzle, 100, 104, 25, 18, light=0.4, shade=0.1))
    s.ellipse(100, 95, 9.5, 6.5, fill=EYE_DARK)
    s.ellipse(97, 93, 3.2, 1.8, fill="#ffffff", fill_opacity=0.8)
    s.path("M100,101 L100,107 M100,107 Q94,114 88,109 M100,107 Q106,114 112,109", fill="none",
           stroke=OUTLINE, stroke_opacity=0.75, stroke_width=2.2, stroke_linecap="round")
    eye_open(s, 79, 80, 6.2, 8.2)
    eye_open(s, 121, 80, 6.2, 8.2)
    cheeks(s, 98, 37)
    if alternate:
        raised_arm(s, cocoa, (138, 142), (166, 90), width=13, pad=muzzle)
        wave_marks(s, 179, 82)
    return s


def rabbit(alternate):
    s = Svg(200, 200)
    fluff, pink = "#ece4da", "#f7b6c2"
    s.note("ears")
    for side in (-1, 1):
        x, rot = 100 + side * 22, side * 9
        part(s, fluff, x, 38, 15, 38, rot=rot)
        s.ellipse(0, 0, 7.5, 28, fill=pink, transform=f"translate({x} 42) rotate({rot})")
    s.note("body")
    part(s, fluff, 100, 156, 44, 37)
    s.ellipse(100, 162, 26, 24, fill="#ffffff", fill_opacity=0.7)
    for x in (76, 124):
        part(s, fluff, x, 188, 20, 9)
    part(s, fluff, 70, 160, 10, 18, rot=12)
    part(s, fluff, 130, 160, 10, 18, rot=-12)
    s.note("head")
    part(s, fluff, 100, 100, 50, 43)
    if alternate:
        eye_shut(s, 80, 96, 8)
        eye_shut(s, 120, 96, 8)
    else:
        eye_open(s, 80, 94, 6.8, 9)
        eye_open(s, 120, 94, 6.8, 9)
    cheeks(s, 112, 32)
    s.path("M95,108 L105,108 Q105,111 100,113.5 Q95,111 95,108 Z", fill="#e8707f")
    s.path("M100,113.5 L100,117 M100,117 Q95,122 90,118 M100,117 Q105,122 110,118", fill="none",
           stroke=OUTLINE, stroke_opacity=0.75, stroke_width=2.2, stroke_linecap="round")
    s.rect(95.5, 118.5, 9, 9, rx=2, fill="#ffffff", **outline(1.6))
    s.line(100, 118.5, 100, 127.5, stroke=OUTLINE, stroke_opacity=0.5, stroke_width=1.2)
    whiskers(s, 84, 112, -1)
    whiskers(s, 116, 112, 1)
    return s


ANIMALS = [cat, owl, frog, bear, rabbit]
family([f"anim_{k + 1:02d}" for k in range(10)], lambda k: ANIMALS[k // 2](k % 2 == 1))


# ---------------------------------------------------------------------------------------------
# The card: a white frame that the card view tints by the bet colour, and the cream face.


@picture("card_frame")
def card_frame():
    s = Svg(520, 230)
    body = s.linear(0, 0, 200, 330, [(0, "#ffffff"), (0.55, "#eeeeee"), (1, "#bdbdbd")])
    s.rect(1.5, 1.5, 517, 227, rx=18, fill=body, **outline(2.2))
    s.rect(5, 5, 510, 220, rx=15, fill="none", stroke="#ffffff", stroke_opacity=0.85,
           stroke_width=1.6)
    # The sill round the face: shade above, light below, so the face sits in it.
    s.rect(9, 9, 502, 212, rx=11, fill="none", stroke="#7a7a7a", stroke_opacity=0.7,
           stroke_width=2.2)
    gloss = s.linear(0, 0, 0, 115, [(0, "#ffffff", 0.55), (1, "#ffffff", 0)])
    s.path(rounded_rect_path(4, 4, 512, 110, 15), fill=gloss)
    return s


@picture("card_face")
def card_face():
    s = Svg(500, 210)
    face = s.linear(0, 0, 0, 210, [(0, "#fffbf1"), (1, "#f9efd8")])
    s.rect(0.5, 0.5, 499, 209, rx=10, fill=face)
    shade = s.linear(0, 0, 0, 12, [(0, "#5a4320", 0.22), (1, "#5a4320", 0)])
    s.path(rounded_rect_path(0.5, 0.5, 499, 24, 10), fill=shade)
    shade_l = s.linear(0, 0, 10, 0, [(0, "#5a4320", 0.14), (1, "#5a4320", 0)])
    s.path(rounded_rect_path(0.5, 0.5, 20, 209, 10), fill=shade_l)
    s.rect(0.5, 0.5, 499, 209, rx=10, fill="none", stroke="#b89b5e", stroke_opacity=0.6,
           stroke_width=1)
    return s


@picture("card_caption")
def card_caption():
    """The strip under a card for its bet and prize: a readout box, slim."""
    s = Svg(520, 34)
    dark_box(s, 520, 34, 9, rim=1.5, opacity=0.88)
    return s


# ---------------------------------------------------------------------------------------------
# The table's own pictures: felt, the ball holder, boxes, buttons, the display's frame, the mini
# prize table, small indicators, the jackpot banner, the bonus panel and its doors.


def brass_stroke(s, x0, y0, x1, y1):
    return s.linear(x0, y0, x1, y1, [(0, BRASS_HI), (0.45, BRASS), (1, BRASS_LO)])


def dark_box(s, w, h, r, rim=2, opacity=0.88, top="#2c1019", bottom="#12050a"):
    """A dark readout box with a thin brass rim: the table's panels all start from this."""
    fill = s.linear(0, 0, 0, h, [(0, top), (1, bottom)])
    s.rect(rim / 2 + 1, rim / 2 + 1, w - rim - 2, h - rim - 2, rx=r, fill=fill,
           fill_opacity=opacity)
    s.rect(rim + 3, rim + 3, w - 2 * rim - 6, h - 2 * rim - 6, rx=max(r - 3, 2), fill="none",
           stroke="#000000", stroke_opacity=0.45, stroke_width=1.5)
    gloss = s.linear(0, 0, 0, h * 0.5, [(0, "#ffffff", 0.1), (1, "#ffffff", 0)])
    s.path(rounded_rect_path(rim + 2, rim + 2, w - 2 * rim - 4, h * 0.45, max(r - 2, 2)),
           fill=gloss)
    s.rect(0.5, 0.5, w - 1, h - 1, rx=r + 1, fill="none", **outline(1))
    s.rect(rim / 2 + 1, rim / 2 + 1, w - rim - 2, h - rim - 2, rx=r, fill="none",
           stroke=brass_stroke(s, 0, 0, w * 0.4, h * 1.4), stroke_width=rim)


def bulbs_along(s, x, y, w, h, step, r, sides=True):
    """Marquee bulbs along a rectangle's edge (or only its top and bottom), warm and lit."""
    spots = []
    nx, ny = max(2, round(w / step)), max(2, round(h / step))
    for i in range(nx + 1):
        spots += [(x + w * i / nx, y), (x + w * i / nx, y + h)]
    for j in range(1, ny if sides else 1):
        spots += [(x, y + h * j / ny), (x + w, y + h * j / ny)]
    for cx, cy in spots:
        glow = s.radial(cx, cy, r * 2.4, [(0, "#ffd65c", 0.55), (1, "#ffd65c", 0)])
        s.circle(cx, cy, r * 2.4, fill=glow)
        bulb = s.radial(cx - r * 0.35, cy - r * 0.35, r * 1.3,
                        [(0, "#fffbe6"), (0.5, "#ffe17a"), (1, "#d99a00")])
        s.circle(cx, cy, r, fill=bulb, **outline(1.2))


@picture("table_bg")
def table_bg():
    s = Svg(1920, 1080)
    felt = s.radial(960, 470, 980, [(0, "#6b1a2e"), (0.45, FELT), (1, FELT_DARK)],
                    transform="translate(960 470) scale(1.25 1) translate(-960 -470)")
    s.rect(0, 0, 1920, 1080, fill=felt)
    # The felt's woven diamond, barely there.
    s.group(stroke="#000000", stroke_opacity=0.07, stroke_width=1.2, fill="none")
    for i in range(-24, 41):
        x = i * 56
        s.line(x, 0, x + 1080 * 0.62, 1080)
        s.line(x + 1080 * 0.62, 0, x, 1080)
    s.end()
    s.group(stroke="#ffd8a8", stroke_opacity=0.025, stroke_width=1, fill="none")
    for i in range(-24, 41):
        x = i * 56 + 2
        s.line(x, 0, x + 1080 * 0.62, 1080)
        s.line(x + 1080 * 0.62, 0, x, 1080)
    s.end()
    vignette = s.radial(960, 540, 1100, [(0, "#000000", 0), (0.62, "#000000", 0),
                                         (1, "#000000", 0.45)],
                        transform="translate(960 540) scale(1.1 0.75) translate(-960 -540)")
    s.rect(0, 0, 1920, 1080, fill=vignette)
    # A brass pinstripe round the table's edge.
    s.rect(14, 14, 1892, 1052, rx=26, fill="none", stroke=BRASS, stroke_opacity=0.45,
           stroke_width=2)
    s.rect(21, 21, 1878, 1038, rx=20, fill="none", stroke=BRASS, stroke_opacity=0.2,
           stroke_width=1)
    return s


# The holder's four grooves: x = 42, 120, 198 and 276 in the picture, 78 apart, with a brass rail
# midway between two grooves and one as far outside each end groove, so that a 72-unit ball sits
# clear of the rails in every groove (see the README).
HOLDER_W, HOLDER_H = 318, 945  # down to the table's bottom edge, where the felt ends
HOLDER_GROOVES = [42, 120, 198, 276]
HOLDER_RAILS = [3, 81, 159, 237, 315]
HOLDER_TOP = 12  # picture y where the grooves begin, under the top bar
HOLDER_STOP = 922  # picture y where the lowest ball's bottom rests


@picture("holder_bg")
def holder_bg():
    s = Svg(HOLDER_W, HOLDER_H)
    back = s.linear(0, 0, 0, HOLDER_H, [(0, "#240c14"), (1, "#10040a")])
    s.rect(0, 0, HOLDER_W, HOLDER_H, fill=back, fill_opacity=0.94)
    depth = HOLDER_STOP - HOLDER_TOP
    for x in HOLDER_GROOVES:
        channel = s.linear(x - 37, 0, x + 37, 0, [(0, "#050103"), (0.25, "#14060b"),
                                                  (0.7, "#2b1019"), (1, "#3d1924")])
        s.path(groove_path(x, HOLDER_TOP, depth), fill=channel)
        # A faint sheen down the groove's far wall, lit from the top left.
        sheen = s.linear(0, HOLDER_TOP, 0, HOLDER_STOP, [(0, "#ffffff", 0.07), (1, "#ffffff", 0)])
        s.rect(x + 22, HOLDER_TOP + 40, 6, depth - 60, rx=3, fill=sheen)
        s.path(groove_path(x, HOLDER_TOP, depth), fill="none", stroke="#000000",
               stroke_opacity=0.6, stroke_width=1.5)
    # Brass rails between the grooves (thin: a ball is 72 of the 78 units between them).
    for x in HOLDER_RAILS:
        rail = s.linear(x - 3, 0, x + 3, 0, [(0, BRASS_LO), (0.35, BRASS_HI), (0.6, BRASS),
                                             (1, darken(BRASS_LO, 0.3))])
        s.rect(x - 2.5, 4, 5, HOLDER_STOP + 4, rx=2.5, fill=rail, **outline(0.8))
    # The stop the balls rest on, and under it a dark lip to the picture's bottom edge.
    s.rect(0.5, HOLDER_STOP, HOLDER_W - 1, 14, rx=4,
           fill=brass_stroke(s, 0, HOLDER_STOP, 0, HOLDER_STOP + 14), **outline(1.4))
    s.rect(0, HOLDER_STOP + 14, HOLDER_W, HOLDER_H - HOLDER_STOP - 14, fill="#000000",
           fill_opacity=0.45)
    s.rect(0.5, 2, HOLDER_W - 1, 8, rx=4, fill=brass_stroke(s, 0, 2, 0, 10), **outline(1.2))
    return s


def groove_path(x, top, depth):
    """A groove as wide as a ball: a rounded top where the balls come in, a flat floor."""
    r = 36.5
    return (f"M{num(x - r)},{num(top + depth)} L{num(x - r)},{num(top + r)} "
            f"A{num(r)},{num(r)} 0 0 1 {num(x + r)},{num(top + r)} "
            f"L{num(x + r)},{num(top + depth)} Z")


@picture("panel_box")
def panel_box():
    s = Svg(300, 110)
    dark_box(s, 300, 110, 14)
    return s


@picture("caption_box")
def caption_box():
    s = Svg(300, 40)
    dark_box(s, 300, 40, 10, opacity=0.8)
    return s


def button(s, w, h, face):
    """A raised button: a brass rim round a face lit from above."""
    r = 20 if w > 150 else 18
    s.rect(1, 3, w - 2, h - 3, rx=r + 2, fill="#000000", fill_opacity=0.35)
    rim = s.linear(0, 0, w * 0.3, h * 1.2, [(0, BRASS_HI), (0.4, BRASS), (1, BRASS_LO)])
    s.rect(1.5, 1.5, w - 3, h - 5, rx=r, fill=rim, **outline(1.6))
    fill = s.linear(0, 6, 0, h - 8, [(0, lighten(face, 0.22)), (0.5, face),
                                     (1, darken(face, 0.38))])
    s.rect(6, 6, w - 12, h - 15, rx=r - 4, fill=fill, stroke=darken(face, 0.55),
           stroke_opacity=0.8, stroke_width=1.2)
    shine = 0.2 if rgb(face)[0] + rgb(face)[1] + rgb(face)[2] < 200 else 0.32
    gloss = s.linear(0, 7, 0, h * 0.5, [(0, "#ffffff", shine), (1, "#ffffff", 0.03)])
    s.path(rounded_rect_path(9, 8, w - 18, (h - 15) * 0.44, r - 6), fill=gloss)


@picture("btn_face")
def btn_face():
    s = Svg(240, 100)
    button(s, 240, 100, "#3a1620")
    return s


@picture("btn_play")
def btn_play():
    s = Svg(240, 100)
    button(s, 240, 100, PLAY_GREEN)
    return s


@picture("btn_extra")
def btn_extra():
    s = Svg(240, 100)
    button(s, 240, 100, EXTRA_ORANGE)
    return s


@picture("btn_small")
def btn_small():
    s = Svg(120, 100)
    button(s, 120, 100, "#3a1620")
    return s


@picture("display_bg")
def display_bg():
    s = Svg(440, 440)
    dark_box(s, 440, 440, 26, rim=3, opacity=0.92)
    glow = s.radial(220, 190, 210, [(0, "#7a2a3a", 0.55), (0.6, "#4a1424", 0.25),
                                    (1, "#000000", 0)])
    s.rect(10, 10, 420, 420, rx=20, fill=glow)
    s.rect(12, 12, 416, 416, rx=19, fill="none", stroke=BRASS, stroke_opacity=0.35,
           stroke_width=1)
    return s


MINI_ROW_PITCH = 56  # the mini table's five rows, centred on the panel (its builder's pitch)


@picture("mini_bg")
def mini_bg():
    s = Svg(440, 300)
    dark_box(s, 440, 300, 20, rim=3, opacity=0.9)
    s.rect(11, 11, 418, 278, rx=14, fill="none", stroke=BRASS, stroke_opacity=0.3,
           stroke_width=1)
    # Hairlines between the rows, so that each pattern reads with its own prize.
    for k in range(1, 5):
        y = 150 + MINI_ROW_PITCH * (k - 2.5)
        s.line(24, y, 416, y, stroke=BRASS, stroke_opacity=0.22, stroke_width=1)
        s.line(24, y + 1, 416, y + 1, stroke="#000000", stroke_opacity=0.35, stroke_width=1)
    return s


MINI_PATTERNS = [0x7FFF, 0x7E3F, 0x03FF, 0x03E0, 0x4411]  # full card, border, two rows, row, corners


def mini_pattern(k):
    """A pattern on a 3 x 5 grid of 14-unit squares, 16 apart, with air round it, so that the
    five patterns stacked in the mini table stay apart."""
    s = Svg(90, 54)
    mask = MINI_PATTERNS[k]
    lit = s.linear(0, 0, 90, 54, [(0, "#fff0b3"), (0.5, GOLD), (1, "#c48a00")])
    for i in range(15):
        x, y = 6 + 16 * (i % 5), 4 + 16 * (i // 5)
        if mask >> i & 1:
            s.rect(x, y, 14, 14, rx=3, fill=lit, **outline(1.1))
        else:
            s.rect(x + 0.5, y + 0.5, 13, 13, rx=2.5, fill="#000000", fill_opacity=0.4,
                   stroke=BRASS, stroke_opacity=0.45, stroke_width=1)
    return s


family([f"mini_p{k}" for k in range(5)], mini_pattern)


@picture("heart")
def heart():
    s = Svg(64, 64)
    d = ("M32,57 C24,50 5,38 5,22 C5,12 12,6 20,6 C26,6 30,9.5 32,14 "
         "C34,9.5 38,6 44,6 C52,6 59,12 59,22 C59,38 40,50 32,57 Z")
    fill = s.radial(22, 18, 44, [(0, "#ff8787"), (0.45, "#e03131"), (1, "#8f1515")])
    s.path(d, fill=fill, **outline(2.5))
    s.path("M12,20 C12,14 16,11 21,11 C24,11 26,12.5 27,14 C22,13 16,15 13.5,22 Z",
           fill="#ffffff", fill_opacity=0.6)
    s.ellipse(47, 16, 3.2, 2, fill="#ffffff", fill_opacity=0.45, transform="rotate(30 47 16)")
    return s


def lamp(s, c, r, glass, rim_w):
    rim = s.linear(c - r, c - r, c + r, c + r, [(0, BRASS_HI), (0.5, BRASS), (1, BRASS_LO)])
    s.circle(c, c, r, fill=rim, **outline(1.4))
    bulb = s.radial(c - r * 0.3, c - r * 0.35, r * 1.2, [(0, lighten(glass, 0.75)),
                                                         (0.45, glass), (1, darken(glass, 0.45))])
    s.circle(c, c, r - rim_w, fill=bulb)
    s.ellipse(c - r * 0.28, c - r * 0.34, r * 0.3, r * 0.18, fill="#ffffff", fill_opacity=0.75,
              transform=f"rotate(-35 {num(c - r * 0.28)} {num(c - r * 0.34)})")


@picture("marker")
def marker():
    """An indicator lamp: cream glass in a brass bezel, so that a tint colours the glass."""
    s = Svg(48, 48)
    lamp(s, 24, 22, "#f4f0e6", 4.5)
    return s


@picture("speed_pip")
def speed_pip():
    s = Svg(24, 24)
    glow = s.radial(12, 12, 12, [(0, "#ffc94d", 0.6), (1, "#ffc94d", 0)])
    s.circle(12, 12, 12, fill=glow)
    lamp(s, 12, 8.5, "#ffb000", 2)
    return s


@picture("auto_badge")
def auto_badge():
    s = Svg(120, 48)
    dark_box(s, 120, 48, 22, opacity=0.9)
    return s


@picture("version_badge")
def version_badge():
    s = Svg(200, 60)
    fill = s.linear(0, 0, 0, 60, [(0, BRASS_HI), (0.5, BRASS), (1, BRASS_LO)])
    s.rect(1.5, 1.5, 197, 57, rx=28.5, fill=fill, **outline(1.6))
    inner = s.linear(0, 8, 0, 52, [(0, "#2c1019"), (1, "#12050a")])
    s.rect(7, 7, 186, 46, rx=23, fill=inner)
    s.path(rounded_rect_path(10, 9, 180, 18, 9), fill="#ffffff", fill_opacity=0.08)
    return s


@picture("jackpot_banner")
def jackpot_banner():
    """A marquee plaque for the jackpot: gold frame, bulbs, ribbon tails, a dark middle."""
    s = Svg(760, 130)
    gold = s.linear(0, 0, 0, 130, [(0, "#fff0b3"), (0.35, GOLD), (0.7, "#c48a00"),
                                   (1, "#7a5208")])
    for side in (-1, 1):
        x0 = 380 + side * 380
        x1 = 380 + side * 300
        tail = [(x0 - side * 2, 34), (x1, 22), (x1, 108), (x0 - side * 2, 96),
                (x0 - side * 26, 65)]
        s.path(pts(tail), fill=s.linear(0, 20, 0, 110, [(0, "#d9383c"), (1, "#7a1016")]),
               **outline(2), stroke_linejoin="round")
        s.path(pts([(x1, 22), (x1 + side * 14, 30), (x1 + side * 14, 100), (x1, 108)]),
               fill="#5c0a10", fill_opacity=0.8)
    s.rect(58, 6, 644, 118, rx=30, fill=gold, **outline(2.4))
    s.rect(70, 17, 620, 96, rx=22, fill="#5c3d05", fill_opacity=0.8)
    middle = s.linear(0, 20, 0, 110, [(0, "#4a1424"), (0.5, "#2a0a14"), (1, "#14040a")])
    s.rect(73, 20, 614, 90, rx=20, fill=middle)
    s.path(rounded_rect_path(76, 22, 608, 34, 18), fill="#ffffff", fill_opacity=0.07)
    bulbs_along(s, 92, 11.5, 576, 107, 36, 4, sides=False)
    for side in (-1, 1):
        x = 380 + side * 286
        s.path(pts(star_points(x, 65, 17, 7)), fill=gold, **outline(1.6),
               stroke_linejoin="round")
    return s


@picture("bonus_panel")
def bonus_panel():
    s = Svg(1500, 860)
    s.rect(4, 8, 1492, 850, rx=40, fill="#000000", fill_opacity=0.4)
    frame = s.linear(0, 0, 400, 1200, [(0, BRASS_HI), (0.4, BRASS), (1, BRASS_LO)])
    s.rect(2, 2, 1496, 850, rx=38, fill=frame, **outline(2.4))
    felt = s.radial(750, 400, 760, [(0, "#7a2036"), (0.55, FELT), (1, "#2a0912")],
                    transform="translate(750 400) scale(1 0.62) translate(-750 -400)")
    s.rect(18, 18, 1464, 818, rx=28, fill=felt)
    s.rect(18, 18, 1464, 818, rx=28, fill="none", stroke="#000000", stroke_opacity=0.55,
           stroke_width=3)
    # A header band for the title the screen writes.
    head = s.linear(0, 34, 0, 130, [(0, "#2c1019"), (1, "#12050a")])
    s.rect(400, 34, 700, 96, rx=26, fill=head, fill_opacity=0.9, stroke=BRASS, stroke_width=2.5)
    s.path(rounded_rect_path(404, 37, 692, 36, 22), fill="#ffffff", fill_opacity=0.07)
    bulbs_along(s, 46, 46, 1408, 762, 64, 5)
    return s


def door_frame(s):
    """The arched brass frame both door pictures share."""
    frame = s.linear(0, 0, 300, 420, [(0, BRASS_HI), (0.45, BRASS), (1, BRASS_LO)])
    arch = "M8,414 L8,118 A142,110 0 0 1 292,118 L292,414 Z"
    s.path(arch, fill=frame, **outline(2.4))
    return "M26,404 L26,122 A124,94 0 0 1 274,122 L274,404 Z"


@picture("door")
def door():
    s = Svg(300, 420)
    opening = door_frame(s)
    leaf = s.linear(26, 30, 274, 404, [(0, "#b3263a"), (0.5, "#7d1526"), (1, "#4a0a16")])
    s.path(opening, fill=leaf, stroke="#2a0509", stroke_width=2)
    # Two gilt panels, a diamond in the arch, the knob.
    for y0, y1 in ((150, 262), (286, 384)):
        s.rect(54, y0, 192, y1 - y0, rx=12, fill="#000000", fill_opacity=0.18, stroke=GOLD,
               stroke_opacity=0.85, stroke_width=2.5)
        s.rect(61, y0 + 7, 178, y1 - y0 - 14, rx=8, fill="none", stroke="#ffffff",
               stroke_opacity=0.12, stroke_width=1.5)
    s.path(pts([(150, 52), (178, 92), (150, 132), (122, 92)]),
           fill=s.linear(122, 52, 178, 132, [(0, "#fff0b3"), (0.5, GOLD), (1, "#a06a00")]),
           **outline(2), stroke_linejoin="round")
    s.path(pts([(150, 66), (166, 92), (150, 118), (134, 92)]), fill="#ffffff",
           fill_opacity=0.25)
    knob = s.radial(240, 268, 16, [(0, "#fff6cc"), (0.5, GOLD), (1, "#7a5208")])
    s.circle(244, 272, 11, fill=knob, **outline(2))
    gloss = s.linear(26, 30, 150, 200, [(0, "#ffffff", 0.18), (1, "#ffffff", 0)])
    s.path("M30,400 L30,124 A120,90 0 0 1 150,32 A112,84 0 0 0 46,128 L46,400 Z", fill=gloss)
    return s


@picture("door_open")
def door_open():
    """The door swung open: a lit doorway for the animal and the prize drawn over it."""
    s = Svg(300, 420)
    opening = door_frame(s)
    # Dark and warm inside, so that the animal and the yellow prize both read on it.
    inside = s.radial(150, 230, 200, [(0, "#7a2a30"), (0.5, "#4a1420"), (1, "#14040a")])
    s.path(opening, fill=inside, stroke="#2a0509", stroke_width=2)
    beam = s.linear(0, 110, 0, 400, [(0, "#ffe3a0", 0), (1, "#ffe3a0", 0.16)])
    s.path("M118,110 L182,110 L246,400 L54,400 Z", fill=beam)
    spot = s.radial(150, 372, 100, [(0, "#ffd98a", 0.55), (1, "#ffd98a", 0)],
                    transform="translate(150 372) scale(1 0.28) translate(-150 -372)")
    s.rect(40, 340, 220, 64, fill=spot)
    # The leaf, seen almost edge on against the left post.
    leaf = s.linear(20, 0, 58, 0, [(0, "#4a0a16"), (1, "#9a1e30")])
    s.path("M26,122 L58,96 L58,398 L26,404 Z", fill=leaf, **outline(2),
           stroke_linejoin="round")
    s.path("M33,150 L51,136 M33,380 L51,376", fill="none", stroke=GOLD, stroke_width=2)
    s.circle(51, 262, 5.5, fill=GOLD, **outline(1.4))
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
