#!/usr/bin/env python3
"""Draws the bundle pictures of the mother-and-baby channel into resources/.

The brand tile's default deal pictures, the will-sell and lottery clocks, the promotion
mark at its plain size, the title arrows and the selected tab's strip. Run again after
changing a shape; the PNGs are committed so the build needs no Python.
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
_brand = _load("brand_pictures", "make-brand-pictures.py")
png, rgb, CLEAR = _list.png, _list.rgb, _list.CLEAR
placeholder, clock, tag = _brand.placeholder, _brand.clock, _brand.tag


def arrow(colour, up):
    # A small filled triangle: down while the birthday page is closed, up while it shows.
    def pixel(x, y, w, h):
        u, v = x / w, y / h
        if up:
            v = 1 - v
        inside = v > 0.15 and v < 0.85 and abs(u - 0.5) < (0.85 - v) * 0.6
        return rgb(colour) if inside else CLEAR
    return pixel


def band(colour):
    def pixel(x, y, w, h):
        return rgb(colour)
    return pixel


PICTURES = {
    "muying_brand_default_image_left@2x.png": (412, 448, placeholder(0xF3EDEF, 0xD9C8CD)),
    "muying_brand_default_image_right@2x.png": (338, 224, placeholder(0xF3EDEF, 0xD9C8CD)),
    "muying_willsold_clock@2x.png": (28, 28, clock(0x2A9D8F, "tomorrow")),
    "lottery_clock@2x.png": (28, 28, clock(0xA0A0A0, "hour")),
    "muying_discount_icon.png": (16, 16, tag(0xE63955)),
    "muying_title_unselected.png": (12, 8, arrow(0x666666, False)),
    "muying_title_selected.png": (12, 8, arrow(0xE63955, True)),
    "common_button_background_icon@2x.png": (8, 6, band(0xE63955)),
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(_here, "..", "..", "resources")
    for name, (w, h, pixel) in PICTURES.items():
        png(os.path.join(out, name), w, h, pixel)


if __name__ == "__main__":
    main()
