#!/usr/bin/env python3
"""Draws the demo disc's menu pictures into a folder, with nothing but the
standard library: the background and, for every button, its plain picture
and the pictures of its normal (_01), hover (_02) and pressed (_03) looks,
all for the locale en_us. The button pictures are transparent outside their
rounded face, so the background shows through their corners.

    makepictures.py OUTDIR

Shapes are drawn with anti-aliased edges from distances (a pixel is covered
by how far its centre lies inside the shape); letters come from a small
stroke font of lines and arcs.
"""
import math
import os
import struct
import sys
import zlib

LOCALE = "en_us"
BACKGROUND_SIZE = (640, 400)
BUTTON_SIZE = (240, 46)
# Button image name, label. brisca.xml names the same images.
BUTTONS = [
    ("install", "Install"),
    ("uninstall", "Uninstall"),
    ("website", "Website"),
    ("exit", "Exit"),
]


class Canvas:
    """Straight-alpha RGBA pixels as floats in 0..1."""

    def __init__(self, width, height, colour=(0.0, 0.0, 0.0, 0.0)):
        self.width = width
        self.height = height
        self.pixels = [list(colour) for _ in range(width * height)]

    def blend(self, x, y, colour, coverage):
        """Paints colour (r, g, b, a) over the pixel, weighted by coverage."""
        if coverage <= 0.0 or not (0 <= x < self.width and 0 <= y < self.height):
            return
        r, g, b, a = colour
        a *= min(coverage, 1.0)
        p = self.pixels[y * self.width + x]
        out_a = a + p[3] * (1.0 - a)
        if out_a <= 0.0:
            return
        for i, c in enumerate((r, g, b)):
            p[i] = (c * a + p[i] * p[3] * (1.0 - a)) / out_a
        p[3] = out_a

    def paste(self, other, left, top):
        for y in range(other.height):
            for x in range(other.width):
                p = other.pixels[y * other.width + x]
                self.blend(left + x, top + y, (p[0], p[1], p[2], p[3]), 1.0)

    def png(self):
        rows = bytearray()
        for y in range(self.height):
            rows.append(0)
            for p in self.pixels[y * self.width:(y + 1) * self.width]:
                rows.extend(int(round(max(0.0, min(1.0, c)) * 255)) for c in p)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def rgb(hex_text, alpha=1.0):
    value = int(hex_text.lstrip("#"), 16)
    return ((value >> 16 & 255) / 255.0, (value >> 8 & 255) / 255.0, (value & 255) / 255.0, alpha)


def vertical_gradient(canvas, top, bottom, rect=None):
    left, top_y, right, bottom_y = rect or (0, 0, canvas.width, canvas.height)
    for y in range(top_y, bottom_y):
        colour = mix(top, bottom, (y - top_y) / max(1, bottom_y - top_y - 1))
        for x in range(left, right):
            canvas.blend(x, y, colour, 1.0)


def rounded_rect_distance(px, py, rect, radius):
    """Signed distance from a point to a rounded rectangle (negative inside)."""
    left, top, right, bottom = rect
    cx, cy = (left + right) / 2.0, (top + bottom) / 2.0
    hx, hy = (right - left) / 2.0 - radius, (bottom - top) / 2.0 - radius
    dx, dy = abs(px - cx) - hx, abs(py - cy) - hy
    outside = math.hypot(max(dx, 0.0), max(dy, 0.0))
    return outside + min(max(dx, dy), 0.0) - radius


def fill_rounded_rect(canvas, rect, radius, colour_at, border=None):
    """Fills a rounded rectangle; colour_at(y) gives the fill of a row.
    border is (colour, width) for an outline just inside the edge."""
    left, top, right, bottom = rect
    for y in range(int(top) - 1, int(bottom) + 2):
        fill = colour_at(y)
        for x in range(int(left) - 1, int(right) + 2):
            d = rounded_rect_distance(x + 0.5, y + 0.5, rect, radius)
            canvas.blend(x, y, fill, 0.5 - d)
            if border:
                colour, width = border
                canvas.blend(x, y, colour, min(0.5 - d, d + width + 0.5))


