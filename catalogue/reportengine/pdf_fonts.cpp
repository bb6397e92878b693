// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf_fonts.h"

#include "font_face.h"
#include "glyph_outline.h"
#include "line_shaper.h"
#include "pdf_file.h"
#include "pdf_font_program.h"

#include <QDebug>
#include <QGlyphRun>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace report {

namespace {

// Enough for every text that repeats on a page.
constexpr int kKeptTexts = 1024;

// Qt widens the outlines of a face without bold by this much of an em
// (FreeType's synthetic bold).
constexpr double kSyntheticBold = 1.0 / 24;

// One cluster of a shaped line: its glyphs, in visual order, and characters.
struct Cluster {
    qsizetype first = 0, last = 0;  // glyphs first to last (included)
    int from = 0, to = 0;
    bool rightToLeft = false;
};

QList<Cluster> clusters(const ShapedLine& line)
{
    QList<Cluster> found;
    found.reserve(line.glyphs.size());
    for (qsizetype i = 0; i < line.glyphs.size(); ++i) {
        const ShapedGlyph& g = line.glyphs[i];
        if (!found.isEmpty()) {
            const ShapedGlyph& before = line.glyphs[found.last().last];
            if (before.face == g.face && before.from == g.from && before.to == g.to) {
                found.last().last = i;
                continue;
            }
        }
        found.append({i, i, g.from, g.to, g.rightToLeft});
    }
    return found;
}

// What each glyph of a cluster (in visual order) copies out as: one character
// each in the characters' order, the last glyph the rest, so that readers
// going by the glyphs' maps read the cluster's characters in order (a vowel
// sign drawn left of its consonant copies out as the consonant, the consonant
// as the sign). Glyphs beyond the characters copy out as nothing.
QList<QStringView> splitCluster(const Cluster& cluster, QStringView characters)
{
    QList<QStringView> texts;
    qsizetype at = 0;
    for (qsizetype glyph = cluster.first; glyph <= cluster.last; ++glyph) {
        qsizetype length = glyph == cluster.last ? characters.size() - at : std::min<qsizetype>(1, characters.size() - at);
        if (length == 1 && characters[at].isHighSurrogate() && at + 1 < characters.size())
            length = 2;
        texts.append(characters.mid(at, length));
        at += length;
    }
    return texts;
}

} // namespace

struct PdfFonts::Face {
    explicit Face(const QRawFont& raw) : face(raw), design(raw) { design.setPixelSize(face.unitsPerEm()); }

    // One font over the face: its glyphs, each copying out as one text.
    struct Variant {
        int font = 0;                      // resource number
        std::vector<bool> drawn;           // by glyph
        std::vector<QString> characters;   // by glyph, where drawn
    };

    FontFace face;
    QRawFont design;                       // at one pixel per font unit
    std::vector<Variant> variants;
    QHash<quint32, QByteArray> outlines;   // of glyphs drawn as outlines
};

PdfFonts::PdfFonts() = default;
PdfFonts::~PdfFonts() = default;

int PdfFonts::faceOf(const QRawFont& raw)
{
    const QString name = raw.familyName() + QLatin1Char('\n') + raw.styleName();
    if (const auto found = faceByName_.constFind(name); found != faceByName_.constEnd())
        return *found;
    auto face = std::make_unique<Face>(raw);
    if (!face->face.embeddable())
        qWarning().noquote() << QStringLiteral("Písmo „%1“ nedovoluje vložení do dokumentu: text v něm je v PDF "
                                               "nakreslen jako obrysy znaků a nelze ho vyhledat ani zkopírovat.")
                                    .arg(raw.familyName());
    faces_.push_back(std::move(face));
    return *faceByName_.insert(name, int(faces_.size()) - 1);
}

int PdfFonts::primaryFace(const QFont& font)
{
    const FontKey key(font);
    if (const auto found = primaryByFont_.constFind(key); found != primaryByFont_.constEnd())
        return *found;
    return *primaryByFont_.insert(key, faceOf(QRawFont::fromFont(font)));
}

