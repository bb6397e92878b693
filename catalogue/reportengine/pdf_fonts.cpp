#include "pdf_fonts.h"

#include "pdf_file.h"
#include "sfnt_read.h"
#include "truetype_subset.h"

#include <QGlyphRun>
#include <QPainterPath>
#include <QSet>
#include <QTextLayout>
#include <algorithm>
#include <cctype>
#include <cmath>

namespace report {

namespace {

// Enough for every text that repeats on a page.
constexpr int kKeptTexts = 1024;

// Texts Qt shapes have an em this many pixels high (positions in 1/64 pixel):
// design metrics, no hinting.
constexpr int kShapingPixels = 64;

// Letter spacing keeps Qt from joining letters into ligatures, which would
// leave no glyph of its own for each character; this much moves a letter by
// under a hundred-thousandth of an em, and is taken off again.
constexpr double kUnjoiningSpacing = 1.0 / 64;

// Advance widths from "hmtx" and pair kerning from "kern" (format 0, as
// QRawFont applies it), read once: asking the font engine for design metrics
// loads every glyph's outline.
struct HorizontalMetrics {
    QList<quint16> advances;
    QHash<quint32, qint16> kerning;  // by left glyph << 16 | right glyph

    explicit HorizontalMetrics(const QRawFont& raw)
    {
        const QByteArray hhea = raw.fontTable("hhea"), hmtx = raw.fontTable("hmtx");
        const int count = std::min<qsizetype>(sfntU16(hhea, 34), hmtx.size() / 4);
        for (int i = 0; i < count; ++i)
            advances << sfntU16(hmtx, i * 4);
        const QByteArray kern = raw.fontTable("kern");
        qsizetype at = 4;
        for (int table = 0, tables = sfntU16(kern, 2); sfntU16(kern, 0) == 0 && table < tables; ++table) {
            const int length = sfntU16(kern, at + 2), coverage = sfntU16(kern, at + 4);
            if ((coverage & 0xfff7) == 0x0001)
                for (int pair = 0, pairs = sfntU16(kern, at + 6); pair < pairs; ++pair) {
                    const qsizetype p = at + 14 + qsizetype(pair) * 6;
                    kerning.insert(quint32(sfntU16(kern, p)) << 16 | sfntU16(kern, p + 2), qint16(sfntU16(kern, p + 4)));
                }
            if (length < 6)
                break;
            at += length;
        }
    }

    quint16 advance(quint32 glyph) const
    {
        return glyph < quint32(advances.size()) ? advances[glyph] : advances.value(advances.size() - 1);
    }

    qint16 kerned(quint32 left, quint32 right) const { return kerning.value(left << 16 | right); }
};

// The face's PostScript name from its "name" table, else one made of its
// family and style.
QByteArray postScriptName(const QRawFont& raw)
{
    const QByteArray names = raw.fontTable("name");
    const int count = sfntU16(names, 2);
    const int strings = sfntU16(names, 4);
    QByteArray name;
    for (int i = 0; i < count && name.isEmpty(); ++i) {
        const qsizetype record = 6 + qsizetype(i) * 12;
        const int platform = sfntU16(names, record);
        const QByteArray text = names.mid(strings + sfntU16(names, record + 10), sfntU16(names, record + 8));
        if (sfntU16(names, record + 6) != 6)
            continue;
        if (platform == 1)
            name = text;
        else if (platform == 3 || platform == 0)
            for (qsizetype at = 1; at < text.size(); at += 2)
                name.append(text[at]);
    }
    if (name.isEmpty())
        name = (raw.familyName() + QLatin1Char('-') + raw.styleName()).toLatin1();
    QByteArray clean;
    for (char c : name)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '-')
            clean.append(c);
    return clean.isEmpty() ? QByteArray("Font") : clean;
}

void appendHex16(QByteArray& out, quint32 value)
{
    static constexpr char digits[] = "0123456789abcdef";
    const char hex[4] = {digits[value >> 12 & 15], digits[value >> 8 & 15], digits[value >> 4 & 15], digits[value & 15]};
    out.append(hex, 4);
}

QByteArray hex16(quint32 value)
{
    QByteArray hex;
    appendHex16(hex, value);
    return hex;
}

QByteArray utf16Hex(char32_t character)
{
    const QString text = QString::fromUcs4(&character, 1);
    QByteArray hex;
    for (QChar c : text)
        hex += hex16(c.unicode());
    return hex;
}

QByteArray toUnicodeMap(const QHash<quint32, char32_t>& characters)
{
    QList<quint32> glyphs = characters.keys();
    std::sort(glyphs.begin(), glyphs.end());
    QByteArray map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    for (qsizetype from = 0; from < glyphs.size(); from += 100) {
        const qsizetype count = std::min<qsizetype>(100, glyphs.size() - from);
        map += QByteArray::number(count) + " beginbfchar\n";
        for (qsizetype i = from; i < from + count; ++i)
            map += '<' + hex16(glyphs[i]) + "> <" + utf16Hex(characters[glyphs[i]]) + ">\n";
        map += "endbfchar\n";
    }
    return map + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

// The W array of a CID font: runs of consecutive glyphs with their widths.
QByteArray widthArray(const HorizontalMetrics& metrics, double unitsPerEm, QList<quint32> glyphs)
{
    std::sort(glyphs.begin(), glyphs.end());
    QByteArray array = "[";
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        if (i == 0 || glyphs[i] != glyphs[i - 1] + 1)
            array += (i ? "] " : "") + QByteArray::number(glyphs[i]) + " [";
        else
            array += ' ';
        array += pdfNumber(metrics.advance(glyphs[i]) * 1000 / unitsPerEm);
    }
    return array + (glyphs.isEmpty() ? "]" : "]]");
}

// Six capitals that tell this subset from others of the face.
QByteArray subsetTag(int face, const QList<quint32>& glyphs)
{
    size_t hash = size_t(face) * 2654435761u;
    for (quint32 glyph : glyphs)
        hash = hash * 31 + glyph;
    QByteArray tag;
    for (int i = 0; i < 6; ++i, hash /= 26)
        tag.append(char('A' + hash % 26));
    return tag;
}

} // namespace

