#!/usr/bin/env python3
"""Draws the bundle pictures of the strolling channel and the topic pages into resources/.

The waterfall placeholder, the topic header's default picture, the locked topic's lock,
sale-state badges, the overlay's default picture, close button and share buttons. Run
again after changing a shape; the PNGs are committed so the build needs no Python.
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
png, rgb, CLEAR, over, disc, solid, framed = (_list.png, _list.rgb, _list.CLEAR, _list.over, _list.disc,
                                              _list.solid, _list.framed)


def lock(x, y, w, h):
    # A white padlock: a shackle ring over a rounded body.
    u, v = (x - w / 2) / w, (y - h / 2) / h
    body = abs(u) < 0.28 and -0.02 < v < 0.38
    ring = 0.13 < math.hypot(u, (v + 0.05) * 1.1) < 0.2 and v < -0.02
    hole = math.hypot(u, v - 0.16) < 0.05
    return (255, 255, 255, 235) if (body and not hole) or ring else CLEAR


def cross(x, y, w, h):
    # A white ring with a cross: the overlay's close button.
    d = math.hypot(x - w / 2, y - h / 2) / min(w, h)
    u, v = (x - w / 2) / w, (y - h / 2) / h
    on_cross = (abs(u - v) < 0.06 or abs(u + v) < 0.06) and abs(u) < 0.2
    ring = 0.4 < d < 0.48
    return (255, 255, 255, 255) if on_cross or ring else CLEAR


def share(colour, mark):
    # A round share button with a lighter mark in the middle.
    def pixel(x, y, w, h):
        d = math.hypot(x - w / 2, y - h / 2) / min(w, h)
        if d > 0.48:
            return CLEAR
        return rgb(mark) if d < 0.18 else rgb(colour)
    return pixel


PICTURES = {
    "common_saunter_default@2x.png": (128, 46, framed(rgb(0xF0F0F0, 0), rgb(0xD8D8D8))),
    "topicheadImage@2x.png": (640, 244, over(solid(rgb(0xF2B8C0)), "专题", 64)),
    "lockImg_default@2x.png": (350, 350, framed(rgb(0xE6E6E6), rgb(0xCFCFCF))),
    "topic_list_lock@2x.png": (80, 80, lock),
    "topic_list_no_start@2x.png": (136, 136, over(disc(rgb(0x2A9D8F, 220), rgb(0xFFFFFF)), "未开始", 28)),
    "topic_list_sold_out@2x.png": (136, 136, over(disc(rgb(0x555555, 220), rgb(0xFFFFFF)), "已抢光", 28)),
    "topic_list_expire@2x.png": (136, 136, over(disc(rgb(0x888888, 220), rgb(0xFFFFFF)), "已结束", 28)),
    "topic_list_close@2x.png": (48, 48, cross),
    "topic_list_weixin@2x.png": (106, 106, share(0x3CB034, 0xFFFFFF)),
    "topic_list_friend@2x.png": (106, 106, share(0x2F80ED, 0xFFFFFF)),
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(_here, "..", "..", "resources")
    for name, (w, h, pixel) in PICTURES.items():
        png(os.path.join(out, name), w, h, pixel)


if __name__ == "__main__":
    main()
