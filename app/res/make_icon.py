#!/usr/bin/env python3
"""Draws the program's icon, lumora.ico: a sheet of paper with a folded
corner, three lines of text and a pen laid across it. Writes 16x16 and 32x32
images, 32 bits per pixel with alpha, the form Windows reads for icons.

Run from anywhere: python3 app/res/make_icon.py (writes beside this script).
"""
import os
import struct

PAPER = (255, 255, 252, 255)
EDGE = (88, 96, 112, 255)
FOLD = (214, 220, 230, 255)
TEXT = (70, 120, 200, 255)
PEN = (230, 120, 30, 255)
NIB = (40, 40, 48, 255)
CLEAR = (0, 0, 0, 0)


def pixel(x, y, size):
    """The colour at (x, y) in a 0..1 square whose y grows downwards, for an
    image of size pixels (the outline stays at least a pixel wide). The page
    spans x 0.16..0.78, y 0.06..0.94."""
    left, right, top, bottom, fold = 0.16, 0.78, 0.06, 0.94, 0.2
    # The pen: a band along the line from the nib (0.5, 0.72) up to (0.95, 0.2).
    nx, ny = 0.5, 0.72
    dx, dy = 0.95 - nx, 0.2 - ny
    length2 = dx * dx + dy * dy
    t = ((x - nx) * dx + (y - ny) * dy) / length2
    dist = abs((x - nx) * dy - (y - ny) * dx) / length2 ** 0.5
    if 0.0 <= t <= 1.0 and dist <= 0.06:
        return NIB if t < 0.15 else PEN
    inside = left <= x <= right and top <= y <= bottom
    cut = (x - (right - fold)) + (top + fold - y) > fold  # beyond the fold
    if not inside or cut:
        return CLEAR
    edge = max(0.05, 1.0 / size)
    on_edge = (x - left < edge or right - x < edge or bottom - y < edge
               or y - top < edge
               or abs((x - (right - fold)) + (top + fold - y) - fold) < edge)
    if on_edge:
        return EDGE
    if x > right - fold and y < top + fold:
        return FOLD
    for line_y, line_end in ((0.38, 0.66), (0.54, 0.6), (0.70, 0.42)):
        if abs(y - line_y) < 0.04 and left + 0.1 <= x <= line_end:
            return TEXT
    return PAPER


def image(size):
    """One icon image: BITMAPINFOHEADER, BGRA rows bottom-up, AND mask."""
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = []
    mask_rows = []
    mask_stride = ((size + 31) // 32) * 4
    for row in range(size - 1, -1, -1):
        pixels = bytearray()
        mask = bytearray(mask_stride)
        for col in range(size):
            r, g, b, a = pixel((col + 0.5) / size, (row + 0.5) / size, size)
            pixels += bytes((b, g, r, a))
            if a == 0:
                mask[col // 8] |= 0x80 >> (col % 8)
        rows.append(bytes(pixels))
        mask_rows.append(bytes(mask))
    return header + b''.join(rows) + b''.join(mask_rows)


def icon(sizes):
    images = [image(size) for size in sizes]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in zip(sizes, images):
        out += struct.pack('<BBBBHHII', size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b''.join(images)


if __name__ == '__main__':
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'lumora.ico')
    with open(path, 'wb') as f:
        f.write(icon((16, 32)))
