#!/usr/bin/env python3
"""Draws the simple bundle pictures of the deal lists and banners into resources/.

Plain shapes in the spirit of each name (hearts, badges, marks, overlays, dots, switch
icons, the waste bin that clears a number), so the screens render as designed. Run again
after changing a shape; the PNGs are committed so the build needs no Python.
"""
import math
import os
import struct
import subprocess
import sys
import tempfile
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


def read_png(path):
    # 8-bit RGBA, not interlaced: what pango-view writes.
    with open(path, "rb") as f:
        data = f.read()
    pos, idat = 8, b""
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos : pos + 4])
        kind = data[pos + 4 : pos + 8]
        body = data[pos + 8 : pos + 8 + length]
        if kind == b"IHDR":
            w, h = struct.unpack(">II", body[:8])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = w * 4
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(h):
        kind, line = raw[i], bytearray(raw[i + 1 : i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - 4] if x >= 4 else 0
            b = prev[x]
            c = prev[x - 4] if x >= 4 else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return w, h, rows


def words(text, px, colour=(255, 255, 255, 255)):
    """The text set by Pango in the CJK font, px pixels high, as a coverage lookup."""
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "t.png")
        subprocess.run(["pango-view", "-q", "--text", text, "--font", "Noto Sans CJK SC Bold %dpx" % px,
                        "--pixels", "--background", "transparent", "--foreground", "#ffffff", "--margin", "0",
                        "--antialias", "gray", "-o", out], check=True)
        return read_png(out)


def over(base, text, px, colour=(255, 255, 255, 255)):
    """base with the text centred on it."""
    tw, th, rows = words(text, px)

    def pixel(x, y, w, h):
        under = base(x, y, w, h)
        tx, ty = int(x - (w - tw) / 2), int(y - (h - th) / 2)
        if not (0 <= tx < tw and 0 <= ty < th) or under[3] == 0:
            return under
        k = rows[ty][tx * 4 + 3] / 255
        return tuple(round(colour[i] * k + under[i] * (1 - k)) for i in range(3)) + (under[3],)

    return pixel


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


def capsule(colour, edge):
    # A chip rounded at both ends, with a thin edge.
    def pixel(x, y, w, h):
        r = w / 2
        dy = max(r - y, y - (h - r), 0)
        d = math.hypot(x - r, dy)
        if d > r:
            return CLEAR
        return edge if d > r - 1.5 else colour

    return pixel


def glyph_grid(colour):
    # Four squares, the grid the switch leads to, drawn straight on the chip.
    def pixel(x, y, w, h):
        u, v = x / w, y / h
        on = any(a < u < a + 0.2 and b < v < b + 0.2 for a in (0.28, 0.52) for b in (0.28, 0.52))
        return colour if on else CLEAR

    return pixel


def glyph_list(colour):
    def pixel(x, y, w, h):
        u, v = x / w, y / h
        on = 0.28 < u < 0.72 and any(b < v < b + 0.08 for b in (0.3, 0.46, 0.62))
        return colour if on else CLEAR

    return pixel


def caption(base, text, px, colour, centre_y):
    """base with the text centred across at centre_y (a fraction of the height)."""
    tw, th, rows = words(text, px)

    def pixel(x, y, w, h):
        under = base(x, y, w, h)
        tx, ty = int(x - (w - tw) / 2), int(y - (h * centre_y - th / 2))
        if not (0 <= tx < tw and 0 <= ty < th):
            return under
        k = rows[ty][tx * 4 + 3] / 255 * colour[3] / 255
        return tuple(round(colour[i] * k + under[i] * (1 - k)) for i in range(3)) + (max(under[3], round(255 * k)),)

    return pixel


