#!/usr/bin/env python3
"""Draws the customer-service chat's bundle pictures into resources/: the three emoji the
chat's texts carry as "[smile]", "[cry]" and "[hei]".

Plain shapes on a yellow face. The PNGs are committed so the build needs no Python.
"""
import importlib.util
import math
import os

_source = importlib.util.spec_from_file_location(
    "list_pictures", os.path.join(os.path.dirname(os.path.abspath(__file__)), "make-list-pictures.py"))
_list = importlib.util.module_from_spec(_source)
_source.loader.exec_module(_list)
png, rgb, CLEAR = _list.png, _list.rgb, _list.CLEAR

FACE, EDGE, INK, TEAR = 0xFFC83D, 0xE0A020, 0x6B4412, 0x4FA7F0


def face(features):
    def pixel(x, y, w, h):
        u, v = x / w * 2 - 1, y / h * 2 - 1
        d = math.hypot(u, v)
        if d > 0.96:
            return CLEAR
        ink = features(u, v)
        if ink:
            return rgb(ink)
        return rgb(EDGE) if d > 0.88 else rgb(FACE)
    return pixel


def eye(u, v, cx):
    return math.hypot((u - cx) / 0.11, (v + 0.22) / 0.17) < 1


def arc(u, v, cy, r, lower, width=0.09):
    # A ring segment about (0, cy): the lower half for a smile, the upper one for a frown.
    d = math.hypot(u, v - cy)
    side = v > cy if lower else v < cy
    return side and abs(d - r) < width and abs(u) < r * 0.9


def smile(u, v):
    if eye(u, v, -0.32) or eye(u, v, 0.32) or arc(u, v, 0.05, 0.5, True):
        return INK
    return None


def cry(u, v):
    if math.hypot((u + 0.36) / 0.12, (v - 0.12) / 0.22) < 1 and v > -0.02:
        return TEAR
    if eye(u, v, -0.32) or eye(u, v, 0.32) or arc(u, v, 0.75, 0.38, False):
        return INK
    return None


def hei(u, v):
    # A wink and a wide grin.
    wink = abs(v + 0.2) < 0.06 and 0.18 < u < 0.5
    grin = v > 0.18 and math.hypot(u / 0.58, (v - 0.18) / 0.46) < 1
    if grin and v < 0.3:
        return 0xFFFFFF
    if eye(u, v, -0.32) or wink or grin:
        return INK
    return None


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")
    for name, features in (("[smile]", smile), ("[cry]", cry), ("[hei]", hei)):
        png(os.path.join(root, name + ".png"), 40, 40, face(features))


if __name__ == "__main__":
    main()