def segment_distance(px, py, ax, ay, bx, by):
    vx, vy = bx - ax, by - ay
    length = vx * vx + vy * vy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((px - ax) * vx + (py - ay) * vy) / length))
    return math.hypot(px - (ax + t * vx), py - (ay + t * vy))


def add_stroke(coverage, points, width):
    """Adds a polyline of round-capped strokes to a coverage map
    ((x, y) -> 0..1); overlapping strokes keep the stronger cover, so joints
    do not darken."""
    half = width / 2.0
    for (ax, ay), (bx, by) in zip(points, points[1:] or points):
        for y in range(int(min(ay, by) - half - 1), int(max(ay, by) + half + 2)):
            for x in range(int(min(ax, bx) - half - 1), int(max(ax, bx) + half + 2)):
                cover = half + 0.5 - segment_distance(x + 0.5, y + 0.5, ax, ay, bx, by)
                if cover > coverage.get((x, y), 0.0):
                    coverage[(x, y)] = min(cover, 1.0)


def paint(canvas, coverage, colour):
    for (x, y), cover in coverage.items():
        canvas.blend(x, y, colour, cover)


def stroke(canvas, points, width, colour):
    coverage = {}
    add_stroke(coverage, points, width)
    paint(canvas, coverage, colour)


# The stroke font: each glyph is an advance width and a list of strokes in
# font units (baseline y = 0, x-height 5, cap height 7, y upwards). A stroke is
# ("l", [(x, y), ...]) for a polyline or ("a", cx, cy, rx, ry, from, to) for an
# elliptic arc between two angles in degrees (counter-clockwise when to > from).
def _ellipse(cx, cy, rx, ry):
    return ("a", cx, cy, rx, ry, 0, 360)


