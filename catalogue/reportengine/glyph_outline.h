// A glyph as a filled PDF path, for faces whose licence forbids embedding.
#pragma once

#include <QByteArray>

namespace report {

class FontFace;

// The path operators of `glyph` in font units, y up, ending with "f"; empty
// for a glyph without outline.
QByteArray glyphOutline(const FontFace& face, quint32 glyph);

} // namespace report
