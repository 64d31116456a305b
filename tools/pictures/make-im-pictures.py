#!/usr/bin/env python3
"""Draws the customer-service chat's screens' bundle pictures into resources/: the top
bar's unread button, the idle strip, the question mark, the edit bar's four buttons, the
rating's radio pictures, the two bubbles with their grey masks (black shows the picture,
white hides it) and the queue view's three small animations.

Plain shapes; the PNGs and GIFs are committed so the build needs no Python.
"""
import importlib.util
import math
import os
import struct
import zlib

_source = importlib.util.spec_from_file_location(
    "list_pictures", os.path.join(os.path.dirname(os.path.abspath(__file__)), "make-list-pictures.py"))
_list = importlib.util.module_from_spec(_source)
_source.loader.exec_module(_list)
png, rgb, CLEAR, over = _list.png, _list.rgb, _list.CLEAR, _list.over

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")
RED, GREY, WHITE, GREEN = 0xE63756, 0x9AA0A6, 0xFFFFFF, 0x4BC745
RIGHT_BUBBLE, LEFT_EDGE = 0xF26D7D, 0xDADADA


def grey_png(path, w, h, value):
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        for x in range(w):
            rows.append(int(value(x + 0.5, y + 0.5, w, h)))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 0, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def rounded(x, y, left, top, right, bottom, r):
    # Inside a rectangle with round corners of radius r.
    if x < left or x > right or y < top or y > bottom:
        return False
    cx = min(max(x, left + r), right - r)
    cy = min(max(y, top + r), bottom - r)
    return math.hypot(x - cx, y - cy) <= r


def bubble_shape(x, y, w, h, tail_left, top=12):
    # A rounded body with a small tail at the upper side edge, from top to top + 10.
    end = top + 10
    if tail_left:
        body = rounded(x, y, 6, 0, w, h, 8)
        tail = 0 <= x <= 6 and top <= y <= end and (y - top) >= (6 - x) * 0.9 and (end - y) >= (6 - x) * 0.7
    else:
        body = rounded(x, y, 0, 0, w - 6, h, 8)
        tail = w - 6 <= x <= w and top <= y <= end and (y - top) >= (x - (w - 6)) * 0.9 and (end - y) >= (x - (w - 6)) * 0.7
    return body or tail


def bubble(colour, edge, tail_left):
    def pixel(x, y, w, h):
        if not bubble_shape(x, y, w, h, tail_left):
            return CLEAR
        inner = bubble_shape(x + (1 if tail_left else -1), y, w, h, tail_left) and 1 < y < h - 1
        return rgb(colour) if inner or edge is None else rgb(edge)
    return pixel


def mask(tail_left, top=12):
    # The tail lies within the mask's top cap: rows below it stretch, and a tail reaching
    # into them would slant the picture's whole side edge.
    return lambda x, y, w, h: 0 if bubble_shape(x, y, w, h, tail_left, top) else 255


def disc(colour, r=0.45):
    def pixel(x, y, w, h):
        return rgb(colour) if math.hypot(x / w - 0.5, y / h - 0.5) < r else CLEAR
    return pixel


def radio(checked):
    def pixel(x, y, w, h):
        d = math.hypot(x / w - 0.5, y / h - 0.5)
        if checked and d < 0.22:
            return rgb(GREEN)
        if 0.38 < d < 0.47:
            return rgb(GREEN if checked else 0xC6CBD1)
        return CLEAR
    return pixel


def question(x, y, w, h):
    u, v = x / w - 0.5, y / h - 0.5
    d = math.hypot(u, v)
    if d >= 0.48:
        return CLEAR
    # A "?" in white on a red disc: an open ring, a stem and a dot.
    ring = abs(math.hypot(u, v + 0.1) - 0.17) < 0.06 and not (u < 0 and v > -0.1)
    stem = abs(u) < 0.06 and 0.05 < v < 0.16
    dot = math.hypot(u, v - 0.28) < 0.06
    return rgb(WHITE) if ring or stem or dot else rgb(RED)


def plus(close):
    def pixel(x, y, w, h):
        u, v = x / w - 0.5, y / h - 0.5
        d = math.hypot(u, v)
        if abs(d - 0.42) < 0.04:
            return rgb(GREY)
        if close:
            u, v = (u + v) / math.sqrt(2), (u - v) / math.sqrt(2)
        if (abs(u) < 0.04 and abs(v) < 0.24) or (abs(v) < 0.04 and abs(u) < 0.24):
            return rgb(GREY)
        return CLEAR
    return pixel


def tile(mark):
    # A rounded white tile with a grey edge around a mark.
    def pixel(x, y, w, h):
        if not rounded(x, y, 1, 1, w - 1, h - 1, 8):
            return CLEAR
        if not rounded(x, y, 2, 2, w - 2, h - 2, 7):
            return rgb(0xD5D8DC)
        return rgb(GREY) if mark(x / w - 0.5, y / h - 0.5) else rgb(WHITE)
    return pixel


def camera(u, v):
    body = abs(u) < 0.3 and -0.12 < v < 0.2
    lens = abs(math.hypot(u, v - 0.04) - 0.1) < 0.03
    top = abs(u) < 0.1 and -0.2 < v <= -0.12
    return (body and not math.hypot(u, v - 0.04) < 0.13) or lens or top


def album(u, v):
    frame = abs(u) < 0.3 and abs(v) < 0.24 and not (abs(u) < 0.26 and abs(v) < 0.2)
    hill = v > 0.2 - (0.25 - abs(u + 0.05)) * 0.9 and abs(u) < 0.26 and v < 0.2
    sun = math.hypot(u - 0.14, v + 0.08) < 0.05
    return frame or hill or sun


