// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf_font_program.h"

#include "font_face.h"
#include "pdf_file.h"

#include <hb-ot.h>
#include <hb-subset.h>

#include <algorithm>

namespace report {
namespace {

// Turns one face and the glyphs drawn from it into PDF font objects. The glyphs of all variants
// are merged into one sorted list, from which come the subset's name and a single font program,
// shared through one descriptor. Each variant then gets its own Type0 font, CID font and ToUnicode
// map over that program. Glyph numbers stay the same throughout, so character code, CID and glyph
// index are one value in the text, the widths and the maps.
QByteArray bytesOf(hb_blob_t* blob)
{
    unsigned length = 0;
    const char* data = hb_blob_get_data(blob, &length);
    // The data belongs to the blob, so it is copied before the blob is released. The caller's
    // reference is used up here.
    QByteArray bytes(data, int(length));
    hb_blob_destroy(blob);
    return bytes;
}

// The face with only `glyphs` (and glyph 0, the missing glyph's box), each at
// its own number, without what a PDF reader does not read (layout tables,
// character map, names, variations); for CFF outlines their CFF table alone.
QByteArray subsetProgram(const FontFace& face, const QList<quint32>& glyphs)
{
    if (face.outlines() == FontFace::Outlines::None)
        return {};  // bitmaps only: nothing a PDF font program can carry
    hb_face_t* subset = nullptr;
    if (face.wholeOnly()) {
        // Taking a reference of its own lets the hb_face_destroy() below serve both branches
        // without releasing the one that FontFace holds.
        subset = hb_face_reference(face.face());
    } else {
        hb_subset_input_t* input = hb_subset_input_create_or_fail();
        if (!input)
            return {};
        for (quint32 glyph : glyphs)
            hb_set_add(hb_subset_input_glyph_set(input), glyph);
        hb_set_t* dropped = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
        for (const char* name : {"GSUB", "GPOS", "GDEF", "cmap", "name", "kern", "morx", "kerx", "trak", "STAT",
                                 "fvar", "avar", "gvar", "HVAR", "MVAR", "gasp", "vhea", "vmtx", "VORG"})
            hb_set_add(dropped, tableTag(name));
        // Without RETAIN_GIDS HarfBuzz would renumber the glyphs, and the codes in the page text,
        // the W array and the ToUnicode map would point at the wrong ones.
        hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NOTDEF_OUTLINE);
        subset = hb_subset_or_fail(face.face(), input);
        hb_subset_input_destroy(input);
        if (!subset)
            return {};
    }
    // The CFF table is embedded bare as CIDFontType0C; TrueType and CFF2 faces go in as a complete
    // font file.
    QByteArray program = face.outlines() == FontFace::Outlines::Cff
                             ? bytesOf(hb_face_reference_table(subset, tableTag("CFF ")))
                             : bytesOf(hb_face_reference_blob(subset));
    hb_face_destroy(subset);
    return program;
}

QByteArray toUnicodeMap(const QHash<quint32, QString>& characters)
{
    QList<quint32> glyphs = characters.keys();
    // Hash keys come in no fixed order; sorting them makes the map the same for the same glyphs.
    std::sort(glyphs.begin(), glyphs.end());
    QByteArray map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // A bfchar block may hold at most 100 entries, so 250 glyphs make blocks of 100, 100 and 50.
    for (qsizetype from = 0; from < glyphs.size(); from += 100) {
        const qsizetype count = std::min<qsizetype>(100, glyphs.size() - from);
        map += QByteArray::number(count) + " beginbfchar\n";
        for (qsizetype i = from; i < from + count; ++i) {
            map += '<';
            appendHex16(map, glyphs[i]);
            map += "> <";
            // The text is written as UTF-16 units, a surrogate pair as eight digits. A glyph with
            // no text of its own gets an empty <>.
            for (QChar c : characters[glyphs[i]])
                appendHex16(map, c.unicode());
            map += ">\n";
        }
        map += "endbfchar\n";
    }
    return map + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

// The W array of a CID font: runs of consecutive glyphs with their widths.
QByteArray widthArray(const FontFace& face, const QList<quint32>& glyphs)
{
    // Glyphs 5, 6 and 9 with widths 500, 600 and 250 give [5 [500 600] 9 [250]]. The list must be
    // sorted and free of duplicates, or runs break up needlessly. With no glyphs the result is [].
    QByteArray array = "[";
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        if (i == 0 || glyphs[i] != glyphs[i - 1] + 1)
            array += (i ? "] " : "") + QByteArray::number(glyphs[i]) + " [";
        else
            array += ' ';
        array += pdfNumber(face.advance(glyphs[i]) * 1000 / face.unitsPerEm());
    }
    return array + (glyphs.isEmpty() ? "]" : "]]");
}

// Six capitals that tell this subset from others of the face.
QByteArray subsetTag(int tag, const QList<quint32>& glyphs)
{
    // The tag seeds the hash so that two faces using the same glyph numbers still tend to get
    // different names. Overflow simply wraps, and the same tag and glyphs give the same six
    // letters within a build.
    size_t hash = size_t(tag) * 2654435761u;
    for (quint32 glyph : glyphs)
        hash = hash * 31 + glyph;
    QByteArray name;
    for (int i = 0; i < 6; ++i, hash /= 26)
        name.append(char('A' + hash % 26));
    return name;
}

QByteArray descriptor(const FontFace& face, const QByteArray& name, const QByteArray& program)
{
    const double scale = 1000 / face.unitsPerEm();
    hb_blob_t* head = hb_face_reference_table(face.face(), tableTag("head"));
    unsigned length = 0;
    const char* data = hb_blob_get_data(head, &length);
    // Reads a signed big-endian 16-bit value from the head table, so the bytes FF 38 are -200
    // before scaling. A table too short for the field gives 0 instead of a read past its end.
    const auto headUnit = [&](unsigned at) {
        return pdfNumber(at + 2 <= length ? qint16(quint8(data[at]) << 8 | quint8(data[at + 1])) * scale : 0);
    };
    const QByteArray box = headUnit(36) + ' ' + headUnit(38) + ' ' + headUnit(40) + ' ' + headUnit(42);
    hb_blob_destroy(head);
    const auto metric = [&](hb_ot_metrics_tag_t which) {
        hb_position_t value = 0;
        hb_ot_metrics_get_position_with_fallback(face.font(), which, &value);
        return pdfNumber(value * scale);
    };
    const double italicAngle = hb_style_get_value(face.font(), HB_STYLE_TAG_SLANT_ANGLE);
    // The flags are 4 for a symbolic font, plus 64 for italic when the face slants: 68. The
    // program entry brings its own leading blank, or is empty when nothing is embedded.
    return "<< /Type /FontDescriptor /FontName " + name + " /Flags " + QByteArray(italicAngle != 0 ? "68" : "4")
           + " /FontBBox [" + box + "] /ItalicAngle " + pdfNumber(italicAngle) + " /Ascent "
           + metric(HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER) + " /Descent "
           + metric(HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER) + " /CapHeight "
           + metric(HB_OT_METRICS_TAG_CAP_HEIGHT) + " /StemV 80" + program + " >>";
}

} // namespace

