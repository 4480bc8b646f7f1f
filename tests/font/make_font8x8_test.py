#!/usr/bin/env python3
"""Tests of tools/font/make_font8x8.py: its code page 437 table against
Python's cp437 codec, and the glyph table it assembles from small PSF 1 and
PSF 2 fonts and drawings made here, with the errors it reports."""

import contextlib
import gzip
import io
import os
import struct
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "font"))
import make_font8x8 as mf  # noqa: E402

# Glyph i of the fixture fonts draws code 255 - i, so a table taken by glyph
# position instead of by code point comes out reversed.
POINTS = [(255 - i, mf.CP437[255 - i]) for i in range(256)]


def glyph_for(code):
    return bytes([code, code ^ 0xFF, 1, 2, 3, 4, 5, 0x80 | code])


def psf1(points=POINTS, height=8, table=True, extra=None):
    """A 256-glyph PSF 1 font; extra: glyph index -> more table entries."""
    header = bytes([0x36, 0x04, 0x02 if table else 0x00, height])
    glyphs = b"".join((glyph_for(code) + bytes(height))[:height] for code, _ in points)
    entries = b""
    for i, (_, point) in enumerate(points):
        values = ([point] if point is not None else []) + (extra or {}).get(i, [])
        entries += b"".join(struct.pack("<H", v) for v in values) + b"\xff\xff"
    return header + glyphs + (entries if table else b"")


def psf2(points=POINTS, extra=b""):
    glyphs = b"".join(glyph_for(code) for code, _ in points)
    entries = b""
    for i, (_, point) in enumerate(points):
        text = chr(point).encode() if point is not None else b""
        entries += text + (extra if i == 0 else b"") + b"\xff"
    header = b"\x72\xb5\x4a\x86" + struct.pack("<7I", 0, 32, 1, len(points), 8, 8, 8)
    return header + glyphs + entries


def drawing(code, point, rows):
    return f"{code:02X}h U+{point:04X} test glyph\n" + "\n".join(rows) + "\n"


class CodePage437(unittest.TestCase):
    def test_upper_half_is_the_codec_s_and_lower_half_ascii_with_pictures(self):
        self.assertEqual(len(mf.CP437), 256)
        for code in range(0x80, 0x100):
            self.assertEqual(mf.CP437[code], ord(bytes([code]).decode("cp437")), hex(code))
        for code in range(0x20, 0x7F):
            self.assertEqual(mf.CP437[code], code)
        self.assertIsNone(mf.CP437[0])
        pictures = mf.CP437[1:0x20] + [mf.CP437[0x7F]]
        self.assertTrue(all(p >= 0xA0 for p in pictures), [hex(p) for p in pictures if p < 0xA0])
        self.assertEqual(len(set(mf.CP437[1:])), 255, "two codes share a code point")