def unread(x, y, w, h):
    u, v = x / w - 0.5, y / h - 0.5
    # Three white lines with a dot: the recent chats.
    lines = any(abs(v - dy) < 0.04 and -0.22 < u < 0.28 for dy in (-0.18, 0, 0.18))
    dots = any(math.hypot(u + 0.32, v - dy) < 0.045 for dy in (-0.18, 0, 0.18))
    return rgb(WHITE) if lines or dots else CLEAR


# --- GIF: uncompressed LZW (a clear code before the table would grow), a global palette.

def gif(path, w, h, frames, palette, delay=15):
    min_bits = 7
    clear, end = 1 << min_bits, (1 << min_bits) + 1
    pal = list(palette) + [(0, 0, 0)] * (128 - len(palette))
    out = bytearray(b"GIF89a" + struct.pack("<HHBBB", w, h, 0xF6, 0, 0))
    for r, g, b in pal:
        out += bytes((r, g, b))
    out += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"
    for frame in frames:
        out += b"\x21\xF9\x04" + struct.pack("<BHBB", 0x04, delay, 0, 0)
        out += b"\x2C" + struct.pack("<HHHHB", 0, 0, w, h, 0) + bytes((min_bits,))
        codes, run = [clear], 0
        for y in range(h):
            for x in range(w):
                codes.append(frame(x + 0.5, y + 0.5, w, h))
                run += 1
                if run == (1 << min_bits) - 2:
                    codes.append(clear)
                    run = 0
        codes.append(end)
        bits, acc, data = 0, 0, bytearray()
        for c in codes:
            acc |= c << bits
            bits += min_bits + 1
            while bits >= 8:
                data.append(acc & 255)
                acc >>= 8
                bits -= 8
        if bits:
            data.append(acc & 255)
        for i in range(0, len(data), 255):
            block = data[i:i + 255]
            out += bytes((len(block),)) + block
        out += b"\x00"
    out += b"\x3B"
    with open(path, "wb") as f:
        f.write(out)


GIF_PALETTE = [(240, 240, 240), (230, 55, 86), (246, 170, 184), (180, 184, 190), (255, 255, 255)]


def spinner(step, count=8):
    # Dots round a ring, the lit one moving a place each frame.
    def frame(x, y, w, h):
        u, v = x / w - 0.5, y / h - 0.5
        for i in range(count):
            a = 2 * math.pi * i / count
            if math.hypot(u - 0.3 * math.cos(a), v - 0.3 * math.sin(a)) < 0.07:
                return 1 if i == step else 2
        return 0
    return frame


def queue(step):
    # Three people in a row, the one in front lit in turn.
    def frame(x, y, w, h):
        u, v = x / w - 0.5, y / h - 0.5
        for i, cx in enumerate((-0.28, 0, 0.28)):
            head = math.hypot(u - cx, v + 0.1) < 0.08
            body = math.hypot((u - cx) / 0.12, (v - 0.14) / 0.1) < 1 and v < 0.2
            if head or body:
                return 1 if i == step % 3 else 2
        return 0
    return frame


def fail(step):
    # A grey face with a frown; a tear falls.
    def frame(x, y, w, h):
        u, v = x / w - 0.5, y / h - 0.5
        d = math.hypot(u, v)
        if d > 0.4:
            return 0
        eye = math.hypot(abs(u) - 0.14, v + 0.08) < 0.04
        frown = abs(math.hypot(u, v - 0.28) - 0.16) < 0.025 and v < 0.2
        tear = math.hypot((u + 0.14) / 0.03, (v - 0.02 - step * 0.05) / 0.05) < 1
        if tear:
            return 1
        if eye or frown:
            return 4
        return 3
    return frame


def main():
    p = lambda name: os.path.join(ROOT, name)
    png(p("im_chat_left_bg.png"), 44, 44, bubble(WHITE, LEFT_EDGE, True))
    png(p("im_chat_right_bg.png"), 44, 50, bubble(RIGHT_BUBBLE, None, False))
    grey_png(p("im_bubble_mask_left.png"), 60, 60, mask(True))
    grey_png(p("im_bubble_mask_right.png"), 40, 50, mask(False, 7))
    png(p("im_question_tip.png"), 12, 12, question)
    png(p("im_chat_more_btn.png"), 30, 30, plus(False))
    png(p("im_chat_more_close_btn.png"), 30, 30, plus(True))
    png(p("im_chat_take_photo.png"), 60, 60, tile(camera))
    png(p("im_chat_select_photo.png"), 60, 60, tile(album))
    png(p("im_radio_checked.png"), 22, 22, radio(True))
    png(p("im_radio_uncheck.png"), 22, 22, radio(False))
    png(p("im_chat_unread_btn.png"), 30, 30, unread)
    tip = "您已经5分钟没有回复了，1分钟后将自动结束本次服务"
    png(p("im_tip.png"), 375, 35, over(lambda x, y, w, h: rgb(0xFFF4D6), tip, 13, rgb(0xB5651D)))
    gif(p("im_loading_1.gif"), 100, 100, [spinner(i) for i in range(8)], GIF_PALETTE, 10)
    gif(p("im_loading_n.gif"), 100, 100, [queue(i) for i in range(3)], GIF_PALETTE, 40)
    gif(p("im_loading_fail.gif"), 100, 100, [fail(i) for i in range(4)], GIF_PALETTE, 25)


if __name__ == "__main__":
    main()
