#!/usr/bin/env python3
"""Draws the bundle pictures of the auction page and the user's mall orders into resources/.

The thin separator line, the winner's mark on the winning bid, the shipping badges of the
order rows (to ship, shipped, received, shown off; oversold), the list and detail
placeholders and the detail page's background.
Run again after changing a shape; the files are committed so the build needs no Python.
"""
import importlib.util
import os
import sys

_here = os.path.dirname(os.path.abspath(__file__))


def _load(name, file):
    found = importlib.util.spec_from_file_location(name, os.path.join(_here, file))
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


_list = _load("list_pictures", "make-list-pictures.py")
png, rgb, over, badge, solid = _list.png, _list.rgb, _list.over, _list.badge, _list.solid

def framed(fill, border):
    def pixel(x, y, w, h):
        return border if x < 2 or y < 2 or x >= w - 2 or y >= h - 2 else fill
    return pixel


def placeholder(x, y, w, h):
    u, v = x / w, y / h
    return rgb(0xD0D0D0) if 0.4 < u < 0.6 and 0.35 < v < 0.65 else rgb(0xEEEEEE)


def tag(colour, text):
    return over(badge(rgb(colour)), text, 20)


PICTURES = {
    "cell_sep_line@2x.png": (640, 2, solid(rgb(0xE0E0E0))),
    "scoremall_auction_winner@2x.png": (68, 56, over(badge(rgb(0xE63955)), "得主", 26)),
    "personal_present0@2x.png": (90, 30, tag(0xF5A623, "待发货")),
    "personal_present1@2x.png": (90, 30, tag(0x4A90E2, "已发货")),
    "personal_present2@2x.png": (90, 30, tag(0x7ED321, "已签收")),
    "personal_present3@2x.png": (90, 30, tag(0x9B9B9B, "已晒单")),
    "chaomai@2x.png": (90, 30, tag(0xD0021B, "超卖")),
    "yifahuo@2x.png": (80, 32, tag(0x4A90E2, "已发货")),
    "weifahuo@2x.png": (80, 32, tag(0xF5A623, "未发货")),
    "buying@2x.png": (80, 32, tag(0xE63955, "竞拍")),
    "deal_list_default@2x.png": (206, 136, placeholder),
    "scoremall_deal_bg@2x.png": (600, 374, framed(rgb(0xFFFFFF), rgb(0xE5E5E5))),
    "deal_big_bg@2x.png": (40, 40, lambda x, y, w, h: rgb(0xF3EFEA) if (x // 20 + y // 20) % 2 else rgb(0xEFEAE3)),
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(_here, "..", "..", "resources")
    for name, (w, h, pixel) in PICTURES.items():
        png(os.path.join(out, name), w, h, pixel)


if __name__ == "__main__":
    main()