class Assembly(unittest.TestCase):
    def expect_by_code_point(self, font):
        table = mf.cp437_glyphs(font, {})
        self.assertEqual(table[0], bytes(8))
        for code in range(1, 256):
            self.assertEqual(table[code], glyph_for(code), hex(code))

    def test_each_code_takes_the_glyph_of_its_code_point(self):
        fonts = {
            "psf1": psf1(),
            "psf2": psf2(),
            "gzip psf1": gzip.compress(psf1()),
            "gzip psf2": gzip.compress(psf2()),
        }
        for name, data in fonts.items():
            with self.subTest(name):
                self.expect_by_code_point(mf.read_psf(data))

    def test_sequences_do_not_stand_for_their_first_code_point(self):
        # Glyph 0 (code FFh) also lists the sequence A + combining acute; the
        # glyph of A stays the one listed for A alone.
        a = 255 - 0x41
        one = mf.read_psf(psf1(extra={0: [0xFFFE, 0x41, 0x301]}))
        two = mf.read_psf(psf2(extra=b"\xfeA\xcc\x81"))
        for font in (one, two):
            self.assertEqual(font.glyph_of[0x41], a)
            self.assertEqual(font.glyph_of[0xA0], 0)

    def test_a_code_point_listed_twice_keeps_its_first_glyph(self):
        # The last glyph (the fixture's code 00h) lists U+263A as well: code
        # 01h keeps glyph 254.
        font = mf.read_psf(psf1(extra={255: [0x263A]}))
        self.assertEqual(mf.cp437_glyphs(font, {})[1], glyph_for(1))

    def test_drawn_glyphs_take_the_place_of_the_font_s(self):
        rows = ["X.......", ".X......", "..X.....", "...X....", "....X...", ".....X..", "......X.", "XXXXXXXX"]
        drawn = mf.read_drawn("# a comment\n\n" + drawing(0x10, 0x25BA, rows))
        self.assertEqual(drawn, {0x10: bytes([0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0xFF])})
        table = mf.cp437_glyphs(mf.read_psf(psf1()), drawn)
        self.assertEqual(table[0x10], drawn[0x10])
        self.assertEqual(table[0x11], glyph_for(0x11))

    def test_drawn_glyphs_fill_in_what_the_font_lacks(self):
        points = [(code, None if code in (0x10, 0xE0) else point) for code, point in POINTS]
        font = mf.read_psf(psf1(points))
        with self.assertRaises(mf.FontError) as e:
            mf.cp437_glyphs(font, {})
        self.assertIn("10h (U+25BA), E0h (U+03B1)", str(e.exception))
        drawn = {0x10: bytes(8), 0xE0: bytes([1] * 8)}
        self.assertEqual(mf.cp437_glyphs(font, drawn)[0xE0], bytes([1] * 8))

    def test_the_output_lists_every_code_in_order(self):
        table = mf.cp437_glyphs(mf.read_psf(psf1()), {})
        source = mf.cpp_source(table, {0x10}, "F.psf", "D.txt")
        rows = [line for line in source.splitlines() if line.startswith("    {")]
        self.assertEqual(len(rows), 256)
        self.assertEqual(rows[0x41], "    {0x41, 0xBE, 0x01, 0x02, 0x03, 0x04, 0x05, 0xC1},  // 41h U+0041")
        self.assertTrue(rows[0x10].endswith("// 10h U+25BA drawn"))

    def test_the_inked_rows_skip_blank_rows_at_either_end_only(self):
        cases = [  # glyph, first inked row | inked rows << 4
            (bytes(8), 0x00),
            (bytes([0xFF] * 8), 0x80),
            (bytes([0, 0, 0x18, 0, 0x18, 0, 0, 0]), 0x32),
            (bytes([0, 0, 0, 0, 0, 0, 0, 0x01]), 0x17),
            (bytes([0x80, 0, 0, 0, 0, 0, 0, 0]), 0x10),
        ]
        for glyph, inked in cases:
            self.assertEqual(mf.inked_rows(glyph), inked, glyph)
        table = [bytes(8)] * 256
        table[0x41] = bytes([0, 0x3C, 0x42, 0x42, 0x7E, 0x42, 0x42, 0])
        source = mf.cpp_source(table, set(), "F.psf", "D.txt")
        inked = source.split("font8x8_inked[256] = {")[1].split("};")[0]
        values = [int(v, 16) for v in inked.replace(",", " ").split()]
        self.assertEqual(len(values), 256)
        self.assertEqual(values[0x41], 0x61)
        self.assertEqual(values[0x42], 0)


class Errors(unittest.TestCase):
    def expect_error(self, text, call, *args):
        with self.assertRaises(mf.FontError) as e:
            call(*args)
        self.assertIn(text, str(e.exception))

    def test_fonts_that_cannot_give_the_table_are_refused(self):
        self.expect_error("not a PSF font", mf.read_psf, b"hello, world")
        self.expect_error("truncated font", mf.read_psf, psf1()[:1000])
        self.expect_error("truncated font", mf.read_psf, psf1()[:-3])
        self.expect_error("truncated font", mf.read_psf, psf2()[:-1])
        self.expect_error("not 8 x 8", mf.cp437_glyphs, mf.read_psf(psf1(height=16)), {})
        self.expect_error("no Unicode table", mf.cp437_glyphs, mf.read_psf(psf1(table=False)), {})

    def test_malformed_drawings_are_refused_with_their_line(self):
        good = ["........"] * 8
        cases = {
            "wrong code point": (drawing(0x10, 0x25B6, good), "t:1: 10h is U+25B6 here but U+25BA"),
            "code 0": (drawing(0x00, 0x0020, good), "t:1: 00h is U+0020 here but nothing (blank)"),
            "short row": (drawing(0x10, 0x25BA, good[:3] + ["XXX"] + good[4:]), "t:5: expected a row"),
            "other cells": (drawing(0x10, 0x25BA, good[:7] + ["#......."]), "t:9: expected a row"),
            "too few rows": (drawing(0x10, 0x25BA, good[:7]), "t:9: expected a row"),
            "twice": (drawing(0x10, 0x25BA, good) * 2, "t:10: 10h is drawn twice"),
            "no header": ("XXXXXXXX\n", "t:1: expected a glyph line"),
        }
        for name, (text, message) in cases.items():
            with self.subTest(name):
                self.expect_error(message, mf.read_drawn, text, "t")

    def test_the_program_reports_a_missing_font_in_one_line(self):
        with tempfile.TemporaryDirectory() as d:
            out = os.path.join(d, "font8x8.cpp")
            err = io.StringIO()
            with contextlib.redirect_stderr(err):
                status = mf.main(["make_font8x8.py", os.path.join(d, "none.psf.gz"), os.devnull, out])
            self.assertEqual(status, 1)
            self.assertRegex(err.getvalue(), r"^make_font8x8: .*none\.psf\.gz: .*\n$")
            self.assertFalse(os.path.exists(out))


if __name__ == "__main__":
    unittest.main()
