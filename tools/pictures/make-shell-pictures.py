#!/usr/bin/env python3
"""Draws the bundle pictures of the first-run introduction pages and the reminders screen
into resources/: the page pictures, the enter buttons, the reminder check boxes, and the
sale-state corners and badges of the open-group reminder rows, and the badges and shop
credit icons of the rows kept on the phone.

Plain shapes in the spirit of each name. Run again after changing a shape; the files are
committed so the build needs no Python.
"""
import importlib.util
import math
import os
import sys

# The PNG writer and the colour helpers of the list pictures' script.
_source = importlib.util.spec_from_file_location(
    "list_pictures", os.path.join(os.path.dirname(os.path.abspath(__file__)), "make-list-pictures.py"))
_list = importlib.util.module_from_spec(_source)
_source.loader.exec_module(_list)
png, rgb, CLEAR, caption = _list.png, _list.rgb, _list.CLEAR, _list.caption


def page(colour, mark, title, line):
    # An introduction page: a large disc with the page's mark, its title and one line under it.
    field = rgb(0xFFFFFF)
    accent = rgb(colour)
    light = tuple(int(c + (255 - c) * 0.75) for c in accent[:3]) + (255,)

    def disc(x, y, w, h):
        d = math.hypot(x - w / 2, y - h * 0.36) / w
        if d < 0.28:
            return accent if d < 0.24 else light
        return field

    marked = caption(disc, mark, 130, rgb(0xFFFFFF), 0.36)
    titled = caption(marked, title, 44, accent, 0.66)
    return caption(titled, line, 26, rgb(0x888888), 0.74)


def button(colour):
    # A rounded enter button with a white arrow.
    def pixel(x, y, w, h):
        r = h / 2
        dx = max(r - x, x - (w - r), 0)
        dy = max(r - y, y - (h - r), 0)
        if dx * dx + dy * dy > r * r:
            return CLEAR
        u, v = x - w / 2, y - h / 2
        if -h * 0.2 < u < h * 0.2 and abs(v) < h * 0.25 - abs(u) * 0.6 and u > -h * 0.05:
            return rgb(0xFFFFFF)
        return rgb(colour)

    return pixel


def check(filled):
    def pixel(x, y, w, h):
        d = math.hypot(x - w / 2, y - h / 2)
        r = w / 2 - 1
        if d > r:
            return CLEAR
        if not filled:
            return rgb(0xC8C8C8) if d > r - 2.5 else rgb(0xFFFFFF)
        # A white tick over the red disc.
        u, v = x / w, y / h
        on_short = abs((v - 0.52) - (u - 0.28)) < 0.07 and 0.26 < u < 0.45
        on_long = abs((v - 0.69) + (u - 0.45) * 1.2) < 0.07 and 0.42 < u < 0.76
        return rgb(0xFFFFFF) if on_short or on_long else rgb(0xE63955)

    return pixel


def corner(colour, stripes):
    # A triangle in the top left corner; its white stripes tell the states apart.
    def pixel(x, y, w, h):
        if x + y > w:
            return CLEAR
        band = (x + y) / w
        for k in range(stripes):
            if 0.42 + 0.16 * k < band < 0.5 + 0.16 * k:
                return rgb(0xFFFFFF)
        return rgb(colour)

    return pixel


def badge(colour):
    # A small rounded tag with a light dot at its start.
    def pixel(x, y, w, h):
        r = h / 3
        dx = max(r - x, x - (w - r), 0)
        dy = max(r - y, y - (h - r), 0)
        if dx * dx + dy * dy > r * r:
            return CLEAR
        if math.hypot(x - h / 2, y - h / 2) < h * 0.22:
            return rgb(0xFFFFFF)
        return rgb(colour)

    return pixel


def credit(colour, shape):
    # A shop's credit icon: a heart, a diamond or a crown in its colour.
    def pixel(x, y, w, h):
        u, v = (x - w / 2) / (w / 2), (y - h / 2) / (h / 2)
        if shape == "heart":
            inside = (u * u + v * v - 0.55) ** 3 - u * u * (-v) ** 3 * 1.2 < 0
        elif shape == "diamond":
            inside = abs(u) + abs(v + 0.05) < 0.85
        else:
            teeth = v > -0.55 + 0.5 * abs(math.sin(u * math.pi * 1.5))
            inside = abs(u) < 0.85 and teeth and v < 0.6
        return rgb(colour) if inside else CLEAR

    return pixel


def mark(colour):
    # The marketplace mall's mark: a rounded square with a white band.
    def pixel(x, y, w, h):
        r = w / 4
        dx = max(r - x, x - (w - r), 0)
        dy = max(r - y, y - (h - r), 0)
        if dx * dx + dy * dy > r * r:
            return CLEAR
        return rgb(0xFFFFFF) if 0.42 * h < y < 0.58 * h and 0.2 * w < x < 0.8 * w else rgb(colour)

    return pixel


PICTURES = {
    "help1@2x.png": (560, 800, page(0xE63B53, "惠", "每天超值好货", "编辑精选，天天上新")),
    "help2@2x.png": (560, 800, page(0xFF7E00, "折", "低至一折起", "9块9包邮，20元封顶")),
    "help3@2x.png": (560, 800, page(0x3BB54A, "抢", "整点开抢不错过", "设置提醒，开抢前5分钟告诉你")),
    "help4@2x.png": (560, 800, page(0x3B8FE6, "分", "签到赚积分", "积分兑换好礼")),
    "myhelp1_cover@2x.png": (560, 800, page(0xB84DE6, "新", "新版本来了", "首页焕然一新")),
    "myhelp2_cover@2x.png": (560, 800, page(0xE6A23B, "搜", "找好货更快", "分类与搜索更顺手")),
    "myhelp3_cover@2x.png": (560, 800, page(0x3BC2B5, "享", "手机专享", "手机下单更便宜")),
    "helpbtn@2x.png": (300, 80, button(0xE63B53)),
    "helpbtn@3x.png": (450, 120, button(0xE63B53)),
    "myhelpbtn@2x.png": (300, 80, button(0x3BC2B5)),
    "myhelpbtn@3x.png": (450, 120, button(0x3BC2B5)),
    "personal_remind_checked.png": (22, 22, check(True)),
    "personal_remind_uncheck.png": (22, 22, check(False)),
    "deal_l_nobuy@2x.png": (72, 72, corner(0x3BB54A, 1)),
    "deal_l_buying@2x.png": (72, 72, corner(0xFF4E35, 2)),
    "deal_l_buyend@2x.png": (72, 72, corner(0xA0A0A0, 3)),
    "deal_b_only@2x.png": (90, 36, badge(0xFF7E00)),
    "deal_l_baoyou.png": (33, 10, badge(0x3B8FE6)),
    "deal_l_integral@2x.png": (86, 20, badge(0xFF9C00)),
    "deal_l_member@2x.png": (86, 20, badge(0xB84DE6)),
    "redheart@2x.png": (32, 32, credit(0xF0364B, "heart")),
    "diamond@2x.png": (32, 32, credit(0x3B8FE6, "diamond")),
    "bluecrown@2x.png": (32, 32, credit(0x2F6FD8, "crown")),
    "yellowcrown@2x.png": (32, 32, credit(0xF2B705, "crown")),
    "cat@2x.png": (40, 40, mark(0xE6213A)),
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "resources")
    for name, (w, h, pixel) in PICTURES.items():
        png(os.path.join(out, name), w, h, pixel)


if __name__ == "__main__":
    main()
