#!/usr/bin/env python3
"""Writes the library's 8 x 8 glyph table for code page 437 (gfx/font8x8.h)
as a C++ source file.  Each code's glyph is the one drawn for it in the
ASCII-art file of our own glyphs or, for the codes not drawn there, the
glyph of an 8 x 8 PSF console font (version 1 or 2, gzip-compressed or not)
for the code's Unicode code point, found through the font's Unicode table.

usage: make_font8x8.py FONT.psf[.gz] DRAWN.txt OUT.cpp

Code 0 is blank.  A code found in neither, a font that is not 8 x 8 or has
no Unicode table, or a malformed drawing fails with a one-line message.
"""

import gzip
import re
import struct
import sys
import zlib

# The PC character set as displayed: code -> Unicode code point.  Codes 1-31
# and 127 are the pictures the display adapter shows for the control codes;
# code 0 shows nothing (None: a blank glyph).
CP437 = [
    None, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  # 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  # 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  # 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  # 18
] + list(range(0x20, 0x7F)) + [
    0x2302,  # 7F
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  # 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  # 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  # 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  # 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  # A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  # A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  # B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  # B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  # C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  # C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  # D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  # D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  # E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  # E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  # F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  # F8
]
assert len(CP437) == 256

PSF1_MAGIC = b"\x36\x04"
PSF1_MODE512 = 0x01
PSF1_MODEHASTAB = 0x02
PSF1_SEPARATOR = 0xFFFF
PSF1_STARTSEQ = 0xFFFE
PSF2_MAGIC = b"\x72\xb5\x4a\x86"
PSF2_HAS_UNICODE_TABLE = 0x01
PSF2_SEPARATOR = 0xFF
PSF2_STARTSEQ = 0xFE


class FontError(Exception):
    pass


class Font:
    """A PSF font: its size, its glyphs (one bytes object each, rows top
    first, each row padded to whole bytes) and which glyph each single code
    point is drawn with.  Sequences (a code point with combining marks) are
    left out: a code of the PC character set is one code point."""

    def __init__(self, width, height, glyphs, glyph_of):
        self.width = width
        self.height = height
        self.glyphs = glyphs
        self.glyph_of = glyph_of


def _need(data, end, what):
    if len(data) < end:
        raise FontError(f"truncated font: {what} ends at byte {end}, the file has {len(data)}")


def _psf1(data):
    _need(data, 4, "the header")
    mode, charsize = data[2], data[3]
    count = 512 if mode & PSF1_MODE512 else 256
    start = 4
    _need(data, start + count * charsize, "the glyphs")
    glyphs = [data[start + i * charsize:start + (i + 1) * charsize] for i in range(count)]
    glyph_of = {}
    if mode & PSF1_MODEHASTAB:
        pos = start + count * charsize
        for index in range(count):
            in_sequence = False
            while True:
                _need(data, pos + 2, f"the Unicode entry of glyph {index}")
                (value,) = struct.unpack_from("<H", data, pos)
                pos += 2
                if value == PSF1_SEPARATOR:
                    break
                if value == PSF1_STARTSEQ:
                    in_sequence = True
                elif not in_sequence:
                    glyph_of.setdefault(value, index)
    return Font(8, charsize, glyphs, glyph_of)


