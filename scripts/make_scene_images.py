#!/usr/bin/env python3
"""Draws the images of the logo scene and the samples into assets/Images/.

LogoMark.png: the emblem, a round lawn half mowed in stripes with a mower and a gem.
LogoType.png: the word "PELLORA" in rounded strokes, lawn green in a white and dark green rim.
TouchMarker.png: the input sample's finger marker, a small ring around a dot (drawn 5x).

Pure Python (zlib only), so it runs on a bare machine: every shape is a signed
distance, and its edge is anti-aliased over one pixel from that distance.
Run it again after changing a shape; the output is deterministic.
"""
import math
import os
import struct
import sys
import zlib

OUT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'assets', 'Images')


def hex_rgb(h):
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (1, 3, 5))


DARK_GREEN = hex_rgb('#1f5e2a')
LAWN_LIGHT = hex_rgb('#8fd35a')
LAWN_DARK = hex_rgb('#6cbc43')
TALL_GRASS = hex_rgb('#3f9a35')
MOWER_RED = hex_rgb('#e5483b')
MOWER_SHADE = hex_rgb('#b3312a')
WHEEL = hex_rgb('#2b2b2b')
GEM_CYAN = hex_rgb('#5bd6f0')
GEM_LIGHT = hex_rgb('#d8f7ff')
WHITE = (1.0, 1.0, 1.0)
TYPE_TOP = hex_rgb('#7cc94a')
TYPE_BOTTOM = hex_rgb('#3f9a35')


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]

    def over(self, x, y, rgb, a):
        if a <= 0.0:
            return
        p = self.px[y * self.w + x]
        out_a = a + p[3] * (1.0 - a)
        if out_a <= 0.0:
            return
        for i in range(3):
            p[i] = (rgb[i] * a + p[i] * p[3] * (1.0 - a)) / out_a
        p[3] = out_a

    def fill(self, sdf, colour, box=None):
        """Paints where sdf(x, y) < 0; `colour` is an RGB tuple or a function of (x, y)."""
        x0, y0, x1, y1 = box or (0, 0, self.w, self.h)
        for y in range(max(0, int(y0)), min(self.h, int(y1) + 1)):
            for x in range(max(0, int(x0)), min(self.w, int(x1) + 1)):
                cx, cy = x + 0.5, y + 0.5
                d = sdf(cx, cy)
                a = min(1.0, max(0.0, 0.5 - d))
                if a > 0.0:
                    self.over(x, y, colour(cx, cy) if callable(colour) else colour, a)

    def png(self, path):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                p = self.px[y * self.w + x]
                raw.extend(int(round(min(1.0, max(0.0, c)) * 255)) for c in p)

        def chunk(tag, data):
            c = struct.pack('>I', len(data)) + tag + data
            return c + struct.pack('>I', zlib.crc32(tag + data) & 0xffffffff)

        data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', self.w, self.h, 8, 6, 0, 0, 0))
        data += chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b'')
        with open(path, 'wb') as f:
            f.write(data)


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def rounded_rect(cx, cy, hw, hh, r):
    def sdf(x, y):
        qx, qy = abs(x - cx) - hw + r, abs(y - cy) - hh + r
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
    return sdf


def segment_distance(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    l2 = dx * dx + dy * dy
    t = 0.0 if l2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / l2))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def polygon(points):
    """Signed distance to a simple polygon (negative inside)."""
    def sdf(x, y):
        d = min(segment_distance(x, y, *points[i], *points[(i + 1) % len(points)]) for i in range(len(points)))
        inside = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                inside = not inside
            j = i
        return -d if inside else d
    return sdf


def intersect(a, b):
    return lambda x, y: max(a(x, y), b(x, y))


def draw_mark(size=384):
    c = Canvas(size, size)
    mid = size / 2
    rim = size * 0.47
    lawn = rim - size * 0.035
    c.fill(circle(mid, mid, rim), DARK_GREEN)

    # Mowed stripes run diagonally; the light and dark bands are what a cut lawn looks like.
    band = size * 0.09

    def stripes(x, y):
        return LAWN_LIGHT if int((x + y) / band) % 2 == 0 else LAWN_DARK
    c.fill(circle(mid, mid, lawn), stripes)

    # Tufts of uncut grass still waiting for the mower.
    disc = circle(mid, mid, lawn)
    for tx, ty, scale in ((0.30, 0.33, 1.0), (0.55, 0.24, 0.8), (0.74, 0.40, 0.9), (0.22, 0.55, 0.7)):
        bx, by, h = size * tx, size * ty, size * 0.16 * scale
        w = size * 0.035 * scale
        for k, (dx, lean, hk) in enumerate(((-1.6, -0.8, 0.75), (0.0, 0.15, 1.0), (1.6, 0.9, 0.8))):
            x0 = bx + dx * w
            blade = polygon([(x0 - w, by), (x0 + lean * w * 2.0, by - h * hk), (x0 + w, by)])
            c.fill(intersect(blade, disc), TALL_GRASS if k != 1 else DARK_GREEN,
                   (x0 - 3 * w, by - h - 2, x0 + 3 * w, by + 2))

    # The mower: body, shade, wheels.
    mx, my = mid - size * 0.02, mid + size * 0.14
    c.fill(circle(mx - size * 0.1, my + size * 0.075, size * 0.045), WHEEL)
    c.fill(circle(mx + size * 0.1, my + size * 0.075, size * 0.045), WHEEL)
    c.fill(rounded_rect(mx, my, size * 0.15, size * 0.075, size * 0.04), MOWER_RED)
    c.fill(rounded_rect(mx, my + size * 0.04, size * 0.15, size * 0.035, size * 0.03), MOWER_SHADE)
    c.fill(rounded_rect(mx - size * 0.02, my - size * 0.11, size * 0.012, size * 0.06, size * 0.012), WHEEL)
    c.fill(rounded_rect(mx - size * 0.06, my - size * 0.17, size * 0.05, size * 0.014, size * 0.014), WHEEL)

    # A gem that popped out of the cut grass.
    gx, gy, gr = mid + size * 0.24, mid + size * 0.02, size * 0.07
    c.fill(polygon([(gx, gy - gr), (gx + gr * 0.8, gy), (gx, gy + gr), (gx - gr * 0.8, gy)]), GEM_CYAN)
    c.fill(polygon([(gx, gy - gr * 0.7), (gx + gr * 0.35, gy - gr * 0.1), (gx - gr * 0.2, gy)]), GEM_LIGHT)
    return c


