#!/usr/bin/env python3
"""Draws the bundle pictures of the identity chooser, the baby birthday panel and the deal
page's give-points box into resources/: the three identity discs (plain and chosen), the
arrow, the student box and its tick, the boy and girl buttons, the confirm button and the
points picture.

Plain shapes with their words set by Pango. Run again after changing a shape; the files
are committed so the build needs no Python.
"""
import importlib.util
import math
import os
import sys

_source = importlib.util.spec_from_file_location(
    "list_pictures", os.path.join(os.path.dirname(os.path.abspath(__file__)), "make-list-pictures.py"))
_list = importlib.util.module_from_spec(_source)
_source.loader.exec_module(_list)
png, rgb, CLEAR, words, caption = _list.png, _list.rgb, _list.CLEAR, _list.words, _list.caption

RED = 0xE63955
GREY = 0x999999


def blend(top, under):
    a = top[3] / 255
    if a == 0:
        return under
    out_a = top[3] + under[3] * (1 - a)
    if out_a == 0:
        return CLEAR
    mix = [(top[i] * top[3] + under[i] * under[3] * (1 - a)) / out_a for i in range(3)]
    return tuple(round(v) for v in mix) + (round(out_a),)


def person(u, v, skirt=False):
    # A head over shoulders; u, v in [-1, 1] of the glyph's box.
    if math.hypot(u, v + 0.45) < 0.3:
        return True
    if skirt:
        return -0.05 < v < 0.75 and abs(u) < 0.2 + 0.45 * (v + 0.05)
    return 0.0 < v < 0.75 and abs(u) < 0.55 and math.hypot(u, max(0.25 - v, 0) * 1.6) < 0.55


def identity_disc(kind, chosen):
    # A disc with the person and the word under it: grey on white, white on red once chosen.
    label = {"nan": "男生", "nv": "女生", "lama": "辣妈"}[kind]
    ink = 0xFFFFFF if chosen else GREY
    fill = rgb(RED) if chosen else rgb(0xFFFFFF)
    edge = rgb(RED) if chosen else rgb(0xD8D8D8)

    def disc(x, y, w, h):
        d = math.hypot(x - w / 2, y - h / 2)
        r = w / 2 - 1
        if d > r + 0.5:
            return CLEAR
        edge_a = min(1, r + 0.5 - d)
        base = edge if d > r - 2 else fill
        base = base[:3] + (round(base[3] * edge_a),)
        gw = w * 0.44
        if kind == "lama":
            # The mother, and the child beside her.
            u, v = (x - w * 0.42) / (gw / 2), (y - h * 0.4) / (gw / 2)
            cu, cv = (x - w * 0.66) / (gw / 3.2), (y - h * 0.48) / (gw / 3.2)
            on = person(u, v, skirt=True) or person(cu, cv)
        else:
            u, v = (x - w / 2) / (gw / 2), (y - h * 0.4) / (gw / 2)
            on = person(u, v, skirt=kind == "nv")
        return rgb(ink, base[3]) if on else base

    return caption(disc, label, 14, rgb(ink), 0.78)


def arrow(x, y, w, h):
    # A white chevron pointing down at the choices.
    u, v = x / w - 0.5, y / h
    line = abs(v - (0.8 - 1.2 * abs(u))) < 0.18
    return rgb(0xFFFFFF) if line and v > 0.05 else CLEAR


def box(colour):
    # A square frame with rounded corners: the student tick's box.
    def pixel(x, y, w, h):
        r = w * 0.18
        dx = max(r - x, x - (w - r), 0)
        dy = max(r - y, y - (h - r), 0)
        d = math.hypot(dx, dy)
        if d > r:
            return CLEAR
        inner = 1.5
        if x < inner or y < inner or x > w - inner or y > h - inner or d > r - inner:
            return rgb(colour)
        return rgb(0xFFFFFF)

    return pixel


def tick(x, y, w, h):
    u, v = x / w, y / h
    # Two strokes: down to the left-bottom corner of the tick, then up to the right.
    a = abs((v - 0.55) - (u - 0.25)) < 0.11 and 0.2 < u < 0.45
    b = abs((v - 0.78) + 1.3 * (u - 0.43)) < 0.13 and 0.4 < u < 0.82
    return rgb(RED) if a or b else CLEAR


