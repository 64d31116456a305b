#!/usr/bin/env python3
"""Draws the bundle pictures of the wish lists into resources/: the bubbles' select marks
(ticked and empty) and the empty heart wish list's picture.

Plain shapes in the spirit of each name. Run again after changing a shape; the files are
committed so the build needs no Python.
"""
import importlib.util
import math
import os
import sys

_source = importlib.util.spec_from_file_location(
    "list_pictures", os.path.join(os.path.dirname(os.path.abspath(__file__)), "make-list-pictures.py"))
_list = importlib.util.module_from_spec(_source)
_source.loader.exec_module(_list)
png, rgb, CLEAR = _list.png, _list.rgb, _list.CLEAR

RED = 0xE63B53


def near_segment(x, y, a, b, width):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - (ax + t * dx), y - (ay + t * dy)) < width


def mark(selected):
    # A round mark: red with a white tick when chosen, white with a grey ring otherwise.
    def pixel(x, y, w, h):
        r = w / 2 - 0.5
        d = math.hypot(x - w / 2, y - h / 2)
        if d > r:
            return CLEAR
        if not selected:
            return rgb(0x999999) if d > r - 1.2 else rgb(0xFFFFFF)
        u, v = x / w, y / h
        if near_segment(u, v, (0.27, 0.52), (0.44, 0.68), 0.07) or near_segment(u, v, (0.44, 0.68), (0.74, 0.34), 0.07):
            return rgb(0xFFFFFF)
        return rgb(RED)

    return pixel


def heart(u, v):
    # The classic heart curve, u to the right, v upwards, about one unit across.
    x, y = u * 1.3, v * 1.3 + 0.15
    return (x * x + y * y - 0.25) ** 3 - x * x * y ** 3 < 0


def no_heart_wish(x, y, w, h):
    # A pale heart in a red outline, on nothing.
    u, v = (x - w / 2) / (h * 1.15), (h * 0.45 - y) / (h * 1.15)
    if heart(u, v):
        inner = heart(u * 1.12, v * 1.12 + 0.02)
        return rgb(0xF7C6CE) if inner else rgb(RED)
    return CLEAR


PICTURES = {
    "wish_select.png": (18, 18, mark(True)),
    "wish_disselect.png": (18, 18, mark(False)),
    "message_noheartwish@2x.png": (430, 280, no_heart_wish),
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "resources")
    for name, (w, h, pixel) in PICTURES.items():
        png(os.path.join(out, name), w, h, pixel)


if __name__ == "__main__":
    main()
