#!/usr/bin/env python3
"""Draws the bundle pictures of the personal centre, its QR reader and the scan-result
screen into resources/: the row icons, the header's buttons and user picture, the grade
badges, the wish-reached tag, the start-sell hint, the scan window and line, and the
result screen's badges and buttons.

Plain shapes in the spirit of each name. Run again after changing a shape; the files are
committed so the build needs no Python.
"""
import importlib.util
import math
import os
import sys

_source = importlib.util.spec_from_file_location(
    "list_pictures", os.path.join(os.path.dirname(os.path.abspath(__file__)), "make-list-pictures.py"))
_list = importlib.util.module_from_spec(_source)
_source.loader.exec_module(_list)
png, rgb, CLEAR = _list.png, _list.rgb, _list.CLEAR


def icon(colour, glyph):
    # A rounded square tile in the row's colour with a white glyph in it.
    def pixel(x, y, w, h):
        r = w * 0.25
        dx = max(r - x, x - (w - r), 0)
        dy = max(r - y, y - (h - r), 0)
        if dx * dx + dy * dy > r * r:
            return CLEAR
        u, v = (x - w / 2) / w, (y - h / 2) / h
        if glyph(u, v):
            return rgb(0xFFFFFF)
        return rgb(colour)

    return pixel


def g_lines(u, v):
    return abs(u) < 0.25 and any(abs(v - k) < 0.05 for k in (-0.18, 0, 0.18))


def g_box(u, v):
    return (abs(u) < 0.26 and abs(v) < 0.22) and not (abs(u) < 0.18 and abs(v) < 0.14) or (abs(u) < 0.04 and abs(v) < 0.22)


def g_cart(u, v):
    return (abs(u) < 0.26 and -0.2 < v < 0.08 and not (abs(u) < 0.18 and -0.12 < v < 0.02)) or any(
        math.hypot(u - k, v - 0.2) < 0.06 for k in (-0.14, 0.14))


def g_star(u, v):
    a = math.atan2(v, u)
    return math.hypot(u, v) < 0.18 + 0.1 * math.cos(5 * a)


def g_gift(u, v):
    return (abs(u) < 0.26 and -0.05 < v < 0.26) or (abs(u) < 0.3 and -0.16 < v < -0.05) or abs(u) < 0.04 and v > -0.3


def g_circle(u, v):
    d = math.hypot(u, v)
    return 0.18 < d < 0.28 or d < 0.07


def g_ticket(u, v):
    return abs(u) < 0.3 and abs(v) < 0.17 and math.hypot(abs(u) - 0.3, v) > 0.09


def g_heart(u, v):
    return _list.heart_inside(u * 1.6 + 0.5, v * 1.6 + 0.5, 1, 1)


def g_p(u, v):
    return (abs(u + 0.12) < 0.05 and abs(v) < 0.25) or (0.1 < math.hypot(u, v + 0.08) < 0.2 and u > -0.12)


def g_person(u, v):
    return math.hypot(u, v + 0.12) < 0.12 or (math.hypot(u, v - 0.3) < 0.25 and v > 0.08)


def g_clock(u, v):
    d = math.hypot(u, v)
    return 0.2 < d < 0.28 or (abs(u) < 0.035 and -0.16 < v < 0) or (abs(v) < 0.035 and 0 < u < 0.12)


def g_yen(u, v):
    return (abs(u) < 0.04 and -0.02 < v < 0.28) or (abs(v - 0.04) < 0.03 and abs(u) < 0.16) or (
        abs(v - 0.13) < 0.03 and abs(u) < 0.16) or (v < 0 and v > -0.26 and abs(abs(u) + v) < 0.05)


def g_chat(u, v):
    return (abs(u) < 0.28 and -0.2 < v < 0.12) and not any(math.hypot(u - k, v + 0.04) < 0.04 for k in (-0.12, 0, 0.12))


def g_pen(u, v):
    return abs(u + v) < 0.07 and abs(u - v) < 0.5


def ring(colour, width):
    def pixel(x, y, w, h):
        d = math.hypot(x - w / 2, y - h / 2)
        if d > w / 2:
            return CLEAR
        if d > w / 2 - width:
            return rgb(0xFFFFFF, 200)
        if math.hypot(x - w / 2, y - h * 0.4) < w * 0.17 or (math.hypot(x - w / 2, y - h) < w * 0.38):
            return rgb(0xFFFFFF, 220)
        return rgb(colour)

    return pixel


def pill(fill, text_colour, bars):
    # A rounded button with a few light bars standing for its text.
    def pixel(x, y, w, h):
        r = h / 2
        dx = max(r - x, x - (w - r), 0)
        dy = max(r - y, y - (h - r), 0)
        if dx * dx + dy * dy > r * r:
            return CLEAR
        for k in range(bars):
            left = w * (0.22 + 0.15 * k)
            if left < x < left + w * 0.11 and abs(y - h / 2) < h * 0.14:
                return rgb(text_colour)
        return rgb(fill)

    return pixel


