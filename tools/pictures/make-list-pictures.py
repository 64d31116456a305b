#!/usr/bin/env python3
"""Draws the simple bundle pictures of the deal lists and banners into resources/.

Plain shapes in the spirit of each name (hearts, badges, marks, overlays, dots, switch
icons), so the screens render as designed. Run again after changing a shape; the PNGs
are committed so the build needs no Python.
"""
import math
import os
import struct
import sys
import zlib


def png(path, w, h, pixel):
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        for x in range(w):
            r, g, b, a = pixel(x + 0.5, y + 0.5, w, h)
            rows += bytes((int(r), int(g), int(b), int(a)))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def rgb(hexcode, a=255):
    return ((hexcode >> 16) & 255, (hexcode >> 8) & 255, hexcode & 255, a)


CLEAR = (0, 0, 0, 0)


def heart_inside(x, y, w, h):
    # The classic implicit heart, scaled into the box.
    u = (x / w - 0.5) * 2.6
    v = (0.45 - y / h) * 2.6
    return (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0


def heart(fill):
    return lambda x, y, w, h: fill if heart_inside(x, y, w, h) else CLEAR


def ring_heart(colour):
    def pixel(x, y, w, h):
        outer = heart_inside(x, y, w, h)
        sx, sy = w * 0.12, h * 0.12
        inner = heart_inside((x - sx) / 0.76, (y - sy) / 0.76, w, h)
        return colour if outer and not inner else CLEAR

    return pixel


def disc(colour, border=None, radius=0.5):
    def pixel(x, y, w, h):
        d = math.hypot(x - w / 2, y - h / 2) / min(w, h)
        if d > radius:
            return CLEAR
        if border and d > radius - 0.08:
            return border
        return colour

    return pixel


def solid(colour):
    return lambda x, y, w, h: colour


def framed(colour, mark):
    # A placeholder: a flat field with a lighter centre mark.
    def pixel(x, y, w, h):
        cx, cy = abs(x - w / 2) / w, abs(y - h / 2) / h
        return mark if cx < 0.12 and cy < 0.12 else colour

    return pixel


def badge(colour):
    # A rounded tag.
    def pixel(x, y, w, h):
        r = h * 0.3
        dx = max(r - x, x - (w - r), 0)
        dy = max(r - y, y - (h - r), 0)
        return colour if dx * dx + dy * dy <= r * r else CLEAR

    return pixel


def grid_icon(x, y, w, h):
    if math.hypot(x - w / 2, y - h / 2) > w / 2:
        return CLEAR
    u, v = x / w, y / h
    on = any(a < u < a + 0.2 and b < v < b + 0.2 for a in (0.28, 0.52) for b in (0.28, 0.52))
    return rgb(0xFFFFFF) if on else rgb(0x000000, 140)


def list_icon(x, y, w, h):
    if math.hypot(x - w / 2, y - h / 2) > w / 2:
        return CLEAR
    u, v = x / w, y / h
    on = 0.28 < u < 0.72 and any(b < v < b + 0.08 for b in (0.3, 0.46, 0.62))
    return rgb(0xFFFFFF) if on else rgb(0x000000, 140)


def stars(x, y, w, h):
    # Five stars along the strip.
    cell = w / 5
    cx = (int(x / cell) + 0.5) * cell
    dx, dy = x - cx, y - h / 2
    angle = math.atan2(dy, dx)
    r = math.hypot(dx, dy) / (h / 2)
    limit = 0.55 + 0.4 * abs(math.cos(2.5 * (angle + math.pi / 2)))
    return rgb(0xFFB400) if r < limit else CLEAR


PICTURES = {
    "common_banner_default@2x.png": (640, 244, framed(rgb(0xE6E6E6), rgb(0xD0D0D0))),
    "common_list_default@2x.png": (180, 180, framed(rgb(0xEEEEEE), rgb(0xD6D6D6))),
    "common_grid_default@2x.png": (300, 300, framed(rgb(0xEEEEEE), rgb(0xD6D6D6))),
    "posts_list_default@2x.png": (180, 180, framed(rgb(0xEEEEEE), rgb(0xD6D6D6))),
    "common_list_btn@2x.png": (88, 88, list_icon),
    "common_grid_btn@2x.png": (88, 88, grid_icon),
    "common_list_no_start@2x.png": (90, 36, badge(rgb(0x3BB54A))),
    "common_list_sold_out@2x.png": (90, 36, badge(rgb(0x999999))),
    "common_mobile_privilege@2x.png": (90, 36, badge(rgb(0xFF7E00))),
    "common_new_state_bg@2x.png": (60, 36, badge(rgb(0xE63B53))),
    "common_ourshop.png": (37, 16, badge(rgb(0xE63B53))),
    "common_tiaomao_bg@2x.png": (20, 20, badge(rgb(0xC40000))),
    "favorite@2x.png": (88, 88, heart(rgb(0xFFFFFF))),
    "favorite_never@2x.png": (88, 88, ring_heart(rgb(0xFFFFFF))),
    "favorite_grid@2x.png": (60, 60, heart(rgb(0xE63B53))),
    "favorite_grid_select@2x.png": (60, 60, heart(rgb(0xB82A40))),
    "favorite_grid_never@2x.png": (60, 60, heart(rgb(0x000000, 90))),
    "favorite_grid_never_select@2x.png": (60, 60, heart(rgb(0x000000, 150))),
    "home_dot_white@2x.png": (14, 14, disc(rgb(0xFFFFFF))),
    "home_dot_red@2x.png": (14, 14, disc(rgb(0xE63B53))),
    "home_guarantee_bg@2x.png": (640, 60, solid(rgb(0xFFF5E5))),
    "home_guarantee@2x.png": (40, 40, disc(rgb(0xFF7E00), rgb(0xFFFFFF))),
    "home_guarantee_list@2x.png": (88, 88, list_icon),
    "home_guarantee_grid@2x.png": (88, 88, grid_icon),
    "StarsForeground@2x.png": (150, 28, stars),
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "resources")
    for name, (w, h, pixel) in PICTURES.items():
        png(os.path.join(out, name), w, h, pixel)


if __name__ == "__main__":
    main()