struct PdfFonts::Face {
    QRawFont design;           // at one pixel per font unit
    double unitsPerEm = 1000;
    HorizontalMetrics metrics;
    bool embedded = true;      // else drawn as outlines
    bool kernedByLayout = false;  // kerning in "GPOS" only, applied by Qt's shaping
    QHash<quint32, char32_t> characters;  // of every glyph used, when embedded
    QHash<quint32, QByteArray> outlines;  // of glyphs drawn as outlines
};

PdfFonts::PdfFonts() = default;
PdfFonts::~PdfFonts() = default;

int PdfFonts::faceOf(const QRawFont& raw)
{
    const QString name = raw.familyName() + QLatin1Char('\n') + raw.styleName();
    if (const auto found = faceByName_.constFind(name); found != faceByName_.constEnd())
        return *found;
    QRawFont design = raw;
    const double unitsPerEm = raw.unitsPerEm() > 0 ? raw.unitsPerEm() : 1000;
    design.setPixelSize(unitsPerEm);
    const bool trueType = !raw.fontTable("glyf").isEmpty() && !raw.fontTable("loca").isEmpty();
    HorizontalMetrics metrics(raw);
    const bool gposOnly = metrics.kerning.isEmpty() && !raw.fontTable("GPOS").isEmpty();
    auto face = std::make_shared<Face>(Face{design, unitsPerEm, std::move(metrics), trueType, gposOnly, {}, {}});
    faces_.append(face);
    return *faceByName_.insert(name, int(faces_.size()) - 1);
}

int PdfFonts::primaryFace(const QFont& font)
{
    const FontKey key(font);
    if (const auto found = primaryByFont_.constFind(key); found != primaryByFont_.constEnd())
        return *found;
    return *primaryByFont_.insert(key, faceOf(QRawFont::fromFont(font)));
}

std::pair<int, quint32> PdfFonts::fallbackGlyph(const QFont& font, char32_t character)
{
    const auto key = std::make_pair(primaryFace(font), character);
    if (const auto found = fallbacks_.constFind(key); found != fallbacks_.constEnd())
        return *found;
    std::pair<int, quint32> glyph{key.first, 0};
    QTextLayout layout(QString::fromUcs4(&character, 1), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns())
        if (!run.glyphIndexes().isEmpty() && run.glyphIndexes().first() != 0) {
            glyph = {faceOf(run.rawFont()), run.glyphIndexes().first()};
            break;
        }
    return *fallbacks_.insert(key, glyph);
}

FaceMetrics PdfFonts::metrics(const QFont& font)
{
    const Face& face = *faces_[primaryFace(font)];
    return {face.design.ascent() / face.unitsPerEm, face.design.descent() / face.unitsPerEm};
}

