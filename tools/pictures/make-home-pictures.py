#!/usr/bin/env python3
"""Draws the bundle pictures of the home tab and the smash-egg game into resources/, and
writes the game's two short sounds (silent frames: this client plays no audio).

Plain shapes in the spirit of each name. Run again after changing a shape; the files are
committed so the build needs no Python.
"""
import importlib.util
import math
import os
import sys


# The PNG writer and the colour helpers of the list pictures' script.
_spec = importlib.util.spec_from_file_location(
    "list_pictures", os.path.join(os.path.dirname(os.path.abspath(__file__)), "make-list-pictures.py"))
_list = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_list)
png, rgb, CLEAR = _list.png, _list.rgb, _list.CLEAR


def in_egg(x, y, w, h, inset=0.0):
    # An egg: wider below its middle.
    cx, cy = w / 2, h * 0.56
    rx = w / 2 - inset
    ry = (h * 0.56 - inset) if y < cy else (h * 0.44 - inset)
    if rx <= 0 or ry <= 0:
        return False
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def egg(fill, rim, info=False, cracks=0):
    def pixel(x, y, w, h):
        if not in_egg(x, y, w, h):
            return CLEAR
        if not in_egg(x, y, w, h, 3):
            return rgb(rim)
        if info and abs(x - w / 2) < 3 and (h * 0.3 < y < h * 0.62 or h * 0.68 < y < h * 0.74):
            return rgb(0xE63955)
        for k in range(cracks):
            yy = h * (0.35 + 0.12 * k)
            if abs(y - (yy + 6 * math.sin(x / 5 + k))) < 1.5:
                return rgb(0x8A5A2B)
        return rgb(fill)
    return pixel


def smashed(x, y, w, h):
    # The bottom half of a shell with a jagged top edge.
    edge = h * 0.45 + 6 * abs(math.sin(x / 6))
    if y < edge or not in_egg(x, y, w, h):
        return CLEAR
    return rgb(0x8A5A2B) if not in_egg(x, y, w, h, 3) else rgb(0xF5D9A8)


def spinner(x, y, w, h):
    cx, cy = w / 2, h / 2
    d = math.hypot(x - cx, y - cy)
    if d > w / 2 or d < w / 2 - 4:
        return CLEAR
    angle = (math.atan2(y - cy, x - cx) + math.pi) / (2 * math.pi)
    return (255, 255, 255, int(60 + 195 * angle))


def bubble(x, y, w, h):
    # A rounded white box with a thin red border (stretched with 10-point caps).
    r = 8
    dx = max(r - x, 0, x - (w - r))
    dy = max(r - y, 0, y - (h - r))
    d = math.hypot(dx, dy)
    if d > r:
        return CLEAR
    return rgb(0xE63955) if d > r - 2 or x < 2 or y < 2 or x > w - 2 or y > h - 2 else rgb(0xFFFFFF, 235)


def tip_card(x, y, w, h):
    # The large tip: a white card pointing down at the tab bar.
    if y > h - 16:
        return rgb(0xFFFFFF) if abs(x - 60) < (h - y) else CLEAR
    return rgb(0xE63955) if y < 4 or y > h - 20 else rgb(0xFFFFFF)


def tip_marker(x, y, w, h):
    d = math.hypot(x - w / 2, y - h / 2)
    if d < w / 2 - 4:
        return CLEAR
    return rgb(0xFFFFFF) if d <= w / 2 else CLEAR


def prize(colour, mark):
    def pixel(x, y, w, h):
        if mark == "gift":
            if abs(x - w / 2) < 5 or abs(y - h * 0.4) < 5:
                return rgb(0xE63955)
            return rgb(colour) if 10 < x < w - 10 and h * 0.25 < y < h - 10 else CLEAR
        d = math.hypot(x - w / 2, y - h / 2)
        if d < w / 2 - 6:
            return rgb(colour)
        return rgb(0xE63955) if d < w / 2 else CLEAR
    return pixel


def logo(x, y, w, h):
    # A white pill with a red "K" cut out: the product's mark on the red bar.
    r = h / 2
    dx = max(r - x, 0, x - (w - r))
    if math.hypot(dx, y - h / 2) > r:
        return CLEAR
    kx, ky = w * 0.42, h / 2
    stem = abs(x - kx) < 3 and abs(y - ky) < h * 0.3
    arm = abs(abs(y - ky) - (x - kx) * 0.9) < 3 and kx < x < kx + h * 0.33
    return rgb(0xE63955) if stem or arm else rgb(0xFFFFFF)


def magnifier(x, y, w, h):
    d = math.hypot(x - w * 0.42, y - h * 0.42)
    ring = abs(d - w * 0.24) < 2.5
    handle = abs((x - w * 0.6) - (y - h * 0.6)) < 3 and w * 0.58 < x < w * 0.82
    return rgb(0xFFFFFF) if ring or handle else CLEAR


