#!/usr/bin/env python3
"""Draws the bundle pictures of the exchange-order list and detail into resources/.

The rows' delete button (normal and pressed), the line under a list row's heading and the
short dashed line along the bottom of the detail's status row.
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
png, rgb, over, solid = _list.png, _list.rgb, _list.over, _list.solid


def outlined(fill, edge, radius=6):
    # A rounded box with a 2-pixel edge.
    def pixel(x, y, w, h):
        cx = min(max(x, radius), w - 1 - radius)
        cy = min(max(y, radius), h - 1 - radius)
        d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
        if d > radius:
            return (0, 0, 0, 0)
        return edge if d > radius - 2 or x < 2 or y < 2 or x >= w - 2 or y >= h - 2 else fill
    return pixel


def dashes(colour, on=4, off=6):
    def pixel(x, y, w, h):
        return colour if x % (on + off) < on else (0, 0, 0, 0)
    return pixel


PICTURES = {
    "orderdetail_list_delete_btn@2x.png": (120, 56, over(outlined(rgb(0xFFFFFF), rgb(0x999999)), "删除订单", 24,
                                                         rgb(0x666666))),
    "orderdetail_list_delete_selected_btn@2x.png": (120, 56, over(outlined(rgb(0xE5E5E5), rgb(0x999999)),
                                                                  "删除订单", 24, rgb(0x444444))),
    "personal_order_list_seprating_line@2x.png": (640, 2, solid(rgb(0xE5E5E5))),
    "common_short_split_dash_line@2x.png": (640, 2, dashes(rgb(0xD1D1D1))),
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(_here, "..", "..", "resources")
    for name, (w, h, pixel) in PICTURES.items():
        png(os.path.join(out, name), w, h, pixel)


if __name__ == "__main__":
    main()
