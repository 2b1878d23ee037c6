#!/usr/bin/env python3
"""Measures how well labels read on a screenshot: the contrast ratio of a
label's text against what is drawn right behind it.

    scripts/label_contrast.py SHOT.png NAME=X,Y,W,H [NAME=X,Y,W,H ...]

Each box (pixels, origin top-left) should hold one label and a little of its
ground. Behind-colour: the commonest colour of the box; text colour: of the
few commonest colours among the pixels that stand apart from it (a contrast of
1.5 or more, at least 2 % of the box), the one that stands apart most: the
glyphs' own ink, not their anti-aliased edges or a rim. Prints both and
their contrast ratio (WCAG 2: relative luminance, (L1 + 0.05) / (L2 + 0.05));
4.5 is the least for text to read at a glance. Pure Python (zlib only).
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from colour_blind_view import read_png  # noqa: E402


def luminance(rgb):
    def lin(c):
        c /= 255.0
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = rgb
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b)


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def clusters(pixels):
    """Colours by how many pixels have them, commonest first: bins of 8 levels a channel, each its mean."""
    bins = {}
    for p in pixels:
        key = (p[0] >> 3, p[1] >> 3, p[2] >> 3)
        n, s = bins.get(key, (0, (0, 0, 0)))
        bins[key] = (n + 1, (s[0] + p[0], s[1] + p[1], s[2] + p[2]))
    found = [(tuple(round(c / n) for c in s), n) for n, s in bins.values()]
    return sorted(found, key=lambda v: -v[1])


def measure(rows, channels, box):
    x, y, w, h = box
    pixels = [tuple(rows[j][i * channels:i * channels + 3]) for j in range(y, y + h) for i in range(x, x + w)]
    behind = clusters(pixels)[0][0]
    apart = [p for p in pixels if contrast(p, behind) >= 1.5]
    candidates = [c for c, n in clusters(apart)[:4] if n >= 0.02 * len(pixels)]
    if not candidates:
        return behind, None, 1.0
    ink = max(candidates, key=lambda c: contrast(c, behind))
    return behind, ink, contrast(ink, behind)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('png')
    parser.add_argument('boxes', nargs='+', help='NAME=X,Y,W,H')
    args = parser.parse_args()
    width, height, channels, rows = read_png(args.png)
    worst = None
    for argument in args.boxes:
        name, _, numbers = argument.partition('=')
        box = tuple(int(v) for v in numbers.split(','))
        if len(box) != 4 or box[0] < 0 or box[1] < 0 or box[0] + box[2] > width or box[1] + box[3] > height:
            sys.exit(f'{argument}: a box is X,Y,W,H inside the {width} x {height} picture')
        behind, ink, ratio = measure(rows, channels, box)
        print(f'{name:24} behind {behind}  text {ink}  contrast {ratio:.1f}:1')
        worst = ratio if worst is None else min(worst, ratio)
    print(f'lowest contrast {worst:.1f}:1')


if __name__ == '__main__':
    main()
