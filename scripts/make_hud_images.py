#!/usr/bin/env python3
"""Draws the HUD's images into assets/Images/.

TutorialHand.png: the tutorial's pointing hand, white with a dark rim, the
index finger up (its tip is the point that traces the figure eight).

Uses the signed-distance canvas of make_scene_images.py; deterministic output.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_scene_images import OUT_DIR, Canvas, rounded_rect, segment_distance  # noqa: E402

RIM = (0.16, 0.2, 0.24)
SKIN = (1.0, 1.0, 1.0)
SHADE = (0.86, 0.9, 0.94)


def capsule(ax, ay, bx, by, r):
    return lambda x, y: segment_distance(x, y, ax, ay, bx, by) - r


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def draw_hand(size=128):
    s = size / 128.0
    finger = capsule(52 * s, 16 * s, 52 * s, 66 * s, 11 * s)
    palm = rounded_rect(64 * s, 88 * s, 27 * s, 25 * s, 13 * s)
    curled = [capsule(74 * s, 60 * s, 74 * s, 72 * s, 10 * s), capsule(92 * s, 64 * s, 92 * s, 76 * s, 9.5 * s),
              capsule(106 * s, 70 * s, 104 * s, 82 * s, 8.5 * s)]
    thumb = capsule(40 * s, 84 * s, 26 * s, 66 * s, 9 * s)
    hand = union(finger, palm, thumb, *curled)
    c = Canvas(size, size)
    c.fill(lambda x, y: hand(x, y) - 4.0 * s, RIM)
    c.fill(hand, lambda x, y: SHADE if y > 100 * s else SKIN)
    # Knuckle creases on the curled fingers.
    for cx in (74, 92):
        c.fill(lambda x, y, cx=cx: segment_distance(x, y, cx * s, 74 * s, cx * s, 80 * s) - 1.2 * s, RIM)
    return c


def main():
    path = os.path.join(OUT_DIR, 'TutorialHand.png')
    draw_hand().png(path)
    print('wrote', os.path.relpath(path))
    return 0


if __name__ == '__main__':
    sys.exit(main())
