#!/usr/bin/env python3
"""Draws an autoplay report (the CSV of --autoplay-report) as a PNG: the ledger's balance over game time
above, resident and peak memory below. Plain Python: the PNG is written by hand with zlib.

    tools/plot_soak.py REPORT.csv OUT.png
"""
import csv
import struct
import sys
import zlib

W, H = 1000, 640
MARGIN_L, MARGIN_R, MARGIN_T, GAP = 90, 30, 40, 60
PANEL_H = (H - MARGIN_T - GAP - 50) // 2

# A 5x7 pixel font for the few labels the chart needs.
FONT = {
    "0": "01110100011001110101110011000101110", "1": "00100011000010000100001000010001110",
    "2": "01110100010000100010001000100011111", "3": "11111000100010000010000011000101110",
    "4": "00010001100101010010111110001000010", "5": "11111100001111000001000011000101110",
    "6": "00110010001000011110100011000101110", "7": "11111000010001000100010000100001000",
    "8": "01110100011000101110100011000101110", "9": "01110100011000101111000010001001100",
    ".": "00000000000000000000000000110001100", "-": "00000000000000011111000000000000000",
    " ": "0" * 35, "C": "01110100011000010000100001000101110", "O": "01110100011000110001100011000101110",
    "I": "01110001000010000100001000010001110", "N": "10001100011100110101100111000110001",
    "S": "01111100001000001110000010000111110", "M": "10001110111010110101100011000110001",
    "E": "11111100001000011110100001000011111", "R": "11110100011000111110101001001010001",
    "Y": "10001100011000101010001000010000100", "B": "11110100011000111110100011000111110",
    "H": "10001100011000111111100011000110001", "U": "10001100011000110001100011000101110",
    "A": "01110100011000111111100011000110001", "K": "10001100101010011000101001001010001",
    "P": "11110100011000111110100001000010000", "L": "10000100001000010000100001000011111",
    "G": "01110100011000010111100011000101111", "W": "10001100011000110101101011101110001", "T": "11111001000010000100001000010000100",
}


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    rows = list(csv.DictReader(open(argv[1])))
    if not rows:
        sys.stderr.write("plot_soak.py: %s holds no rows\n" % argv[1])
        return 1
    hours = [int(r["minute"]) / 60.0 for r in rows]
    pixels = bytearray([255] * (W * H * 3))

    def put(x, y, c):
        if 0 <= x < W and 0 <= y < H:
            i = (y * W + x) * 3
            pixels[i:i + 3] = bytes(c)

    def line(x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for k in range(n + 1):
            put(round(x0 + (x1 - x0) * k / n), round(y0 + (y1 - y0) * k / n), c)

    def text(x, y, s, c=(40, 40, 40)):
        for ch in s.upper():
            bits = FONT.get(ch, FONT[" "])
            for j in range(7):
                for i in range(5):
                    if bits[j * 5 + i] == "1":
                        for dy in (0, 1):
                            for dx in (0, 1):
                                put(x + 2 * i + dx, y + 2 * j + dy, c)
            x += 12

    def short(v):
        # At most 7 characters beside the axis: 35.4M, 250K, 26.1.
        if abs(v) >= 1e6:
            return "%.1fM" % (v / 1e6)
        if abs(v) >= 1e4:
            return "%.0fK" % (v / 1e3)
        return ("%.1f" % v)[:7]

    def panel(top, series, title):
        lo = min(min(v) for v, _ in series)
        hi = max(max(v) for v, _ in series)
        if hi == lo:
            hi = lo + 1
        left, right, bottom = MARGIN_L, W - MARGIN_R, top + PANEL_H
        line(left, top, left, bottom, (0, 0, 0))
        line(left, bottom, right, bottom, (0, 0, 0))
        text(left, top - 22, title)
        text(4, top, short(hi))
        text(4, bottom - 14, short(lo))
        span = max(hours[-1] - hours[0], 1e-9)
        for values, colour in series:
            pts = [(left + round((h - hours[0]) / span * (right - left)),
                    bottom - round((v - lo) / (hi - lo) * PANEL_H)) for h, v in zip(hours, values)]
            for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
                line(x0, y0, x1, y1, colour)
            if len(pts) == 1:
                put(pts[0][0], pts[0][1], colour)

    # The balance as the ledger books it (older reports have only the stored balance).
    coins = [float(r.get("ledger_balance") or r["coins"]) for r in rows]
    memory = [float(r["memory_mb"]) for r in rows]
    peak = [float(r["peak_memory_mb"]) for r in rows]
    panel(MARGIN_T, [(coins, (20, 110, 40))], "COINS")
    panel(MARGIN_T + PANEL_H + GAP, [(peak, (200, 120, 40)), (memory, (30, 70, 200))], "MEMORY MB  BLUE NOW  ORANGE PEAK")
    bottom = MARGIN_T + 2 * PANEL_H + GAP
    text(MARGIN_L, bottom + 12, "%.1f" % hours[0])
    text(W - MARGIN_R - 60, bottom + 12, "%.1f" % hours[-1])
    text(W // 2 - 60, bottom + 12, "GAME HOURS")

    raw = b"".join(b"\x00" + bytes(pixels[y * W * 3:(y + 1) * W * 3]) for y in range(H))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    open(argv[2], "wb").write(png)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
