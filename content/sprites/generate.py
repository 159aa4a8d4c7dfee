#!/usr/bin/env python3
"""Draws the toolkit's small stock pictures as PNG files next to this script.

Run once after changing a shape; the PNGs are committed. Shapes are sampled 4x4 per pixel
for smooth edges. Pictures in UIAtlas/ make up the interface's sprite atlas "UIAtlas".
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write_png(path, width, height, pixels):
    """pixels: list of rows, each a list of (r, g, b, a) byte tuples."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)  # no filter
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def render(width, height, shade, samples=4):
    """shade(x, y) -> (r, g, b, a) floats 0..1 at a point in pixel units, y down."""
    rows = []
    for py in range(height):
        row = []
        for px in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    x = px + (sx + 0.5) / samples
                    y = py + (sy + 0.5) / samples
                    r, g, b, a = shade(x, y)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = samples * samples
            a = acc[3] / n
            if a > 0:
                r, g, b = (acc[i] / acc[3] for i in range(3))
            else:
                r = g = b = 1.0
            row.append(tuple(int(round(min(max(c, 0.0), 1.0) * 255)) for c in (r, g, b, a)))
        rows.append(row)
    return rows


WHITE = (1, 1, 1, 1)
NONE = (1, 1, 1, 0)


def square(x, y):
    return WHITE


def circle(x, y, size=64):
    c = size / 2
    return WHITE if (x - c) ** 2 + (y - c) ** 2 <= (c - 1) ** 2 else NONE


def ring(x, y, size=64, thickness=10):
    c = size / 2
    d = math.hypot(x - c, y - c)
    return WHITE if c - 1 - thickness <= d <= c - 1 else NONE


