#!/usr/bin/env python3
"""Draws the browser build's icons into web/icons/ from the game's own logo
mark (the emblem of the logo scene, drawn by make_scene_images.py):

icon-192.png, icon-512.png: the emblem on a clear ground, for the home screen
  and the install prompt.
icon-maskable-512.png: the emblem inside the safe circle of a maskable icon
  (radius 40 % of the side) on a dark green ground, for launchers that cut
  icons into their own shapes.
favicon-48.png: the browser tab's icon.

Pure Python like the script it borrows from; deterministic output. Run it
again after changing the emblem.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_scene_images import DARK_GREEN, Canvas, draw_mark  # noqa: E402

OUT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'web', 'icons')
# The emblem's rim reaches 47 % of its side from the centre; 0.84 of the icon
# keeps it inside a maskable icon's safe circle of 40 %.
MASKABLE_SHARE = 0.84


def maskable(size):
    icon = Canvas(size, size)
    for y in range(size):
        for x in range(size):
            icon.over(x, y, DARK_GREEN, 1.0)
    inner = int(round(size * MASKABLE_SHARE))
    mark = draw_mark(inner)
    at = (size - inner) // 2
    for y in range(inner):
        for x in range(inner):
            p = mark.px[y * inner + x]
            icon.over(at + x, at + y, p[:3], p[3])
    return icon


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    for size in (192, 512):
        draw_mark(size).png(os.path.join(OUT_DIR, f'icon-{size}.png'))
    maskable(512).png(os.path.join(OUT_DIR, 'icon-maskable-512.png'))
    draw_mark(48).png(os.path.join(OUT_DIR, 'favicon-48.png'))
    return 0


if __name__ == '__main__':
    sys.exit(main())