def pill(fill, edge, label, ink, px, radius_share=0.5, sign=None):
    # A rounded button with its word; sign "boy" or "girl" puts the little mark before it.
    def pixel(x, y, w, h):
        r = h * radius_share
        dx = max(r - x, x - (w - r), 0)
        dy = max(r - y, y - (h - r), 0)
        d = math.hypot(dx, dy)
        if d > r:
            return CLEAR
        if edge is not None and (d > r - 2 or x < 2 or x > w - 2 or y < 2 or y > h - 2):
            return rgb(edge)
        return rgb(fill)

    base = caption(pixel, label, px, rgb(ink), 0.5) if sign is None else pixel
    if sign is None:
        return base
    tw, th, rows = words(label, px)

    def signed(x, y, w, h):
        under = base(x, y, w, h)
        if under[3] == 0:
            return under
        # The mark left of the word, the word shifted right to leave it room.
        mark = h * 0.36
        left = (w - tw - mark - h * 0.1) / 2
        mx, my = left + mark / 2, h / 2
        d = math.hypot(x - mx, y - my)
        ring = abs(d - mark * 0.32) < h * 0.04
        if sign == "boy":
            ring = ring or (abs((x - mx) + (y - my)) < h * 0.06 and 0.2 * mark < (x - mx) < 0.5 * mark) or (
                abs(y - (my - 0.5 * mark)) < h * 0.04 and 0.2 * mark < x - mx < 0.5 * mark) or (
                abs(x - (mx + 0.5 * mark)) < h * 0.04 and -0.5 * mark < y - my < -0.2 * mark)
        else:
            ring = ring or (abs(x - mx) < h * 0.04 and 0.3 * mark < y - my < 0.7 * mark) or (
                abs(y - (my + 0.52 * mark)) < h * 0.04 and abs(x - mx) < 0.18 * mark)
        if ring:
            return rgb(ink)
        tx, ty = int(x - (left + mark + h * 0.1)), int(y - (h - th) / 2)
        if 0 <= tx < tw and 0 <= ty < th:
            return blend(rgb(ink, rows[ty][tx * 4 + 3]), under)
        return under

    return signed


def points(x, y, w, h):
    # A gold coin with the points sign, a smaller one behind it.
    def coin(cx, cy, r):
        d = math.hypot(x - cx, y - cy)
        if d > r:
            return None
        if d > r * 0.82:
            return rgb(0xF0A020)
        return rgb(0xFFC63A)

    front = coin(w * 0.52, h * 0.5, h * 0.4)
    if front:
        return front
    back = coin(w * 0.3, h * 0.42, h * 0.28)
    return back or CLEAR


PICTURES = {
    "tip_give_point_bg@2x.png": (200, 160, caption(points, "积", 56, rgb(0xE07B00), 0.5)),
    "personal_identity_arrow.png": (22, 12, arrow),
    "personal_identity_rectangle_icon.png": (18, 18, box(RED)),
    "personal_identity_rectangle_icon_deselected.png": (18, 18, box(0xCCCCCC)),
    "personal_identity_check_mark_icon.png": (18, 18, tick),
    "personal_identity_baby_sure@2x.png": (400, 72, pill(RED, None, "确定", 0xFFFFFF, 30, 0.14)),
    "personal_identity_boy_a@2x.png": (120, 80, pill(0xFFFFFF, 0xCCCCCC, "男宝", 0x666666, 26, sign="boy")),
    "personal_identity_boy_b@2x.png": (120, 80, pill(0x3B8FE6, None, "男宝", 0xFFFFFF, 26, sign="boy")),
    "personal_identity_girl_a@2x.png": (120, 80, pill(0xFFFFFF, 0xCCCCCC, "女宝", 0x666666, 26, sign="girl")),
    "personal_identity_girl_b@2x.png": (120, 80, pill(0xF0609A, None, "女宝", 0xFFFFFF, 26, sign="girl")),
}
for _kind in ("nan", "nv", "lama"):
    PICTURES["personal_identity_%s_a.png" % _kind] = (80, 80, identity_disc(_kind, False))
    PICTURES["personal_identity_%s_b.png" % _kind] = (80, 80, identity_disc(_kind, True))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "resources")
    for name, (w, h, pixel) in PICTURES.items():
        png(os.path.join(out, name), w, h, pixel)


if __name__ == "__main__":
    main()
