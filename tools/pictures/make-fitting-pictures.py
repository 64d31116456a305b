#!/usr/bin/env python3
"""Draws the bundle pictures of the fitting room into resources/: the topic and outfit
default pictures, the lock of a locked outfit and the unlock panel's close button.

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


def hanger(x, y, w, h):
    # A pale card with a grey coat hanger in the middle.
    u, v = x / w, y / h
    cx, cy = 0.5, 0.5
    hook = abs(math.hypot(u - cx, (v - 0.36) * h / w) - 0.05) < 0.012 and v < 0.38
    bar = abs(v - 0.58) < 0.012 and 0.25 < u < 0.75
    left = abs((v - 0.42) - (0.58 - 0.42) * (cx - u) / 0.25) < 0.012 and 0.25 < u < cx
    right = abs((v - 0.42) - (0.58 - 0.42) * (u - cx) / 0.25) < 0.012 and cx < u < 0.75
    stem = abs(u - cx) < 0.01 and 0.38 < v < 0.43
    if hook or bar or left or right or stem:
        return rgb(0xBBBBBB)
    return rgb(0xEEEEEE)


def lock(x, y, w, h):
    # A white padlock on nothing.
    u, v = x / w, y / h
    body = 0.22 < u < 0.78 and 0.45 < v < 0.88
    ring = abs(math.hypot(u - 0.5, v - 0.45) - 0.2) < 0.05 and v < 0.47
    hole = math.hypot(u - 0.5, v - 0.62) < 0.05 or (abs(u - 0.5) < 0.02 and 0.62 < v < 0.76)
    if body and not hole:
        return rgb(0xFFFFFF)
    if ring:
        return rgb(0xFFFFFF)
    return CLEAR


def close(x, y, w, h):
    # A white ring with a cross.
    u, v = x / w - 0.5, y / h - 0.5
    d = math.hypot(u, v)
    if abs(d - 0.42) < 0.04:
        return rgb(0xFFFFFF)
    if d < 0.3 and (abs(u - v) < 0.05 or abs(u + v) < 0.05):
        return rgb(0xFFFFFF)
    return CLEAR


PICTURES = {
    "vfroom_topic_defualt.png": (150, 150, hanger),
    "vfroom_topic_default_image@2x.png": (180, 252, hanger),
    "vfroom_lock.png": (40, 40, lock),
    "vfroom_close.png": (30, 30, close),
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "resources")
    for name, (w, h, pixel) in PICTURES.items():
        png(os.path.join(out, name), w, h, pixel)


if __name__ == "__main__":
    main()
