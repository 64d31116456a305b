#!/usr/bin/env python3
"""Draws the bundle pictures of the brand channel into resources/.

The rules strip, the default sale picture and logo, the clocks of the time box and the
count-down, the discount mark and the sold-out and ended badges. Run again after changing
a shape; the PNGs are committed so the build needs no Python.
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
png, rgb, CLEAR, over, disc = _list.png, _list.rgb, _list.CLEAR, _list.over, _list.disc


def strip(x, y, w, h):
    # Dark at the foot, fading upwards, so white rule text reads over any picture.
    return (0, 0, 0, round(150 * y / h + 40))


def placeholder(colour, mark):
    def pixel(x, y, w, h):
        u, v = (x - w / 2) / h, (y - h / 2) / h
        inside = abs(u) < 0.18 and abs(v) < 0.14 and not (abs(u) < 0.15 and abs(v) < 0.11)
        sun = math.hypot(u + 0.07, v + 0.04) < 0.03
        return rgb(mark) if inside or sun else rgb(colour)
    return pixel


def clock(colour, hands):
    def pixel(x, y, w, h):
        cx, cy, r = w / 2, h / 2, w / 2 - 1
        d = math.hypot(x - cx, y - cy)
        if d > r:
            return CLEAR
        if d > r - w * 0.12:
            return rgb(colour)
        u, v = (x - cx) / r, (y - cy) / r
        if hands == "day":
            hand = (abs(u) < 0.1 and -0.6 < v < 0.05) or (abs(v) < 0.1 and -0.05 < u < 0.45)
        elif hands == "hour":
            hand = (abs(u) < 0.1 and -0.65 < v < 0.05) or (abs(u + v) < 0.14 and -0.05 < u < 0.4)
        else:  # tomorrow: a crescent
            hand = math.hypot(u + 0.1, v) < 0.5 and math.hypot(u - 0.15, v - 0.1) > 0.42
        return rgb(colour) if hand else rgb(0xFFFFFF, 230)
    return pixel


def tag(colour):
    def pixel(x, y, w, h):
        u, v = x / w, y / h
        body = u > 0.3 and 0.15 < v < 0.85
        point = u <= 0.3 and abs(v - 0.5) < (u / 0.3) * 0.35
        hole = math.hypot(u - 0.42, v - 0.5) < 0.08
        return rgb(colour) if (body or point) and not hole else CLEAR
    return pixel


def stamp(colour):
    def pixel(x, y, w, h):
        d = math.hypot(x - w / 2, y - h / 2) / w
        if d > 0.48:
            return CLEAR
        if d > 0.42 or (0.34 < d < 0.37):
            return rgb(colour)
        return rgb(0xFFFFFF, 200)
    return pixel


PICTURES = {
    "brand_bottom@2x.png": (8, 48, strip),
    "brand_default@2x.png": (612, 306, placeholder(0xE9E9E9, 0xC8C8C8)),
    "common_brand_default@2x.png": (116, 60, placeholder(0xF5F5F5, 0xD0D0D0)),
    "brand_time@2x.png": (28, 28, clock(0xFFFFFF, "hour")),
    "muying_day_clock@2x.png": (28, 28, clock(0xE63955, "day")),
    "muying_hour_clock@2x.png": (28, 28, clock(0xF08A24, "hour")),
    "muying_tomorrow_clock@2x.png": (28, 28, clock(0x3D7EA6, "tomorrow")),
    "muying_discount_icon@2x.png": (32, 32, tag(0xE63955)),
    "muying_sold_out@2x.png": (92, 92, over(stamp(0x999999), "抢光", 26, (153, 153, 153, 255))),
    "muying_sold_end@2x.png": (92, 92, over(stamp(0x777777), "结束", 26, (119, 119, 119, 255))),
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(_here, "..", "..", "resources")
    for name, (w, h, pixel) in PICTURES.items():
        png(os.path.join(out, name), w, h, pixel)


if __name__ == "__main__":
    main()