GLYPHS = {
    " ": (2.2, []),
    ".": (0.6, [("l", [(0.3, 0), (0.3, 0)])]),
    "2": (3.4, [("a", 1.7, 5.2, 1.7, 1.8, 160, -35), ("l", [(3.1, 4.1), (0.1, 0), (3.4, 0)])]),
    "5": (3.4, [("l", [(3.2, 7), (0.5, 7), (0.2, 3.9)]), ("a", 1.6, 2.2, 1.8, 2.2, 125, -160)]),
    "D": (4.4, [("l", [(1.6, 0), (0, 0), (0, 7), (1.6, 7)]), ("a", 1.6, 3.5, 2.8, 3.5, 90, -90)]),
    "E": (3.2, [("l", [(3.2, 7), (0, 7), (0, 0), (3.2, 0)]), ("l", [(0, 3.6), (2.6, 3.6)])]),
    "I": (0.0, [("l", [(0, 0), (0, 7)])]),
    "K": (3.6, [("l", [(0, 0), (0, 7)]), ("l", [(3.4, 7), (0, 2.7)]), ("l", [(1.25, 4.25), (3.6, 0)])]),
    "O": (5.4, [_ellipse(2.7, 3.5, 2.7, 3.5)]),
    "T": (4.2, [("l", [(0, 7), (4.2, 7)]), ("l", [(2.1, 7), (2.1, 0)])]),
    "U": (4.2, [("l", [(0, 7), (0, 2.1)]), ("a", 2.1, 2.1, 2.1, 2.1, 180, 360), ("l", [(4.2, 2.1), (4.2, 7)])]),
    "W": (6.0, [("l", [(0, 7), (1.4, 0), (3.0, 5.6), (4.6, 0), (6.0, 7)])]),
    "a": (3.3, [_ellipse(1.6, 2.5, 1.6, 2.5), ("l", [(3.3, 5), (3.3, 0)])]),
    "b": (3.3, [("l", [(0, 0), (0, 7.2)]), _ellipse(1.7, 2.5, 1.6, 2.5)]),
    "c": (3.0, [("a", 1.7, 2.5, 1.7, 2.5, 50, 310)]),
    "d": (3.3, [_ellipse(1.6, 2.5, 1.6, 2.5), ("l", [(3.3, 0), (3.3, 7.2)])]),
    "e": (3.3, [("l", [(0.05, 2.6), (3.3, 2.6)]), ("a", 1.65, 2.5, 1.65, 2.5, 0, 315)]),
    "i": (0.0, [("l", [(0, 0), (0, 5)]), ("l", [(0, 6.7), (0, 6.7)])]),
    "l": (0.0, [("l", [(0, 0), (0, 7.2)])]),
    "m": (4.8, [("l", [(0, 0), (0, 5)]), ("a", 1.2, 3.8, 1.2, 1.2, 180, 0), ("l", [(2.4, 3.8), (2.4, 0)]),
                ("a", 3.6, 3.8, 1.2, 1.2, 180, 0), ("l", [(4.8, 3.8), (4.8, 0)])]),
    "n": (3.1, [("l", [(0, 0), (0, 5)]), ("a", 1.55, 3.45, 1.55, 1.55, 180, 0), ("l", [(3.1, 3.45), (3.1, 0)])]),
    "o": (3.4, [_ellipse(1.7, 2.5, 1.7, 2.5)]),
    "q": (3.3, [_ellipse(1.6, 2.5, 1.6, 2.5), ("l", [(3.3, 5), (3.3, -2.2)])]),
    "r": (2.2, [("l", [(0, 0), (0, 5)]), ("a", 1.7, 3.3, 1.7, 1.7, 180, 75)]),
    "s": (2.9, [("a", 1.45, 3.78, 1.45, 1.22, 30, 270), ("a", 1.45, 1.28, 1.45, 1.28, 90, -150)]),
    "t": (2.2, [("l", [(0.8, 6.6), (0.8, 0.9)]), ("a", 1.7, 0.9, 0.9, 0.9, 180, 290), ("l", [(0, 5), (2.2, 5)])]),
    "u": (3.1, [("l", [(0, 5), (0, 1.55)]), ("a", 1.55, 1.55, 1.55, 1.55, 180, 360), ("l", [(3.1, 0), (3.1, 5)])]),
    "v": (3.4, [("l", [(0, 5), (1.7, 0), (3.4, 5)])]),
    "x": (3.2, [("l", [(0, 0), (3.2, 5)]), ("l", [(0, 5), (3.2, 0)])]),
}
LETTER_GAP = 1.5


def glyph_polylines(char):
    if char not in GLYPHS:
        raise SystemExit("makepictures: no glyph for %r" % char)
    advance, strokes = GLYPHS[char]
    lines = []
    for item in strokes:
        if item[0] == "l":
            lines.append(item[1])
        else:
            _, cx, cy, rx, ry, start, end = item
            steps = max(8, int(abs(end - start) / 6))
            lines.append([(cx + rx * math.cos(math.radians(start + (end - start) * i / steps)),
                           cy + ry * math.sin(math.radians(start + (end - start) * i / steps)))
                          for i in range(steps + 1)])
    return advance, lines


def text_width(text, scale):
    total = sum(GLYPHS[c][0] for c in text) + LETTER_GAP * (len(text) - 1)
    return total * scale


def draw_text(canvas, text, left, baseline, scale, width, colour):
    """Draws text with its baseline at y = baseline; scale is pixels per font unit."""
    coverage = {}
    x = left
    for char in text:
        advance, lines = glyph_polylines(char)
        for line in lines:
            add_stroke(coverage, [(x + px * scale, baseline - py * scale) for px, py in line], width)
        x += (advance + LETTER_GAP) * scale
    paint(canvas, coverage, colour)