def gear(u, v):
    a = math.atan2(v, u)
    d = math.hypot(u, v)
    return (d < 0.36 + 0.07 * (1 if math.cos(8 * a) > 0 else -1)) and d > 0.14


def frame_glyph(u, v):
    out = max(abs(u), abs(v))
    corner = (abs(u) > 0.2 or abs(v) > 0.2) and 0.32 < out < 0.42
    return corner or abs(v) < 0.03 and abs(u) < 0.4


def glyph_only(glyph, colour=0xFFFFFF):
    def pixel(x, y, w, h):
        return rgb(colour) if glyph((x - w / 2) / w, (y - h / 2) / h) else CLEAR

    return pixel


def grade(level):
    # A small shield with as many dots as the grade.
    def pixel(x, y, w, h):
        u, v = (x - w / 2) / w, (y - h / 2) / h
        inside = abs(u) < 0.42 - max(v, 0) * 0.8 and v > -0.42
        if not inside:
            return CLEAR
        for k in range(level + 1):
            cx = (k - level / 2) * 0.18
            if math.hypot(u - cx, v + 0.05) < 0.07:
                return rgb(0xFFFFFF)
        return rgb(0xFFB400)

    return pixel


def tag(colour, text=None, px=11):
    # A pill in the colour; with a text, the text in white on it, else a row of white dashes.
    def pixel(x, y, w, h):
        r = h / 2
        dx = max(r - x, x - (w - r), 0)
        dy = max(r - y, y - (h - r), 0)
        if dx * dx + dy * dy > r * r:
            return CLEAR
        if text is None and abs(y - h / 2) < h * 0.12 and w * 0.2 < x < w * 0.8 and int(x / (w * 0.1)) % 2 == 0:
            return rgb(0xFFFFFF)
        return rgb(colour)

    return _list.over(pixel, text, px) if text else pixel


def hint_box(x, y, w, h):
    # A speech box over a downward arrow pointing at the row.
    if y > h * 0.7:
        return rgb(0xFFFFFF) if abs(x - w / 2) < (h - y) * 0.5 else CLEAR
    r = 14
    dx = max(r - x, x - (w - r), 0)
    dy = max(r - y, y - (h * 0.7 - r), 0)
    if dx * dx + dy * dy > r * r:
        return CLEAR
    return rgb(0xFFFFFF)


_HINT_LINES = None


def hint(x, y, w, h):
    # The box with two red lines in it: where the start-sell reminders are kept.
    global _HINT_LINES
    if _HINT_LINES is None:
        _HINT_LINES = [_list.words(text, 15) for text in ("开卖提醒在这里", "开抢前提醒你")]
    under = hint_box(x, y, w, h)
    if under[3] == 0:
        return under
    box_h, gap = h * 0.7, 4
    total = sum(line[1] for line in _HINT_LINES) + gap
    top = (box_h - total) / 2
    for tw, th, rows in _HINT_LINES:
        tx, ty = int(x - (w - tw) / 2), int(y - top)
        if 0 <= tx < tw and 0 <= ty < th:
            k = rows[ty][tx * 4 + 3] / 255
            red = rgb(0xE63955)
            return tuple(round(red[i] * k + under[i] * (1 - k)) for i in range(3)) + (255,)
        top += th + gap
    return under


def scan_window(x, y, w, h):
    # The four corners of the scan window in the app's red; the rest clear.
    t, arm = 8, w * 0.12
    near_x = x < arm or x > w - arm
    near_y = y < arm or y > h - arm
    edge = x < t or x > w - t or y < t or y > h - t
    if edge and near_x and near_y:
        return rgb(0xE63955)
    if x < 1.5 or x > w - 1.5 or y < 1.5 or y > h - 1.5:
        return rgb(0xFFFFFF, 140)
    return CLEAR


def scan_line(x, y, w, h):
    a = int(255 * max(0.0, 1 - abs(y - h / 2) / (h / 2)) * min(1, min(x, w - x) / (w * 0.2)))
    return rgb(0xE63955, a)


def back_arrow(x, y, w, h):
    u, v = x / h, y / h
    if abs(abs(v - 0.5) - (u - 0.2)) < 0.08 and 0.2 < u < 0.55:
        return rgb(0xFFFFFF)
    return CLEAR


