#!/usr/bin/env python3
"""Lays the pictures of a folder out on one contact sheet, a row per group, with nothing but
Python's own library (a PNG is zlib and five row filters).

    tools/contact_sheet.py DIR [SHEET]

A group is what a file's name holds before its first "-" (scripts/pictures names them
0-panels-..., 1-First-..., 2-Second-...), so a circle's pictures share a row; a long group wraps.
Each picture is shrunk to a quarter of its width and height. SHEET is DIR/sheet.png unless told.
"""
import os
import struct
import sys
import zlib
from multiprocessing import Pool

SHRINK = 4
PER_ROW = 8
GAP = 6
BACKGROUND = (14, 11, 16)


def read_png(path):
    """The picture as rows of RGB bytes: (width, height, rows)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s is no PNG" % path)
    at, idat, header = 8, [], None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        chunk = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", chunk)
        elif kind == b"IDAT":
            idat.append(chunk)
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError("%s: only 8-bit RGB or RGBA pictures without interlacing" % path)
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    previous = bytearray(stride)
    rows = []
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        row = bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(channels, stride):
                row[i] = (row[i] + row[i - channels]) & 255
        elif kind == 2:
            for i in range(stride):
                row[i] = (row[i] + previous[i]) & 255
        elif kind == 3:
            for i in range(stride):
                left = row[i - channels] if i >= channels else 0
                row[i] = (row[i] + ((left + previous[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = row[i - channels] if i >= channels else 0
                b = previous[i]
                c = previous[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        previous = row
        if channels == 4:
            rgb = bytearray(width * 3)
            rgb[0::3], rgb[1::3], rgb[2::3] = row[0::4], row[1::4], row[2::4]
            row = rgb
        rows.append(bytes(row))
    return width, height, rows


def thumbnail(path):
    width, height, rows = read_png(path)
    w, h = width // SHRINK, height // SHRINK
    out = []
    for y in range(h):
        row = rows[y * SHRINK + SHRINK // 2]
        picked = bytearray(w * 3)
        for c in range(3):
            picked[c::3] = row[c + SHRINK // 2 * 3::SHRINK * 3][:w]
        out.append(bytes(picked))
    return w, h, out


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    raw = b"".join(b"\x00" + row for row in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        f.write(chunk(b"IEND", b""))


def main():
    folder = sys.argv[1]
    sheet = sys.argv[2] if len(sys.argv) > 2 else os.path.join(folder, "sheet.png")
    names = sorted(n for n in os.listdir(folder)
                   if n.endswith(".png") and os.path.join(folder, n) != sheet)
    if not names:
        sys.exit("%s holds no pictures" % folder)
    with Pool() as pool:
        thumbs = dict(zip(names, pool.map(thumbnail, [os.path.join(folder, n) for n in names])))
    lines, last = [], None
    for name in names:
        group = name.split("-", 1)[0]
        if group != last or len(lines[-1]) == PER_ROW:
            lines.append([])
        lines[-1].append(thumbs[name])
        last = group
    cell_w = max(t[0] for t in thumbs.values())
    cell_h = max(t[1] for t in thumbs.values())
    width = GAP + PER_ROW * (cell_w + GAP)
    height = GAP + len(lines) * (cell_h + GAP)
    blank = bytes(BACKGROUND) * width
    rows = [bytearray(blank) for _ in range(height)]
    for r, line in enumerate(lines):
        top = GAP + r * (cell_h + GAP)
        for c, (w, h, picture) in enumerate(line):
            left = (GAP + c * (cell_w + GAP)) * 3
            for y in range(h):
                rows[top + y][left:left + w * 3] = picture[y]
    write_png(sheet, width, height, [bytes(r) for r in rows])
    print("Contact sheet: %d pictures in %d rows, %s" % (len(names), len(lines), sheet))


if __name__ == "__main__":
    main()