def _psf2(data):
    _need(data, 32, "the header")
    _, headersize, flags, count, charsize, height, width = struct.unpack_from("<7I", data, 4)
    if charsize != height * ((width + 7) // 8):
        raise FontError(f"inconsistent font: {charsize} bytes per glyph for {width} x {height}")
    _need(data, headersize + count * charsize, "the glyphs")
    glyphs = [data[headersize + i * charsize:headersize + (i + 1) * charsize] for i in range(count)]
    glyph_of = {}
    if flags & PSF2_HAS_UNICODE_TABLE:
        pos = headersize + count * charsize
        for index in range(count):
            end = data.find(bytes([PSF2_SEPARATOR]), pos)
            if end < 0:
                raise FontError(f"truncated font: the Unicode entry of glyph {index} has no end")
            singles = data[pos:end].split(bytes([PSF2_STARTSEQ]))[0]
            try:
                text = singles.decode("utf-8")
            except UnicodeDecodeError:
                raise FontError(f"damaged font: the Unicode entry of glyph {index} is not UTF-8")
            for ch in text:
                glyph_of.setdefault(ord(ch), index)
            pos = end + 1
    return Font(width, height, glyphs, glyph_of)


def read_psf(data):
    """Parses a PSF font from its bytes (gzip-compressed or not)."""
    if data[:2] == b"\x1f\x8b":
        data = gzip.decompress(data)
    if data[:2] == PSF1_MAGIC:
        return _psf1(data)
    if data[:4] == PSF2_MAGIC:
        return _psf2(data)
    raise FontError("not a PSF font")


GLYPH_HEADER = re.compile(r"([0-9A-F]{2})h U\+([0-9A-F]{4,6})(?: .*)?$")
GLYPH_ROW = re.compile(r"[X.]{8}$")


def read_drawn(text, name="drawn glyphs"):
    """Parses the ASCII-art glyphs: code -> 8 bytes, bit 7 the leftmost cell."""
    drawn = {}
    lines = text.splitlines()
    i = 0
    while i < len(lines):
        line = lines[i].rstrip()
        i += 1
        if not line or line.startswith("#"):
            continue
        header = GLYPH_HEADER.match(line)
        if not header:
            raise FontError(f"{name}:{i}: expected a glyph line \"CODEh U+POINT name\", got {line!r}")
        code, point = int(header.group(1), 16), int(header.group(2), 16)
        if code in drawn:
            raise FontError(f"{name}:{i}: {code:02X}h is drawn twice")
        if CP437[code] != point:
            expected = "nothing (blank)" if CP437[code] is None else f"U+{CP437[code]:04X}"
            raise FontError(f"{name}:{i}: {code:02X}h is U+{point:04X} here but {expected} in code page 437")
        rows = []
        for _ in range(8):
            row = lines[i].rstrip() if i < len(lines) else ""
            i += 1
            if not GLYPH_ROW.match(row):
                raise FontError(f"{name}:{i}: expected a row of 8 cells of X and . for {code:02X}h, got {row!r}")
            rows.append(sum(0x80 >> c for c, cell in enumerate(row) if cell == "X"))
        drawn[code] = bytes(rows)
    return drawn


def cp437_glyphs(font, drawn):
    """The 256 glyphs of the PC character set, 8 bytes each: the drawn ones,
    the rest from an 8 x 8 font with a Unicode table."""
    if (font.width, font.height) != (8, 8):
        raise FontError(f"the font is {font.width} x {font.height}, not 8 x 8")
    if not font.glyph_of:
        raise FontError("the font has no Unicode table")
    table = []
    missing = []
    for code, point in enumerate(CP437):
        if code in drawn:
            table.append(drawn[code])
        elif point is None:
            table.append(bytes(8))
        elif point in font.glyph_of:
            table.append(bytes(font.glyphs[font.glyph_of[point]]))
        else:
            missing.append(f"{code:02X}h (U+{point:04X})")
            table.append(bytes(8))
    if missing:
        raise FontError("neither the font nor the drawn glyphs have " + ", ".join(missing))
    return table


def cpp_source(table, drawn, font_name, drawn_name):
    lines = [
        f"// The 8 x 8 glyphs of code page 437, generated by tools/font/make_font8x8.py",
        f"// from {font_name} and the glyphs drawn in {drawn_name}.  Do not edit.",
        '#include "gfx/font8x8.h"',
        "",
        "const uint8_t font8x8[256][8] = {",
    ]
    for code, glyph in enumerate(table):
        rows = ", ".join(f"0x{b:02X}" for b in glyph)
        point = CP437[code]
        note = f"{code:02X}h" + (f" U+{point:04X}" if point is not None else "") + (" drawn" if code in drawn else "")
        lines.append(f"    {{{rows}}},  // {note}")
    lines.append("};")
    lines += [
        "",
        "// Each glyph's inked rows, from its first row with a pixel set to its last:",
        "// the first in the low nibble, how many in the high one (0 for a blank).",
        "const uint8_t font8x8_inked[256] = {",
    ]
    inked = [inked_rows(glyph) for glyph in table]
    for start in range(0, 256, 16):
        lines.append("    " + ", ".join(f"0x{b:02X}" for b in inked[start:start + 16]) + ",")
    lines.append("};")
    return "\n".join(lines) + "\n"


def inked_rows(glyph):
    """The first row with a pixel set | the rows from it to the last such << 4."""
    rows = [i for i, b in enumerate(glyph) if b]
    return rows[0] | (rows[-1] - rows[0] + 1) << 4 if rows else 0


def main(argv):
    if len(argv) != 4:
        print("usage: make_font8x8.py FONT.psf[.gz] DRAWN.txt OUT.cpp", file=sys.stderr)
        return 2
    font_path, drawn_path, out_path = argv[1:]
    try:
        with open(font_path, "rb") as f:
            font = read_psf(f.read())
    except (OSError, EOFError, zlib.error, FontError) as e:
        print(f"make_font8x8: {font_path}: {e}", file=sys.stderr)
        return 1
    try:
        with open(drawn_path, encoding="utf-8") as f:
            drawn = read_drawn(f.read(), drawn_path.rsplit("/", 1)[-1])
        table = cp437_glyphs(font, drawn)
    except (OSError, FontError) as e:
        print(f"make_font8x8: {e}", file=sys.stderr)
        return 1
    with open(out_path, "w") as f:
        f.write(cpp_source(table, drawn, font_path.rsplit("/", 1)[-1], drawn_path.rsplit("/", 1)[-1]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