// One glyph per character in reading order, placed by Qt's own shaping:
// kerning of every kind and the faces Qt falls back on, as on screen. Empty
// where that order cannot be had (right-to-left text, letters Qt composes).
QList<PdfFonts::Placed> PdfFonts::placeByLayout(const QFont& font, const QList<char32_t>& characters,
                                                 double& width)
{
    for (char32_t c : characters)
        if (const auto d = QChar::direction(c); d == QChar::DirR || d == QChar::DirAL)
            return {};
    QFont shaping(font);
    shaping.setPixelSize(kShapingPixels);
    shaping.setHintingPreference(QFont::PreferNoHinting);
    shaping.setLetterSpacing(QFont::AbsoluteSpacing, kUnjoiningSpacing);
    QTextLayout layout(QString::fromUcs4(characters.constData(), characters.size()), shaping);
    QTextOption option;
    option.setUseDesignMetrics(true);
    option.setTextDirection(Qt::LeftToRight);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(0x01000000);
    layout.endLayout();

    QList<Placed> placed;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const int face = faceOf(run.rawFont());
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
            placed.append({face, glyphs[i], positions[i].x()});
    }
    if (placed.size() != characters.size())
        return {};
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.x < b.x; });
    for (qsizetype i = 0; i < placed.size(); ++i)
        placed[i].x = (placed[i].x - i * kUnjoiningSpacing) / kShapingPixels;
    width = (line.horizontalAdvance() - characters.size() * kUnjoiningSpacing) / kShapingPixels;
    return placed;
}

// Each character's glyph from the font's character map, or from a face Qt
// falls back on, advanced by the face's widths and pair kerning.
QList<PdfFonts::Placed> PdfFonts::placeByCharacterMap(const QFont& font, const QList<char32_t>& characters,
                                                       double& width)
{
    const int primary = primaryFace(font);
    const QList<quint32> found =
        faces_[primary]->design.glyphIndexesForString(QString::fromUcs4(characters.constData(), characters.size()));
    QList<Placed> placed;
    double x = 0;
    for (qsizetype i = 0; i < characters.size(); ++i) {
        std::pair<int, quint32> glyph{primary, found.size() == characters.size() ? found[i] : 0};
        if (glyph.second == 0)
            glyph = fallbackGlyph(font, characters[i]);
        const Face& face = *faces_[glyph.first];
        if (!placed.isEmpty() && placed.last().face == glyph.first)
            x += face.metrics.kerned(placed.last().glyph, glyph.second) / face.unitsPerEm;
        placed.append({glyph.first, glyph.second, x});
        x += face.metrics.advance(glyph.second) / face.unitsPerEm;
    }
    width = x;
    return placed;
}

// Glyphs `from` to `to` (excluded) of one embedded face: one TJ operand, the
// glyphs set apart where they are not where their widths would put them.
void PdfFonts::addRun(ShapedText& shaped, const QList<Placed>& glyphs, const QList<char32_t>& characters,
                      qsizetype from, qsizetype to)
{
    Face& face = *faces_[glyphs[from].face];
    ShapedText::Run run{glyphs[from].face, glyphs[from].x, "[<"};
    for (qsizetype i = from; i < to; ++i) {
        appendHex16(run.shown, glyphs[i].glyph);
        face.characters.insert(glyphs[i].glyph, characters[i]);  // the first character drawn wins
        if (i + 1 < to) {
            // TJ moves the next glyph left by its number in thousandths of an em.
            const double width = face.metrics.advance(glyphs[i].glyph) / face.unitsPerEm;
            const double apart = (width - (glyphs[i + 1].x - glyphs[i].x)) * 1000;
            if (std::abs(apart) >= 0.5)
                run.shown += "> " + pdfNumber(apart) + " <";
        }
    }
    run.shown += ">]";
    shaped.runs.append(std::move(run));
}

// Glyphs of a face drawn as outlines: each glyph's path filled, then the
// origin moved on to the next glyph.
void PdfFonts::addOutlines(ShapedText& shaped, const QList<Placed>& glyphs, qsizetype from, qsizetype to)
{
    Face& face = *faces_[glyphs[from].face];
    ShapedText::Run run{-1, glyphs[from].x, {}, 1 / face.unitsPerEm};
    for (qsizetype i = from; i < to; ++i) {
        auto outline = face.outlines.find(glyphs[i].glyph);
        if (outline == face.outlines.end()) {
            const QPainterPath path = face.design.pathForGlyph(glyphs[i].glyph);
            QByteArray ops;
            for (int e = 0; e < path.elementCount(); ++e) {
                const QPainterPath::Element& element = path.elementAt(e);
                appendNumber(ops, element.x);
                appendNumber(ops, element.y);
                if (element.type == QPainterPath::MoveToElement)
                    ops += "m\n";
                else if (element.type == QPainterPath::LineToElement)
                    ops += "l\n";
                else if (element.type == QPainterPath::CurveToDataElement
                         && (e + 1 == path.elementCount()
                             || path.elementAt(e + 1).type != QPainterPath::CurveToDataElement))
                    ops += "c\n";
            }
            outline = face.outlines.insert(glyphs[i].glyph, ops.isEmpty() ? ops : ops + "f\n");
        }
        run.shown += *outline;
        if (i + 1 < to) {
            run.shown += "1 0 0 1 ";
            appendNumber(run.shown, (glyphs[i + 1].x - glyphs[i].x) * face.unitsPerEm);
            run.shown += "0 cm\n";
        }
    }
    shaped.runs.append(std::move(run));
}