// The face of each character (by UTF-16 unit) of a line that the font's own
// face cannot draw whole, and the line's height, as Qt lays it out: a script
// the font lacks is drawn in a face Qt falls back on, with the blanks and
// marks among its letters, and the line is as high as the faces Qt looked
// characters up in, even one that draws nothing (a soft hyphen).
QList<int> PdfFonts::facesAsQtDraws(const QFont& font, const QString& line, ShapedText& shaped)
{
    constexpr int kPixels = 1000;  // FreeType rounds a line's height to whole pixels
    QFont measured(font);
    measured.setPixelSize(kPixels);
    QTextLayout layout(line, measured);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine laid = layout.createLine();
    laid.setLineWidth(0x01000000);
    layout.endLayout();
    shaped.ascent = laid.ascent() / kPixels;
    shaped.descent = laid.descent() / kPixels;
    QList<int> faces(line.size(), primaryFace(font));
    for (qsizetype at = 0; at < line.size(); ++at) {
        const int length = line[at].isHighSurrogate() && at + 1 < line.size() ? 2 : 1;
        const QList<QGlyphRun> runs = layout.glyphRuns(int(at), length);
        if (!runs.isEmpty())
            faces[at] = faceOf(runs.first().rawFont());
        else if (at > 0)
            faces[at] = faces[at - 1];  // draws nothing (a soft hyphen)
        if (length == 2) {
            faces[at + 1] = faces[at];
            ++at;
        }
    }
    return faces;
}

// The font that draws `glyph` of `face` copying out as `text`: the first
// variant whose map has the glyph for that text or not yet at all.
int PdfFonts::fontFor(int face, quint32 glyph, QStringView text)
{
    std::vector<Face::Variant>& variants = faces_[face]->variants;
    for (size_t v = 0;; ++v) {
        if (v == variants.size())
            variants.push_back({fonts_++, {}, {}});
        Face::Variant& variant = variants[v];
        if (glyph >= variant.drawn.size()) {
            variant.drawn.resize(glyph + 1);
            variant.characters.resize(glyph + 1);
        }
        if (!variant.drawn[glyph]) {
            variant.drawn[glyph] = true;
            variant.characters[glyph] = text.toString();
        }
        if (variant.characters[glyph] == text)
            return variant.font;
    }
}

// Runs of glyphs of one font, one height and one ActualText span, the
// clusters in the order of their characters (right-to-left ones drawn from
// right to left, a number among them after them), which readers that go by
// the content's order read as typed. A cluster
// of several glyphs (a consonant with a vowel sign drawn before it) is an
// ActualText span, for readers that take it; for the others its glyphs' maps
// give its characters in order.
void PdfFonts::addRuns(ShapedText& shaped, const ShapedLine& line, const QString& text, const QFont& font)
{
    QList<Cluster> reading = clusters(line);
    std::stable_sort(reading.begin(), reading.end(), [](const Cluster& a, const Cluster& b) { return a.from < b.from; });
    const bool bold = font.weight() >= QFont::Bold;
    int span = -1;
    const ShapedGlyph* before = nullptr;  // the run's last glyph
    for (const Cluster& cluster : reading) {
        const int faceNumber = line.glyphs[cluster.first].face;
        Face& face = *faces_[faceNumber];
        const QStringView characters = QStringView(text).mid(cluster.from, cluster.to - cluster.from);
        const bool embedded = face.face.embeddable();
        const QList<QStringView> texts =
            cluster.first == cluster.last ? QList<QStringView>{characters} : splitCluster(cluster, characters);
        // One glyph copies out through its map, whatever it stands for (a
        // ligature, a letter typed with its marks); several need ActualText.
        if (!embedded || cluster.first == cluster.last) {
            span = -1;
        } else if (span < 0 || cluster.rightToLeft) {
            shaped.actualTexts.append(characters.toString());
            span = int(shaped.actualTexts.size()) - 1;
        } else {
            shaped.actualTexts.last() += characters;
        }
        const double em = face.face.unitsPerEm();
        const double bolder = bold && face.face.widensForBold() ? kSyntheticBold : 0;
        for (qsizetype i = cluster.first; i <= cluster.last; ++i) {
            const ShapedGlyph& g = line.glyphs[i];
            const int pdfFont = embedded ? fontFor(faceNumber, g.glyph, texts[i - cluster.first]) : -1;
            ShapedText::Run* run = shaped.runs.isEmpty() ? nullptr : &shaped.runs.last();
            const bool joins = run && run->font == pdfFont && run->span == span && run->bolder == bolder
                               && (pdfFont < 0 ? run->unit == 1 / em : run->y == g.y);
            if (!joins) {
                if (run && run->font >= 0)
                    run->shown += ">]";
                shaped.runs.append({pdfFont, g.x, g.y, pdfFont < 0 ? QByteArray() : QByteArray("[<"), 1 / em, bolder,
                                    span});
                run = &shaped.runs.last();
            } else if (pdfFont >= 0) {
                // TJ moves the next glyph left by its number in thousandths of an em.
                const double apart = (face.face.advance(before->glyph) / em - (g.x - before->x)) * 1000;
                if (std::abs(apart) >= 0.5)
                    run->shown += "> " + pdfNumber(apart) + " <";
            } else {
                run->shown += "1 0 0 1 ";
                appendNumber(run->shown, (g.x - before->x) * em);
                appendNumber(run->shown, (g.y - before->y) * em);
                run->shown += "cm\n";
            }
            if (pdfFont >= 0) {
                appendHex16(run->shown, g.glyph);
            } else {
                auto outline = face.outlines.find(g.glyph);
                if (outline == face.outlines.end())
                    outline = face.outlines.insert(g.glyph, glyphOutline(face.face, g.glyph));
                if (!outline->isEmpty())
                    run->shown += *outline + (bolder > 0 ? "B\n" : "f\n");
            }
            before = &g;
        }
    }
    if (!shaped.runs.isEmpty() && shaped.runs.last().font >= 0)
        shaped.runs.last().shown += ">]";
}