def empty_box(x, y, w, h):
    # An open carton over a soft shadow: nothing found.
    u, v = x / h, y / h
    cx = w / h / 2
    if abs(u - cx) < 0.22 and 0.22 < v < 0.52:
        edge = abs(u - cx) > 0.2 or v > 0.5 or v < 0.24
        return rgb(0xC8C8C8) if edge else rgb(0xEFEFEF)
    if 0.14 < v < 0.22 and abs(u - cx) < 0.22 + (0.22 - v) * 0.9 and abs(u - cx) > 0.05:
        return rgb(0xDADADA)
    if abs(v - 0.56) < 0.02 and abs(u - cx) < 0.3:
        return rgb(0xEBEBEB)
    return CLEAR


def no_network(x, y, w, h):
    # The wireless fan crossed out: no network reaches the phone.
    u, v = x / h, y / h
    cx, cy = w / h / 2, 0.6
    dx, dy = u - cx, v - cy
    # The stroke from the fan's upper left to its lower right through its middle, with a
    # clear edge around it.
    mx, my = dx, dy + 0.17
    along = (mx + my) / math.sqrt(2)
    across = abs(mx - my) / math.sqrt(2)
    if abs(along) < 0.25:
        if across < 0.022:
            return rgb(0xB4B4B4)
        if across < 0.05:
            return CLEAR
    r = math.hypot(dx, dy)
    if r < 0.04:
        return rgb(0xCFCFCF)
    if dy < 0 and abs(dx) < -dy:
        if any(abs(r - ring) < 0.028 for ring in (0.13, 0.23, 0.33)):
            return rgb(0xCFCFCF)
    return CLEAR


def smooth(base, n=4):
    """base sampled n x n times a pixel and averaged (colours weighted by their cover), so
    round edges are not stepped."""

    def pixel(x, y, w, h):
        total = [0.0, 0.0, 0.0, 0.0]
        for i in range(n):
            for j in range(n):
                c = base(x - 0.5 + (i + 0.5) / n, y - 0.5 + (j + 0.5) / n, w, h)
                for k in range(3):
                    total[k] += c[k] * c[3]
                total[3] += c[3]
        if total[3] == 0:
            return CLEAR
        return tuple(round(total[k] / total[3]) for k in range(3)) + (round(total[3] / (n * n)),)

    return pixel


def server_down(x, y, w, h):
    # Two server units, their lights out, and a warning mark at the lower right: the
    # service answered with an error.
    u, v = x / h, y / h
    cx = w / h / 2
    grey, light, mark = rgb(0xCFCFCF), rgb(0xEFEFEF), rgb(0xB4B4B4)
    # The warning disc with its "!", over the units' corner with a clear edge around it.
    mx, my = cx + 0.16, 0.56
    r = math.hypot(u - mx, v - my)
    if r < 0.1:
        bar = abs(u - mx) < 0.016 and my - 0.065 < v < my + 0.02
        dot = math.hypot(u - mx, v - (my + 0.05)) < 0.018
        return rgb(0xFFFFFF) if bar or dot else mark
    if r < 0.125:
        return CLEAR
    for top in (0.14, 0.38):
        bottom = top + 0.2
        left, right = cx - 0.24, cx + 0.24
        if not (left <= u <= right and top <= v <= bottom):
            continue
        # A rounded box: the corners cut by a quarter circle.
        rr = 0.03
        ex = max(left + rr - u, u - (right - rr), 0)
        ey = max(top + rr - v, v - (bottom - rr), 0)
        if ex * ex + ey * ey > rr * rr:
            return CLEAR
        inner = left + 0.025 <= u <= right - 0.025 and top + 0.025 <= v <= bottom - 0.025
        if not inner:
            return grey
        mid = (top + bottom) / 2
        if math.hypot(u - (left + 0.08), v - mid) < 0.025:
            return grey  # the light
        if left + 0.16 <= u <= right - 0.07 and any(abs(v - (mid + d)) < 0.012 for d in (-0.035, 0.035)):
            return grey  # the vents
        return light
    return CLEAR


