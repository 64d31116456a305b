#!/usr/bin/env python3
"""Draws the small marks the common controls name into resources/: the tips' tick, cross
and broken link, the search bar's magnifier, the web toolbar's back, forward and reload
arrows, and the three partner-login buttons.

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
png, rgb, CLEAR, over = _list.png, _list.rgb, _list.CLEAR, _list.over


def segment(px, py, ax, ay, bx, by):
    # Distance from the point to the segment a-b.
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def strokes(colour, lines, width, ring=None):
    # Lines (and a ring) in box shares, with soft edges, on a clear ground.
    def pixel(x, y, w, h):
        u, v = x / w, y / h
        d = min(segment(u, v, *line) for line in lines) if lines else 9
        if ring:
            d = min(d, abs(math.hypot(u - 0.5, v - 0.5) - ring))
        k = max(0.0, min(1.0, (width / 2 - d) * w + 0.5))
        return rgb(colour, round(255 * k)) if k > 0 else CLEAR

    return pixel


def magnifier(colour):
    def pixel(x, y, w, h):
        u, v = x / w, y / h
        d = min(abs(math.hypot(u - 0.42, v - 0.42) - 0.26), segment(u, v, 0.62, 0.62, 0.86, 0.86) - 0.03)
        k = max(0.0, min(1.0, (0.06 - d) * w + 0.5))
        return rgb(colour, round(255 * k)) if k > 0 else CLEAR

    return pixel


def reload_arrow(colour):
    def pixel(x, y, w, h):
        u, v = x / w - 0.5, y / h - 0.5
        a = math.degrees(math.atan2(v, u))
        arc = abs(math.hypot(u, v) - 0.28) if not (-80 < a < -20) else 9
        head = 9
        # The arrow's head at the arc's open end, pointing round it.
        hx, hy = 0.5 + 0.28 * math.cos(math.radians(-80)), 0.5 + 0.28 * math.sin(math.radians(-80))
        uu, vv = x / w, y / h
        head = min(segment(uu, vv, hx, hy, hx - 0.14, hy - 0.1), segment(uu, vv, hx, hy, hx - 0.12, hy + 0.13))
        d = min(arc, head)
        k = max(0.0, min(1.0, (0.04 - d) * w + 0.5))
        return rgb(colour, round(255 * k)) if k > 0 else CLEAR

    return pixel


def partner(colour, word):
    # A round button in the partner's colour with its word.
    def disc(x, y, w, h):
        d = math.hypot(x - w / 2, y - h / 2)
        if d > w / 2:
            return CLEAR
        return rgb(colour, round(255 * min(1.0, w / 2 - d)))

    return over(disc, word, 30)


def tip_mark(kind):
    # White marks for the dark tip box: a tick or a cross in a ring, a link with a break.
    if kind == "ok":
        return strokes(0xFFFFFF, [(0.3, 0.52, 0.44, 0.66), (0.44, 0.66, 0.72, 0.36)], 0.07, ring=0.42)
    if kind == "error":
        return strokes(0xFFFFFF, [(0.34, 0.34, 0.66, 0.66), (0.66, 0.34, 0.34, 0.66)], 0.07, ring=0.42)
    return strokes(0xFFFFFF, [(0.22, 0.62, 0.42, 0.42), (0.58, 0.58, 0.78, 0.38), (0.45, 0.3, 0.5, 0.2),
                              (0.55, 0.8, 0.5, 0.7)], 0.07, ring=0.42)


GREY = 0x999999
PICTURES = {
    "tip_ok.png": (37, 37, tip_mark("ok")),
    "tip_error.png": (37, 37, tip_mark("error")),
    "network_error.png": (37, 37, tip_mark("network")),
    "v6_common_search.png": (16, 16, magnifier(GREY)),
    "common_webbar_back_gray_btn@2x.png": (44, 44, strokes(GREY, [(0.56, 0.3, 0.38, 0.5), (0.38, 0.5, 0.56, 0.7)], 0.07)),
    "common_webbar_forward_gray_btn@2x.png": (44, 44, strokes(GREY, [(0.44, 0.3, 0.62, 0.5), (0.62, 0.5, 0.44, 0.7)], 0.07)),
    "common_webbar_refresh_gray_btn@2x.png": (44, 44, reload_arrow(GREY)),
    "login_taobao@2x.png": (104, 104, partner(0xFF5000, "淘")),
    "login_qq@2x.png": (104, 104, partner(0x12B7F5, "QQ")),
    "login_sina@2x.png": (104, 104, partner(0xE6162D, "微博")),
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "resources")
    for name, (w, h, pixel) in PICTURES.items():
        png(os.path.join(out, name), w, h, pixel)


if __name__ == "__main__":
    main()
