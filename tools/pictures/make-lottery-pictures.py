#!/usr/bin/env python3
"""Draws the bundle pictures of the zero-yuan lotteries into resources/.

The enter and ended buttons of the detail screen, the share and view buttons, the state
badges of my lucky draws, the count-down's clock, the tip row's mark, the share tips and
the half-height banner placeholder. Run again after changing a shape; the files are
committed so the build needs no Python.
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
png, rgb, CLEAR, over, badge, disc, framed = (_list.png, _list.rgb, _list.CLEAR, _list.over, _list.badge, _list.disc,
                                               _list.framed)


def stamp(colour):
    # A round stamp with a double ring.
    def pixel(x, y, w, h):
        d = math.hypot(x - w / 2, y - h / 2) / (w / 2)
        if d > 0.98:
            return CLEAR
        if d > 0.9 or 0.78 < d < 0.83:
            return colour
        return rgb(0xFFFFFF, 230)
    return pixel


def clock(colour):
    def pixel(x, y, w, h):
        u, v = (x - w / 2) / (w / 2), (y - h / 2) / (h / 2)
        d = math.hypot(u, v)
        if d > 0.95:
            return CLEAR
        if d > 0.78:
            return colour
        hand = (abs(u) < 0.1 and -0.6 < v < 0.05) or (abs(v) < 0.1 and -0.05 < u < 0.45)
        return colour if hand else CLEAR
    return pixel


def mark(colour, kind):
    def pixel(x, y, w, h):
        u, v = (x - w / 2) / (w / 2), (y - h / 2) / (h / 2)
        d = math.hypot(u, v)
        if d > 0.95:
            return CLEAR
        if kind == "check":
            white = abs(v - (0.3 - abs(u + 0.2) * 1.2)) < 0.13 and -0.5 < u < 0.55
        elif kind == "cross":
            white = (abs(u - v) < 0.16 or abs(u + v) < 0.16) and abs(u) < 0.5 and abs(v) < 0.5
        else:
            white = (abs(u) < 0.12 and -0.15 < v < 0.55) or math.hypot(u, v + 0.42) < 0.14
        return rgb(0xFFFFFF) if white else rgb(colour)
    return pixel


def stamp_text(colour, text):
    return over(stamp(colour), text, 22, colour)


PICTURES = {
    "lottery_comfirm@2x.png": (400, 88, over(badge(rgb(0xE63B53)), "立即免费抽奖", 34)),
    "lottery_end@2x.png": (400, 88, over(badge(rgb(0xB4B4B4)), "抽奖已结束", 34)),
    "luckyDraw_share@2x.png": (256, 72, over(badge(rgb(0xF4A531)), "分享再得一次", 28)),
    "luckyDraw_in@2x.png": (96, 96, stamp_text(rgb(0xF4A531), "待开奖")),
    "luckyDraw_lottery@2x.png": (96, 96, stamp_text(rgb(0x999999), "未中奖")),
    "luckyDraw_win@2x.png": (96, 96, stamp_text(rgb(0xE63B53), "已中奖")),
    "lottery_time@2x.png": (28, 28, clock(rgb(0xE63B53))),
    "lottery_tip@2x.png": (30, 30, mark(0xF4A531, "i")),
    "tip_share_succeed@2x.png": (60, 60, mark(0x4CAF50, "check")),
    "tip_share_error@2x.png": (60, 60, mark(0xE63B53, "cross")),
    "common_banner_default_half@2x.png": (640, 320, framed(rgb(0xE6E6E6), rgb(0xD2D2D2))),
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(_here, "..", "..", "resources")
    for name, (w, h, pixel) in PICTURES.items():
        png(os.path.join(out, name), w, h, pixel)


if __name__ == "__main__":
    main()
