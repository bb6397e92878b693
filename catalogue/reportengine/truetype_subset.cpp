// The sfnt container is rebuilt from the font's tables: "glyf", "loca" and
// "hmtx" are written anew, "post" shrinks to its header (version 3: no glyph
// names), and the tables a PDF viewer does not read are left out.
#include "truetype_subset.h"

#include "sfnt_read.h"

#include <QList>
#include <QRawFont>
#include <algorithm>

namespace report {
namespace {

void put16(QByteArray& data, qsizetype at, quint16 value)
{
    data[at] = char(value >> 8);
    data[at + 1] = char(value);
}

void append16(QByteArray& out, quint16 value)
{
    out.append(char(value >> 8));
    out.append(char(value));
}

void append32(QByteArray& out, quint32 value)
{
    append16(out, quint16(value >> 16));
    append16(out, quint16(value));
}

quint32 checksum(const QByteArray& table)
{
    quint32 sum = 0;
    for (qsizetype at = 0; at < table.size(); at += 4) {
        quint32 word = 0;
        for (int i = 0; i < 4; ++i)
            word = word << 8 | (at + i < table.size() ? quint8(table[at + i]) : 0);
        sum += word;
    }
    return sum;
}

// Where each glyph's outline lies in "glyf", from "loca".
struct Outlines {
    QByteArray glyf;
    QList<quint32> offsets;  // numGlyphs + 1 of them

    QByteArray outline(quint32 glyph) const
    {
        if (glyph + 1 >= quint32(offsets.size()) || offsets[glyph] >= offsets[glyph + 1]
            || offsets[glyph + 1] > quint32(glyf.size()))
            return {};
        return glyf.mid(offsets[glyph], offsets[glyph + 1] - offsets[glyph]);
    }
};

bool readOutlines(const QRawFont& font, const QByteArray& head, Outlines& out)
{
    const QByteArray maxp = font.fontTable("maxp");
    const QByteArray loca = font.fontTable("loca");
    out.glyf = font.fontTable("glyf");
    if (head.size() < 54 || maxp.size() < 6 || out.glyf.isEmpty())
        return false;
    const int glyphs = sfntU16(maxp, 4);
    const bool longOffsets = sfntU16(head, 50) == 1;
    if (loca.size() < (glyphs + 1) * (longOffsets ? 4 : 2))
        return false;
    out.offsets.reserve(glyphs + 1);
    for (int i = 0; i <= glyphs; ++i)
        out.offsets << (longOffsets ? sfntU32(loca, i * 4) : quint32(sfntU16(loca, i * 2)) * 2);
    return true;
}

// The glyphs a composite outline is built from.
QList<quint32> components(const QByteArray& outline)
{
    enum : quint16 { Words = 0x1, Scale = 0x8, More = 0x20, XYScale = 0x40, TwoByTwo = 0x80 };
    QList<quint32> parts;
    if (outline.size() < 10 || qint16(sfntU16(outline, 0)) >= 0)
        return parts;
    qsizetype at = 10;
    quint16 flags = More;
    while (flags & More && at + 4 <= outline.size()) {
        flags = sfntU16(outline, at);
        parts << sfntU16(outline, at + 2);
        at += 4 + (flags & Words ? 4 : 2);
        if (flags & Scale)
            at += 2;
        else if (flags & XYScale)
            at += 4;
        else if (flags & TwoByTwo)
            at += 8;
    }
    return parts;
}

QSet<quint32> withComponents(const Outlines& outlines, QSet<quint32> glyphs)
{
    glyphs.insert(0);
    QList<quint32> pending(glyphs.begin(), glyphs.end());
    while (!pending.isEmpty()) {
        for (quint32 part : components(outlines.outline(pending.takeLast())))
            if (!glyphs.contains(part)) {
                glyphs.insert(part);
                pending << part;
            }
    }
    return glyphs;
}

QByteArray sfnt(QList<std::pair<QByteArray, QByteArray>> tables)
{
    std::sort(tables.begin(), tables.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const quint16 count = quint16(tables.size());
    quint16 power = 1, log2 = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    QByteArray out;
    append32(out, 0x00010000);
    append16(out, count);
    append16(out, power * 16);
    append16(out, log2);
    append16(out, count * 16 - power * 16);
    quint32 offset = 12 + 16 * count;
    for (const auto& [tag, table] : tables) {
        out.append(tag);
        append32(out, checksum(table));
        append32(out, offset);
        append32(out, quint32(table.size()));
        offset += (table.size() + 3) & ~3;
    }
    for (const auto& table : tables) {
        out.append(table.second);
        out.append((4 - table.second.size() % 4) % 4, '\0');
    }
    return out;
}

} // namespace

QByteArray truetypeSubset(const QRawFont& font, const QSet<quint32>& glyphs)
{
    QByteArray head = font.fontTable("head");
    Outlines outlines;
    if (!readOutlines(font, head, outlines))
        return {};
    const QSet<quint32> kept = withComponents(outlines, glyphs);
    const quint32 glyphCount = quint32(outlines.offsets.size()) - 1;

    QByteArray glyf;
    QList<quint32> offsets;
    for (quint32 glyph = 0; glyph < glyphCount; ++glyph) {
        offsets << quint32(glyf.size());
        if (kept.contains(glyph)) {
            glyf.append(outlines.outline(glyph));
            glyf.append((4 - glyf.size() % 4) % 4, '\0');
        }
    }
    offsets << quint32(glyf.size());
    const bool longOffsets = glyf.size() > 0x1fffc;
    QByteArray loca;
    for (quint32 offset : offsets)
        longOffsets ? append32(loca, offset) : append16(loca, quint16(offset / 2));

    // The metrics of glyphs left out are zero: the table keeps its size and
    // compresses to nearly nothing.
    QByteArray hmtx = font.fontTable("hmtx");
    const quint32 longMetrics = sfntU16(font.fontTable("hhea"), 34);
    for (quint32 glyph = 0; glyph < glyphCount; ++glyph) {
        if (kept.contains(glyph))
            continue;
        const qsizetype at = glyph < longMetrics ? glyph * 4 : longMetrics * 4 + (glyph - longMetrics) * 2;
        for (qsizetype i = at; i < at + (glyph < longMetrics ? 4 : 2) && i < hmtx.size(); ++i)
            hmtx[i] = 0;
    }

    put16(head, 8, 0);  // checkSumAdjustment: not needed inside a PDF
    put16(head, 10, 0);
    put16(head, 50, longOffsets ? 1 : 0);
    QByteArray post = font.fontTable("post").left(32);
    if (post.size() == 32) {
        put16(post, 0, 3);
        put16(post, 2, 0);
    }

    // Text in the PDF names glyphs by number: no "cmap", no "name".
    QList<std::pair<QByteArray, QByteArray>> tables = {{"head", head}, {"glyf", glyf}, {"loca", loca}};
    if (post.size() == 32)
        tables.append({"post", post});
    if (!hmtx.isEmpty())
        tables.append({"hmtx", hmtx});
    for (const char* tag : {"hhea", "maxp", "cvt ", "fpgm", "prep", "OS/2"}) {
        const QByteArray table = font.fontTable(tag);
        if (!table.isEmpty())
            tables.append({QByteArray(tag), table});
    }
    return sfnt(tables);
}

} // namespace report
