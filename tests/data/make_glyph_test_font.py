#!/usr/bin/python3
"""Writes glyph_test.ttf, the small font the glyph test runs against.

Family "Quorvel Glyph Test", TrueType outlines:
  大 山 水 一   real glyphs, cut from LXGW WenKai (fonts-lxgw-wenkai)
  丁            the placeholder shape: a hollow box of two rectangles
  乙            mapped to a glyph without any outline
Everything else (龙 for instance) is left to fallback fonts.

Run: /usr/bin/python3 tests/data/make_glyph_test_font.py  (needs python3-fonttools)
"""
import os
import sys

from fontTools import subset
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

SOURCE = "/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf"
FAMILY = "Quorvel Glyph Test"
REAL = "大山水一"
BOX_CHAR = "丁"
EMPTY_CHAR = "乙"


def rectangle(pen, x0, y0, x1, y1, clockwise):
    points = [(x0, y0), (x0, y1), (x1, y1), (x1, y0)]
    if not clockwise:
        points.reverse()
    pen.moveTo(points[0])
    for p in points[1:]:
        pen.lineTo(p)
    pen.closePath()


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "glyph_test.ttf")
    options = subset.Options()
    options.hinting = False
    options.layout_features = []
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]  # keeps the copyright and licence (OFL)
    options.notdef_outline = True
    font = TTFont(SOURCE)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in REAL])
    subsetter.subset(font)

    glyf = font["glyf"]
    order = list(font.getGlyphOrder())

    box = TTGlyphPen(None)
    rectangle(box, 100, -120, 900, 880, True)
    rectangle(box, 150, -70, 850, 830, False)
    font.setGlyphOrder(order + ["placeholderBox", "emptyGlyph"])
    glyf.glyphOrder = font.getGlyphOrder()
    glyf.glyphs["placeholderBox"] = box.glyph()
    glyf.glyphs["emptyGlyph"] = TTGlyphPen(None).glyph()
    font["hmtx"].metrics["placeholderBox"] = (1000, 100)
    font["hmtx"].metrics["emptyGlyph"] = (1000, 0)
    if "vmtx" in font:
        font["vmtx"].metrics["placeholderBox"] = (1000, 0)
        font["vmtx"].metrics["emptyGlyph"] = (1000, 0)
    for table in font["cmap"].tables:
        if table.isUnicode():
            table.cmap[ord(BOX_CHAR)] = "placeholderBox"
            table.cmap[ord(EMPTY_CHAR)] = "emptyGlyph"

    names = font["name"]
    for record in list(names.names):
        if record.nameID in (1, 4, 16, 17, 18):
            names.removeNames(nameID=record.nameID)
    for platform in ((3, 1, 0x409), (1, 0, 0)):
        names.setName(FAMILY, 1, *platform)
        names.setName(FAMILY, 4, *platform)
        names.setName(FAMILY.replace(" ", ""), 6, *platform)
    font["maxp"].numGlyphs = len(font.getGlyphOrder())
    font.save(out)
    print(out, os.path.getsize(out), "bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
