// SPDX-License-Identifier: GPL-2.0-or-later
// A glyph as a filled PDF path, for faces whose licence forbids embedding.
#pragma once

#include <QByteArray>

namespace report {

class FontFace;

// The path construction operators of `glyph` in font units, y up, without
// a painting operator; empty for a glyph without outline.
QByteArray glyphOutline(const FontFace& face, quint32 glyph);

} // namespace report
