#!/usr/bin/env python3
"""Draws the previous and next arrows of the sideways-paging screens into resources/.

A dark translucent tab with a white chevron pointing away from the edge it sits on,
20 x 44 points at 1x and 2x. Run again after changing a shape; the PNGs are committed
so the build needs no Python.
"""
import os
import runpy
import sys

# The PNG writer of the list pictures' script.
png = runpy.run_path(os.path.join(os.path.dirname(os.path.abspath(__file__)), "make-list-pictures.py"))["png"]


def arrow(pointing_left):
    def pixel(x, y, w, h):
        u = x / w
        if not pointing_left:
            u = 1 - u
        v = y / h
        # The chevron: two strokes meeting at (0.35, 0.5).
        dy = abs(v - 0.5) * h / w
        along = 0.35 + dy * 0.9
        if abs(u - along) < 0.09 and abs(v - 0.5) < 0.22:
            return (255, 255, 255, 255)
        return (0, 0, 0, 110)

    return pixel


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "resources")
    for scale, suffix in ((1, ""), (2, "@2x")):
        w, h = 20 * scale, 44 * scale
        png(os.path.join(out, "pre_arrow%s.png" % suffix), w, h, arrow(True))
        png(os.path.join(out, "next_arrow%s.png" % suffix), w, h, arrow(False))


if __name__ == "__main__":
    main()
