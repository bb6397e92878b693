// The fonts of a PDF document. Every TrueType face a text is drawn in becomes
// one embedded font that keeps the face's glyph numbers; a text becomes runs
// of glyphs with the face's kerning, and characters the face lacks come from
// a face that has them, as on screen. Faces of other kinds (CFF outlines) are
// drawn as the outlines of their glyphs.
#pragma once

#include "font_key.h"

#include <QHash>
#include <QList>
#include <QRawFont>
#include <memory>

namespace report {

class PdfFile;

struct ShapedText {
    struct Run {
        int font = 0;        // as named in the resources: /F<font>; -1: outlines
        double x = 0;        // where the run begins, in ems from the line's start
        QByteArray shown;    // the operand of TJ; for outlines, the glyphs'
                             // paths one after the other in font units
        double unit = 0;     // outlines: one font unit in ems
    };
    QList<Run> runs;
    double width = 0;        // in ems of the font size
};

struct FaceMetrics {
    double ascent = 0;       // in ems, both positive
    double descent = 0;
};

class PdfFonts {
public:
    PdfFonts();
    ~PdfFonts();

    // `text` on one line in `font`. Texts that come again are kept.
    const ShapedText& shape(const QFont& font, const QString& text);

    FaceMetrics metrics(const QFont& font);

    // Writes the fonts that were used and returns their entries for a font
    // resource dictionary.
    QByteArray write(PdfFile& file);

private:
    struct Face;
    struct Placed {
        int face = 0;
        quint32 glyph = 0;
        double x = 0;        // in ems from the line's start
    };

    int primaryFace(const QFont& font);
    int faceOf(const QRawFont& raw);
    std::pair<int, quint32> fallbackGlyph(const QFont& font, char32_t character);
    QList<Placed> placeByLayout(const QFont& font, const QList<char32_t>& characters, double& width);
    QList<Placed> placeByCharacterMap(const QFont& font, const QList<char32_t>& characters, double& width);
    void addRun(ShapedText& shaped, const QList<Placed>& glyphs, const QList<char32_t>& characters,
                qsizetype from, qsizetype to);
    void addOutlines(ShapedText& shaped, const QList<Placed>& glyphs, qsizetype from, qsizetype to);

    QList<std::shared_ptr<Face>> faces_;
    QHash<QString, int> faceByName_;
    QHash<FontKey, int> primaryByFont_;
    QHash<std::pair<int, char32_t>, std::pair<int, quint32>> fallbacks_;
    QHash<std::pair<FontKey, QString>, ShapedText> shaped_;
};

} // namespace report
