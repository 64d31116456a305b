#!/usr/bin/env python3
"""Draws the bundle pictures of the check-in page into resources/.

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


def track(colour):
    # A pill-shaped switch track.
    def pixel(x, y, w, h):
        r = h / 2 - 1
        cx = min(max(x, r + 1), w - r - 1)
        if math.hypot(x - cx, y - h / 2) <= r:
            return rgb(colour)
        return CLEAR
    return pixel


def clock_knob(face, hands):
    # A round knob with a clock face.
    def pixel(x, y, w, h):
        cx, cy = w / 2, h / 2
        r = w / 2 - 1
        d = math.hypot(x - cx, y - cy)
        if d > r:
            return CLEAR
        if abs(x - cx) < w * 0.05 and cy - r * 0.6 < y <= cy:
            return rgb(hands)
        if abs(y - cy) < w * 0.05 and cx <= x < cx + r * 0.45:
            return rgb(hands)
        if d > r - w * 0.08:
            return rgb(hands)
        return rgb(face)
    return pixel


def arrow(x, y, w, h):
    # A thin grey chevron pointing right.
    cx, cy = w * 0.45, h / 2
    u = x - cx
    v = abs(y - cy)
    if v <= h * 0.3 and abs(u + v) < w * 0.09:
        return rgb(0xB4B4B4)
    return CLEAR


def gift(x, y, w, h):
    # A red gift box with a ribbon.
    left, right, top, bottom = w * 0.15, w * 0.85, h * 0.35, h * 0.88
    if left <= x <= right and top <= y <= bottom:
        if abs(x - w / 2) < w * 0.06 or abs(y - h * 0.5) < h * 0.05:
            return rgb(0xFFD35A)
        return rgb(0xE63955)
    for side in (-1, 1):
        if math.hypot(x - (w / 2 + side * w * 0.14), y - h * 0.27) < w * 0.1:
            return rgb(0xE63955)
    return CLEAR


def step(colour, mark):
    # A round badge with a simple white mark: a dot, a bar or a chevron.
    def pixel(x, y, w, h):
        cx, cy = w / 2, h / 2
        r = w / 2 - 1
        if math.hypot(x - cx, y - cy) > r:
            return CLEAR
        u, v = (x - cx) / r, (y - cy) / r
        if mark == "dot" and math.hypot(u, v) < 0.3:
            return rgb(0xFFFFFF)
        if mark == "bars" and abs(v) < 0.12 and abs(u) < 0.5:
            return rgb(0xFFFFFF)
        if mark == "bars" and abs(u) < 0.12 and abs(v) < 0.5:
            return rgb(0xFFFFFF)
        if mark == "bubble" and (u / 0.55) ** 2 + (v / 0.4) ** 2 < 1:
            return rgb(0xFFFFFF)
        if mark == "star" and abs(u) + abs(v) < 0.5:
            return rgb(0xFFFFFF)
        return rgb(colour)
    return pixel


def small_arrow(x, y, w, h):
    # A short arrow pointing down.
    if abs(x - w / 2) < w * 0.15 and y < h * 0.55:
        return rgb(0xFF899F)
    if y >= h * 0.5 and abs(x - w / 2) < (h - y) * 0.7:
        return rgb(0xFF899F)
    return CLEAR


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")
    out = sys.argv[1] if len(sys.argv) > 1 else root
    pictures = {
        "check_in_clock_turn_on_background@2x.png": (78, 40, track(0xFD8092)),
        "check_in_clock_turn_off_background@2x.png": (78, 40, track(0xD2D2D2)),
        "check_in_reminder_turn_on_icon@2x.png": (36, 36, clock_knob(0xFFFFFF, 0xE63955)),
        "check_in_reminder_turn_off_icon@2x.png": (36, 36, clock_knob(0xFFFFFF, 0x9E9E9E)),
        "check_in_customized_arrow@2x.png": (16, 26, arrow),
        "check_in_inviting_friends_icon@2x.png": (44, 44, gift),
        "check_in_weixin_icon@2x.png": (44, 44, step(0x3DB34A, "bubble")),
        "check_in_qq_zone_icon@2x.png": (44, 44, step(0xF5B11B, "star")),
        "follow_us_first_step@2x.png": (80, 80, step(0xE63955, "dot")),
        "follow_us_second_step_weixin@2x.png": (80, 80, step(0x3DB34A, "bubble")),
        "follow_us_second_step_qq@2x.png": (80, 80, step(0xF5B11B, "star")),
        "follow_us_third_step_weixin@2x.png": (80, 80, step(0x3DB34A, "bars")),
        "follow_us_third_step_qq@2x.png": (80, 80, step(0xF5B11B, "bars")),
        "follow_us_small_arrow@2x.png": (24, 28, small_arrow),
    }
    for name, (w, h, pixel) in pictures.items():
        png(os.path.join(out, name), w, h, pixel)


if __name__ == "__main__":
    main()