def background():
    width, height = BACKGROUND_SIZE
    canvas = Canvas(width, height)
    vertical_gradient(canvas, rgb("#0f2a47"), rgb("#07141f"))
    # Tide lines across the lower part, fading towards the bottom.
    for i, (amplitude, wavelength, phase, alpha) in enumerate(
            [(9, 260, 0.0, 0.22), (12, 330, 1.4, 0.16), (7, 210, 2.7, 0.12), (10, 290, 4.1, 0.09)]):
        base = 318 + i * 20
        points = [(x, base + amplitude * math.sin(2 * math.pi * x / wavelength + phase)) for x in range(-4, width + 8, 4)]
        stroke(canvas, points, 2.0, rgb("#5fd3c6", alpha))
    # The light of the product mark.
    for y in range(20, 170):
        for x in range(0, 150):
            d = math.hypot(x + 0.5 - 70, y + 0.5 - 95)
            glow = max(0.0, 1.0 - (d - 24.0) / 60.0)
            canvas.blend(x, y, rgb("#f2b84b", 0.16 * glow * glow), 1.0)
            canvas.blend(x, y, rgb("#f2b84b", 0.9), 24.5 - d)
    stroke(canvas, [(70 + 24 * math.cos(a / 20.0 * math.pi), 95 + 24 * math.sin(a / 20.0 * math.pi)) for a in range(41)],
           2.0, rgb("#ffe3a3", 0.8))
    # Product name, version and maker.
    draw_text(canvas, "Ostrel Taviq", 40, 206, 4.2, 3.4, rgb("#f4f7fb"))
    draw_text(canvas, "5.2", 40, 246, 3.0, 2.6, rgb("#f2b84b"))
    draw_text(canvas, "Korvale", 86, 246, 2.2, 1.8, rgb("#9fb6cc"))
    draw_text(canvas, "Demo disc", 40, 276, 2.2, 1.8, rgb("#9fb6cc"))
    # A divider between the product and the menu.
    for y in range(48, 288):
        fade = 1.0 - abs(y - 168) / 120.0
        canvas.blend(342, y, rgb("#ffffff", 0.16 * fade), 1.0)
    # A hairline frame, since the dialog has none of its own.
    fill_rounded_rect(canvas, (0, 0, width, height), 0.01, lambda y: (0, 0, 0, 0), (rgb("#2d5a80"), 1.0))
    return canvas


# Looks of a button: face gradient top and bottom, border, label colour, label offset.
LOOKS = {
    "_01": (rgb("#ffffff", 0.10), rgb("#ffffff", 0.04), rgb("#ffffff", 0.30), rgb("#e8eef5"), 0),
    "_02": (rgb("#2bb3a3", 0.95), rgb("#1c8478", 0.95), rgb("#8ff0e3", 0.85), rgb("#ffffff"), 0),
    "_03": (rgb("#146a60", 1.0), rgb("#0f524a", 1.0), rgb("#5fd3c6", 0.70), rgb("#d9f7f3"), 1),
}


def button(label, look):
    width, height = BUTTON_SIZE
    top, bottom, border, ink, offset = LOOKS[look]
    canvas = Canvas(width, height)
    rect = (1.0, 1.0, width - 1.0, height - 1.0)
    fill_rounded_rect(canvas, rect, 11.0, lambda y: mix(top, bottom, max(0.0, min(1.0, y / height))), (border, 1.2))
    scale = 2.9
    left = (width - text_width(label, scale)) / 2.0
    draw_text(canvas, label, left, height / 2.0 + 3.5 * scale / 1.4 + offset + 2, scale, 2.3, ink)
    return canvas


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: makepictures.py OUTDIR\n")
        return 2
    out = argv[1]
    os.makedirs(out, exist_ok=True)

    def save(name, canvas):
        path = os.path.join(out, name + ".png")
        with open(path + ".part", "wb") as file:
            file.write(canvas.png())
        os.replace(path + ".part", path)

    save("background_" + LOCALE, background())
    for name, label in BUTTONS:
        looks = {look: button(label, look) for look in LOOKS}
        for look, canvas in looks.items():
            save("%s_%s%s" % (name, LOCALE, look), canvas)
        # The plain picture gives the button its size and stands in for a missing look.
        save("%s_%s" % (name, LOCALE), looks["_01"])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
