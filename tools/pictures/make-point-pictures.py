#!/usr/bin/env python3
"""Draws the bundle pictures of the points mall and the create-order form into resources/.

The running-state badge, the zero-yuan tag, the mall's tip icon, the detail strip's
placeholder, the disabled button backgrounds, the count buttons, the pay-method check and the wallet's pay-method icon.
Run again after changing a shape; the files are committed so the build needs no Python.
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
png, rgb, CLEAR, over, badge, solid = _list.png, _list.rgb, _list.CLEAR, _list.over, _list.badge, _list.solid


def left_flag(colour):
    # A tag rounded on its left end, flush with the row's right edge.
    def pixel(x, y, w, h):
        r = h / 2
        if x < r:
            return colour if math.hypot(x - r, y - r) <= r else CLEAR
        return colour
    return pixel


def ring(colour, mark):
    def pixel(x, y, w, h):
        u, v = (x - w / 2) / (w / 2), (y - h / 2) / (h / 2)
        d = math.hypot(u, v)
        if d > 0.95:
            return CLEAR
        if mark == "i":
            white = (abs(u) < 0.12 and -0.15 < v < 0.55) or math.hypot(u, v + 0.42) < 0.14
        elif mark == "check":
            white = abs(v - (0.3 - abs(u + 0.2) * 1.2)) < 0.13 and -0.5 < u < 0.55
        else:
            white = False
        return rgb(0xFFFFFF) if white else rgb(colour)
    return pixel


def count_button(colour, plus):
    def pixel(x, y, w, h):
        u, v = x - w / 2, y - h / 2
        if max(abs(u), abs(v)) > w / 2 - 1:
            return rgb(colour)
        if max(abs(u), abs(v)) > w / 2 - 3:
            return rgb(0xFFFFFF)
        bar = w * 0.3
        mark = (abs(v) < 1.5 and abs(u) < bar) or (plus and abs(u) < 1.5 and abs(v) < bar)
        return rgb(colour) if mark else rgb(0xFFFFFF)
    return pixel


def placeholder(x, y, w, h):
    u, v = (x - w / 2) / h, (y - h / 2) / h
    mark = abs(u) < 0.18 and abs(v) < 0.14 and not (abs(u) < 0.15 and abs(v) < 0.11)
    return rgb(0xC8C8C8) if mark or math.hypot(u - 0.06, v + 0.05) < 0.025 else rgb(0xEFEFEF)


PICTURES = {
    "common_exchanging_tip@2x.png": (70, 36, left_flag(rgb(0xE63955))),
    "scoremall_zero_tag@2x.png": (64, 28, over(badge(rgb(0xF4A32B)), "0元兑", 18)),
    "scoremall_tip@2x.png": (26, 26, ring(0x999999, "i")),
    "common_dealimg_default@2x.png": (640, 400, placeholder),
    "common_no_start_bg@2x.png": (4, 4, solid(rgb(0xB4B4B4))),
    "common_end_bg@2x.png": (4, 4, solid(rgb(0x999999))),
    "payment_minus_btn@2x.png": (60, 60, count_button(0xA0A0A0, False)),
    "payment_minus_disable_btn@2x.png": (60, 60, count_button(0xDDDDDD, False)),
    "payment_plus_btn@2x.png": (60, 60, count_button(0xA0A0A0, True)),
    "payment_plus_disable_btn@2x.png": (60, 60, count_button(0xDDDDDD, True)),
    "payment_check_yes@2x.png": (40, 40, ring(0xE63955, "check")),
    # The wallet's pay-method icon: a rounded blue tile with the character for pay.
    "v6_payment_alix_icon@2x.png": (80, 80, over(badge(rgb(0x1A8CE0)), "付", 46)),
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(_here, "..", "..", "resources")
    for name, (w, h, pixel) in PICTURES.items():
        png(os.path.join(out, name), w, h, pixel)


if __name__ == "__main__":
    main()
