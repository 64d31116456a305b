#!/usr/bin/env python3
# Usage: list_screen_pictures.py RESOURCES_DIR
# Draws the plain artwork of the screen tips, loaders and bar (our own pictures).
import struct, zlib, math, sys
def png(path, w, h, pixel):
    rows = b''.join(b'\x00' + b''.join(bytes(pixel(x, y, w, h)) for x in range(w)) for y in range(h))
    def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)) + chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b'')
    open(path, 'wb').write(data)
def circle(rgb, ring=False):
    def p(x, y, w, h):
        cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 2
        d = math.hypot(x + .5 - cx, y + .5 - cy)
        if d > r: return (0, 0, 0, 0)
        if ring and d < r - 6: return (0, 0, 0, 0)
        return (*rgb, 255)
    return p
def fill(rgb, a=255):
    return lambda x, y, w, h: (*rgb, a)
def border(line, inside, a=255):
    def p(x, y, w, h):
        edge = x < 2 or y < 2 or x >= w - 2 or y >= h - 2
        return (*line, 255) if edge else ((*inside, a) if inside else (0, 0, 0, 0))
    return p
def arc(rgb):
    def p(x, y, w, h):
        cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 1
        d = math.hypot(x + .5 - cx, y + .5 - cy)
        ang = math.atan2(y + .5 - cy, x + .5 - cx)
        if r - 5 <= d <= r and ang > -2.5: return (*rgb, 255)
        return (0, 0, 0, 0)
    return p
def chevron(rgb):
    def p(x, y, w, h):
        u, v = x / w, y / h
        on = abs(u - (0.55 - 0.25 * (1 - abs(v - 0.5) * 2))) < 0.06 and 0.25 < v < 0.75
        return (*rgb, 255) if on else (0, 0, 0, 0)
    return p
def cross(rgb):
    def p(x, y, w, h):
        u, v = x / w, y / h
        on = (abs(u - v) < 0.08 or abs(u + v - 1) < 0.08) and 0.25 < u < 0.75
        return (*rgb, 255) if on else (0, 0, 0, 0)
    return p
out = sys.argv[1]
art = {
    'message_network_not_reachable@2x.png': (430, 280, circle((0x9E, 0x9E, 0x9E), True)),
    'message_network_error@2x.png': (430, 280, circle((0xC8, 0xC8, 0xC8), True)),
    'message_server_error@2x.png': (430, 280, circle((0xE6, 0x39, 0x55), True)),
    'personal_remind_nodata_bg@2x.png': (230, 280, circle((0xF0, 0xB0, 0xB8))),
    'message_0001@2x.png': (430, 280, circle((0xB0, 0xB0, 0xB0))),
    'message_big_loading@2x.png': (62, 62, arc((0xE6, 0x39, 0x55))),
    'common_loading_close.png': (30, 30, cross((0xFF, 0xFF, 0xFF))),
    'common_goback_btn@2x.png': (72, 72, chevron((0xFF, 0xFF, 0xFF))),
    'common_navbar_bg@2x.png': (20, 88, fill((0xE6, 0x39, 0x55))),
    'nav_bg@2x.png': (640, 88, lambda x, y, w, h: (0xC8, 0x2A, 0x45, 255) if y >= h - 2 else (0xE6, 0x39, 0x55, 255)),
    'top_horizontal_line@2x.png': (20, 8, fill((0xD8, 0xD8, 0xD8))),
    'v6_common_border_button_bg@2x.png': (30, 30, border((0xC8, 0xC8, 0xC8), None)),
    'v6_common_border_button_orange_bg@2x.png': (30, 30, fill((0xFF, 0x8A, 0x00))),
    'tip_red_border_btn@2x.png': (30, 30, border((0xE6, 0x39, 0x55), None)),
    'tip_red_bg_btn@2x.png': (30, 30, fill((0xE6, 0x39, 0x55))),
    'StarsBackground.png': (100, 20, lambda x, y, w, h: (0xD8, 0xD8, 0xD8, 255) if math.hypot(x % 20 - 10, y - 10) < 8 else (0, 0, 0, 0)),
    'StarsForeground.png': (100, 20, lambda x, y, w, h: (0xFF, 0xA0, 0x00, 255) if math.hypot(x % 20 - 10, y - 10) < 8 else (0, 0, 0, 0)),
    'common_loadmore_finish@2x.png': (574, 50, lambda x, y, w, h: (0xC8, 0xC8, 0xC8, 255) if abs(y - h / 2) < 1 and (x < w / 2 - 40 or x > w / 2 + 40) or math.hypot(x - w / 2, y - h / 2) < 8 else (0, 0, 0, 0)),
}
for name, (w, h, p) in art.items():
    png(out + '/' + name, w, h, p)
