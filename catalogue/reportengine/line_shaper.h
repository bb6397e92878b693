// SPDX-License-Identifier: GPL-2.0-or-later
// One line of text shaped as the preview lays it out: split into runs of one
// direction (Unicode bidi, the line itself left to right), of one script and
// of one face, each run shaped by HarfBuzz, the runs in visual order.
#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace report {

class FontFace;

struct ShapedGlyph {
    int face = 0;            // as `faceFor` numbers it
    quint32 glyph = 0;
    double x = 0, y = 0;     // in ems from the line's start on its baseline, y up
    double advance = 0;      // in ems
    int from = 0, to = 0;    // the characters (UTF-16 units) of its cluster
    bool rightToLeft = false;
};

struct ShapedLine {
    QList<ShapedGlyph> glyphs;  // in visual order, left to right
    double width = 0;           // in ems
};

// `faceFor(at)` numbers the face that draws the character at `at` (in UTF-16
// units); `face(number)` gives it.
using FaceFor = std::function<int(int at)>;
using FaceOf = std::function<const FontFace&(int face)>;

ShapedLine shapeLine(const QString& text, const FaceFor& faceFor, const FaceOf& face);

} // namespace report