def alarm_clock(x, y, w, h):
    # A soft pink disc holding a red alarm clock at ten past ten: nothing is set to ring.
    u, v = x / w, y / h
    red, face, back = rgb(0xE63955), rgb(0xFFFFFF), rgb(0xFBE3E7)
    cx, cy = 0.5, 0.54
    d = math.hypot(u - cx, v - cy)
    # The bells over the face, each a disc cut by the face's rim.
    for side in (-1, 1):
        bx, by = cx + side * 0.2, cy - 0.27
        if math.hypot(u - bx, v - by) < 0.09 and d > 0.31:
            return red
    # The legs: short stubs out of the rim, down and to each side.
    for side in (-1, 1):
        a = side * math.radians(140)
        ax, ay = math.sin(a), -math.cos(a)
        along = (u - cx) * ax + (v - cy) * ay
        across = abs((u - cx) * ay - (v - cy) * ax)
        if 0.26 < along < 0.36 and across < 0.022:
            return red
    if d < 0.29:
        if d > 0.245:
            return red
        # The hands from the centre: the hour to ten, the minute to two.
        for angle, length in ((math.radians(-60), 0.12), (math.radians(60), 0.17)):
            ax, ay = math.sin(angle), -math.cos(angle)
            along = (u - cx) * ax + (v - cy) * ay
            across = abs((u - cx) * ay - (v - cy) * ax)
            if -0.01 < along < length and across < 0.018:
                return red
        if d < 0.03:
            return red
        # The hour marks at 12, 3, 6 and 9.
        for k in range(4):
            a = k * math.pi / 2
            ax, ay = math.sin(a), -math.cos(a)
            along = (u - cx) * ax + (v - cy) * ay
            across = abs((u - cx) * ay - (v - cy) * ax)
            if 0.19 < along < 0.225 and across < 0.012:
                return red
        return face
    if math.hypot(u - 0.5, v - 0.5) < 0.5:
        return back
    return CLEAR


def stars(x, y, w, h):
    # Five stars along the strip.
    cell = w / 5
    cx = (int(x / cell) + 0.5) * cell
    dx, dy = x - cx, y - h / 2
    angle = math.atan2(dy, dx)
    r = math.hypot(dx, dy) / (h / 2)
    limit = 0.55 + 0.4 * abs(math.cos(2.5 * (angle + math.pi / 2)))
    return rgb(0xFFB400) if r < limit else CLEAR


def waste_bin(x, y, w, h):
    # A lid with its handle over a bin with two slots, in the grey of a clear button.
    u, v = (x + 0.5) / w, (y + 0.5) / h
    grey = rgb(0x697486)
    if 0.40 <= u <= 0.60 and 0.10 <= v <= 0.20 and not (0.46 <= u <= 0.54 and v > 0.14):
        return grey  # handle
    if 0.14 <= u <= 0.86 and 0.20 <= v <= 0.28:
        return grey  # lid
    if 0.24 <= u <= 0.76 and 0.32 <= v <= 0.90:
        border = u < 0.31 or u > 0.69 or v > 0.83
        slot = (0.40 <= u <= 0.45 or 0.55 <= u <= 0.60) and 0.40 <= v <= 0.76
        return grey if border or slot else CLEAR
    return CLEAR


