#!/usr/bin/env python3
"""Draws the bundle pictures of the auction page into resources/.

The thin separator line of the page's head and the winner's mark on the winning bid.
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

PICTURES = {
    "cell_sep_line@2x.png": (640, 2, solid(rgb(0xE0E0E0))),
    "scoremall_auction_winner@2x.png": (68, 56, over(badge(rgb(0xE63955)), "得主", 26)),
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(_here, "..", "..", "resources")
    for name, (w, h, pixel) in PICTURES.items():
        png(os.path.join(out, name), w, h, pixel)


if __name__ == "__main__":
    main()
