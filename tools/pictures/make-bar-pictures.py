#!/usr/bin/env python3
"""Draws into resources/ the bundle pictures of the web screens' bottom bars and of two
forms: the deal and shop pages' share, favourite and more buttons and the partner deal
page's back button; the registration's SMS hint icon and the background of its get-code
button (normal and pressed); the top-up's recharge button background.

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

GREY = 0x666666
RED = 0xE63955


def segment(px, py, ax, ay, bx, by):
    # Distance from the point to the segment a-b.
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def smooth(d, half):
    # Coverage of a stroke of half width `half` (in the picture's units) at distance d.
    return max(0.0, min(1.0, half + 0.5 - d))


def icon(coverage, colour):
    # A symbol in one colour on nothing, its edges anti-aliased; coverage in pixels.
    def pixel(x, y, w, h):
        k = coverage(x, y, w, h)
        return rgb(colour, int(round(255 * k))) if k > 0 else CLEAR
    return pixel


def share(x, y, w, h):
    # Three dots joined by two lines: the usual share mark, 44 points wide.
    s = w / 88
    dots = [(52 * s, 30 * s), (34 * s, 44 * s), (52 * s, 58 * s)]
    k = max(smooth(math.hypot(x - a, y - b), 5 * s) for a, b in dots)
    for a, b in (dots[0], dots[2]):
        k = max(k, smooth(segment(x, y, dots[1][0], dots[1][1], a, b), 1.4 * s))
    return k


def heart_line(x, y, w, h):
    # The outline of a heart, 2 pixels wide.
    s = w / 88
    u, v = (x - 44 * s) / (22 * s), (y - 46 * s) / (22 * s)
    best = 9
    for i in range(180):
        t = i / 180 * 2 * math.pi
        hx = 16 * math.sin(t) ** 3 / 17
        hy = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)) / 17
        best = min(best, math.hypot(u - hx, v - hy))
    return smooth(best * 22 * s, 1.5 * s)


def heart_full(x, y, w, h):
    s = w / 88
    u, v = (x - 44 * s) / (22 * s), -(y - 46 * s) / (22 * s)
    # The classic implicit heart, scaled to the outline's size.
    u, v = u * 1.15, v * 1.15 + 0.15
    inside = (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0
    return max(1.0 if inside else 0.0, heart_line(x, y, w, h))


def more(x, y, w, h):
    # Three dots in a row.
    s = w / 88
    return max(smooth(math.hypot(x - (44 + dx) * s, y - 44 * s), 3.5 * s) for dx in (-13, 0, 13))


def chevron_back(x, y, w, h):
    # A left chevron in a thin ring, 36 points wide.
    s = w / 72
    k = smooth(abs(math.hypot(x - 36 * s, y - 36 * s) - 26 * s), 1.2 * s)
    k = max(k, smooth(segment(x, y, 40 * s, 24 * s, 29 * s, 36 * s), 2.2 * s))
    k = max(k, smooth(segment(x, y, 29 * s, 36 * s, 40 * s, 48 * s), 2.2 * s))
    return k


def message(x, y, w, h):
    # A grey speech bubble with three white dots: the SMS hint.
    s = w / 30
    u, v = x / s, y / s
    body = ((u - 15) / 13) ** 2 + ((v - 13) / 10) ** 2 <= 1
    tail = 5 < u < 12 and 20 < v < 28 and (v - 20) < (12 - u) * 1.1
    if any(math.hypot(u - cx, v - 13) < 1.8 for cx in (9.5, 15, 20.5)):
        return rgb(0xFFFFFF)
    if body or tail:
        return rgb(0xB4B4B4)
    return CLEAR


def verify(fill):
    # A light box with a 1-point border, stretched over the button with 1-point caps.
    def pixel(x, y, w, h):
        if x < 2 or y < 2 or x > w - 2 or y > h - 2:
            return rgb(0xDDDDDD)
        return rgb(fill)
    return pixel


def seg_bar(x, y, w, h):
    # The app's red, lighter at the top, a thin darker edge at the bottom.
    if y > h - 2:
        return rgb(0xC92B43)
    t = y / h
    top, bottom = (0xEE, 0x4D, 0x67), (0xE0, 0x30, 0x4D)
    return tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)) + (255,)


PICTURES = {
    "wap_share_btn@2x.png": (88, 88, icon(share, GREY)),
    "wap_no_favorite_btn@2x.png": (88, 88, icon(heart_line, GREY)),
    "wap_favorite_btn@2x.png": (88, 88, icon(heart_full, RED)),
    "wap_more_btn@2x.png": (88, 88, icon(more, GREY)),
    "wap_more_btn_sel@2x.png": (88, 88, icon(more, RED)),
    "wap_taobao_goback_btn@2x.png": (72, 72, icon(chevron_back, GREY)),
    "iMess@2x.png": (30, 30, message),
    "common_button_verify@2x.png": (8, 8, verify(0xF7F7F7)),
    "common_button_verify_click@2x.png": (8, 8, verify(0xE6E6E6)),
    "scoremall_seg_bar@2x.png": (16, 88, seg_bar),
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "resources")
    for name, (w, h, pixel) in PICTURES.items():
        png(os.path.join(out, name), w, h, pixel)


if __name__ == "__main__":
    main()