PICTURES = {
    "common_banner_default@2x.png": (640, 244, framed(rgb(0xE6E6E6), rgb(0xD0D0D0))),
    "common_list_default@2x.png": (180, 180, framed(rgb(0xEEEEEE), rgb(0xD6D6D6))),
    "common_grid_default@2x.png": (300, 300, framed(rgb(0xEEEEEE), rgb(0xD6D6D6))),
    "posts_list_default@2x.png": (180, 180, framed(rgb(0xEEEEEE), rgb(0xD6D6D6))),
    "common_list_btn@2x.png": (88, 88, list_icon),
    "common_grid_btn@2x.png": (88, 88, grid_icon),
    "common_list_no_start@2x.png": (90, 36, over(badge(rgb(0x3BB54A)), "未开始", 22)),
    "common_list_sold_out@2x.png": (90, 36, over(badge(rgb(0x999999)), "已抢光", 22)),
    "common_mobile_privilege@2x.png": (56, 28, over(badge(rgb(0xFF7E00)), "专享", 20)),
    "common_new_state_bg@2x.png": (56, 28, over(badge(rgb(0xE63B53)), "新品", 20)),
    "common_ourshop.png": (37, 16, over(badge(rgb(0xE63B53)), "自营", 11)),
    "common_tiaomao_bg@2x.png": (20, 20, over(badge(rgb(0xC40000)), "商", 14)),
    "home_tab_brand_new@2x.png": (40, 20, over(badge(rgb(0xE63955)), "新", 15)),
    "favorite@2x.png": (88, 88, heart(rgb(0xFFFFFF))),
    "favorite_never@2x.png": (88, 88, ring_heart(rgb(0xFFFFFF))),
    "favorite_grid@2x.png": (60, 60, heart(rgb(0xE63B53))),
    "favorite_grid_select@2x.png": (60, 60, heart(rgb(0xB82A40))),
    "favorite_grid_never@2x.png": (60, 60, heart(rgb(0x000000, 90))),
    "favorite_grid_never_select@2x.png": (60, 60, heart(rgb(0x000000, 150))),
    "home_dot_white@2x.png": (14, 14, disc(rgb(0xFFFFFF))),
    "home_dot_red@2x.png": (14, 14, disc(rgb(0xE63B53))),
    # The guarantee chip: one cream capsule that holds the guarantee mark over the switch.
    "home_guarantee_bg@2x.png": (62, 146, capsule(rgb(0xFFF5E5), rgb(0xEBCFA5))),
    "home_guarantee@2x.png": (64, 64, over(disc(rgb(0xFF7E00), radius=0.4), "保", 26)),
    "home_guarantee_list@2x.png": (64, 64, glyph_list(rgb(0x9A7446))),
    "home_guarantee_grid@2x.png": (64, 64, glyph_grid(rgb(0x9A7446))),
    "message_nodata@2x.png": (430, 280, caption(empty_box, "暂无相关商品", 30, rgb(0x999999), 0.8)),
    # The empty-list tip whose screen sets its own title and detail under it.
    "message_0001@2x.png": (430, 280, empty_box),
    "message_network_not_reachable@2x.png": (430, 280, caption(no_network, "当前网络不可用", 30, rgb(0x999999), 0.85)),
    "message_network_error@2x.png": (430, 280, caption(no_network, "网络连接错误", 30, rgb(0x999999), 0.85)),
    # The server error and the missing page share one picture.
    "message_server_error@2x.png": (430, 280, caption(smooth(server_down), "服务器开小差了", 30, rgb(0x999999), 0.85)),
    # The empty reminders (and the newer tip's empty list).
    "personal_remind_nodata_bg@2x.png": (280, 280, smooth(alarm_clock)),
    "tag_chongzhi@2x.png": (50, 50, over(badge(rgb(0xFF8A00)), "充", 30)),
    "tag_caipiao@2x.png": (50, 50, over(badge(rgb(0xE63955)), "彩", 30)),
    "tag_baoyou@2x.png": (50, 50, over(badge(rgb(0x3DA5F4)), "邮", 30)),
    "tag_fengding@2x.png": (50, 50, over(badge(rgb(0x8E5CD9)), "¥", 32)),
    "StarsForeground@2x.png": (150, 28, stars),
    # The clear button of the top-up number entry.
    "mobile_clear@2x.png": (28, 28, waste_bin),
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "resources")
    for name, (w, h, pixel) in PICTURES.items():
        png(os.path.join(out, name), w, h, pixel)


if __name__ == "__main__":
    main()