const ShapedText& PdfFonts::shape(const QFont& font, const QString& text)
{
    auto key = std::make_pair(FontKey(font), text);
    if (const auto found = shaped_.constFind(key); found != shaped_.constEnd())
        return *found;
    if (shaped_.size() >= kKeptTexts)
        shaped_.clear();

    QList<char32_t> characters;
    for (char32_t c : text.toUcs4())
        if (c == '\t')
            characters.append(' ');
        else if (c >= 0x20 && (c < 0x7f || c >= 0xa0))
            characters.append(c);
    // The character map and "kern" give what Qt's shaping gives for such faces
    // (measured on DejaVu Sans), at a fraction of its cost.
    ShapedText shaped;
    QList<Placed> placed;
    if (faces_[primaryFace(font)]->kernedByLayout)
        placed = placeByLayout(font, characters, shaped.width);
    if (placed.isEmpty())
        placed = placeByCharacterMap(font, characters, shaped.width);
    for (qsizetype from = 0, to = 0; from < placed.size(); from = to) {
        while (to < placed.size() && placed[to].face == placed[from].face)
            ++to;
        if (faces_[placed[from].face]->embedded)
            addRun(shaped, placed, characters, from, to);
        else
            addOutlines(shaped, placed, from, to);
    }
    return *shaped_.insert(std::move(key), std::move(shaped));
}

QByteArray PdfFonts::write(PdfFile& file)
{
    QByteArray resources;
    for (qsizetype index = 0; index < faces_.size(); ++index) {
        const Face& face = *faces_[index];
        if (face.characters.isEmpty())
            continue;
        const QList<quint32> glyphs = face.characters.keys();
        const double scale = 1000 / face.unitsPerEm;
        const QByteArray name = '/' + subsetTag(int(index), glyphs) + '+' + postScriptName(face.design);
        const QByteArray head = face.design.fontTable("head");
        const QByteArray post = face.design.fontTable("post");
        const double italicAngle = qint32(quint32(sfntU16(post, 4)) << 16 | sfntU16(post, 6)) / 65536.0;
        const auto designUnit = [&](qsizetype at) { return pdfNumber(qint16(sfntU16(head, at)) * scale); };

        const QByteArray subset = truetypeSubset(face.design, QSet<quint32>(glyphs.begin(), glyphs.end()));
        const int type0 = file.reserve(), cidFont = file.reserve(), descriptor = file.reserve(),
                  toUnicode = file.reserve(), program = subset.isEmpty() ? 0 : file.reserve();
        file.writeObject(type0, "<< /Type /Font /Subtype /Type0 /BaseFont " + name
                                    + " /Encoding /Identity-H /DescendantFonts [" + QByteArray::number(cidFont)
                                    + " 0 R] /ToUnicode " + QByteArray::number(toUnicode) + " 0 R >>");
        file.writeObject(cidFont, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + name
                                      + " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                                      + " /FontDescriptor " + QByteArray::number(descriptor)
                                      + " 0 R /CIDToGIDMap /Identity /W "
                                      + widthArray(face.metrics, face.unitsPerEm, glyphs) + " >>");
        file.writeObject(descriptor,
                         "<< /Type /FontDescriptor /FontName " + name + " /Flags "
                             + QByteArray(italicAngle != 0 ? "68" : "4") + " /FontBBox [" + designUnit(36) + ' '
                             + designUnit(38) + ' ' + designUnit(40) + ' ' + designUnit(42) + "] /ItalicAngle "
                             + pdfNumber(italicAngle) + " /Ascent " + pdfNumber(face.design.ascent() * scale)
                             + " /Descent " + pdfNumber(-face.design.descent() * scale) + " /CapHeight "
                             + pdfNumber(face.design.capHeight() * scale) + " /StemV 80"
                             + (program ? " /FontFile2 " + QByteArray::number(program) + " 0 R" : QByteArray())
                             + " >>");
        if (program)
            file.writeStream(program, "/Length1 " + QByteArray::number(subset.size()), subset);
        file.writeStream(toUnicode, {}, toUnicodeMap(face.characters));
        resources += "/F" + QByteArray::number(index) + ' ' + QByteArray::number(type0) + " 0 R ";
    }
    return resources;
}

} // namespace report
