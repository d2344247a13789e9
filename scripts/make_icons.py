#!/usr/bin/env python3
# Draws lidrano's icon (a ledger page on the main window's green) into lidrano/shell/icons:
#   python3 scripts/make_icons.py lidrano/shell/icons
import zlib, struct, sys

def shade(x, y, n):
    """Colour (r,g,b,a) of point (x,y) in an n-by-n icon, coordinates in pixels."""
    u, v = x / n, y / n
    # rounded square background
    r = 0.18
    def inside_round(u, v, x0, y0, x1, y1, rad):
        cx = min(max(u, x0 + rad), x1 - rad)
        cy = min(max(v, y0 + rad), y1 - rad)
        return (u - cx) ** 2 + (v - cy) ** 2 <= rad * rad and x0 <= u <= x1 and y0 <= v <= y1
    if not inside_round(u, v, 0.02, 0.02, 0.98, 0.98, r):
        return (0, 0, 0, 0)
    col = (0x2E, 0x7D, 0x3A, 255)
    if inside_round(u, v, 0.02 + 1.2 / n, 0.02 + 1.2 / n, 0.98 - 1.2 / n, 0.98 - 1.2 / n, r):
        col = (0x55, 0xB4, 0x62, 255)
    # the page
    if 0.24 <= u <= 0.76 and 0.14 <= v <= 0.86:
        col = (0xFF, 0xFF, 0xFF, 255)
        # red margin line
        if 0.36 <= u <= 0.36 + max(0.035, 1.0 / n):
            col = (0xD0, 0x30, 0x30, 255)
        # ledger lines
        for ly in (0.32, 0.46, 0.60, 0.74):
            if 0.30 <= u <= 0.70 and ly <= v <= ly + max(0.04, 1.0 / n):
                col = (0x00, 0x00, 0x80, 255)
    return col

def render(n, ss=4):
    rows = []
    for y in range(n):
        row = bytearray([0])
        for x in range(n):
            acc = [0, 0, 0, 0]
            for sy in range(ss):
                for sx in range(ss):
                    c = shade(x + (sx + 0.5) / ss, y + (sy + 0.5) / ss, n)
                    a = c[3]
                    acc[0] += c[0] * a; acc[1] += c[1] * a; acc[2] += c[2] * a; acc[3] += a
            a = acc[3] / (ss * ss)
            if acc[3]:
                row += bytes([round(acc[0] / acc[3]), round(acc[1] / acc[3]), round(acc[2] / acc[3]), round(a)])
            else:
                row += bytes([0, 0, 0, 0])
        rows.append(bytes(row))
    raw = b''.join(rows)
    def chunk(t, d):
        return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', n, n, 8, 6, 0, 0, 0)) + \
        chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')

for n in (16, 32, 48, 64, 128):
    open(sys.argv[1] + '/lidrano_%d.png' % n, 'wb').write(render(n))
