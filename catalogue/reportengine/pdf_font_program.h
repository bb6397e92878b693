// SPDX-License-Identifier: GPL-2.0-or-later
// The PDF objects of one embedded face: the face cut down by HarfBuzz to the
// glyphs drawn (TrueType as FontFile2, CFF as FontFile3) with its descriptor,
// and one or more Type0 fonts over it, whose character codes are the face's
// glyph numbers, each over a CID font with the glyphs' widths and with its own
// map from glyphs to the text they copy out as: a glyph that stands for
// different texts (the missing glyph, a letter drawn from composed and from
// decomposed characters) is drawn from as many fonts.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

namespace report {

class FontFace;
class PdfFile;

struct FontVariant {
    QList<quint32> glyphs;                // drawn with this font, sorted
    QHash<quint32, QString> characters;   // what each of them copies out as (may be nothing)
};

// Writes the objects and returns the Type0 fonts' object numbers, one for
// each variant. `tag` makes the subset's name; `openType` is set when the
// program is a whole OpenType file (CFF2 outlines), which needs PDF 1.6.
QList<int> writeEmbeddedFont(PdfFile& file, const FontFace& face, const QList<FontVariant>& variants, int tag,
                             bool& openType);

} // namespace report