const ShapedText& PdfFonts::shape(const QFont& font, const QString& text)
{
    auto key = std::make_pair(FontKey(font), text);
    if (const auto found = shaped_.constFind(key); found != shaped_.constEnd())
        return *found;
    if (shaped_.size() >= kKeptTexts)
        shaped_.clear();

    QString line;
    line.reserve(text.size());
    for (QChar c : text)
        if (c == QLatin1Char('\t'))
            line.append(QLatin1Char(' '));
        else if (c.unicode() >= 0x20 && (c.unicode() < 0x7f || c.unicode() >= 0xa0))
            line.append(c);
    const int primary = primaryFace(font);
    const FontFace& own = faces_[primary]->face;
    bool ownFace = true;
    for (qsizetype at = 0; at < line.size() && ownFace; ++at) {
        char32_t c = line[at].unicode();
        if (QChar::isHighSurrogate(c) && at + 1 < line.size() && line[at + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(line[at], line[at + 1]);
            ++at;
        }
        ownFace = own.glyph(c);
    }
    ShapedText shaped;
    QList<int> faces;
    if (ownFace) {
        shaped.ascent = faces_[primary]->design.ascent() / own.unitsPerEm();
        shaped.descent = faces_[primary]->design.descent() / own.unitsPerEm();
    } else {
        faces = facesAsQtDraws(font, line, shaped);
    }
    const ShapedLine shapedLine = shapeLine(
        line, [&](int at) { return ownFace ? primary : faces[at]; },
        [this](int face) -> const FontFace& { return faces_[face]->face; });
    shaped.width = shapedLine.width;
    addRuns(shaped, shapedLine, line, font);
    return *shaped_.insert(std::move(key), std::move(shaped));
}

QByteArray PdfFonts::write(PdfFile& file)
{
    QByteArray resources;
    for (size_t index = 0; index < faces_.size(); ++index) {
        const Face& face = *faces_[index];
        if (face.variants.empty())
            continue;
        QList<FontVariant> variants;
        for (const Face::Variant& drawn : face.variants) {
            FontVariant& variant = variants.emplace_back();
            for (quint32 glyph = 0; glyph < drawn.drawn.size(); ++glyph)
                if (drawn.drawn[glyph]) {
                    variant.glyphs.append(glyph);
                    variant.characters.insert(glyph, drawn.characters[glyph]);
                }
        }
        const QList<int> objects = writeEmbeddedFont(file, face.face, variants, int(index), openType_);
        for (size_t v = 0; v < face.variants.size(); ++v)
            resources += "/F" + QByteArray::number(face.variants[v].font) + ' ' + QByteArray::number(objects[v])
                         + " 0 R ";
    }
    return resources;
}

} // namespace report
