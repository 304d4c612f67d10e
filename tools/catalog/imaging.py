"""Tiny raster canvas with PNG and BMP writers (standard library only).

The catalogue's pictures are schematic: filled rectangles, lines and arrows
on a white or magenta ground. Output bytes depend only on the drawing calls.
"""

import struct
import zlib

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
MAGENTA = (255, 0, 255)   # the program's transparent colour for PNG images
GREY = (150, 150, 150)
DARK = (60, 60, 70)
STEEL = (185, 190, 198)
COPPER = (196, 110, 50)
BLUE = (40, 90, 170)
RED = (200, 40, 40)
GREEN = (40, 140, 70)
YELLOW = (235, 190, 40)


class Canvas:
    def __init__(self, width, height, ground=WHITE):
        self.width = width
        self.height = height
        self.px = [list(ground) * width for _ in range(height)]

    def set(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            row = self.px[y]
            row[3 * x:3 * x + 3] = colour

    def rect(self, x0, y0, x1, y1, colour):
        """Filled rectangle, corners inclusive."""
        x0, x1 = sorted((int(round(x0)), int(round(x1))))
        y0, y1 = sorted((int(round(y0)), int(round(y1))))
        x0 = max(x0, 0)
        x1 = min(x1, self.width - 1)
        for y in range(max(y0, 0), min(y1, self.height - 1) + 1):
            row = self.px[y]
            row[3 * x0:3 * x1 + 3] = list(colour) * (x1 - x0 + 1)

    def frame(self, x0, y0, x1, y1, colour, width=1):
        for i in range(width):
            self.rect(x0 + i, y0 + i, x1 - i, y0 + i, colour)
            self.rect(x0 + i, y1 - i, x1 - i, y1 - i, colour)
            self.rect(x0 + i, y0 + i, x0 + i, y1 - i, colour)
            self.rect(x1 - i, y0 + i, x1 - i, y1 - i, colour)

    def line(self, x0, y0, x1, y1, colour):
        x0, y0, x1, y1 = (int(round(v)) for v in (x0, y0, x1, y1))
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx = 1 if x0 < x1 else -1
        sy = 1 if y0 < y1 else -1
        err = dx + dy
        while True:
            self.set(x0, y0, colour)
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def arrow(self, x0, y, x1, colour, thickness=3, head=8):
        """Horizontal arrow from x0 to x1 (the head sits at x1)."""
        sign = 1 if x1 > x0 else -1
        self.rect(x0, y - thickness // 2, x1 - sign * head, y + thickness // 2, colour)
        for i in range(head + 1):
            half = head - i
            x = x1 - sign * (head - i)
            self.rect(x, y - half, x, y + half, colour)

    def png(self):
        raw = bytearray()
        for row in self.px:
            raw.append(0)
            raw += bytes(row)
        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
        ihdr = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr)
                + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))

    def bmp(self):
        """Uncompressed 24-bit bottom-up bitmap file."""
        stride = (self.width * 3 + 3) & ~3
        pixels = bytearray()
        for row in reversed(self.px):
            line = bytearray()
            for x in range(self.width):
                r, g, b = row[3 * x:3 * x + 3]
                line += bytes((b, g, r))
            line += b"\0" * (stride - len(line))
            pixels += line
        header_size = 14 + 40
        file_header = struct.pack("<2sIHHI", b"BM", header_size + len(pixels), 0, 0, header_size)
        info = struct.pack("<IiiHHIIiiII", 40, self.width, self.height, 1, 24, 0,
                           len(pixels), 2835, 2835, 0, 0)
        return file_header + info + bytes(pixels)
