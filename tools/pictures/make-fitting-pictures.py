#!/usr/bin/env python3
"""Draws the bundle pictures of the fitting room into resources/: the topic and outfit
default pictures, the lock of a locked outfit, the unlock panel's close button, the camera
screen's buttons, separator line, watermark and spark, the camera stand-in's sample face
(a drawn one, no photograph), and writes the result sound (a short chime).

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


def hanger(x, y, w, h):
    # A pale card with a grey coat hanger in the middle.
    u, v = x / w, y / h
    cx, cy = 0.5, 0.5
    hook = abs(math.hypot(u - cx, (v - 0.36) * h / w) - 0.05) < 0.012 and v < 0.38
    bar = abs(v - 0.58) < 0.012 and 0.25 < u < 0.75
    left = abs((v - 0.42) - (0.58 - 0.42) * (cx - u) / 0.25) < 0.012 and 0.25 < u < cx
    right = abs((v - 0.42) - (0.58 - 0.42) * (u - cx) / 0.25) < 0.012 and cx < u < 0.75
    stem = abs(u - cx) < 0.01 and 0.38 < v < 0.43
    if hook or bar or left or right or stem:
        return rgb(0xBBBBBB)
    return rgb(0xEEEEEE)


def lock(x, y, w, h):
    # A white padlock on nothing.
    u, v = x / w, y / h
    body = 0.22 < u < 0.78 and 0.45 < v < 0.88
    ring = abs(math.hypot(u - 0.5, v - 0.45) - 0.2) < 0.05 and v < 0.47
    hole = math.hypot(u - 0.5, v - 0.62) < 0.05 or (abs(u - 0.5) < 0.02 and 0.62 < v < 0.76)
    if body and not hole:
        return rgb(0xFFFFFF)
    if ring:
        return rgb(0xFFFFFF)
    return CLEAR


def close(x, y, w, h):
    # A white ring with a cross.
    u, v = x / w - 0.5, y / h - 0.5
    d = math.hypot(u, v)
    if abs(d - 0.42) < 0.04:
        return rgb(0xFFFFFF)
    if d < 0.3 and (abs(u - v) < 0.05 or abs(u + v) < 0.05):
        return rgb(0xFFFFFF)
    return CLEAR


def round_button(symbol):
    # A white disc with a pink symbol.
    def draw(x, y, w, h):
        u, v = x / w - 0.5, y / h - 0.5
        d = math.hypot(u, v)
        if d > 0.48:
            return CLEAR
        if symbol(u, v):
            return rgb(0xFA5D81)
        return rgb(0xFFFFFF)
    return draw


def shot(u, v):
    return abs(math.hypot(u, v) - 0.3) < 0.05 or math.hypot(u, v) < 0.2


def album(u, v):
    frame = max(abs(u), abs(v) * 1.3) < 0.27 and max(abs(u), abs(v) * 1.3) > 0.22
    hill = v > 0.05 and v < 0.2 and abs(u + 0.05) < (0.2 - v) * 1.2
    sun = math.hypot(u - 0.1, v + 0.07) < 0.05
    return frame or hill or sun


def done(u, v):
    a = abs(v - (u * 0.9 + 0.1)) < 0.05 and -0.22 < u < -0.02
    b = abs(v - (-u * 1.2 + 0.08)) < 0.05 and -0.04 < u < 0.25
    return a or b


def share(u, v):
    dots = [(0.15, -0.18), (-0.17, 0.0), (0.15, 0.18)]
    if any(math.hypot(u - a, v - b) < 0.07 for a, b in dots):
        return True
    for (a, b) in [(0.15, -0.18), (0.15, 0.18)]:
        t = ((u + 0.17) * (a + 0.17) + v * b) / ((a + 0.17) ** 2 + b * b)
        if 0 < t < 1 and math.hypot(u - (-0.17 + t * (a + 0.17)), v - t * b) < 0.025:
            return True
    return False


def save(u, v):
    arrow = abs(u) < 0.04 and -0.25 < v < 0.08
    head = v > 0.0 and v < 0.15 and abs(u) < (0.15 - v) * 1.3
    tray = abs(v - 0.22) < 0.035 and abs(u) < 0.25
    return arrow or head or tray


def camera_switch(x, y, w, h):
    # A white camera with two turning arrows, on nothing.
    u, v = x / w - 0.5, y / h - 0.5
    body = abs(u) < 0.36 and -0.18 < v < 0.26
    lens = abs(math.hypot(u, v - 0.04) - 0.12) < 0.035
    top = abs(u) < 0.12 and -0.26 < v < -0.18
    if (body and not (math.hypot(u, v - 0.04) < 0.15)) or lens or top:
        return rgb(0xFFFFFF)
    return CLEAR


def close_cross(x, y, w, h):
    # A white cross on nothing.
    u, v = x / w - 0.5, y / h - 0.5
    if max(abs(u), abs(v)) < 0.3 and (abs(u - v) < 0.05 or abs(u + v) < 0.05):
        return rgb(0xFFFFFF)
    return CLEAR


def line(x, y, w, h):
    # A pink strip with a thin white line where the 30-point tip strip above the buttons
    # ends, so the line runs under the tip text and not through it.
    if abs(y - h * 30 / 41) < 1:
        return rgb(0xFFFFFF, 178)
    return rgb(0xFA5D81)


def watermark(x, y, w, h):
    # A translucent white band with a pink dot at each end; its middle is left to the
    # outfit picture's own caption, which lies at the same bottom edge.
    u, v = x / w, y / h
    for cx in (0.06, 0.94):
        d = math.hypot((u - cx) * w / h, v - 0.5)
        if d < 0.3:
            return rgb(0xFA5D81)
    return rgb(0xFFFFFF, 150)


def spark(x, y, w, h):
    # A soft white dot.
    d = math.hypot(x / w - 0.5, y / h - 0.5) * 2
    if d >= 1:
        return CLEAR
    return rgb(0xFFFFFF, int(255 * (1 - d) ** 1.5))


def face(x, y, w, h):
    # Someone close before the camera, head and shoulders, as the photo lies when placed
    # (full width, 20 points from the top of a 375-point screen): the head fills the face
    # guide, which marks the outfit's face hole zoomed 1.8 times (for the demo's outfits
    # the oval about 0.41 of the way down, 0.58 of the width wide), eyes on its eye marks
    # and chin on its lower edge.
    cx, cy = w / 2, 0.4055 * h
    half_w, half_h = 0.288 * w, 0.2228 * h
    top, chin = cy - half_h, cy + half_h
    u, v = (x - cx) / half_w, (y - cy) / half_h
    head = u * u + v * v < 1
    hair = (x - cx) ** 2 / (1.1 * half_w) ** 2 + (y - cy + 0.1 * half_h) ** 2 / (1.05 * half_h) ** 2 < 1 and v < -0.35
    eye_y = cy - 0.06 * half_h
    eyes = any(((x - cx - a * half_w) / (0.14 * half_w)) ** 2 + ((y - eye_y) / (0.06 * half_h)) ** 2 < 1
               for a in (-0.4, 0.4))
    smile = abs(math.hypot(u, v - 0.05) - 0.45) < 0.06 and v > 0.3
    neck = abs(x - cx) < 0.4 * half_w and chin - 0.05 * half_h < y < chin + 0.08 * h
    shoulder_top = chin + 0.06 * h
    shoulders = ((x - cx) / (0.46 * w)) ** 2 + ((y - shoulder_top - 0.3 * h) / (0.3 * h)) ** 2 < 1
    if eyes:
        return rgb(0x2B2B2B)
    if smile:
        return rgb(0xC0504D)
    if hair:
        return rgb(0x3B2A22)
    if head or neck:
        return rgb(0xF2C9A8)
    if shoulders or y > shoulder_top + 0.3 * h and abs(x - cx) < 0.46 * w:
        return rgb(0x5B7FA6)
    return rgb(0xA8C8E0)


PICTURES = {
    "vfroom_topic_defualt.png": (150, 150, hanger),
    "vfroom_topic_default_image@2x.png": (180, 252, hanger),
    "vfroom_lock.png": (40, 40, lock),
    "vfroom_close.png": (30, 30, close),
    "vfroom_shot_btn@2x.png": (120, 120, round_button(shot)),
    "vfroom_select_btn@2x.png": (120, 120, round_button(album)),
    "vfroom_done_btn@2x.png": (120, 120, round_button(done)),
    "vfroom_share_btn@2x.png": (120, 120, round_button(share)),
    "vfroom_save_btn@2x.png": (120, 120, round_button(save)),
    "vfroom_photo_btn@2x.png": (60, 60, camera_switch),
    "vfroom_close_btn@2x.png": (60, 60, close_cross),
    "vfroom_line@2x.png": (750, 82, line),
    "vfroom_watermark@2x.png": (750, 80, watermark),
    "vfroom_emitter.png": (16, 16, spark),
    "vfroom_sample_face.png": (480, 640, face),
}


def chime(path):
    # Half a second of two falling sine tones, fading out: 16-bit mono at 22050 Hz.
    import struct
    import wave
    rate = 22050
    frames = bytearray()
    for i in range(rate // 2):
        t = i / rate
        tone = 880 if t < 0.15 else 1320
        level = 0.4 * math.exp(-6 * t)
        frames += struct.pack("<h", int(32767 * level * math.sin(2 * math.pi * tone * t)))
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(bytes(frames))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "resources")
    for name, (w, h, pixel) in PICTURES.items():
        png(os.path.join(out, name), w, h, pixel)
    chime(os.path.join(out, "result.wav"))


if __name__ == "__main__":
    main()
