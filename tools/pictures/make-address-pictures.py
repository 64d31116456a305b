#!/usr/bin/env python3
"""Draws the bundle pictures of the account and address screens into resources/: the account
rows' icons, the spending bar's thumb, track and separators, the settings' new-version badge, the tick of the chosen address,
the default badge, the empty address book and the region row's arrow.

Plain shapes; the badge's word is set by Pango. The files are committed so the build needs
no Python.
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


def tick(x, y, w, h):
    # A red disc with a white check.
    cx, cy, r = w / 2, h / 2, w / 2 - 1
    if math.hypot(x + .5 - cx, y + .5 - cy) > r:
        return CLEAR
    u, v = x / w, y / h
    on = (0.25 < u < 0.45 and abs(v - (0.5 + (u - 0.25))) < 0.07) or (0.4 < u < 0.75 and abs(v - (0.7 - (u - 0.45) * 1.2)) < 0.07)
    return rgb(0xFFFFFF) if on else rgb(0xE63955)


def badge(x, y, w, h):
    r = 4
    dx = max(r - x, x - (w - r), 0)
    dy = max(r - y, y - (h - r), 0)
    return CLEAR if dx * dx + dy * dy > r * r else rgb(0xE63955)


def empty_book(x, y, w, h):
    # A grey pin over a ring.
    cx, cy = w / 2, h * 0.42
    d = math.hypot(x - cx, y - cy)
    if d < w * 0.16 and not d < w * 0.07:
        return rgb(0xD0D0D0)
    if y > cy and abs(x - cx) < (h * 0.8 - y) * 0.45 and y < h * 0.8 and d >= w * 0.07:
        return rgb(0xD0D0D0)
    if abs(math.hypot((x - cx) / 1.0, (y - h * 0.82) * 3) - w * 0.3) < 3:
        return rgb(0xE0E0E0)
    return CLEAR


def row_icon(colour):
    # A rounded square in the row's colour with a white dot.
    def pixel(x, y, w, h):
        r = w * 0.25
        dx = max(r - x, x - (w - r), 0)
        dy = max(r - y, y - (h - r), 0)
        if dx * dx + dy * dy > r * r:
            return CLEAR
        return rgb(0xFFFFFF) if math.hypot(x - w / 2, y - h / 2) < w * 0.18 else rgb(colour)
    return pixel


def rank_thumb(x, y, w, h):
    # A golden disc with a white rim: the thumb, and stretched the part of the bar reached.
    d = math.hypot(x + .5 - w / 2, y + .5 - h / 2)
    r = w / 2 - .5
    if d > r:
        return CLEAR
    return rgb(0xFFFFFF) if d > r - 2 else rgb(0xFFC53D)


def rank_ground(x, y, w, h):
    # The bar still to go: a translucent white pill, stretched across the header.
    r = h / 2
    dx = max(r - x - .5, x + .5 - (w - r), 0)
    dy = y + .5 - h / 2
    return CLEAR if dx * dx + dy * dy > r * r else (255, 255, 255, 90)


PICTURES = {
    "personal_info_img_rank_left@2x.png": (20, 20, rank_thumb),
    "personal_info_img_rank_gradeground.png": (12, 10, rank_ground),
    "personal_info_img_rank_separater@2x.png": (2, 20, lambda x, y, w, h: (255, 255, 255, 200)),
    "personal_info_icon_password@2x.png": (44, 44, row_icon(0x5B9BE6)),
    "personal_info_icon_phone@2x.png": (44, 44, row_icon(0x3CC28A)),
    "personal_info_icon_friend@2x.png": (44, 44, row_icon(0xFF9F2E)),
    "personal_info_icon_address@2x.png": (44, 44, row_icon(0xE63955)),
    "address_list_selected@2x.png": (40, 40, tick),
    "address_list_default@2x.png": (60, 30, over(badge, "默认", 20)),
    # Drawn at twice its 35 x 15 points: the about row's badge of a newer version.
    "setting_new_icon.png": (70, 30, over(badge, "NEW", 20)),
    "message_no_address@2x.png": (300, 260, empty_book),
    "personal_home_icon_right_arrow.png": (6, 12, lambda x, y, w, h: rgb(0xC8C8C8) if abs(abs(y - h / 2) - (w - x) * 0.9) < 1.2 else CLEAR),
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "resources")
    for name, (w, h, pixel) in PICTURES.items():
        png(os.path.join(out, name), w, h, pixel)


if __name__ == "__main__":
    main()
