// A TrueType font program cut down to the glyphs a document uses, for
// embedding in a PDF file. Glyph numbers stay as they are: glyphs not kept
// are empty, so text drawn with the font's own numbering needs no new map.
#pragma once

#include <QByteArray>
#include <QSet>

class QRawFont;

namespace report {

// The font program of `font` with the outlines of `glyphs`, of the glyphs
// they are composed of and of glyph 0; empty when the font has no TrueType
// outlines (no "glyf" table) or its tables are damaged.
QByteArray truetypeSubset(const QRawFont& font, const QSet<quint32>& glyphs);

} // namespace report
