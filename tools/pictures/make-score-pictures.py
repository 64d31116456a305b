#!/usr/bin/env python3
"""Draws the bundle pictures of the points guide into resources/.

Plain shapes in the spirit of each name. Run again after changing a shape; the files are
committed so the build needs no Python.
"""
import importlib.util
import os
import sys

_found = importlib.util.spec_from_file_location(
    "list_pictures", os.path.join(os.path.dirname(os.path.abspath(__file__)), "make-list-pictures.py"))
_list = importlib.util.module_from_spec(_found)
_found.loader.exec_module(_list)
png, rgb, CLEAR = _list.png, _list.rgb, _list.CLEAR


def points_tag(x, y, w, h):
    # A peach tag with rounded corners and a darker rim, behind a rule's points.
    r = h * 0.25
    cx = min(max(x, r), w - r)
    cy = min(max(y, r), h - r)
    d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
    if d > r:
        return CLEAR
    if d > r - 2 or x < 2 or y < 2 or x > w - 2 or y > h - 2:
        return rgb(0xFFC79E)
    return rgb(0xFFE9D6)


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")
    out = sys.argv[1] if len(sys.argv) > 1 else root
    pictures = {
        "storeBackImg@2x.png": (120, 44, points_tag),
    }
    for name, (w, h, pixel) in pictures.items():
        png(os.path.join(out, name), w, h, pixel)


if __name__ == "__main__":
    main()
