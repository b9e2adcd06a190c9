"""Small helpers for writing the game's SVG pictures: colours, gradients, shapes, outlines.

Everything here keeps to what the game's rasteriser draws: paths, basic shapes, strokes, linear
and radial gradients (no focal point), opacity. No filters, masks, clip paths, <use> or text.
"""

import math

# The palette (see the art notes).
OUTLINE = "#1a1a1a"
OUTLINE_OPACITY = 0.7
BRASS = "#c9a24a"
BRASS_HI = "#f3d98b"
BRASS_LO = "#7d5d1e"
GOLD = "#f3c623"
FELT_DARK = "#3a0d1a"
FELT = "#5c1426"
PANEL = "#1c0a10"
CREAM = "#fff8e7"
INK = "#2b2b2b"
GREEN = "#2b8a3e"
ORANGE = "#e8590c"
PLAY_GREEN = "#2f9e44"
EXTRA_ORANGE = "#f08c00"
READOUT = "#ffe9a8"


def num(x):
    """A coordinate written short: 12, 12.5, 12.25."""
    s = f"{x:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i : i + 2], 16) for i in (0, 2, 4))


def hexc(r, g, b):
    return "#%02x%02x%02x" % tuple(max(0, min(255, round(v))) for v in (r, g, b))


def mix(a, b, t):
    ra, rb = rgb(a), rgb(b)
    return hexc(*(x + (y - x) * t for x, y in zip(ra, rb)))


def lighten(c, t):
    return mix(c, "#ffffff", t)


def darken(c, t):
    return mix(c, "#000000", t)


def pts(points, close=True):
    """A path through the points, straight segments."""
    d = "M" + " L".join(f"{num(x)},{num(y)}" for x, y in points)
    return d + (" Z" if close else "")


def smooth(points, close=True, tension=1.0):
    """A path through the points with Catmull-Rom curves (written as cubic Beziers)."""
    n = len(points)
    if n < 3:
        return pts(points, close)
    p = list(points)
    d = f"M{num(p[0][0])},{num(p[0][1])}"
    count = n if close else n - 1
    for i in range(count):
        p0 = p[(i - 1) % n] if close or i > 0 else p[0]
        p1 = p[i]
        p2 = p[(i + 1) % n]
        p3 = p[(i + 2) % n] if close or i + 2 < n else p[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 6, p1[1] + (p2[1] - p0[1]) * tension / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 6, p2[1] - (p3[1] - p1[1]) * tension / 6)
        d += (
            f" C{num(c1[0])},{num(c1[1])} {num(c2[0])},{num(c2[1])} {num(p2[0])},{num(p2[1])}"
        )
    return d + (" Z" if close else "")


def arc_points(cx, cy, rx, ry, a0, a1, steps=24):
    """Points on an ellipse from angle a0 to a1 (degrees, SVG's clockwise since y is down)."""
    out = []
    for i in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        out.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return out


def crescent(cx, cy, r, a0, a1, thickness, steps=28):
    """A sliver along the inside of a circle's rim, tapering to points at both ends."""
    outer = arc_points(cx, cy, r, r, a0, a1, steps)
    inner = []
    for i in range(steps, -1, -1):
        t = i / steps
        a = math.radians(a0 + (a1 - a0) * t)
        rr = r - thickness * math.sin(math.pi * t)
        inner.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts(outer + inner)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    out = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + 180 * i / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def rounded_rect_path(x, y, w, h, r):
    return (
        f"M{num(x + r)},{num(y)} H{num(x + w - r)} A{num(r)},{num(r)} 0 0 1 {num(x + w)},{num(y + r)}"
        f" V{num(y + h - r)} A{num(r)},{num(r)} 0 0 1 {num(x + w - r)},{num(y + h)}"
        f" H{num(x + r)} A{num(r)},{num(r)} 0 0 1 {num(x)},{num(y + h - r)}"
        f" V{num(y + r)} A{num(r)},{num(r)} 0 0 1 {num(x + r)},{num(y)} Z"
    )


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append(f'{k}="{num(v) if isinstance(v, (int, float)) else v}"')
    return " ".join(out)


def outline(width):
    """The thin dark outline of every sprite."""
    return {"stroke": OUTLINE, "stroke_opacity": OUTLINE_OPACITY, "stroke_width": width}


class Svg:
    """One picture: its size in layout units, its gradients and its shapes, in drawing order."""

    def __init__(self, width, height, comment=None):
        self.width = width
        self.height = height
        self.comment = comment
        self.defs = []
        self.body = []
        self.ids = 0
        self.indent = 1

    def _id(self, stem):
        self.ids += 1
        return f"{stem}{self.ids}"

    @staticmethod
    def _stops(stops):
        out = []
        for s in stops:
            offset, color = s[0], s[1]
            opacity = s[2] if len(s) > 2 else None
            op = f' stop-opacity="{num(opacity)}"' if opacity is not None else ""
            out.append(f'      <stop offset="{num(offset)}" stop-color="{color}"{op}/>')
        return "\n".join(out)

    def linear(self, x1, y1, x2, y2, stops, transform=None):
        gid = self._id("l")
        tr = f' gradientTransform="{transform}"' if transform else ""
        self.defs.append(
            f'    <linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{num(x1)}" '
            f'y1="{num(y1)}" x2="{num(x2)}" y2="{num(y2)}"{tr}>\n{self._stops(stops)}\n'
            "    </linearGradient>"
        )
        return f"url(#{gid})"

    def radial(self, cx, cy, r, stops, transform=None):
        gid = self._id("r")
        tr = f' gradientTransform="{transform}"' if transform else ""
        self.defs.append(
            f'    <radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{num(cx)}" '
            f'cy="{num(cy)}" r="{num(r)}"{tr}>\n{self._stops(stops)}\n'
            "    </radialGradient>"
        )
        return f"url(#{gid})"

    def add(self, tag, **kw):
        self.body.append("  " * self.indent + f"<{tag} {attrs(**kw)}/>")

    def path(self, d, **kw):
        self.add("path", d=d, **kw)

    def circle(self, cx, cy, r, **kw):
        self.add("circle", cx=cx, cy=cy, r=r, **kw)

    def ellipse(self, cx, cy, rx, ry, **kw):
        self.add("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, **kw)

    def rect(self, x, y, w, h, rx=0, **kw):
        self.add("rect", x=x, y=y, width=w, height=h, rx=rx if rx else None, **kw)

    def line(self, x1, y1, x2, y2, **kw):
        self.add("line", x1=x1, y1=y1, x2=x2, y2=y2, **kw)

    def note(self, text):
        self.body.append("  " * self.indent + f"<!-- {text} -->")

    def group(self, **kw):
        self.body.append("  " * self.indent + f"<g {attrs(**kw)}>")
        self.indent += 1

    def end(self):
        self.indent -= 1
        self.body.append("  " * self.indent + "</g>")

    def text(self):
        head = (
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{num(self.width)}" '
            f'height="{num(self.height)}" viewBox="0 0 {num(self.width)} {num(self.height)}">'
        )
        out = [head]
        if self.comment:
            out.append(f"  <!-- {self.comment} -->")
        if self.defs:
            out.append("  <defs>")
            out.extend(self.defs)
            out.append("  </defs>")
        out.extend(self.body)
        out.append("</svg>")
        return "\n".join(out) + "\n"
