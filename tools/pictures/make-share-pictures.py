#!/usr/bin/env python3
"""Draws the share sheet's bundle pictures into resources/: one round-cornered tile per
channel (chat, moments, microblog, the other microblog, text message) with a white mark,
and the stretchable button background of its cancel button; and the photo post page's
empty photo slot and the posts' bottom bar. Run again after changing a
shape; the PNGs are committed so the build needs no Python.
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
WHITE = (255, 255, 255, 255)


def in_rounded(x, y, w, h, radius):
    cx = min(max(x, radius), w - radius)
    cy = min(max(y, radius), h - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def in_ellipse(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def chat_mark(x, y, w, h):
    # Two overlapping speech bubbles.
    return in_ellipse(x, y, w * 0.42, h * 0.45, w * 0.24, h * 0.2) or in_ellipse(
        x, y, w * 0.62, h * 0.6, w * 0.2, h * 0.16)


def moments_mark(x, y, w, h):
    # A ring cut into six vanes, like a camera shutter.
    dx, dy = x - w / 2, y - h / 2
    r = math.hypot(dx, dy)
    vane = int((math.atan2(dy, dx) + math.pi) / (math.pi / 3)) % 2 == 0
    return w * 0.14 <= r <= w * 0.3 and vane


def eye_mark(x, y, w, h):
    # An eye: a wide ellipse with a dark pupil left out.
    return in_ellipse(x, y, w / 2, h / 2, w * 0.3, h * 0.18) and not in_ellipse(
        x, y, w / 2, h / 2, w * 0.08, h * 0.08)


def bird_mark(x, y, w, h):
    # A round body with a tail.
    tail = w * 0.2 <= x <= w * 0.45 and abs(y - h * 0.42) <= (x - w * 0.2) * 0.5
    return in_ellipse(x, y, w * 0.56, h * 0.55, w * 0.2, h * 0.17) or tail


def message_mark(x, y, w, h):
    # One speech bubble with its tail.
    tail = h * 0.6 <= y <= h * 0.75 and w * 0.3 <= x <= w * 0.3 + (h * 0.75 - y)
    return in_ellipse(x, y, w / 2, h * 0.45, w * 0.3, h * 0.22) or tail


def tile(colour, mark):
    def pixel(x, y, w, h):
        if not in_rounded(x, y, w, h, w * 0.22):
            return CLEAR
        return WHITE if mark(x, y, w, h) else rgb(colour)
    return pixel


def button(x, y, w, h):
    return rgb(0xE63B53) if in_rounded(x, y, w, h, 10) else CLEAR


def in_rect(x, y, x0, y0, x1, y1):
    return x0 <= x <= x1 and y0 <= y <= y1


def upload_slot(x, y, w, h):
    # A camera body with its lens, and a plus at its lower right, grey on a light tile.
    grey, light = (170, 170, 170, 255), (244, 244, 244, 255)
    body = in_rect(x, y, w * 0.24, h * 0.36, w * 0.7, h * 0.66)
    hump = in_rect(x, y, w * 0.36, h * 0.3, w * 0.52, h * 0.37)
    lens = (x - w * 0.47) ** 2 + (y - h * 0.51) ** 2 <= (w * 0.09) ** 2
    plus = in_rect(x, y, w * 0.7, h * 0.74, w * 0.86, h * 0.78) or in_rect(x, y, w * 0.76, h * 0.68, w * 0.8, h * 0.84)
    if (body or hump) and not lens:
        return grey
    return grey if plus else light


def bottom_bar(x, y, w, h):
    # A dark translucent strip, a shade lighter along its top line.
    return (60, 60, 60, 235) if y > 1 else (110, 110, 110, 235)


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")
    out = sys.argv[1] if len(sys.argv) > 1 else root
    pictures = {
        "share_weixin@2x.png": (100, 100, tile(0x2DC100, chat_mark)),
        "share_friends@2x.png": (100, 100, tile(0x3CB371, moments_mark)),
        "share_sina@2x.png": (100, 100, tile(0xE6162D, eye_mark)),
        "share_tencent@2x.png": (100, 100, tile(0x1D9BF0, bird_mark)),
        "share_message@2x.png": (100, 100, tile(0x34C759, message_mark)),
        "commonBtn@2x.png": (30, 30, button),
        # The sheet's two channel icons, named without a scale (drawn at the 53-point size).
        "share_weixin.png": (53, 53, tile(0x2DC100, chat_mark)),
        "share_weixin_friends.png": (53, 53, tile(0x3CB371, moments_mark)),
        # The photo post page's empty slot and the posts' bottom bar.
        "posts_upload_default@2x.png": (110, 110, upload_slot),
        "bottomView@2x.png": (4, 76, bottom_bar),
    }
    for name, (w, h, pixel) in pictures.items():
        png(os.path.join(out, name), w, h, pixel)


if __name__ == "__main__":
    main()