def heart(x, y, size=64):
    # The classic implicit heart, (u^2 + v^2 - 1)^3 - u^2 v^3 <= 0, scaled into the square.
    u = (x / size - 0.5) * 2.6
    v = (0.45 - y / size) * 2.6
    inside = (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0
    return (0.91, 0.2, 0.26, 1) if inside else NONE


def banknote(x, y, w=64, h=32):
    green = (0.35, 0.72, 0.38, 1)
    dark = (0.2, 0.5, 0.25, 1)
    if x < 1 or y < 1 or x > w - 1 or y > h - 1:
        return NONE
    cx, cy = w / 2, h / 2
    if (x - cx) ** 2 / 81 + (y - cy) ** 2 / 64 <= 1:
        return dark
    if x < 4 or y < 4 or x > w - 4 or y > h - 4:
        return dark
    return green


def coin(x, y, size=48):
    c = size / 2
    d = math.hypot(x - c, y - c)
    if d > c - 1:
        return NONE
    if d > c - 6:
        return (0.85, 0.62, 0.1, 1)
    return (1.0, 0.8, 0.2, 1)


def cash_icon(x, y, w=45, h=65):
    # A banknote standing upright, as the coins reward shows it.
    return banknote(y * 64 / h, x * 32 / w)


def play(x, y, size=48):
    # A right-pointing triangle inside the square.
    u, v = x / size, y / size
    inside = 0.3 <= u <= 0.8 and abs(v - 0.5) <= 0.3 * (0.8 - u) / 0.5
    return WHITE if inside else NONE


def seg_dist(px, py, ax, ay, bx, by):
    """Distance from a point to the segment a-b."""
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def button(x, y, size=64):
    # A push button seen from above: a rim and a lighter cap, white so that a tint colours it.
    c = size / 2
    d = math.hypot(x - c, y - c)
    if d > c - 1:
        return NONE
    if d > c - 8:
        return (0.72, 0.72, 0.72, 1)
    return WHITE


def cable(x, y, size=64):
    # A wire in one wave across the square, with a plug at each end.
    if min(math.hypot(x - 8, y - 32), math.hypot(x - 56, y - 32)) <= 7:
        return (0.72, 0.72, 0.72, 1)
    wave = 32 + 12 * math.sin((x - 8) / 48 * 2 * math.pi)
    return WHITE if 8 <= x <= 56 and abs(y - wave) <= 4.5 else NONE


def check(x, y, size=64):
    # A tick mark.
    d = min(seg_dist(x, y, 14, 34, 27, 47), seg_dist(x, y, 27, 47, 51, 17))
    return WHITE if d <= 5 else NONE


def arrow_down(x, y, size=64):
    # A thick arrow pointing down, white so that a tint colours it, with a darker rim that keeps
    # it readable over light and dark scenes alike.
    u, v = x / size, y / size
    shaft = abs(u - 0.5) <= 0.14 and 0.06 <= v <= 0.55
    head = 0.5 <= v <= 0.94 and abs(u - 0.5) <= 0.42 * (0.94 - v) / 0.44
    if shaft or head:
        inner_shaft = abs(u - 0.5) <= 0.09 and 0.1 <= v <= 0.58
        inner_head = 0.54 <= v <= 0.87 and abs(u - 0.5) <= 0.33 * (0.87 - v) / 0.33
        return WHITE if inner_shaft or inner_head else (0.2, 0.2, 0.24, 1)
    return NONE


def hidden(x, y, size=64):
    # A question mark inside a ring: a step not reached yet.
    c = size / 2
    d = math.hypot(x - c, y - c)
    if c - 5 <= d <= c - 1:
        return WHITE
    a = math.atan2(y - 24, x - 32)
    on_arc = abs(math.hypot(x - 32, y - 24) - 8) <= 3 and not (0.2 < a < 2.2)
    stem = seg_dist(x, y, 36, 30, 32, 36) <= 3 or seg_dist(x, y, 32, 36, 32, 40) <= 3
    dot = math.hypot(x - 32, y - 47) <= 3.2
    return WHITE if on_arc or stem or dot else NONE


def upgrade_throw(x, y, size=64):
    # A dodgeball with its seam and two speed lines behind it.
    d = math.hypot(x - 38, y - 32)
    if d <= 20:
        seam = abs(math.hypot(x - 20, y - 32) - 20) <= 1.6
        return (0.65, 0.1, 0.12, 1) if seam else (0.91, 0.25, 0.22, 1)
    if (seg_dist(x, y, 4, 24, 14, 24) <= 2.2 or seg_dist(x, y, 2, 32, 14, 32) <= 2.2
            or seg_dist(x, y, 4, 40, 14, 40) <= 2.2):
        return (0.55, 0.55, 0.6, 1)
    return NONE


def upgrade_grace(x, y, size=64):
    # A shield: straight top, sides curving to a point.
    u, v = (x - 32) / 24, (y - 8) / 50
    if not (0 <= v <= 1):
        return NONE
    half = 1.0 if v < 0.45 else math.cos((v - 0.45) / 0.55 * math.pi / 2)
    if abs(u) > half:
        return NONE
    inner = abs(u) <= half - 0.18 and 0.06 <= v <= 0.9
    return (0.36, 0.55, 0.95, 1) if inner else (0.2, 0.32, 0.7, 1)


def upgrade_salary(x, y, size=64):
    # A banknote with a rising arrow over it.
    if seg_dist(x, y, 32, 10, 32, 34) <= 4 or seg_dist(x, y, 32, 8, 20, 20) <= 4 or seg_dist(
            x, y, 32, 8, 44, 20) <= 4:
        return (0.98, 0.7, 0.15, 1)
    if 6 <= x <= 58 and 36 <= y <= 58:
        return banknote((x - 6) * 64 / 52, (y - 36) * 32 / 22)
    return NONE


def upgrade_paper(x, y, size=64):
    # A crumpled paper ball: a pale disc with fold lines.
    d = math.hypot(x - 32, y - 32)
    if d > 26:
        return NONE
    fold = (seg_dist(x, y, 14, 24, 34, 30) <= 1.5 or seg_dist(x, y, 34, 30, 48, 20) <= 1.5
            or seg_dist(x, y, 34, 30, 30, 52) <= 1.5 or seg_dist(x, y, 20, 44, 30, 40) <= 1.5)
    return (0.62, 0.64, 0.7, 1) if fold or d > 24 else (0.93, 0.94, 0.96, 1)


def upgrade_fuse(x, y, size=64):
    # A round bomb with a long fuse winding up from its cap and a spark at the fuse's end.
    sx, sy = 55, 9
    r = math.hypot(x - sx, y - sy)
    a = math.atan2(y - sy, x - sx)
    if r <= 4 + 3.5 * max(0.0, math.cos(4 * a)) ** 4:
        return (1.0, 0.85, 0.2, 1) if r <= 3 else (0.98, 0.5, 0.12, 1)
    # The fuse: a wave from the cap over to the spark.
    if 22 <= x <= 53:
        t = (x - 22) / 31
        wave = 26 - 17 * t - 7 * math.sin(t * 2 * math.pi)
        if abs(y - wave) <= 1.9:
            return (0.55, 0.42, 0.28, 1)
    if 16 <= x <= 28 and 24 <= y <= 31:
        return (0.45, 0.47, 0.52, 1)  # the cap
    d = math.hypot(x - 22, y - 45)
    if d <= 17:
        shine = math.hypot(x - 16, y - 39) <= 4.5
        return (0.5, 0.53, 0.6, 1) if shine else (0.17, 0.18, 0.22, 1)
    return NONE


def upgrade_stack(x, y, size=64):
    # Three staples stacked, a little off one another, on a base with arrows out to both sides:
    # the stack takes staples landing further from its middle.
    steel, dark = (0.68, 0.71, 0.76, 1), (0.38, 0.41, 0.47, 1)
    for top, dx in ((10, 3), (22, -3), (34, 1)):
        left, right = 14 + dx, 50 + dx
        if left <= x <= right and top <= y <= top + 4:
            return steel
        if top <= y <= top + 10 and (left <= x <= left + 3.5 or right - 3.5 <= x <= right):
            return dark
    green = (0.24, 0.86, 0.52, 1)
    if 48 <= y <= 52 and 12 <= x <= 52:
        return green
    head = abs(y - 50) <= 0.9 * (x - 2) and x <= 12 or abs(y - 50) <= 0.9 * (62 - x) and x >= 52
    if head and abs(y - 50) <= 8:
        return green
    return NONE


def main():
    jobs = [
        ("square.png", 8, 8, square),
        ("circle.png", 64, 64, circle),
        ("ring.png", 64, 64, ring),
        ("banknote.png", 64, 32, banknote),
        ("UIAtlas/heart.png", 64, 64, heart),
        ("UIAtlas/coin.png", 48, 48, coin),
        ("UIAtlas/cash_icon.png", 45, 65, cash_icon),
        ("UIAtlas/play.png", 48, 48, play),
        ("UIAtlas/upgrade_throw.png", 64, 64, upgrade_throw),
        ("UIAtlas/upgrade_grace.png", 64, 64, upgrade_grace),
        ("UIAtlas/upgrade_salary.png", 64, 64, upgrade_salary),
        ("UIAtlas/upgrade_paper.png", 64, 64, upgrade_paper),
        ("UIAtlas/upgrade_fuse.png", 64, 64, upgrade_fuse),
        ("UIAtlas/upgrade_stack.png", 64, 64, upgrade_stack),
        ("button.png", 64, 64, button),
        ("cable.png", 64, 64, cable),
        ("check.png", 64, 64, check),
        ("hidden.png", 64, 64, hidden),
        ("arrow_down.png", 64, 64, arrow_down),
    ]
    for name, w, h, shade in jobs:
        path = os.path.join(HERE, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        write_png(path, w, h, render(w, h, shade))
        print(name, w, h)


if __name__ == "__main__":
    main()
