// SPDX-License-Identifier: GPL-2.0-or-later
// The fonts of a PDF document. Every face a text is drawn in is embedded once,
// keeping its glyph numbers; a text becomes runs of glyphs shaped by HarfBuzz
// as the preview shows them, with characters the face lacks taken from the
// face Qt falls back on, drawn in reading order (right-to-left runs too), so
// that readers that go by the glyphs' maps copy out the typed text; where
// several glyphs draw one cluster of characters, the run also carries its
// ActualText. A face whose licence forbids embedding is drawn as the outlines
// of its glyphs, which is said on standard error.
#pragma once

#include "font_key.h"

#include <QHash>
#include <QList>
#include <QRawFont>
#include <QStringList>
#include <memory>
#include <vector>

namespace report {

class FontFace;
class PdfFile;
struct ShapedLine;

struct ShapedText {
    struct Run {
        int font = 0;        // as named in the resources: /F<font>; -1: outlines
        double x = 0, y = 0; // where the run begins, in ems from the line's start, y up
        QByteArray shown;    // the operand of TJ; for outlines, the glyphs'
                             // paths one after the other in font units
        double unit = 0;     // outlines: one font unit in ems
        double bolder = 0;   // synthetic bold: outlines widened by this many ems
        int span = -1;       // the ActualText the run is part of; runs of one span follow each other
    };
    QList<Run> runs;
    QStringList actualTexts;
    double width = 0;        // in ems of the font size
    // Of the faces drawing the line (as Qt measures a line), in ems, both positive.
    double ascent = 0, descent = 0;
};

class PdfFonts {
public:
    PdfFonts();
    ~PdfFonts();

    // `text` on one line in `font`. Texts that come again are kept.
    const ShapedText& shape(const QFont& font, const QString& text);

    // Writes the fonts that were used and returns their entries for a font
    // resource dictionary.
    QByteArray write(PdfFile& file);

    // A font program was embedded as a whole OpenType file (PDF 1.6).
    bool wroteOpenType() const { return openType_; }

private:
    struct Face;

    int primaryFace(const QFont& font);
    int faceOf(const QRawFont& raw);
    QList<int> facesAsQtDraws(const QFont& font, const QString& line, ShapedText& shaped);
    int fontFor(int face, quint32 glyph, QStringView text);
    void addRuns(ShapedText& shaped, const ShapedLine& line, const QString& text, const QFont& font);

    std::vector<std::unique_ptr<Face>> faces_;
    int fonts_ = 0;  // resource numbers given to the faces' variants
    QHash<QString, int> faceByName_;
    QHash<FontKey, int> primaryByFont_;
    QHash<std::pair<FontKey, QString>, ShapedText> shaped_;
    bool openType_ = false;
};

} // namespace report