def calendar(x, y, w, h):
    inside = w * 0.18 < x < w * 0.82 and h * 0.25 < y < h * 0.8
    border = inside and (x < w * 0.18 + 3 or x > w * 0.82 - 3 or y < h * 0.25 + 6 or y > h * 0.8 - 3)
    tick = abs((y - h * 0.6) + abs(x - w * 0.45) * -0.0) < 2 and w * 0.35 < x < w * 0.65
    return rgb(0xFFFFFF) if border or (inside and tick) else CLEAR


def category_disc(colour, mark):
    # A round coloured button with a white mark: a dress, a house, a bottle, four dots.
    def pixel(x, y, w, h):
        cx, cy, r = w / 2, h / 2, w / 2 - 1
        if math.hypot(x - cx, y - cy) > r:
            return CLEAR
        u, v = (x - cx) / r, (y - cy) / r
        white = False
        if mark == "dress":
            white = -0.45 < v < 0.55 and abs(u) < 0.18 + 0.45 * max(0.0, v)
        elif mark == "house":
            white = (v > -0.05 and abs(u) < 0.4 and v < 0.5) or (-0.5 < v <= -0.05 and abs(u) < (v + 0.5) * 1.1)
        elif mark == "bottle":
            white = (abs(u) < 0.25 and -0.2 < v < 0.55) or (abs(u) < 0.1 and -0.5 < v <= -0.2)
        else:
            white = any(math.hypot(u - a, v - b) < 0.16 for a in (-0.3, 0.3) for b in (-0.3, 0.3))
        return rgb(0xFFFFFF) if white else rgb(colour)
    return pixel


def mp3_silence(frames=10):
    # MPEG-1 layer III, 128 kbit/s, 44.1 kHz, mono: 417-byte frames of silence.
    return (b"\xff\xfb\x90\xc4" + bytes(413)) * frames


def aac_silence(frames=10):
    # AAC-LC in ADTS, 44.1 kHz, mono; each frame one silent channel element.
    payload = bytes((0x21, 0x10, 0x04, 0x60, 0x8C, 0x1C))
    length = 7 + len(payload)
    header = bytes((0xFF, 0xF1, 0x50, 0x40 | ((length >> 11) & 3), (length >> 3) & 0xFF,
                    ((length & 7) << 5) | 0x1F, 0xFC))
    return (header + payload) * frames


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")
    out = sys.argv[1] if len(sys.argv) > 1 else root
    pictures = {
        "smashEgg_empty.png": (70, 92, egg(0xFFF6E5, 0xC9A36A)),
        "smashEgg_empty_info.png": (70, 92, egg(0xFFF6E5, 0xC9A36A, info=True)),
        "smashEgg_full.png": (70, 92, egg(0xF6B53C, 0xC9A36A)),
        "smashEgg_smashed.png": (70, 81, smashed),
        "smashEgg_default_physical.png": (120, 120, prize(0xFFE3A3, "gift")),
        "smashEgg_default_virtual.png": (120, 120, prize(0xFFD24C, "coin")),
        "v6_common_message_top_loading.png": (46, 46, spinner),
        "tip_border_bg@2x.png": (40, 40, bubble),
        "home_tip1.png": (209, 96, tip_card),
        "home_tip2.png": (48, 48, tip_marker),
        "common_quilla_bg@2x.png": (160, 56, logo),
        "common_tag_btn@2x.png": (60, 60, magnifier),
        "common_sign_btn@2x.png": (60, 60, calendar),
        "home_today_state@2x.png": (30, 30, lambda x, y, w, h: rgb(0xFF3B30) if math.hypot(x - w / 2, y - h / 2) <= w / 2 - 1 else CLEAR),
        "lottery_entrance@2x.png": (640, 176, lambda x, y, w, h: rgb(0xFFE4EC) if not (abs(x - w * 0.2) < h * 0.3 and abs(y - h / 2) < 4 + abs(x - w * 0.2) * 0.2) else rgb(0xE63955)),
        "kes_cat_nv_home_v33@2x.png": (90, 90, category_disc(0xFF6F8E, "dress")),
        "kes_cat_jia_home_v33@2x.png": (90, 90, category_disc(0x4DB6AC, "house")),
        "kes_cat_mu_home_v33@2x.png": (90, 90, category_disc(0xFFB74D, "bottle")),
        "kes_cat_all_home_v33@2x.png": (90, 90, category_disc(0x9575CD, "dots")),
    }
    for step in range(4):
        pictures["smashEgg_anim_%d.png" % step] = (80, 100, egg(0xF6B53C, 0xC9A36A, cracks=step + 1))
    for name, (w, h, pixel) in pictures.items():
        png(os.path.join(out, name), w, h, pixel)
    with open(os.path.join(out, "smashEgg_smash.mp3"), "wb") as f:
        f.write(mp3_silence())
    with open(os.path.join(out, "smashEgg_reward.aac"), "wb") as f:
        f.write(aac_silence())


if __name__ == "__main__":
    main()