# Letters as strokes on a unit box (x right, y down); curves are polylines.
def arc(cx, cy, rx, ry, a0, a1, steps=14):
    pts = []
    for i in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        pts.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return pts


def bowl():
    return [(0.0, 0.0), (0.42, 0.0)] + arc(0.42, 0.25, 0.33, 0.25, -90, 90) + [(0.0, 0.5)]


LETTERS = {
    'P': (0.8, [[(0.0, 0.0), (0.0, 1.0)], bowl()]),
    'E': (0.7, [[(0.7, 0.0), (0.0, 0.0), (0.0, 1.0), (0.7, 1.0)], [(0.0, 0.5), (0.55, 0.5)]]),
    'L': (0.65, [[(0.0, 0.0), (0.0, 1.0), (0.65, 1.0)]]),
    'O': (0.95, [arc(0.475, 0.5, 0.475, 0.5, 0, 360, 40)]),
    'R': (0.8, [[(0.0, 0.0), (0.0, 1.0)], bowl(), [(0.36, 0.5), (0.78, 1.0)]]),
    'A': (0.9, [[(0.0, 1.0), (0.45, 0.0), (0.9, 1.0)], [(0.2, 0.66), (0.7, 0.66)]]),
}


def draw_type(word='PELLORA', height=192):
    cap = height * 0.58
    stroke = cap * 0.11
    rim = stroke + height * 0.035
    gap = cap * 0.32
    widths = [LETTERS[ch][0] * cap for ch in word]
    width = int(sum(widths) + gap * (len(word) - 1) + 2 * (rim + height * 0.08))
    c = Canvas(width, height)
    x = rim + height * 0.08
    top = (height - cap) / 2
    glyphs = []
    for ch, w in zip(word, widths):
        segs = []
        for line in LETTERS[ch][1]:
            pts = [(x + px * cap, top + py * cap) for px, py in line]
            segs += [(pts[i], pts[i + 1]) for i in range(len(pts) - 1)]
        glyphs.append(((x - rim - 2, top - rim - 2, x + w + rim + 2, top + cap + rim + 2), segs))
        x += w + gap

    def dist(px, py):
        d = 1e9
        for (x0, y0, x1, y1), segs in glyphs:
            if x0 <= px <= x1 and y0 <= py <= y1:
                for (a, b) in segs:
                    d = min(d, segment_distance(px, py, a[0], a[1], b[0], b[1]))
        return d

    # One distance pass per pixel, shared by the rim and the fill.
    for yy in range(c.h):
        for xx in range(c.w):
            d = dist(xx + 0.5, yy + 0.5)
            if d > rim + 1.0:
                continue
            t = min(1.0, max(0.0, (yy - top) / cap))
            core = tuple(TYPE_TOP[i] + (TYPE_BOTTOM[i] - TYPE_TOP[i]) * t for i in range(3))
            c.over(xx, yy, DARK_GREEN, min(1.0, max(0.0, rim - d + 0.5)))
            c.over(xx, yy, WHITE, min(1.0, max(0.0, stroke - d + 0.5)))
            c.over(xx, yy, core, min(1.0, max(0.0, stroke * 0.55 - d + 0.5)))
    return c


def draw_marker(size=24):
    c = Canvas(size, size)
    mid = size / 2
    ring = circle(mid, mid, size * 0.42)
    c.fill(ring, (1.0, 1.0, 1.0), None)
    c.fill(circle(mid, mid, size * 0.32), (0.15, 0.6, 1.0))
    c.fill(circle(mid, mid, size * 0.12), (1.0, 1.0, 1.0))
    return c


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    draw_mark().png(os.path.join(OUT_DIR, 'LogoMark.png'))
    draw_type().png(os.path.join(OUT_DIR, 'LogoType.png'))
    draw_marker().png(os.path.join(OUT_DIR, 'TouchMarker.png'))
    return 0


if __name__ == '__main__':
    sys.exit(main())