QList<int> writeEmbeddedFont(PdfFile& file, const FontFace& face, const QList<FontVariant>& variants, int tag,
                             bool& openType)
{
    const bool trueType = face.outlines() == FontFace::Outlines::TrueType;
    QList<quint32> glyphs;
    for (const FontVariant& variant : variants)
        glyphs += variant.glyphs;
    // Variants may share glyphs, and std::unique removes only neighbouring duplicates, so the sort
    // has to come first.
    std::sort(glyphs.begin(), glyphs.end());
    glyphs.erase(std::unique(glyphs.begin(), glyphs.end()), glyphs.end());
    const QByteArray name = '/' + subsetTag(tag, glyphs) + '+' + face.postScriptName();
    const QByteArray program = subsetProgram(face, glyphs);
    // 0 can stand for "no program" because reserve() never hands out object 0. The descriptor is
    // then written without a font file entry.
    const int descriptorId = file.reserve(), programId = program.isEmpty() ? 0 : file.reserve();
    QByteArray programEntry;
    if (programId)
        programEntry = QByteArray(trueType ? " /FontFile2 " : " /FontFile3 ") + QByteArray::number(programId) + " 0 R";
    file.writeObject(descriptorId, descriptor(face, name, programEntry));
    if (programId) {
        const bool whole = face.outlines() == FontFace::Outlines::Cff2;
        // Or-ed in, so that a later face with other outlines does not clear what an earlier one
        // set.
        openType |= whole;
        file.writeStream(programId,
                         trueType ? "/Length1 " + QByteArray::number(program.size())
                                  : QByteArray(whole ? "/Subtype /OpenType" : "/Subtype /CIDFontType0C"),
                         program);
    }
    QList<int> fonts;
    for (const FontVariant& variant : variants) {
        // All three numbers are taken first because the Type0 font names the other two before they
        // are written.
        const int type0 = file.reserve(), cidFont = file.reserve(), toUnicode = file.reserve();
        file.writeObject(type0, "<< /Type /Font /Subtype /Type0 /BaseFont " + name
                                    + " /Encoding /Identity-H /DescendantFonts [" + QByteArray::number(cidFont)
                                    + " 0 R] /ToUnicode " + QByteArray::number(toUnicode) + " 0 R >>");
        file.writeObject(cidFont, "<< /Type /Font /Subtype " + QByteArray(trueType ? "/CIDFontType2" : "/CIDFontType0")
                                      + " /BaseFont " + name
                                      + " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                                      + " /FontDescriptor " + QByteArray::number(descriptorId) + " 0 R"
                                      + (trueType ? " /CIDToGIDMap /Identity" : "") + " /W "
                                      + widthArray(face, variant.glyphs) + " >>");
        file.writeStream(toUnicode, {}, toUnicodeMap(variant.characters));
        fonts.append(type0);
    }
    return fonts;
}

} // namespace report
