#!/usr/bin/env python3
"""Draws the bundle pictures of the daily-ten and coming-soon lists into resources/.

Plain shapes in the spirit of each name. Run again after changing a shape; the files are
committed so the build needs no Python.
"""
import importlib.util
import math
import os
import sys

_found = importlib.util.spec_from_file_location(
    "list_pictures", os.path.join(os.path.dirname(os.path.abspath(__file__)), "make-list-pictures.py"))
_list = importlib.util.module_from_spec(_found)
_found.loader.exec_module(_list)
png, rgb, CLEAR = _list.png, _list.rgb, _list.CLEAR


def stamp(colour):
    # A rounded stamp with a double rim, leaning like a rubber stamp.
    def pixel(x, y, w, h):
        u, v = x - w / 2, y - h / 2
        a = math.radians(-12)
        u, v = u * math.cos(a) - v * math.sin(a), u * math.sin(a) + v * math.cos(a)
        rx, ry = w / 2 - 3, h / 2 - 5
        d = (u / rx) ** 2 + (v / ry) ** 2
        if d > 1:
            return CLEAR
        if d > 0.78 or 0.52 < d < 0.62:
            return rgb(colour)
        if abs(v) < 2 and abs(u) < rx * 0.55:
            return rgb(colour)
        return CLEAR
    return pixel


def placeholder(x, y, w, h):
    # A light card with a darker picture mark in its middle.
    if abs(x - w / 2) < w * 0.12 and abs(y - h / 2) < h * 0.1:
        return rgb(0xD8D8D8)
    return rgb(0xF2F2F2)


def alarm_clock(x, y, w, h):
    cx, cy = w / 2, h * 0.55
    r = w * 0.34
    d = math.hypot(x - cx, y - cy)
    if d <= r:
        if d > r - 2.5:
            return rgb(0xFFFFFF)
        if abs(x - cx) < 1.2 and cy - r * 0.65 < y <= cy:
            return rgb(0xFFFFFF)
        if abs(y - cy) < 1.2 and cx <= x < cx + r * 0.5:
            return rgb(0xFFFFFF)
        return CLEAR
    for side in (-1, 1):
        if math.hypot(x - (cx + side * r * 0.8), y - (cy - r * 0.95)) < r * 0.3:
            return rgb(0xFFFFFF)
    return CLEAR


def bell(colour):
    def pixel(x, y, w, h):
        cx = w / 2
        top, bottom = h * 0.18, h * 0.72
        if top <= y <= bottom:
            half = w * (0.16 + 0.22 * (y - top) / (bottom - top))
            if abs(x - cx) <= half:
                return rgb(colour)
        if math.hypot(x - cx, y - h * 0.8) < w * 0.09:
            return rgb(colour)
        return CLEAR
    return pixel


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")
    out = sys.argv[1] if len(sys.argv) > 1 else root
    pictures = {
        "dailyten_grid_default@2x.png": (600, 410, placeholder),
        "dailyten_list_no_start@2x.png": (122, 88, stamp(0x3DA35D)),
        "dailyten_list_sold_out@2x.png": (122, 88, stamp(0xE63B53)),
        "dailyten_list_expire@2x.png": (122, 88, stamp(0x9E9E9E)),
        "forenotice_alarm_clock@2x.png": (60, 60, alarm_clock),
        "promotion_alarm_on@2x.png": (50, 50, bell(0xDC2644)),
        "promotion_alarm_off@2x.png": (50, 50, bell(0x717171)),
    }
    for name, (w, h, pixel) in pictures.items():
        png(os.path.join(out, name), w, h, pixel)


if __name__ == "__main__":
    main()
