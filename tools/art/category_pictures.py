#!/usr/bin/env python3
# Usage: category_pictures.py RESOURCES_DIR
# Draws the plain artwork of the category tab, the filter bar, the sort bar, the quick
# filter and the fold-out category panel (our own pictures).
import struct, zlib, math, sys
def png(path, w, h, pixel):
    rows = b''.join(b'\x00' + b''.join(bytes(pixel(x, y, w, h)) for x in range(w)) for y in range(h))
    def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)) + chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b'')
    open(path, 'wb').write(data)
CLEAR = (0, 0, 0, 0)
def triangle(rgb, up):
    def p(x, y, w, h):
        v = (y + .5) / h
        v = 1 - v if up else v
        half = (1 - v) * w / 2
        return (*rgb, 255) if abs(x + .5 - w / 2) <= half and 0.15 < v < 0.95 else CLEAR
    return p
def disc(rgb, inner=None, ring=0):
    def p(x, y, w, h):
        d = math.hypot(x + .5 - w / 2, y + .5 - h / 2)
        r = min(w, h) / 2 - 1
        if d > r: return CLEAR
        if ring and d < r - ring: return (*inner, 255) if inner else CLEAR
        return (*rgb, 255)
    return p
def badge(rgb, glyph):
    # A rounded square with a simple mark in white: bars, cross or dot by glyph number.
    def p(x, y, w, h):
        u, v = (x + .5) / w, (y + .5) / h
        if max(abs(u - .5), abs(v - .5)) > .45: return CLEAR
        mark = False
        if glyph % 3 == 0: mark = abs(v - .5) < .07 and .25 < u < .75
        if glyph % 3 == 1: mark = (abs(u - .5) < .07 or abs(v - .5) < .07) and .25 < u < .75 and .25 < v < .75
        if glyph % 3 == 2: mark = math.hypot(u - .5, v - .5) < .15
        return (255, 255, 255, 255) if mark else (*rgb, 255)
    return p
def outline(rgb):
    def p(x, y, w, h):
        d = math.hypot(x + .5 - w / 2, y + .5 - h / 2)
        r = min(w, h) / 2 - 1
        return (*rgb, 255) if r - 2 <= d <= r else CLEAR
    return p
def funnel(rgb):
    def p(x, y, w, h):
        u, v = (x + .5) / w, (y + .5) / h
        half = .4 * (1 - v) + .08
        return (*rgb, 255) if abs(u - .5) < half and .15 < v < .85 else CLEAR
    return p
def lens(rgb):
    def p(x, y, w, h):
        u, v = (x + .5) / w, (y + .5) / h
        d = math.hypot(u - .42, v - .42)
        handle = abs((u - .62) - (v - .62)) < .07 and .6 < u < .88
        return (*rgb, 255) if .2 < d < .3 or handle else CLEAR
    return p
def chevron(rgb, up):
    def p(x, y, w, h):
        u, v = (x + .5) / w, (y + .5) / h
        v = 1 - v if up else v
        return (*rgb, 255) if abs(v - (.2 + (.6 - abs(u - .5) * 1.2))) < .18 else CLEAR
    return p
WHITE = (255, 255, 255)
RED = (0xE5, 0x33, 0x52)
GREY = (0x99, 0x99, 0x99)
art = {
    'v6_category_filterbar_arrow_down.png': (10, 6, triangle(WHITE, False)),
    'v6_category_filterbar_arrow_up.png': (10, 6, triangle(WHITE, True)),
    'v6_category_filterbar_arrow_down_sel.png': (10, 6, triangle(WHITE, True)),
    'v6_category_filter_icon2@2x.png': (20, 20, funnel(WHITE)),
    'v6_category_filter_icon2_selected@2x.png': (20, 20, funnel((0xFF, 0xD0, 0xD8))),
    'v6_category_filterbar_selected_cell_bg@2x.png': (20, 20, lambda x, y, w, h: (0xF5, 0xF5, 0xF5, 255)),
    'v6_price_order_iconA.png': (17, 17, triangle(RED, False)),
    'v6_price_order_iconB.png': (17, 17, triangle(RED, True)),
    'v6_price_order_iconC.png': (17, 17, triangle(GREY, False)),
    'v6_singlebox@2x.png': (46, 46, outline(GREY)),
    'v6_singlebox_selected@2x.png': (46, 46, disc(RED, WHITE, 10)),
    'tag_search.png': (22, 22, lens((0x66, 0x66, 0x66))),
    'kes_cat_point@2x.png': (28, 12, triangle((0xD7, 0xD7, 0xD7), True)),
    'kes_cat_section_down_arrow@2x.png': (20, 12, chevron(GREY, False)),
    'kes_cat_section_up_arrow@2x.png': (20, 12, chevron(RED, True)),
}
whites = ['white_baoyou', 'white_mu', 'white_nv', 'white_nan', 'white_jia', 'white_fengding', 'white_xie', 'white_pei',
          'white_mei', 'white_shuma', 'white_hua', 'white_wen', 'white_old', 'white_default', 'white_all']
for i, name in enumerate(whites):
    art[name + '.png'] = (20, 20, disc(WHITE, RED, 2 + i % 4))
icons = ['all', 'food', 'life', 'happy', 'web', 'cinema', 'travel', 'hotel', 'hot', 'beauty']
for i, name in enumerate(icons):
    art['v6_category_%s_icon2@2x.png' % name] = (60, 60, badge((0xB0, 0xB0, 0xB0), i))
    art['v6_category_%s_icon2_selected@2x.png' % name] = (60, 60, badge(RED, i))
out = sys.argv[1]
for name, (w, h, p) in art.items():
    png(out + '/' + name, w, h, p)
