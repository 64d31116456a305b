#!/usr/bin/env python3
"""Draws the bundle pictures of the promotion home's eight entries into resources/.

Round buttons in the sale's red family, each with a plain white mark. Run again after
changing a shape; the files are committed so the build needs no Python.
"""
import importlib.util
import math
import os
import sys

_here = os.path.dirname(os.path.abspath(__file__))


def _load(name, file):
    found = importlib.util.spec_from_file_location(name, os.path.join(_here, file))
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


_list = _load("list_pictures", "make-list-pictures.py")
png, rgb, CLEAR = _list.png, _list.rgb, _list.CLEAR


def disc(colour, mark):
    def pixel(x, y, w, h):
        cx, cy, r = w / 2, h / 2, w / 2 - 1
        if math.hypot(x - cx, y - cy) > r:
            return CLEAR
        u, v = (x - cx) / r, (y - cy) / r
        if mark == "check":
            white = abs(v - (0.25 - abs(u + 0.15))) < 0.12 and -0.45 < u < 0.45
        elif mark == "new":
            white = abs(u) < 0.45 and abs(v) < 0.3 and not (abs(u) < 0.33 and abs(v) < 0.18)
        elif mark == "ten":
            white = (abs(u) < 0.08 and abs(v) < 0.45) or (abs(v) < 0.08 and abs(u) < 0.45)
        elif mark == "gift":
            white = (abs(u) < 0.4 and -0.15 < v < 0.45) or (abs(u) < 0.48 and -0.35 < v <= -0.15)
            white = white and not (abs(u) < 0.06)
        elif mark == "nine":
            white = abs(math.hypot(u, v + 0.15) - 0.25) < 0.08 or (0.1 < u < 0.26 and -0.15 < v < 0.45)
        elif mark == "bell":
            white = (abs(u) < 0.1 + 0.3 * max(0.0, v + 0.35) and -0.45 < v < 0.3) or (abs(u) < 0.1 and 0.3 <= v < 0.45)
        elif mark == "phone":
            white = abs(u) < 0.28 and abs(v) < 0.45 and not (abs(u) < 0.18 and -0.32 < v < 0.28)
        else:
            white = abs(math.hypot(u, v) - 0.35) < 0.08 or (abs(u) < 0.08 and abs(v) < 0.2)
        return rgb(0xFFFFFF) if white else rgb(colour)
    return pixel


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(_here, "..", "..", "resources")
    entries = {
        "promotion_home_signin.png": (0xFF7043, "check"),
        "promotion_home_update.png": (0xE63955, "new"),
        "promotion_home_ten.png": (0xFF5A79, "ten"),
        "promotion_home_draw.png": (0xF4A32B, "gift"),
        "promotion_home_9.9.png": (0xEC407A, "nine"),
        "promotion_home_notice.png": (0x7E57C2, "bell"),
        "promotion_home_mobile.png": (0x42A5F5, "phone"),
        "promotion_home_saunter.png": (0x26A69A, "look"),
    }
    for name, (colour, mark) in entries.items():
        png(os.path.join(out, name), 80, 80, disc(colour, mark))


if __name__ == "__main__":
    main()
