#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""make_cff2_font.py IN OUT FAMILY: writes the CFF font IN to OUT with its
outlines in a CFF2 table (redrawn without hints) and the family name FAMILY,
for the PDF output's tests. Needs fontTools (python3-fonttools)."""
import sys

from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.ttLib import TTFont
from fontTools.varLib.cff import convertCFFtoCFF2

source, target, family = sys.argv[1:4]
font = TTFont(source)
glyphs = font.getGlyphSet()
top = font["CFF "].cff.topDictIndex[0]
for name in font.getGlyphOrder():
    # CFF2 charstrings carry no advance width: draw each outline anew.
    pen = T2CharStringPen(None, glyphs, CFF2=True)
    glyphs[name].draw(pen)
    top.CharStrings[name] = pen.getCharString(private=top.Private, globalSubrs=top.GlobalSubrs)
convertCFFtoCFF2(font)
for record in font["name"].names:
    if record.nameID in (1, 4, 16):
        record.string = family
    elif record.nameID == 6:
        record.string = family.replace(" ", "") + "-Regular"
font.save(target)