def back_arrow_selected(x, y, w, h):
    r, g, b, a = back_arrow(x, y, w, h)
    return (r, g, b, a // 2)


def flat(colour, radius_ratio=0.12):
    def pixel(x, y, w, h):
        r = h * radius_ratio
        dx = max(r - x, x - (w - r), 0)
        dy = max(r - y, y - (h - r), 0)
        return CLEAR if dx * dx + dy * dy > r * r else rgb(colour)

    return pixel


def preview(x, y, w, h):
    u, v = x / w, y / h
    if math.hypot(u - 0.5, v - 0.42) < 0.12:
        return rgb(0xD8D8D8)
    if abs(v - 0.68) < 0.03 and abs(u - 0.5) < 0.22:
        return rgb(0xD8D8D8)
    return rgb(0xF2F2F2)


def octopus(x, y, w, h):
    u, v = x / w - 0.5, y / h - 0.45
    if math.hypot(u, v) < 0.3 or (v > 0.1 and v < 0.45 and int((u + 0.5) * 8) % 2 == 0 and abs(u) < 0.38):
        if any(math.hypot(u - k, v + 0.05) < 0.06 for k in (-0.1, 0.1)):
            return rgb(0x333333)
        return rgb(0xFF8A65)
    return CLEAR


def close_x(x, y, w, h):
    u, v = x / w - 0.5, y / h - 0.5
    if math.hypot(u, v) > 0.48:
        return CLEAR
    if (abs(u - v) < 0.08 or abs(u + v) < 0.08) and abs(u) < 0.25:
        return rgb(0xFFFFFF)
    return rgb(0x999999)


ROWS = {
    "personal_home_btn_my_orders.png": (0xFF8A3D, g_lines),
    "personal_home_btn_my_gifts.png": (0xE64A8B, g_gift),
    "personal_home_btn_my_shopcart.png": (0xF5A623, g_cart),
    "personal_home_btn_my_collections.png": (0xE63955, g_star),
    "personal_home_btn_my_rewards.png": (0xB36BE6, g_gift),
    "personal_home_btn_my_luckydraw.png": (0x3B8FE6, g_circle),
    "personal_home_btn_my_coupon_ticket.png": (0xFF6445, g_ticket),
    "personal_home_btn_my_wish_list.png": (0xFF5A7A, g_heart),
    "personal_home_btn_my_score_records.png": (0x4CAF50, g_p),
    "personal_home_btn_my_identity.png": (0x29B6C6, g_person),
    "personal_home_btn_start_selling_reminder.png": (0x7E57C2, g_clock),
    "personal_home_btn_return_money.png": (0xFF7043, g_yen),
    "home_customer_service_icon.png": (0x26A69A, g_chat),
    "home_user_feedbacks_icon.png": (0x5C6BC0, g_pen),
}

PICTURES = {name: (23, 23, icon(colour, glyph)) for name, (colour, glyph) in ROWS.items()}
PICTURES.update({
    "personal_home_icon_setting@2x.png": (44, 44, glyph_only(gear)),
    "personal_home_icon_scan@2x.png": (44, 44, glyph_only(frame_glyph)),
    "personal_home_btn_login_now@2x.png": (180, 52, pill(0xFFFFFF, 0xE63955, 0)),
    "personal_home_user_default@2x.png": (120, 120, ring(0xF3A6B4, 4)),
    "personal_home_header_next@2x.png": (18, 30, lambda x, y, w, h: back_arrow_selected(w - x, y, w, h)),
    "personal_home_arrow.png": (8, 13, lambda x, y, w, h: rgb(0xC8C8C8) if abs(abs(y - h / 2) - (w - x) * 0.9) < 1.2 and x > 1 else CLEAR),
    "personal_home_new_mark.png": (28, 15, tag(0xE63955, "NEW", 10)),
    "personal_home_top_bg@2x.png": (750, 340, lambda x, y, w, h: rgb(0xE63955) if math.hypot(x - w * 0.85, y + h * 0.2) > w * 0.35 else rgb(0xEB5770)),
    "personal_home_start_sell_hit.png": (145, 125, hint),
    "student_has_benefits.png": (60, 19, tag(0xFF9800, "学生有福利", 11)),
    "personal_wishList_reach@2x.png": (118, 46, tag(0xE63955)),
    "personal_scan_barcode_bg@2x.png": (480, 480, scan_window),
    "personal_scan_line@2x.png": (440, 20, scan_line),
    "common_goback_selected_btn@2x.png": (130, 88, back_arrow_selected),
    "personal_scan_bottom_button@2x.png": (180, 70, flat(0xE63955)),
    "bottomButton_gray@2x.png": (180, 70, flat(0xB4B4B4)),
    "deal_preview_default@2x.png": (600, 600, preview),
    "deal_preview_integral@2x.png": (90, 36, tag(0xFF8A3D)),
    "deal_preview_member@2x.png": (90, 36, tag(0xB36BE6)),
    "deal_preview_baoyou@2x.png": (90, 36, tag(0x3B8FE6)),
    "tip_give_point_left_octopus@2x.png": (80, 80, octopus),
    "tip_give_point_close_btn@2x.png": (40, 40, close_x),
})
for level in range(6):
    PICTURES["z%d@2x.png" % level] = (36, 36, grade(level))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "resources")
    for name, (w, h, pixel) in PICTURES.items():
        png(os.path.join(out, name), w, h, pixel)


if __name__ == "__main__":
    main()
